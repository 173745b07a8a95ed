/*
 * Each factory stores one kind of drop test with its data, and takes() switches on that kind to
 * pick the matching comparison.
 */
#include "phases/kit/DropTarget.h"

#include "phases/kit/ScreenBox.h"

// A null node becomes Nothing, which is why takes() can dereference m_node without a check of its
// own.
DropTarget DropTarget::overlapping(ve::Node* node) {
    DropTarget target;
    target.m_kind = node ? Kind::Node : Kind::Nothing;
    target.m_node = node;
    return target;
}

DropTarget DropTarget::overlappingRect(ve::Rect rect) {
    DropTarget target;
    target.m_kind = Kind::Rect;
    target.m_rect = rect;
    return target;
}

DropTarget DropTarget::fingerIn(ve::Rect rect) {
    DropTarget target;
    target.m_kind = Kind::Finger;
    target.m_rect = rect;
    return target;
}

DropTarget DropTarget::boxTest(BoxTest test) {
    DropTarget target;
    // An empty function becomes Nothing, since calling it in takes() would throw; the check has to
    // come before `test` is moved from.
    target.m_kind = test ? Kind::Test : Kind::Nothing;
    target.m_test = std::move(test);
    return target;
}

bool DropTarget::takes(ve::Node& item, ve::Vec2 finger) const {
    switch (m_kind) {
    case Kind::Nothing: return false;
    case Kind::Node: return ScreenBox::of(*m_node).intersectsRect(ScreenBox::of(item));
    case Kind::Rect: return m_rect.intersectsRect(item.boundingBox());
    case Kind::Finger: return m_rect.containsPoint(finger);
    case Kind::Test: return m_test(item.boundingBox());
    }
    return false;
}
