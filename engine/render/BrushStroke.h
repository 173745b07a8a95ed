#pragma once

#include <functional>
#include <vector>

#include "engine/core/Geometry.h"

namespace ve {

class Node;
class RenderTexture;

// Stamps a brush into a canvas along a finger's path: one stamp per unit of distance, so a fast
// swipe leaves an unbroken trail. Points are in the canvas's parent space (where the finger is);
// the brush is drawn by its own transform, moved into the canvas's pixels for each stamp.
class BrushStroke {
public:
    // Called with the brush standing at each stamp, in the canvas's parent space.
    using StampCallback = std::function<void(Vec2 at)>;

    // From `current` back towards `previous`, floor(distance) points one unit apart, each shifted by
    // `offset`; none for a move shorter than one unit. The previous move already stamped `previous`.
    static std::vector<Vec2> stampPoints(Vec2 current, Vec2 previous, Vec2 offset = {});

    BrushStroke(RenderTexture* canvas, Node& brush) : m_canvas(canvas), m_brush(brush) {}

    // Opens the canvas once, stamps the path, closes it, and leaves the brush at the last stamp.
    // Without a canvas, or when it cannot be opened, the brush still walks the path (so what it
    // touches can be counted) and nothing is drawn. Returns the number of stamps.
    int stroke(Vec2 current, Vec2 previous, Vec2 offset = {}, const StampCallback& eachStamp = {});
    // How many stamps the last stroke drew into the canvas.
    int drawnLast() const { return m_drawnLast; }

private:
    RenderTexture* m_canvas;
    Node& m_brush;
    int m_drawnLast = 0;
};

} // namespace ve
