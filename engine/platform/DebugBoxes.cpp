/*
 * Walks a node tree with its own stack and outlines the visible nodes that have an area. draw()
 * takes a box's corners into world space and outline() turns its edges into thin untextured quads,
 * so a rotated node gets a rotated box.
 */
#include "engine/platform/DebugBoxes.h"

#include <cmath>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/RenderSink.h"

namespace ve {

int DebugBoxes::draw(RenderSink& sink, Node& root, Color4B color) {
    int drawn = 0;
    std::vector<Node*> stack{&root};
    while (!stack.empty()) {
        Node* node = stack.back();
        stack.pop_back();
        // Skipped before its children are pushed, so a hidden node hides its whole subtree.
        if (!node->isVisible())
            continue;
        Size size = node->getContentSize();
        if (size.width > 0 && size.height > 0) {
            AffineTransform world = node->nodeToWorldTransform();
            const Vec2 corners[4] = {world.apply(Vec2(0, 0)), world.apply(Vec2(size.width, 0)),
                                     world.apply(Vec2(size.width, size.height)), world.apply(Vec2(0, size.height))};
            outline(sink, corners, color);
            ++drawn;
        }
        for (Node* child : node->getChildren())
            stack.push_back(child);
    }
    return drawn;
}

void DebugBoxes::outline(RenderSink& sink, const Vec2 (&corners)[4], Color4B color) {
    for (int i = 0; i < 4; ++i) {
        Vec2 a = corners[i], b = corners[(i + 1) % 4];
        float dx = b.x - a.x, dy = b.y - a.y;
        float length = std::sqrt(dx * dx + dy * dy);
        // An edge squashed to nothing has no direction, and the division below would be by zero.
        if (length <= 0)
            continue;
        // Half the line width on each side of the edge.
        float nx = -dy / length * kLineWidth / 2, ny = dx / length * kLineWidth / 2;
        // With a line width of 2, the edge from (0,0) to (10,0) has the offset (0,1) and covers y
        // from -1 to 1.
        const Vertex quad[4] = {{a.x - nx, a.y - ny, 0, 1, color},
                                {b.x - nx, b.y - ny, 1, 1, color},
                                {a.x + nx, a.y + ny, 0, 0, color},
                                {b.x + nx, b.y + ny, 1, 0, color}};
        sink.drawQuad(nullptr, quad, BlendFunc::alphaBlend());
    }
}

} // namespace ve
