/*
 * Turns and resizes a worn item through four buttons on a sliding panel. buttonAt() finds the
 * button that answers a touch and gives the number that press() takes. Whether a button answers is
 * kept on its node, as its opacity and its running bounce: press() dims grow or shrink at a limit,
 * and reset() or a press of the opposite button lights it again.
 */
#include "phases/kit/PinchPanel.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Node.h"
#include "phases/kit/ScreenBox.h"

namespace {

// Steps of 0.1 do not add up exactly in floats: limits are compared with a little slack and a
// step is cut at the limit, so the item ends on the limit, not a hair past or short of it.
constexpr float kSlack = 1e-3f;

} // namespace

PinchPanel::PinchPanel(ve::Node* panel, std::array<ve::Node*, 4> buttons, const PinchRow& row)
    : m_panel(panel), m_buttons(buttons), m_row(row) {}

ve::Node* PinchPanel::button(int index) const {
    return index >= 1 && index <= 4 ? m_buttons[static_cast<std::size_t>(index - 1)] : nullptr;
}

void PinchPanel::show() {
    if (!m_panel)
        return;
    if (m_row.showSound)
        ve::audio().playEffect(m_row.showSound);
    m_panel->stopAllActions();
    // y is read from the panel now, so only x changes; a slide cut short goes on from where it
    // stood.
    m_panel->runAction(ve::MoveTo::create(m_row.slideTime, ve::Vec2(m_row.shownX, m_panel->getPositionY())));
}

void PinchPanel::hide() {
    if (!m_panel)
        return;
    m_panel->stopAllActions();
    m_panel->runAction(ve::MoveTo::create(m_row.slideTime, ve::Vec2(m_row.hiddenX, m_panel->getPositionY())));
}

void PinchPanel::reset() {
    // The turn buttons are left out because nothing here dims them.
    for (int b : {Grow, Shrink})
        if (ve::Node* node = button(b))
            node->setOpacity(255);
}

bool PinchPanel::isIdle() const { return !m_panel || m_panel->numberOfRunningActions() == 0; }

int PinchPanel::buttonAt(ve::Vec2 screenPoint) const {
    for (int b = TurnRight; b <= TurnLeft; ++b) {
        ve::Node* node = button(b);
        // A button still bouncing is passed over, so it does not answer again for the 0.2 s its
        // bounce takes.
        if (!node || node->numberOfRunningActions() > 0 || node->getOpacity() <= m_row.dimmed)
            continue;
        if (ScreenBox::holds(*node, screenPoint))
            return b;
    }
    return 0;
}

void PinchPanel::press(int b, ve::Node& item) {
    ve::Node* node = button(b);
    if (!node)
        return;
    node->runAction(ve::Sequence::create(ve::ScaleTo::create(0.1f, 0.95f), ve::ScaleTo::create(0.1f, 1.0f)));
    if (m_row.pressSound)
        ve::audio().playEffect(m_row.pressSound);
    const float sx = item.getScaleX(), sy = item.getScaleY();
    switch (b) {
    case TurnRight: item.setRotation(item.getRotation() + m_row.turn); break;
    case TurnLeft: item.setRotation(item.getRotation() - m_row.turn); break;
    case Grow: {
        if (ve::Node* other = button(Shrink))
            other->setOpacity(255);
        if (sx < m_row.maxScale - kSlack && sy < m_row.maxScale - kSlack) {
            // With the default limits 0.95 + 0.1 is cut to 1.0. Both axes take the value worked
            // out from x, so the item comes out evenly scaled.
            const float grown = std::min(sx + m_row.step, m_row.maxScale);
            item.setScale(grown, grown);
        }
        // Tested on the scale after the change, so the press that reaches the limit dims the
        // button; an item already at the limit dims it without growing.
        if (item.getScaleX() >= m_row.maxScale - kSlack && item.getScaleY() >= m_row.maxScale - kSlack)
            node->setOpacity(m_row.dimmed);
        break;
    }
    case Shrink: {
        if (ve::Node* other = button(Grow))
            other->setOpacity(255);
        if (sx > m_row.minScale + kSlack && sy > m_row.minScale + kSlack) {
            // 0.65 - 0.1 would be 0.55 and is raised to the default limit of 0.6.
            const float shrunk = std::max(sx - m_row.step, m_row.minScale);
            item.setScale(shrunk, shrunk);
        }
        if (item.getScaleX() <= m_row.minScale + kSlack && item.getScaleY() <= m_row.minScale + kSlack)
            node->setOpacity(m_row.dimmed);
        break;
    }
    default: break;
    }
}
