// The decoration panel: tabs, pages of thumbs, flyers onto the pony, the pinch panel and the dust bin.

#include "app/Globals.h"
#include "effects/ParticleSetup.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/IntervalActions.h"
#include "phases/ponyview/HourseView.h"
#include "screens/PhaseGlobals.h"
#include "screens/SettingPanel.h"

using namespace PonyViewCatalogue;



// Tries tabs, page arrows, thumbs and pinch buttons in that order, and returns true once one has
// used the touch. The pinch buttons are tested with screenPoint, the rest with point.
bool HourseView::beganOnPanel(ve::Vec2 point, ve::Vec2 screenPoint) {
    if (phaseFinished)
        return false;
    // A tap on the tab already open is not taken here and falls through to the later tests.
    if (const int t = m_decorations.tabAt(point); t && t != currentPanel) {
        touchInput.lock(0.5f);
        currentPanel = t;
        PanelTapEffect();
        return true;
    }
    for (const bool down : {true, false})
        if (down ? m_decorations.downAt(point) : m_decorations.upAt(point)) {
            touchInput.lock(0.5f);
            if (down)
                DownBtnWork();
            else
                UpBtnWork();
            return true;
        }
    for (int tab = 1; tab <= m_decorations.tabCount(); ++tab) {
        const int item = m_decorations.thumbAt(tab, point);
        // An item of 0 means no thumb was hit. A tab whose copy is still flying is skipped, which
        // keeps its selected item unchanged until changeAllObject reads it on landing.
        if (!item || m_decorations.flying(tab))
            continue;
        // A new shape would reset the scale and turn that a pinch press is still working on, so
        // shape thumbs wait until the pinch panel is idle.
        if (m_decorations.tabRow(tab).adjustable && m_decorations.pinch && !m_decorations.pinch->isIdle())
            continue;
        (tab == 1 ? selectedShape : tab == 2 ? selectedBelt : selectedFlower) = item;
        if (tab == 1)
            ShapeAction();
        else if (tab == 2)
            BeltAction();
        else
            FlowerAction();
        return true;
    }
    // The buttons may already be on screen while the first shape is still flying; shapeApplied
    // makes them respond only once it has landed.
    if (const int b = m_decorations.pinch ? m_decorations.pinch->buttonAt(screenPoint) : 0; b && shapeApplied) {
        pinchAction = b;
        PinchBtnWork();
        return true;
    }
    return false;
}

void HourseView::PanelEntryEffect(float) {
    m_decorations.slideIn();
    touchInput.clearAfter(0.4f);
    ve::audio().playEffect("pannel entry.mp3");
    // PalyVocal reads vocalIndex when it fires 0.3 s later, so a change within that time would
    // play another line.
    vocalIndex = 4;
    after(0.3f, "PalyVocal", &HourseView::PalyVocal);
}

void HourseView::PanelTapEffect() {
    // The caller sets currentPanel first. The page is read back after the switch, so panelPage
    // follows the panel's own state.
    m_decorations.selectTab(currentPanel);
    panelPage = m_decorations.page();
    if (currentPanel == 1 && shape && shape->isVisible())
        ShowPinchBtn();
    else
        HidePinchBtn();
}

void HourseView::ResetAllThumb() { m_decorations.resetAllThumbs(); }

void HourseView::DownBtnWork() {
    m_decorations.pageDown();
    panelPage = m_decorations.page();
}

void HourseView::UpBtnWork() {
    m_decorations.pageUp();
    panelPage = m_decorations.page();
}

void HourseView::ShowPinchBtn() {
    if (m_decorations.pinch)
        m_decorations.pinch->show();
}

void HourseView::HidePinchBtn() {
    if (m_decorations.pinch)
        m_decorations.pinch->hide();
}

// Uses pinchAction, which beganOnPanel stores just before the call.
void HourseView::PinchBtnWork() {
    if (m_decorations.pinch && shape)
        m_decorations.pinch->press(pinchAction, *shape);
}

void HourseView::ShowDustbin() {
    if (m_decorations.bin)
        m_decorations.bin->show();
}

void HourseView::HideDustbin() {
    if (m_decorations.bin)
        m_decorations.bin->hide();
    shapeApply = true;
}

// Handles a tap on a thumb: the choice either takes the worn item off at once or sends a copy
// flying, and changeAllObject puts the item on when that copy lands.
void HourseView::chooseThumb(int tab, int item) {
    // The belt's own guard: a tap while its copy still flies does nothing, not even the sound.
    if (guardedWhileFlying(tab) && m_decorations.flying(tab))
        return;
    const DecorationTabRow& row = m_decorations.tabRow(tab);
    // References to the tab's own members, so what the choice updates is kept for the next tap.
    int& wornItem = tab == 1 ? wornShape : tab == 2 ? wornBelt : wornFlower;
    bool& apply = tab == 1 ? shapeApply : tab == 2 ? beltApply : flowerApply;
    bool& counted = tab == 1 ? shapeCounted : tab == 2 ? beltCounted : flowerCounted;

    ve::audio().playEffect("tap button.mp3");
    const DecorationPanel::Choice choice = DecorationPanel::choose(item, wornItem, apply, counted);
    // Only the first choice in a tab raises completionCount, so trying several belts counts once.
    // The check for the Done pulse follows 1 s later.
    if (choice.firstOfTab) {
        ++completionCount;
        after(1.0f, "PhseComplete", &HourseView::PhseComplete);
    }
    if (!choice.putOn) {
        // The worn item's thumb again: it comes off.
        m_decorations.takeOff(tab);
        if (row.adjustable) {
            shapeApplied = false;
            HidePinchBtn();
        }
        return;
    }
    // RandomVocal locks vocalBusy for 2.1 s, so quick taps on several thumbs do not stack
    // compliments.
    if (!vocalBusy)
        RandomVocal();
    // The copy lands after its flight (0.5 s): ChangeAllObject for this tab.
    m_decorations.fly(tab, item, lastTouch, [this, tab] { changeAllObject(tab); });
    if (row.adjustable)
        ShowPinchBtn();
}

void HourseView::ShapeAction() { chooseThumb(1, selectedShape); }
void HourseView::BeltAction() { chooseThumb(2, selectedBelt); }
void HourseView::FlowerAction() { chooseThumb(3, selectedFlower); }

// Uses the open tab, whereas the landing callback in chooseThumb carries its own tab number, so
// switching tabs during a flight still dresses the right item.
void HourseView::ChangeAllObject(float) { changeAllObject(currentPanel); }

void HourseView::changeAllObject(int tab) {
    if (tab < 1 || tab > m_decorations.tabCount())
        return;
    const DecorationTabRow& row = m_decorations.tabRow(tab);
    ve::Sprite* worn = m_decorations.worn(tab);
    const int item = tab == 1 ? selectedShape : tab == 2 ? selectedBelt : selectedFlower;
    if (!worn)
        return;
    if (row.adjustable) {
        // A new shape starts fresh; a belt or a flower leaves the shape as the child turned and sized it.
        worn->setScale(kFreshShapeScale * uniformScale);
        worn->setRotation(0);
        if (m_decorations.pinch)
            m_decorations.pinch->reset();
        // From here the pinch buttons act on the shape; taking it off or binning it clears the
        // flag again.
        shapeApplied = true;
        if (pinchPreview)
            pinchPreview->setTexture(picture(row.thumbPicture, item));
    }
    m_decorations.putOn(tab, item);
    if (ParticleHourseView)
        ParticleHourseView->ResetParticle(false, worn->getPosition(), 0, false);
    ve::audio().playEffect(row.sparkleSound);
}

void HourseView::PhseComplete(float) {
    // Two tabs first used within a second bring two calls here; a Done button that already has an
    // action running is left alone.
    if (completionCount < kDonePulseFrom || !doneButton || doneButton->numberOfRunningActions() > 0 || !m_finish)
        return;
    m_finish->pulseDone();
}

// The shape must exist, as it is used without a check. Done and the settings panel stay hidden
// during the drag, and both ways of ending it, releaseShape and the bin in moveShape, bring them
// back.
void HourseView::pickUpShape() {
    ve::audio().playEffect("tap button.mp3");
    if (doneButton)
        doneButton->setVisible(false);
    // A running action would otherwise keep moving the shape against the finger.
    shape->stopAllActions();
    shape->setTag(1);
    m_shapeHeld = true;
    if (settingPanel())
        settingPanel()->HideSettingPanel();
}

void HourseView::moveShape(ve::Vec2 point) {
    // A point at or above the limit is ignored, so the shape waits at its last place until the
    // finger comes back down.
    if (!shape || point.y >= kShapeDragLimitY)
        return;
    shape->setPosition(point + kShapeCarry);
    ShowDustbin();
    // Until the bin takes the shape, a move ends here. After that the drag is finished in this
    // method, without waiting for the finger to lift.
    if (!m_decorations.bin || !m_decorations.bin->takes(*shape))
        return;
    HidePinchBtn();
    if (doneButton)
        doneButton->setVisible(true);
    shapeApplied = false;
    if (settingPanel())
        settingPanel()->ShowSettingPanel();
    touchInput.lock(0.5f);
    // The hold is dropped before the throw, so the finger still on the screen no longer carries
    // the shape.
    shape->setTag(0);
    m_shapeHeld = false;
    m_finger = -1;
    // Into the bin, which goes down again with its sound.
    m_decorations.bin->throwAway(*shape, kShapeHome);
    shapeApply = true;
}

// Ends a drag that did not reach the bin: the shape stays where it was dropped, and HideDustbin
// also sets shapeApply for the next choice.
void HourseView::releaseShape() {
    if (doneButton)
        doneButton->setVisible(true);
    if (shape)
        shape->setTag(0);
    m_shapeHeld = false;
    HideDustbin();
    if (settingPanel())
        settingPanel()->ShowSettingPanel();
}
