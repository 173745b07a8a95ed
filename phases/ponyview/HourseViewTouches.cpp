// The three touch handlers: one finger holds a tool or the shape; the panel and the buttons answer taps.
#include "app/Globals.h"
#include "engine/core/Touch.h"
#include "phases/ponyview/HourseView.h"

void HourseView::handleTouchesBegan(const ve::TouchSet& touches) {
    if (touches.empty() || !touches.front())
        return;
    const ve::Touch* touch = touches.front();
    const ve::Vec2 point = convertTouchToNodeSpace(touch);
    lastTouch = point;
    idleCount = 0;
    // A palm or a second finger while something is held changes nothing.
    if (m_finger >= 0)
        return;
    if (handleHomeButton(point) || isCameraOpen)
        return;

    ve::Sprite* held = currentTool();
    if (held && !phaseFinished && held->boundingBox().containsPoint(point)) {
        pickUpTool(held);
        m_finger = touch->getId();
        return;
    }
    if (beganOnPanel(point, touch->getLocation()))
        return;

    if (shape && shapeApplied && !phaseFinished && currentPanel == 1 && !dustbinBusy() &&
        shape->boundingBox().containsPoint(point)) {
        pickUpShape();
        m_finger = touch->getId();
        return;
    }
    // Done, then the camera, the final home and the share button once finished.
    if (m_finish)
        m_finish->handleTouch(point);
}

void HourseView::handleTouchesMoved(const ve::TouchSet& touches) {
    if (touches.empty() || !touches.front() || touches.front()->getId() != m_finger)
        return;
    const ve::Touch* touch = touches.front();
    const ve::Vec2 point = convertTouchToNodeSpace(touch);
    lastTouch = point;
    if (m_shapeHeld) {
        moveShape(point);
        return;
    }
    moveTool(point, convertToNodeSpace(touch->getPreviousLocation()));
}

void HourseView::handleTouchesEnded(const ve::TouchSet& touches) {
    if (touches.empty() || !touches.front() || touches.front()->getId() != m_finger)
        return;
    m_finger = -1;
    if (m_shapeHeld) {
        releaseShape();
        return;
    }
    releaseTool();
}

// A cancelled touch (a call coming in, the system taking the screen) lets go like a lift.
void HourseView::handleTouchesCancelled(const ve::TouchSet& touches) { handleTouchesEnded(touches); }
