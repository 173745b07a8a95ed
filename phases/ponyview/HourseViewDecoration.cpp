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

namespace {

ve::RefPtr<ve::FiniteTimeAction> bounce(float to, float time) {
    return ve::Sequence::create(ve::ScaleTo::create(time, to), ve::ScaleTo::create(time, 1.0f));
}

bool hits(ve::Node* node, ve::Vec2 point) { return node && node->boundingBox().containsPoint(point); }

} // namespace

bool HourseView::beganOnPanel(ve::Vec2 panelPoint, ve::Vec2 screenPoint) {
    if (phaseFinished)
        return false;
    for (int t = 1; t <= 3; ++t)
        if (t != currentPanel && hits(tabButtons[static_cast<std::size_t>(t - 1)], panelPoint)) {
            touchInput.lock(0.5f);
            currentPanel = t;
            PanelTapEffect();
            return true;
        }
    for (ve::Sprite* arrow : {downButton, upButton})
        if (hits(arrow, panelPoint) && arrow->getOpacity() > kDimmed && idle(arrow)) {
            touchInput.lock(0.5f);
            if (arrow == downButton)
                DownBtnWork();
            else
                UpBtnWork();
            return true;
        }
    for (const PonyDecorationRow& row : decorationRows()) {
        const std::vector<ve::Sprite*>& thumbs = thumbsOf(row.tab);
        for (std::size_t i = 0; i < thumbs.size(); ++i) {
            ve::Sprite* thumb = thumbs[i];
            if (!hits(thumb, panelPoint) || thumb->getScaleX() <= 0 || !idle(flyerOf(row.tab)))
                continue;
            if (row.marksShape && m_pinch && !m_pinch->isIdle())
                continue;
            chooseThumb(row, static_cast<int>(i) + 1);
            return true;
        }
    }
    if (const int b = m_pinch ? m_pinch->buttonAt(screenPoint) : 0; b && shapeApplied) {
        pinchAction = b;
        PinchBtnWork();
        return true;
    }
    return false;
}

void HourseView::PanelEntryEffect(float) {
    if (tabButtons[0])
        tabButtons[0]->setTexture("p5_panelbuttonOn.png");
    if (toolPanel)
        toolPanel->runAction(ve::MoveTo::create(0.3f, {kPanelShownX * sx(), toolPanel->getPositionY()}));
    touchInput.clearAfter(0.4f);
    ve::audio().playEffect("pannel entry.mp3");
    vocalIndex = 4;
    after(0.3f, "PalyVocal", &HourseView::PalyVocal);
}

void HourseView::PanelTapEffect() {
    ve::audio().playEffect("tap button.mp3");
    for (ve::Sprite* tab : tabButtons)
        if (tab)
            tab->setTexture("p5_panelbuttonoff.png");
    const std::size_t t = static_cast<std::size_t>(currentPanel - 1);
    for (ve::Sprite* tapped : {tabButtons.at(t), tabIcons.at(t)})
        if (tapped)
            tapped->runAction(bounce(0.95f, 0.3f));
    if (tabButtons[t])
        tabButtons[t]->setTexture("p5_panelbuttonOn.png");
    if (upButton)
        upButton->setOpacity(kDimmed);
    if (downButton)
        downButton->setOpacity(255);
    panelPage = 0;
    ResetAllThumb();
    showPage(0, 0.5f);
    if (currentPanel == 1 && shape && shape->isVisible())
        ShowPinchBtn();
    else
        HidePinchBtn();
}

void HourseView::ResetAllThumb() {
    for (int tab = 1; tab <= 3; ++tab)
        for (ve::Sprite* thumb : thumbsOf(tab))
            if (thumb) {
                thumb->stopAllActions();
                thumb->setScale(0, 1);
            }
}

void HourseView::showPage(int page, float time) {
    const PonyDecorationRow* row = decorationRow(currentPanel);
    if (!row)
        return;
    std::vector<ve::Sprite*>& thumbs = thumbsOf(currentPanel);
    for (std::size_t i = 0; i < thumbs.size(); ++i)
        if (thumbs[i] && itemPage(static_cast<int>(i) + 1) == page)
            thumbs[i]->runAction(ve::ScaleTo::create(time, kThumbScale, kThumbScale));
}

void HourseView::DownBtnWork() {
    const PonyDecorationRow* row = decorationRow(currentPanel);
    if (!row || panelPage >= lastPage(*row))
        return;
    ve::audio().playEffect("Other button.mp3");
    ++panelPage;
    ResetAllThumb();
    if (upButton)
        upButton->setOpacity(255);
    if (downButton) {
        downButton->runAction(bounce(0.95f, 0.3f));
        if (panelPage == lastPage(*row))
            downButton->setOpacity(kDimmed);
    }
    showPage(panelPage, 0.5f);
}

void HourseView::UpBtnWork() {
    if (panelPage <= 0)
        return;
    ve::audio().playEffect("Other button.mp3");
    ResetAllThumb();
    if (downButton)
        downButton->setOpacity(255);
    if (upButton) {
        upButton->runAction(bounce(0.95f, 0.3f));
        if (panelPage == 1)
            upButton->setOpacity(kDimmed);
    }
    --panelPage;
    showPage(panelPage, 0.5f);
}

void HourseView::ShowPinchBtn() {
    if (m_pinch)
        m_pinch->show();
}

void HourseView::HidePinchBtn() {
    if (m_pinch)
        m_pinch->hide();
}

void HourseView::PinchBtnWork() {
    if (m_pinch && shape)
        m_pinch->press(pinchAction, *shape);
}

void HourseView::ShowDustbin() {
    if (m_bin)
        m_bin->show();
}

void HourseView::HideDustbin() {
    if (m_bin)
        m_bin->hide();
    shapeApply = true;
}

void HourseView::chooseThumb(const PonyDecorationRow& row, int item) {
    ve::Sprite* flyer = flyerOf(row.tab);
    ve::Sprite* worn = wornOf(row.tab);
    if (row.guardWhileFlying && !idle(flyer))
        return;
    int& selected = row.tab == 1 ? selectedShape : row.tab == 2 ? selectedBelt : selectedFlower;
    int& wornItem = row.tab == 1 ? wornShape : row.tab == 2 ? wornBelt : wornFlower;
    bool& apply = row.tab == 1 ? shapeApply : row.tab == 2 ? beltApply : flowerApply;
    bool& counted = row.tab == 1 ? shapeCounted : row.tab == 2 ? beltCounted : flowerCounted;
    selected = item;

    ve::audio().playEffect("tap button.mp3");
    if (wornItem != selected) {
        apply = true;
        wornItem = selected;
    }
    if (!counted) {
        counted = true;
        ++completionCount;
        after(1.0f, "PhseComplete", &HourseView::PhseComplete);
    }
    if (!apply) {
        // The worn item's thumb again: it comes off.
        apply = true;
        if (worn)
            worn->setVisible(false);
        if (row.marksShape) {
            shapeApplied = false;
            HidePinchBtn();
        }
        return;
    }
    if (!vocalBusy)
        RandomVocal();
    apply = false;
    if (flyer && worn) {
        flyer->stopAllActions();
        flyer->setZOrder(100);
        flyer->setPosition(lastTouch);
        flyer->setTexture(picture(row.wornPicture, selected));
        flyer->runAction(ve::Sequence::create(ve::Show::create(), ve::MoveTo::create(0.5f, worn->getPosition()),
                                              ve::ScaleTo::create(0, row.flyerEndScale * uniformScale),
                                              ve::Hide::create()));
    }
    const int tab = row.tab;
    scheduleOnce([this, tab](float) { changeAllObject(tab); }, 0.5f, "ChangeAllObject" + std::to_string(tab));
    if (row.marksShape)
        ShowPinchBtn();
}

void HourseView::ShapeAction() {
    if (const PonyDecorationRow* row = decorationRow(1))
        chooseThumb(*row, selectedShape);
}

void HourseView::BeltAction() {
    if (const PonyDecorationRow* row = decorationRow(2))
        chooseThumb(*row, selectedBelt);
}

void HourseView::FlowerAction() {
    if (const PonyDecorationRow* row = decorationRow(3))
        chooseThumb(*row, selectedFlower);
}

void HourseView::ChangeAllObject(float) { changeAllObject(currentPanel); }

void HourseView::changeAllObject(int tab) {
    const PonyDecorationRow* row = decorationRow(tab);
    ve::Sprite* worn = wornOf(tab);
    if (!row || !worn)
        return;
    const int item = tab == 1 ? selectedShape : tab == 2 ? selectedBelt : selectedFlower;
    if (row->marksShape) {
        // A new shape starts fresh; a belt or a flower leaves the shape as the child turned and sized it.
        worn->setScale(kFreshShapeScale * uniformScale);
        worn->setRotation(0);
        if (m_pinch)
            m_pinch->reset();
        shapeApplied = true;
        if (pinchPreview)
            pinchPreview->setTexture(picture(row->thumbPicture, item));
    }
    worn->setTexture(picture(row->wornPicture, item));
    worn->setVisible(true);
    if (ve::Sprite* flyer = flyerOf(tab))
        flyer->stopAllActions();
    if (ParticleHourseView)
        ParticleHourseView->ResetParticle(false, worn->getPosition(), 0, false);
    ve::audio().playEffect(row->sparkleSound);
}

void HourseView::PhseComplete(float) {
    if (completionCount < kDonePulseFrom || !doneButton || doneButton->numberOfRunningActions() > 0)
        return;
    doneButton->runAction(ve::RepeatForever::create(ve::Sequence::create(
        ve::ScaleTo::create(0.4f, 1.1f * uniformScale), ve::ScaleTo::create(0.4f, uniformScale))));
}

void HourseView::pickUpShape() {
    ve::audio().playEffect("tap button.mp3");
    if (doneButton)
        doneButton->setVisible(false);
    shape->stopAllActions();
    shape->setTag(1);
    m_shapeHeld = true;
    if (settingPanel())
        settingPanel()->HideSettingPanel();
}

void HourseView::moveShape(ve::Vec2 point) {
    if (!shape || point.y >= kShapeDragLimitY)
        return;
    shape->setPosition(point + kShapeCarry);
    ShowDustbin();
    if (!m_bin || !m_bin->takes(*shape))
        return;
    HidePinchBtn();
    if (doneButton)
        doneButton->setVisible(true);
    shapeApplied = false;
    if (settingPanel())
        settingPanel()->ShowSettingPanel();
    touchInput.lock(0.5f);
    shape->setTag(0);
    m_shapeHeld = false;
    m_finger = -1;
    // Into the bin, which goes down again with its sound.
    m_bin->throwAway(*shape, kShapeHome);
    shapeApply = true;
}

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
