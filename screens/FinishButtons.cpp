/*
 * Runs the buttons at the end of a phase as two states switched by m_finished: before Done is
 * pressed, Done and the camera are offered the touch; afterwards the camera, final home and share
 * are. Touches enter through handleTouch(), which picks the press method, while places and timings
 * come from the FinishRow. The presses close the phase's own gates, touchInput and shareBusy, so
 * that a quick second tap does not repeat an action. Nothing here sets m_finished back to false,
 * so one object serves one run of the phase.
 */
#include "screens/FinishButtons.h"

#include "app/SceneRegistry.h"
#include "app/demoClass.h"
#include "effects/Motions.h"
#include "engine/Log.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Sprite.h"
#include "engine/data/FileUtils.h"
#include "screens/PhaseFrame.h"
#include "screens/PictureCapture.h"

namespace {

constexpr ve::Vec2 kParked{10000, 10000};
constexpr const char* kButtonSound = "Other button.mp3";

// A null or hidden button takes no touch, so callers can pass any node of the set unchecked.
bool hit(ve::Sprite* button, ve::Vec2 point) {
    return button && button->isVisible() && button->boundingBox().containsPoint(point);
}

ve::RefPtr<ve::ActionInterval> press(const FinishRow::Press& p) {
    return p.easeInOut ? Motions::popInOut(p.peak, 1.0f, p.time, p.time) : Motions::pop(p.peak, 1.0f, p.time, p.time);
}

} // namespace

// The row is kept by reference and the phase receives this object's address: the row must outlive
// the object, and the object must stay where it was built.
FinishButtons::FinishButtons(PhaseFrame& phase, Nodes nodes, const FinishRow& row)
    : m_phase(phase), m_nodes(nodes), m_row(row) {
    m_phase.setFinishButtons(this);
}

void FinishButtons::pulseDone() {
    if (m_nodes.done)
        m_nodes.done->runAction(Motions::pulse(1.1f, 1.0f, m_row.donePulseTime));
}

bool FinishButtons::handleTouch(ve::Vec2 point) {
    if (!m_finished && hit(m_nodes.done, point)) {
        pressDone();
        return true;
    }
    // Offered in both states, ahead of the m_finished test below, so the phase itself decides
    // whether its camera takes the touch.
    if (m_phase.handleCameraButton(point))
        return true;
    if (!m_finished)
        return false;
    if (hit(m_nodes.finalHome, point)) {
        pressFinalHome();
        return true;
    }
    if (hit(m_nodes.share, point)) {
        // With the gate closed the tap is still consumed, so it does not fall through to whatever
        // the caller tests next.
        if (!m_phase.shareBusy)
            pressShare();
        return true;
    }
    return false;
}

void FinishButtons::pressDone() {
    m_finished = true;
    ve::audio().playEffect(kButtonSound);
    if (ve::Sprite* done = m_nodes.done) {
        // Ends the endless pulse from pulseDone(), which would go on writing the scale against the
        // press.
        done->stopAllActions();
        const FinishRow::Press& p = m_row.donePress;
        if (p.easeInOut)
            done->setScale(1.0f);
        ve::RefPtr<ve::ActionInterval> out = ve::Sequence::create(
            ve::ScaleTo::create(p.time, p.peak), ve::ScaleTo::create(p.time, 1.0f), ve::Place::create(kParked));
        if (p.easeInOut)
            done->runAction(ve::EaseBackInOut::create(out));
        else
            done->runAction(ve::EaseBackOut::create(out));
        done->setVisible(false);
    }
    // The camera comes in under the top-left home button, which would take its taps (and send the
    // child to the map): the final home button does that job now.
    if (m_phase.homeButton)
        m_phase.homeButton->setVisible(false);

    const struct {
        ve::Sprite* node;
        ve::Vec2 at;
    } comeIn[] = {{m_nodes.finalHome, m_row.finalHomeAt}, {m_nodes.share, m_row.shareAt}, {m_nodes.camera, m_row.cameraAt}};
    for (const auto& c : comeIn)
        if (c.node) {
            c.node->setPosition(c.at);
            c.node->setVisible(true);
        }
    if (m_nodes.finalHome)
        m_nodes.finalHome->runAction(Motions::pulse(1.1f, 1.0f, 0.4f, 0.3f));
    if (m_nodes.camera) {
        if (m_row.cameraFromZero)
            m_nodes.camera->setScale(0);
        m_nodes.camera->runAction(Motions::pulse(1.2f, 1.1f, 0.4f, m_row.cameraPulsePause));
    }
    m_phase.touchInput.lock(m_row.touchOffAfterDone);
    if (onDone)
        onDone();
}

void FinishButtons::pressFinalHome() {
    // hold() also drops the reopening timer pressDone() may have left, so touch cannot come back
    // during the fade.
    m_phase.touchInput.hold();
    ve::audio().playEffect(kButtonSound);
    if (ve::Sprite* home = m_nodes.finalHome) {
        home->stopAllActions();
        if (m_row.finalHomePress.easeInOut)
            home->setScale(1.0f);
        home->runAction(press(m_row.finalHomePress));
    }
    goToScene("LevelScreen", m_row.finalHomeFade);
}

bool FinishButtons::pressShare() {
    ve::audio().playEffect(kButtonSound);
    // Closed before the capture, so a failed save also blocks the next try for kShareLock, 2
    // seconds.
    m_phase.shareBusy.lock(kShareLock);
    if (m_row.sharePresses && m_nodes.share)
        m_nodes.share->runAction(press(m_row.finalHomePress));

    std::vector<ve::Node*> hidden = keptOutOfShare;
    for (ve::Node* node : {static_cast<ve::Node*>(m_nodes.camera), static_cast<ve::Node*>(m_nodes.share),
                           static_cast<ve::Node*>(m_nodes.finalHome)})
        hidden.push_back(node);
    ve::Node* root = m_phase.getParent() ? m_phase.getParent() : &m_phase;
    if (!PictureCapture::save(*root, hidden, kShareFile, "nothing shared"))
        return false;
    ++m_sharesSaved;
    ve::log("Image Captured Successfully %s",
            ve::FileUtils::instance().writablePathFor(kShareFile).value_or(kShareFile).c_str());
    demoClass::Open_Share_Sheet();
    return true;
}

void FinishButtons::hideForCapture() {
    for (ve::Sprite* node : {m_nodes.finalHome, m_nodes.share, m_nodes.camera})
        if (node)
            node->setVisible(false);
}

// Earlier visibility is not remembered: each button that exists ends up visible, whatever it was
// before hideForCapture().
void FinishButtons::showAfterCapture() {
    for (ve::Sprite* node : {m_nodes.finalHome, m_nodes.share, m_nodes.camera})
        if (node)
            node->setVisible(true);
}
