#include "phases/kit/DragItem.h"

#include "engine/core/ActionInstant.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Node.h"
#include "phases/kit/ScreenBox.h"

DragItem::DragItem(ve::Node* node, const DragRow& row, DropTarget target, ve::Node* carried)
    : m_node(node), m_carried(carried), m_row(row), m_target(target) {
    if (m_node)
        m_restZ = m_node->getZOrder();
}

bool DragItem::isPickable() const {
    // A carried item's resting node has opacity 0 from pick-up until the flight home ends, so it
    // cannot be picked again in between.
    return m_node && !m_placed && m_node->isVisible() && m_node->getOpacity() == 255;
}

bool DragItem::isUnder(ve::Vec2 screenPoint) const { return m_node && ScreenBox::holds(*m_node, screenPoint); }

ve::Vec2 DragItem::fingerIn(ve::Vec2 screenPoint) const {
    return moving() ? ScreenBox::inParentOf(*moving(), screenPoint) : screenPoint;
}

void DragItem::pickUp(ve::Vec2 finger) {
    ve::Node* node = moving();
    if (!node)
        return;
    node->stopAllActions();
    m_restZ = node->getZOrder();
    if (m_carried) {
        m_carried->setVisible(true);
        m_carried->setOpacity(255);
        m_node->setOpacity(0);
    }
    if (m_row.heldZ != DragRow::kKeepZ)
        node->setZOrder(m_row.heldZ);
    follow(finger);
}

void DragItem::follow(ve::Vec2 finger) {
    if (ve::Node* node = moving())
        node->setPosition(finger + m_row.grabOffset);
}

bool DragItem::landsOnTarget(ve::Vec2 finger) const { return moving() && m_target.takes(*moving(), finger); }

void DragItem::flyHome() {
    ve::Node* node = moving();
    if (!node)
        return;
    node->stopAllActions();
    const int restZ = m_restZ;
    ve::Node* rest = m_carried ? m_node : nullptr;
    // A carried node returns to wherever the resting node is now, and row.home is not used; both
    // should therefore share a parent space.
    const ve::Vec2 home = rest ? rest->getPosition() : m_row.home;
    // The callback captures values instead of this, since the DragItem may be moved in its vector
    // during the flight.
    node->runAction(ve::Sequence::create(ve::MoveTo::create(m_row.homeTime, home), ve::CallFunc::create([node, rest, restZ] {
        node->setZOrder(restZ);
        if (rest) { // the hand's copy goes away and the one at rest shows again
            node->setPosition(kParkedAt, kParkedAt);
            rest->setOpacity(255);
        }
    })));
}
