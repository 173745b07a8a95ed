#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"

// Boxes and touches on the screen, so that nodes under different parents can be compared.
namespace ScreenBox {

// The node's box in screen (design) space.
inline ve::Rect of(ve::Node& node) {
    ve::Rect box = node.boundingBox();
    if (ve::Node* parent = node.getParent())
        box = parent->nodeToWorldTransform().apply(box);
    return box;
}

// A screen point in the node's parent space (where its box is).
inline ve::Vec2 inParentOf(const ve::Node& node, ve::Vec2 screenPoint) {
    ve::Node* parent = node.getParent();
    return parent ? parent->convertToNodeSpace(screenPoint) : screenPoint;
}

// The touch lies on the node's box.
inline bool holds(ve::Node& node, ve::Vec2 screenPoint) {
    return node.boundingBox().containsPoint(inParentOf(node, screenPoint));
}

} // namespace ScreenBox
