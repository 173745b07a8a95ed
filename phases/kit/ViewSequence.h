#pragma once

#include <functional>
#include <vector>

#include "engine/core/Geometry.h"

namespace ve {
class Layer;
class Node;
} // namespace ve

// One step of a view's way off the screen.
struct ViewSlide {
    ve::Vec2 to;
    float time;
};

// One view of a phase (a catalogue row): its layer, how it comes in and how it leaves.
struct ViewRow {
    const char* name;                                  // the layer's node name, e.g. "viewLayers[2]"
    int z = 1;
    bool startsOnScreen = false;                       // else it waits one screen width to the right
    float inTime = 1.0f;                               // the slide to (0, 0)
    std::vector<ViewSlide> out{{{-1024, 0}, 1.0f}};    // the slides away, in order
    bool shrinksWhileAway = false;                     // scale 0 while off the screen
};

// A phase's views, one layer each, shown one at a time: next() slides the view on screen away and
// the following one in, and calls that view's set-up once. Views count from 1; 0 is "none yet".
class ViewSequence {
public:
    using SetView = std::function<void()>;

    // Builds the layers under `parent`, in the rows' order.
    ViewSequence(ve::Node& parent, std::vector<ViewRow> rows);

    // The set-up of view n (setView1 ... setViewN), called when n slides in.
    void onSetView(int view, SetView setView);
    // False, and nothing moves, once the last view is on.
    bool next();

    int current() const { return m_current; }
    int count() const { return static_cast<int>(m_layers.size()); }
    // Null outside 1 .. count().
    ve::Layer* layer(int view) const;

private:
    std::vector<ViewRow> m_rows;
    std::vector<ve::Layer*> m_layers;
    std::vector<SetView> m_setViews;
    int m_current = 0;
};
