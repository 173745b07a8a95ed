#pragma once

#include <functional>

#include "engine/core/Geometry.h"

namespace ve {
class Node;
}

// Where a dragged item may be put: its picture meeting a node or a rectangle, or the finger inside a
// rectangle. Node boxes are compared on screen, so item and target may have different parents;
// rectangles are in the item's parent space.
class DropTarget {
public:
    // Takes nothing: the item can only go home.
    DropTarget() = default;
    static DropTarget overlapping(ve::Node* node);
    static DropTarget overlappingRect(ve::Rect rect);
    static DropTarget fingerIn(ve::Rect rect);
    // The item's box (in its parent's space) passes the phase's own test: a strip the item must
    // reach across, a slot it must cover.
    using BoxTest = std::function<bool(const ve::Rect& itemBox)>;
    static DropTarget boxTest(BoxTest test);

    // `item` is the node that follows the finger; `finger` is in its parent's space.
    bool takes(ve::Node& item, ve::Vec2 finger) const;
    // The target node, when the target is one (the place an item usually settles at).
    ve::Node* node() const { return m_node; }

private:
    enum class Kind { Nothing, Node, Rect, Finger, Test };
    Kind m_kind = Kind::Nothing;
    ve::Node* m_node = nullptr;
    ve::Rect m_rect;
    BoxTest m_test;
};
