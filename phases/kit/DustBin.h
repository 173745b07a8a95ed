#pragma once

#include <functional>
#include <vector>

#include "engine/core/Geometry.h"

namespace ve {
class Node;
}

// A phase's dust bin (a catalogue row): where its parts and its drop target stand.
struct DustBinRow {
    ve::Vec2 partsShown;            // every part of the bin
    ve::Vec2 partsHidden;
    ve::Vec2 targetShown;           // the hidden drop target
    ve::Vec2 targetHidden;
    float showBusy = 0.2f;          // the bin counts as busy this long after it is shown
    float hideBusy = 0.4f;          // and after it is hidden
    float throwTime = 0.3f;         // an item's fall into the bin
    ve::Vec2 throwBelow{0, -50};    // from the target to where the item falls
    const char* sound = "put in dust bin.mp3";
};

// The bin that comes up while a worn item is dragged and takes it away when it is dropped on it.
// Showing or hiding it places it at once and keeps its first part busy for a moment, in which the
// item cannot be picked up again.
class DustBin {
public:
    DustBin(std::vector<ve::Node*> parts, ve::Node* target, const DustBinRow& row);

    void show();
    void hide();
    // The first part is still moving from a show or a hide.
    bool isBusy() const;
    // The item's box meets the drop target's (on screen).
    bool takes(ve::Node& item) const;
    // The item falls into the bin, disappears and waits hidden at `restAfter`; the bin goes down
    // and its sound plays. `done` (may be empty) runs when the item has fallen.
    void throwAway(ve::Node& item, ve::Vec2 restAfter, std::function<void()> done = {});

private:
    void place(ve::Vec2 parts, ve::Vec2 target, float busy);

    std::vector<ve::Node*> m_parts;
    ve::Node* m_target;
    DustBinRow m_row;
};
