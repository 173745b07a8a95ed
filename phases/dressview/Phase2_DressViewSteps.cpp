// Phase2_DressView: the step machine, the canvases and the decoration panel's operations.
#include "phases/dressview/Phase2_DressView.h"

#include <cmath>

#include "effects/Motions.h"
#include "effects/ParticleSetup.h"
#include "effects/ZOrderChange.h"
#include "engine/Log.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "phases/dressview/DressViewCatalogue.h"
#include "phases/kit/SceneBuild.h"
#include "screens/PhaseGlobals.h"
#include "screens/SettingPanel.h"

namespace cat = DressViewCatalogue;

// Both calls wait the same 3 s, so the spoken line and the second slide-in of the tools start
// together. ToolEntry therefore has to bear being run twice for one step.
void Phase2_DressView::StartingVocal(float) {
    voice->say("its time to make a wonderful dress.mp3");
    after(kSecondEntry, "PalyVocal", &Phase2_DressView::PalyVocal);
    // Its own key: the first entry, due in the same frame, must not be started over.
    after(kSecondEntry, "SecondToolEntry", &Phase2_DressView::ToolEntry);
}

void Phase2_DressView::pulseAtRest(ve::Node* node, float pause, float time) {
    node->runAction(Motions::pulse(0.95f, 1.0f, time, pause));
}

// Item numbers are the hand's: pieces first, then petals. Each item slides to its catalogue home
// in 0.4 s and then starts pulsing. With resetPose it also returns to full scale and upright
// first.
void Phase2_DressView::bringIn(int firstItem, int count, bool resetPose) {
    for (int k = firstItem; k < firstItem + count; ++k) {
        DragItem& item = hand->item(k);
        // A second entry leaves alone what the player has placed or holds.
        if (item.isPlaced() || hand->heldIndex() == k)
            continue;
        ve::Node* node = item.node();
        // Drawn separately for each item, so that neighbours do not pulse in step.
        const float pause = 3.0f + 2.0f * ve::Random::global().nextFloat();
        // On a second entry the first slide or the pulse may still be running. Left alone, it
        // would compete with the new actions for the same position and scale.
        node->stopAllActions();
        // The pulse is started by the last link of the sequence, so it begins only once the item
        // is home. Stopping the node's actions before then cancels it too.
        auto pulse = ve::CallFunc::create([this, node, pause] { pulseAtRest(node, pause, 0.3f); });
        auto move = ve::MoveTo::create(0.4f, item.row().home);
        if (resetPose)
            node->runAction(ve::Sequence::create(move, ve::CallFunc::create([node] { node->setScale(1.0f); }),
                                                 ve::RotateTo::create(0.1f, 0), pulse));
        else
            node->runAction(ve::Sequence::create(move, pulse));
    }
}

// Brings in whatever the current step needs, so step must be set before this runs. A step without
// a catalogue row does nothing, and touches then stay as they were.
void Phase2_DressView::ToolEntry(float) {
    const SewingStepRow* row = cat::stepRow(step);
    if (!row)
        return;
    switch (step) {
    case 1: bringIn(0, static_cast<int>(dressParts.size()), true); break;
    case 2:
        needle->stopAllActions();
        needle->runAction(ve::Sequence::create(ve::MoveTo::create(0.4f, cat::kNeedleRest),
                                               ve::CallFunc::create([this] { pulseAtRest(needle, 0, 0.5f); })));
        // The line has to be showing before ForVisit, 1.2 s after this entry, draws it onto the
        // canvas.
        needleLine->setVisible(true);
        after(1.2f, "ForVisit", &Phase2_DressView::ForVisit);
        break;
    case 3:
        // Petals follow the pieces in the hand's numbering: with five pieces and eight petals this
        // brings in items 5 to 12.
        bringIn(static_cast<int>(dressParts.size()), static_cast<int>(leaves.size()), false);
        for (ve::Sprite* outline : leafOutlines)
            outline->runAction(ve::Sequence::create(ve::DelayTime::create(0.4f), ve::Show::create()));
        break;
    case 4:
        ve::audio().playEffect("object entry.mp3");
        if (magicCanvas)
            magicCanvas->setPosition(cat::kCentre);
        wand->stopAllActions();
        wand->runAction(ve::MoveTo::create(0.4f, cat::kWandRest));
        after(1.0f, "ForVisit", &Phase2_DressView::ForVisit);
        hintArrow->setRotation(0);
        vocalIndex = 4;
        after(1.0f, "PalyVocal", &Phase2_DressView::PalyVocal);
        break;
    default: break;
    }
    Indication(row->hintFrom.x, row->hintFrom.y, row->hintTo.x, row->hintTo.y);
    // Ends the hold set by ToolDone, just after the 0.4 s slides have finished.
    touchInput.clearAfter(kTouchAfterEntry);
}

// Prepares the rubbing canvas for the step at hand. On layer 1 that is the needle's, otherwise the
// wand's, so activeLayer must already be 2 when step 4 asks for it.
void Phase2_DressView::ForVisit(float) {
    if (activeLayer == 1) {
        // The canvas shows the seams still to sew over the sewn line, which the needle uncovers.
        stitches->drawCover({needleLine});
        // The picture changes only after the cover is drawn from the old one. Swapped earlier,
        // cover and line would look alike and rubbing would show nothing.
        needleLine->setTexture("p2_blueneedleline.png");
        if (stitchCanvas)
            stitchCanvas->setZOrder(7);
    } else {
        magic->drawCover({dress});
        // The magic dress lies directly under its canvas, 5 below 6, so rubbing away the plain
        // dress on the canvas reveals it.
        magicDress->setZOrder(5);
        if (magicCanvas)
            magicCanvas->setZOrder(6);
    }
}

// A point's x scale doubles as its state: exactly 0 means reached. Six points with two at scale 0
// give 4. Any other use of that scale, such as an effect passing through 0, would upset the count.
int Phase2_DressView::stitchesLeft() const {
    int n = 0;
    for (const ve::Sprite* p : stitchPoints)
        n += p->getScaleX() != 0;
    return n;
}

int Phase2_DressView::wandTargetsLeft() const {
    int n = 0;
    for (const ve::Sprite* t : wandTargets)
        n += t->getScaleX() != 0;
    return n;
}

void Phase2_DressView::startLoopSound(const char* file) {
    // Done before the gate is checked, so every call hides the arrow. Opacity is separate from the
    // visible flag that the arrow's Show and Hide loop switches, so the loop cannot bring it back
    // by itself.
    pathArrow->setOpacity(0);
    if (sfxBusy)
        return;
    // The held gate keeps repeated calls during one rub from stacking loops. It also protects
    // loopSoundId, since overwriting the id would leave the earlier loop with nothing to stop it
    // by.
    sfxBusy.hold();
    loopSoundId = ve::audio().playEffect(file, true);
}

void Phase2_DressView::toolSoundStop() {
    if (settingPanel())
        settingPanel()->ShowSettingPanel();
    SFXEnable(0);
    ve::audio().stopEffect(loopSoundId);
}

// Closes the finished step and books the next one. Touches stay held from here until the following
// ToolEntry, or PanelEntryEffect after step 4, releases them.
void Phase2_DressView::ToolDone() {
    // Fetched before the switch advances step, so the delay and vocal used at the end are still
    // those of the finished step.
    const SewingStepRow* row = cat::stepRow(step);
    if (!row)
        return;
    if (settingPanel())
        settingPanel()->ShowSettingPanel();
    touchInput.hold();
    switch (step) {
    case 1:
        step = 2;
        for (ve::Sprite* outline : partOutlines)
            outline->setScale(0);
        break;
    case 2:
        SFXEnable(0);
        ve::audio().stopEffect(loopSoundId);
        // The last stitch can be reached with the finger still down. The needle is let go first,
        // or the drag would pull against the move that takes it away.
        if (hand->heldIndex() == m_needleItem)
            hand->letGo();
        needle->setTag(kLoose);
        if (P2_Particle)
            P2_Particle->ResetParticle(false, cat::kSewnBurst, 0, true);
        needle->stopAllActions();
        needle->runAction(ve::MoveTo::create(0.4f, cat::kNeedleGone));
        stitchEraser->setPosition(cat::kParked);
        stitches->clear();
        if (stitchCanvas)
            stitchCanvas->setPosition(cat::kParked);
        needleLine->setVisible(false);
        step = 3;
        break;
    case 3:
        for (ve::Sprite* outline : leafOutlines)
            outline->setScale(0);
        readAheadSecondLayer();
        vocalIndex = row->nextVocal;
        after(1.0f, "PalyVocal", &Phase2_DressView::PalyVocal);
        after(row->nextDelay, "MovetoNextLayer", &Phase2_DressView::MovetoNextLayer);
        // Leaves early because step 4 plays on the other layer: MovetoNextLayer sets the step and
        // books ToolEntry itself.
        return;
    case 4:
        doneButton->setVisible(true);
        ve::audio().playEffect("object exit.mp3");
        SFXEnable(0);
        ve::audio().stopEffect(loopSoundId);
        if (hand->heldIndex() == m_wandItem)
            hand->letGo();
        wand->setTag(kLoose);
        wand->stopAllActions();
        wand->runAction(ve::MoveTo::create(0.4f, cat::kWandGone));
        if (P2_Particle)
            P2_Particle->ResetParticle(false, cat::kMagicBurst, 0, true);
        magicEraser->setPosition(cat::kParked);
        magic->clear();
        // The magic dress is the first of the three points PhseComplete asks for. The shape tab
        // and the flower tab bring one each.
        completionCount = 1;
        after(row->nextDelay, "PanelEntryEffect", &Phase2_DressView::PanelEntryEffect);
        return;
    default: return;
    }
    after(row->nextDelay, "ToolEntry", &Phase2_DressView::ToolEntry);
    vocalIndex = row->nextVocal;
    after(1.0f, "PalyVocal", &Phase2_DressView::PalyVocal);
}

void Phase2_DressView::readAheadSecondLayer() {
    // Built hidden or off screen, so nothing has read them yet: read while the path arrow waits.
    ve::Scene* scene = ve::Scene::containing(*this);
    if (!scene)
        return;
    for (ve::Node* coming : {static_cast<ve::Node*>(background), static_cast<ve::Node*>(backgroundTree),
                             static_cast<ve::Node*>(doneButton), static_cast<ve::Node*>(characterLayer)})
        if (coming)
            scene->expectPicturesIn(*coming);
}

void Phase2_DressView::MovetoNextLayer(float) {
    pathArrow->stopAllActions();
    // The arrow shuttles between x 701 and x 492 without end, hidden while it turns. The angles
    // 270 and -270 are half a turn apart, so it faces the other way on each leg.
    pathArrow->runAction(ve::RepeatForever::create(ve::Sequence::create(
        ve::Show::create(), ve::MoveTo::create(1.0f, {701, 183}), ve::Hide::create(), ve::RotateTo::create(0.4f, 270),
        ve::Show::create(), ve::MoveTo::create(1.0f, {492, 183}), ve::Hide::create(),
        ve::RotateTo::create(0.4f, -270))));
    // Layer and step are both switched before the ToolEntry booked below, which picks the wand by
    // step and leads to a ForVisit that picks the magic canvas by layer.
    activeLayer = 2;
    // The shift is relative, so a second call would push the layer another 2000 along. Its nodes
    // stay alive off screen.
    sewingLayer->setPositionX(sewingLayer->getPositionX() - 2000);
    background->setVisible(true);
    backgroundTree->setVisible(true);
    characterLayer->runAction(ve::MoveTo::create(0.5f, {0, 0}));
    doneButton->setPosition(cat::kDonePlace);
    step = 4;
    for (ve::ParticleSystem* shine : sparkles)
        shine->resetSystem();
    schedule([this](float dt) { Random_Animation(dt); }, 3.0f, "Random_Animation");
    after(1.0f, "ToolEntry", &Phase2_DressView::ToolEntry);
}

// --- the decoration panel ---

void Phase2_DressView::PanelEntryEffect(float) {
    ve::audio().playEffect("its time to decorate the dress.mp3");
    // The arrow's endless loop may still be running. It never touches the scale, so scale 0 keeps
    // the arrow out of sight.
    pathArrow->setScale(0);
    hintArrow->setScale(0);
    decoration.slideIn();
    touchInput.clearAfter(2.1f);
    ve::audio().playEffect("pannel entry.mp3");
}

void Phase2_DressView::PanelTapEffect() {
    decoration.selectTab(currentPanel);
    // panelPage is only a copy of the panel's own page, so it is read again after every tab change
    // or paging.
    panelPage = decoration.page();
    if (currentPanel == kShapes && shape() && shape()->isVisible())
        ShowPinchBtn();
    else
        HidePinchBtn();
}

void Phase2_DressView::DownBtnWork() {
    decoration.pageDown();
    panelPage = decoration.page();
}

void Phase2_DressView::UpBtnWork() {
    decoration.pageUp();
    panelPage = decoration.page();
}

void Phase2_DressView::ResetAllThumb() { decoration.resetAllThumbs(); }
void Phase2_DressView::ShowPinchBtn() { decoration.pinch->show(); }
void Phase2_DressView::HidePinchBtn() { decoration.pinch->hide(); }

void Phase2_DressView::PinchBtnWork() {
    if (ve::Sprite* s = shape())
        decoration.pinch->press(pinchAction, *s);
}

void Phase2_DressView::ShowDustbin() { decoration.bin->show(); }

void Phase2_DressView::HideDustbin() {
    decoration.bin->hide();
    shapeApply = true;
}

void Phase2_DressView::ChangeAllObject(float) {
    ve::Sprite* s = shape();
    if (s) {
        // Tabs count from 1 but their rows from 0, so row 0 is the shapes tab.
        s->setScale(cat::decorationTabs()[0].wornScale.x, cat::decorationTabs()[0].wornScale.y);
        s->setRotation(0);
    }
    decoration.pinch->reset();
    // Kept as the flag stands after a flower too; pick-up and pinch also ask that the shape shows.
    shapeApplied = true;
    const int tab = currentPanel;
    const int item = tab == kShapes ? selectedShape : selectedFlower;
    decoration.putOn(tab, item);
    if (ve::Sprite* worn = decoration.worn(tab); worn && P2_Particle)
        P2_Particle->ResetParticle(false, worn->getPosition(), 0, false);
    ve::audio().playEffect(decoration.tabRow(tab).sparkleSound);
    // The pinch panel's preview has to match the shape just put on; flowers have no preview there.
    if (tab == kShapes)
        decoration.pinchPreview->setTexture(SceneBuild::picture(decoration.tabRow(tab).thumbPicture, item));
}

// After the magic dress the count is 1. A first flower makes it 2 and this returns; a first shape
// then makes it 3 and Done starts to pulse.
void Phase2_DressView::PhseComplete(float) {
    if (completionCount < 3)
        return;
    finish->pulseDone();
}

void Phase2_DressView::ShapeAction() { chooseDecoration(kShapes, selectedShape); }
void Phase2_DressView::FlowerAction() { chooseDecoration(kFlowers, selectedFlower); }

void Phase2_DressView::chooseDecoration(int tab, int item) {
    const bool shapes = tab == kShapes;
    // The references let one routine serve both tabs, each keeping its own worn item and flags.
    int& worn = shapes ? wornShape : wornFlower;
    bool& apply = shapes ? shapeApply : flowerApply;
    bool& counted = shapes ? shapeCounted : flowerCounted;
    ve::audio().playEffect("tap button.mp3");
    const DecorationPanel::Choice choice = DecorationPanel::choose(item, worn, apply, counted);
    if (choice.firstOfTab) {
        // This must happen once per tab, or two shapes would reach 3 without a flower. Taking an
        // item off later does not lower the count.
        ++completionCount;
        // One second leaves time for the 0.5 s flight to land before Done can pulse.
        after(1.0f, "PhseComplete", &Phase2_DressView::PhseComplete);
    }
    if (choice.putOn) {
        RandomVocal(); // said only while the vocal gate is free
        // It lands when the Part's 0.5 s ChangeAllObject timer would fire.
        decoration.fly(tab, item, lastTouch, [this] { ChangeAllObject(); });
        if (shapes)
            ShowPinchBtn();
        return;
    }
    // The worn item's thumb again: it comes off, and the next tap puts it back.
    decoration.takeOff(tab);
    if (shapes) {
        shapeApplied = false;
        // With the shape off, the pinch buttons would have nothing visible to act on.
        HidePinchBtn();
    }
}
