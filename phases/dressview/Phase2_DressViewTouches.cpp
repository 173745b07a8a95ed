// Phase2_DressView: picking up, dragging, dropping and rubbing, and the panel's and final buttons' taps.
#include "phases/dressview/Phase2_DressView.h"

#include "app/Globals.h"
#include "effects/ParticleSetup.h"
#include "effects/ZOrderChange.h"
#include "engine/Log.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Random.h"
#include "engine/core/Touch.h"
#include "phases/dressview/DressViewCatalogue.h"
#include "screens/PhaseGlobals.h"
#include "screens/SettingPanel.h"

namespace cat = DressViewCatalogue;

namespace {

constexpr const char* kTap = "tap button.mp3";

// A point of the scene layer in a child layer's space.
ve::Vec2 inLayer(ve::Node* layer, ve::Vec2 point) { return layer->parentToNodeTransform().apply(point); }

// A child layer's node box in the scene layer's space.
ve::Rect boxInScene(ve::Node* layer, ve::Node* node) { return layer->nodeToParentTransform().apply(node->boundingBox()); }

} // namespace

ve::Vec2 Phase2_DressView::touchPoint(const ve::Touch* touch) { return convertToNodeSpace(touch->getLocation()); }

void Phase2_DressView::pickUp(ve::Node* node) {
    node->stopAllActions();
    node->setTag(kHeld);
}

void Phase2_DressView::letGo(ve::Node* node) {
    node->setTag(kLoose);
    if (!anythingHeld())
        m_touchId = -1;
}

bool Phase2_DressView::anythingHeld() const {
    if (holding(needle) || holding(wand) || holding(shape()))
        return true;
    for (const ve::Sprite* piece : dressParts)
        if (holding(piece))
            return true;
    for (const ve::Sprite* leaf : leaves)
        if (holding(leaf))
            return true;
    return false;
}

// --- began ---

void Phase2_DressView::handleTouchesBegan(const ve::TouchSet& touches) {
    if (touches.empty() || !touches.front())
        return;
    const ve::Touch* touch = touches.front();
    // One finger holds one node; another finger meanwhile is ignored.
    if (anythingHeld()) {
        if (touch->getId() != m_touchId)
            return;
        releaseHeld(); // the same finger again: its lift was lost
    }
    lastTouch = touchPoint(touch);
    const ve::Vec2 point = lastTouch;
    if (homeButton && homeButton->isVisible() && handleHomeButton(point))
        return;
    if (isCameraOpen)
        return;
    auto grab = [&](ve::Node* node) {
        pickUp(node);
        m_touchId = touch->getId();
    };

    const ve::Vec2 onTable = inLayer(sewingLayer, point);
    for (std::size_t i = 0; i < dressParts.size(); ++i) {
        if (placedParts < 5 && !partPlaced[i] && dressParts[i]->boundingBox().containsPoint(onTable)) {
            if (settingPanel())
                settingPanel()->HideSettingPanel();
            ve::audio().playEffect(kTap);
            hintArrow->setOpacity(0);
            selectedPart = static_cast<int>(i) + 1;
            grab(dressParts[i]);
            dressParts[i]->setZOrder(50);
            return;
        }
    }
    if (!phaseFinished && needle->boundingBox().containsPoint(onTable)) {
        pathArrow->setOpacity(255);
        if (settingPanel())
            settingPanel()->HideSettingPanel();
        ve::audio().playEffect(kTap);
        hintArrow->setOpacity(0);
        grab(needle);
        return;
    }
    for (std::size_t j = 0; j < leaves.size(); ++j) {
        if (!leafPlaced[j] && leaves[j]->boundingBox().containsPoint(onTable)) {
            if (settingPanel())
                settingPanel()->HideSettingPanel();
            ve::audio().playEffect(kTap);
            hintArrow->setOpacity(0);
            selectedLeaf = static_cast<int>(j) + 1;
            grab(leaves[j]);
            leaves[j]->setZOrder(50);
            return;
        }
    }
    if (!phaseFinished && wand->boundingBox().containsPoint(point)) {
        doneButton->setVisible(false);
        if (settingPanel())
            settingPanel()->HideSettingPanel();
        ve::audio().playEffect(kTap);
        grab(wand);
        hintArrow->setOpacity(0);
        pathArrow->setOpacity(255);
        return;
    }
    if (pressPanel(point))
        return;
    ve::Sprite* s = shape();
    // The flag outlives a flower put on with no shape worn: only a shape on show can be taken.
    if (s && s->isVisible() && shapeApplied && !phaseFinished && currentPanel == kShapes && !dustbin.busy() &&
        s->boundingBox().containsPoint(point)) {
        ve::audio().playEffect(kTap);
        grab(s);
        if (settingPanel())
            settingPanel()->HideSettingPanel();
        doneButton->setVisible(false);
        return;
    }
    if (!phaseFinished && doneButton->isVisible() && doneButton->boundingBox().containsPoint(point)) {
        pressDone();
        return;
    }
    pressFinalButtons(point);
}

bool Phase2_DressView::pressPanel(ve::Vec2 point) {
    if (phaseFinished)
        return false;
    if (const int tab = decoration.tabAt(point); tab != 0 && tab != currentPanel) {
        lockTouch(0.5f);
        currentPanel = tab;
        PanelTapEffect();
        return true;
    }
    if (decoration.downAt(point)) {
        lockTouch(0.5f);
        DownBtnWork();
        return true;
    }
    if (decoration.upAt(point)) {
        lockTouch(0.5f);
        UpBtnWork();
        return true;
    }
    if (!decoration.flying(kShapes) && pinchPanel.idle())
        if (const int item = decoration.thumbAt(kShapes, point)) {
            selectedShape = item;
            ShapeAction();
            return true;
        }
    if (!decoration.flying(kFlowers))
        if (const int item = decoration.thumbAt(kFlowers, point)) {
            selectedFlower = item;
            FlowerAction();
            return true;
        }
    ve::Sprite* s = shape();
    if (shapeApplied && s && s->isVisible())
        if (const int button = pinchPanel.buttonAt(point)) {
            pinchAction = button;
            PinchBtnWork();
            return true;
        }
    return false;
}

// --- moved ---

void Phase2_DressView::handleTouchesMoved(const ve::TouchSet& touches) {
    if (touches.empty() || !touches.front())
        return;
    const ve::Touch* touch = touches.front();
    if (!anythingHeld() || touch->getId() != m_touchId)
        return;
    lastTouch = touchPoint(touch);
    const ve::Vec2 point = lastTouch;
    if (selectedPart >= 1 && holding(dressParts[static_cast<std::size_t>(selectedPart - 1)]))
        dragPiece(point);
    else if (holding(needle))
        dragNeedle(touch, point);
    else if (selectedLeaf >= 1 && holding(leaves[static_cast<std::size_t>(selectedLeaf - 1)]))
        dragLeaf(point);
    else if (holding(wand))
        dragWand(touch, point);
    else if (holding(shape()))
        dragShape(point);
}

void Phase2_DressView::dragPiece(ve::Vec2 point) {
    const std::size_t i = static_cast<std::size_t>(selectedPart - 1);
    dressParts[i]->setPosition(inLayer(sewingLayer, point) + cat::kPieceGrip);
    if (dressParts[i]->boundingBox().intersectsRect(partTargets[i]->boundingBox()))
        placePiece(selectedPart);
}

void Phase2_DressView::placePiece(int n) {
    const std::size_t i = static_cast<std::size_t>(n - 1);
    ve::Sprite* piece = dressParts[i];
    partPlaced[i] = true;
    if (settingPanel())
        settingPanel()->ShowSettingPanel();
    setTouchEnabled(false);
    letGo(piece);
    needleLine->setZOrder(6);
    // Picked up mid-pulse it would lie a little small on its outline.
    piece->setScale(1.0f);
    piece->setPosition(cat::pieces()[i].outlineAt);
    piece->runAction(ve::Sequence::create(ve::RotateTo::create(0.2f, 10), ve::RotateTo::create(0.2f, -10),
                                          ve::RotateTo::create(0.1f, 0),
                                          ZOrderChange::create(static_cast<unsigned>(cat::pieces()[i].placedZ))));
    if (P2_Particle)
        P2_Particle->ResetParticle(false, cat::pieces()[i].outlineAt, 0.3f, true);
    after(1.0f, "TouchEnable", &Phase2_DressView::TouchEnable);
    ve::log("part number %d", n);
    if (++placedParts > 4)
        ToolDone();
}

void Phase2_DressView::dragNeedle(const ve::Touch* touch, ve::Vec2 point) {
    needle->setPosition(inLayer(sewingLayer, point) + cat::kNeedleGrip);
    rub(stitchCanvas, stitchEraser, point, convertToNodeSpace(touch->getPreviousLocation()), cat::kNeedlePoint,
        sewingLayer);
    // The stitch points lie on the table; the eraser on the scene.
    const ve::Rect brush = sewingLayer->parentToNodeTransform().apply(stitchEraser->boundingBox());
    for (ve::Sprite* stitch : stitchPoints)
        if (stitch->getScaleX() != 0 && stitch->boundingBox().intersectsRect(brush)) {
            stitch->setScale(0);
            startLoopSound("Stich sound.mp3");
        }
    if (stitchesLeft() == 0)
        ToolDone();
}

void Phase2_DressView::dragLeaf(ve::Vec2 point) {
    const std::size_t j = static_cast<std::size_t>(selectedLeaf - 1);
    leaves[j]->setPosition(inLayer(sewingLayer, point) + cat::kLeafGrip);
    if (leaves[j]->boundingBox().intersectsRect(leafOutlines[j]->boundingBox()))
        placeLeaf(selectedLeaf);
}

void Phase2_DressView::placeLeaf(int n) {
    const std::size_t j = static_cast<std::size_t>(n - 1);
    ve::Sprite* leaf = leaves[j];
    leafPlaced[j] = true;
    if (settingPanel())
        settingPanel()->ShowSettingPanel();
    setTouchEnabled(false);
    letGo(leaf);
    leaf->setScale(1.0f);
    leaf->setPosition(cat::leaves()[j].outlineAt);
    leaf->runAction(ve::Sequence::create(ve::RotateTo::create(0.2f, 10), ve::RotateTo::create(0.2f, -10),
                                         ve::RotateTo::create(0, 0)));
    leaf->setZOrder(cat::leaves()[j].placedZ);
    if (P2_Particle)
        P2_Particle->ResetParticle(false, cat::leaves()[j].outlineAt, 0.3f, true);
    after(1.0f, "TouchEnable", &Phase2_DressView::TouchEnable);
    if (++placedLeaves > 7)
        ToolDone();
}

void Phase2_DressView::dragWand(const ve::Touch* touch, ve::Vec2 point) {
    wand->setPosition(point + cat::kWandGrip);
    if (boxInScene(characterLayer, dress).intersectsRect(magicEraser->boundingBox()))
        startLoopSound("Magic stick1.mp3");
    rub(magicCanvas, magicEraser, point, convertToNodeSpace(touch->getPreviousLocation()), cat::kWandStar,
        characterLayer);
    hideCheckpointsUnder(wandTargets, magicEraser);
    if (wandTargetsLeft() == 0)
        ToolDone();
}

void Phase2_DressView::dragShape(ve::Vec2 point) {
    if (point.y >= cat::kShapeDragTop)
        return;
    ve::Sprite* s = shape();
    s->setPosition(point + cat::kShapeGrip);
    ShowDustbin();
    if (!dustbin.takes(*s))
        return;
    doneButton->setVisible(true);
    HidePinchBtn();
    shapeApplied = false;
    if (settingPanel())
        settingPanel()->ShowSettingPanel();
    lockTouch(0.5f);
    const ve::Vec2 into = dustbin.dustbinTarget->getPosition() - ve::Vec2(0, 50);
    const ve::Vec2 wornAt = cat::decorationTabs()[0].wornAt;
    s->runAction(ve::Sequence::create(ve::MoveTo::create(0.3f, into), ve::Hide::create(), ve::Place::create(wornAt)));
    letGo(s);
    s->setVisible(false);
    HideDustbin();
    ve::audio().playEffect("put in dust bin.mp3");
}

// --- ended ---

void Phase2_DressView::handleTouchesEnded(const ve::TouchSet& touches) {
    if (touches.empty() || !touches.front())
        return;
    const ve::Touch* touch = touches.front();
    if (!anythingHeld() || touch->getId() != m_touchId)
        return;
    lastTouch = touchPoint(touch);
    releaseHeld();
}

// The platform took the finger away: the held node goes home as on a lift.
void Phase2_DressView::handleTouchesCancelled(const ve::TouchSet& touches) { handleTouchesEnded(touches); }

void Phase2_DressView::releaseHeld() {
    const std::size_t part = static_cast<std::size_t>(selectedPart - 1);
    const std::size_t leaf = static_cast<std::size_t>(selectedLeaf - 1);
    if (selectedPart >= 1 && holding(dressParts[part])) {
        ve::Sprite* piece = dressParts[part];
        if (settingPanel())
            settingPanel()->ShowSettingPanel();
        setTouchEnabled(false);
        letGo(piece);
        const float wait = 3.0f + 2.0f * ve::Random::global().nextFloat();
        piece->runAction(ve::Sequence::create(
            ve::MoveTo::create(0.4f, partHomes[part]), ZOrderChange::create(static_cast<unsigned>(selectedPart)),
            ve::CallFunc::create([this, piece, wait] { pulseForever(piece, wait, 0.95f, 0.3f); })));
        if (placedParts == 0)
            hintBack();
        after(0.3f, "TouchEnable", &Phase2_DressView::TouchEnable);
    } else if (holding(needle)) {
        pathArrow->setOpacity(0);
        toolSoundStop();
        setTouchEnabled(false);
        hintBack();
        letGo(needle);
        needle->runAction(ve::Sequence::create(ve::MoveTo::create(0.4f, cat::kNeedleRest),
                                               ve::CallFunc::create([this] { pulseForever(needle, 0, 0.95f, 0.5f); })));
        after(0.4f, "TouchEnable", &Phase2_DressView::TouchEnable);
    } else if (selectedLeaf >= 1 && holding(leaves[leaf])) {
        ve::Sprite* petal = leaves[leaf];
        if (settingPanel())
            settingPanel()->ShowSettingPanel();
        setTouchEnabled(false);
        if (placedLeaves == 0)
            hintBack();
        letGo(petal);
        const float wait = 3.0f + 2.0f * ve::Random::global().nextFloat();
        petal->runAction(ve::Sequence::create(
            ve::MoveTo::create(0.4f, leafHomes[leaf]), ZOrderChange::create(6),
            ve::CallFunc::create([this, petal, wait] { pulseForever(petal, wait, 0.95f, 0.3f); })));
        after(0.3f, "TouchEnable", &Phase2_DressView::TouchEnable);
    } else if (holding(wand)) {
        doneButton->setVisible(true);
        toolSoundStop();
        letGo(wand);
        setTouchEnabled(false);
        wand->runAction(ve::MoveTo::create(0.4f, cat::kWandRest));
        magicEraser->setPosition(cat::kParked);
        pathArrow->setOpacity(0);
        hintBack();
        after(0.41f, "TouchEnable", &Phase2_DressView::TouchEnable);
    } else if (holding(shape())) {
        letGo(shape());
        HideDustbin();
        if (settingPanel())
            settingPanel()->ShowSettingPanel();
        doneButton->setVisible(true);
    }
}
