#pragma once

#include "engine/core/Geometry.h"

namespace ve {

class Node;
class RenderSink;

// Outlines the content box of every visible node of a tree, so layout slips show at a glance.
class DebugBoxes {
public:
    static constexpr Color4B kColor{0, 255, 0, 200};
    static constexpr float kLineWidth = 2.0f;

    // Returns how many boxes were outlined.
    static int draw(RenderSink& sink, Node& root, Color4B color = kColor);

private:
    static void outline(RenderSink& sink, const Vec2 (&corners)[4], Color4B color);
};

} // namespace ve
