// Phase2_DressView: picking up, dragging, dropping and rubbing, and the panel's and final buttons' taps.
#include "phases/dressview/Phase2_DressView.h"

#include "app/Globals.h"
#include "effects/Motions.h"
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

// Played for both kinds of pick-up, the items of the hand and the worn shape.
constexpr const char* kTap = "tap button.mp3";

} // namespace

// The order of the add calls gives the item numbers that isPiece and isLeaf decode: pieces, then
// leaves, then needle and wand. With five pieces, item 0 is piece 1 and item 5 is leaf 1. A new
// kind of item belongs after the leaves, or those two tests must change with it.
void Phase2_DressView::buildHand() {
    // Pick-ups wait while a shape is held (one finger, one node) and end with Done.
    hand = std::make_unique<DragHand>(*this, [this] { return !phaseFinished && m_shapeTouch < 0; });
    for (std::size_t i = 0; i < dressParts.size(); ++i)
        hand->add(DragItem(dressParts[i], cat::pieceRow(static_cast<int>(i) + 1),
                           DropTarget::overlapping(partTargets[i])));
    for (std::size_t j = 0; j < leaves.size(); ++j)
        hand->add(DragItem(leaves[j], cat::leafRow(static_cast<int>(j) + 1), DropTarget::overlapping(leafOutlines[j])));
    m_needleItem = hand->add(DragItem(needle, cat::needleRow()));
    m_wandItem = hand->add(DragItem(wand, cat::wandRow()));

    hand->onPick = [this](DragItem& item) {
        item.node()->setTag(kHeld);
        if (settingPanel())
            settingPanel()->HideSettingPanel();
        ve::audio().playEffect(kTap);
        hintArrow->setOpacity(0);
        // Both selections count from 1, and onDrop and onHome later rely on the number stored here
        // to tell which piece or leaf was let go.
        const int k = hand->heldIndex();
        if (isPiece(k))
            selectedPart = k + 1;
        else if (isLeaf(k))
            selectedLeaf = k - static_cast<int>(dressParts.size()) + 1;
        else if (k == m_needleItem || k == m_wandItem)
            pathArrow->setOpacity(255);
        // toolHome shows the button again once the wand is put back.
        if (k == m_wandItem)
            doneButton->setVisible(false);
    };
    // The node is compared with the last picked piece, and whatever differs is taken for a leaf.
    // selectedPart therefore has to be a valid number from 1 even when a leaf lands.
    hand->onDrop = [this](DragItem& item) {
        item.node()->setTag(kLoose);
        if (item.node() == dressParts[static_cast<std::size_t>(selectedPart - 1)])
            placePiece(selectedPart);
        else
            placeLeaf(selectedLeaf);
    };
    // The tools are sorted out first because the last branch takes anything left over for a leaf.
    hand->onHome = [this](DragItem& item) {
        ve::Node* node = item.node();
        node->setTag(kLoose);
        if (node == needle || node == wand)
            toolHome(node);
        else if (node == dressParts[static_cast<std::size_t>(selectedPart - 1)])
            pieceHome(selectedPart);
        else
            leafHome(selectedLeaf);
    };
}

bool Phase2_DressView::isPiece(int item) const { return item >= 0 && item < static_cast<int>(dressParts.size()); }

// The leaves' numbers follow the pieces' directly, so the tools, and a negative number for nothing
// held, fail both tests.
bool Phase2_DressView::isLeaf(int item) const {
    const int first = static_cast<int>(dressParts.size());
    return item >= first && item < first + static_cast<int>(leaves.size());
}

// --- began ---

void Phase2_DressView::handleTouchesBegan(const ve::TouchSet& touches) {
    // Just the first touch of a set is looked at, here and in the moved and ended handlers.
    if (touches.empty() || !touches.front())
        return;
    const ve::Touch& touch = *touches.front();
    // One finger holds one node; another finger meanwhile is ignored.
    if (m_shapeTouch >= 0) {
        if (touch.getId() != m_shapeTouch)
            return;
        // There is no return after this: the press goes on as a fresh one and may pick the shape
        // up again at once.
        dropShape(); // the same finger again: its lift was lost
    }
    // The hand sends an item home whose lift was lost; while another finger holds, nothing answers.
    if (hand->held() && (hand->began(touch) || hand->held()))
        return;
    // From here on the hand holds nothing, so the press is free for the buttons, the items and the
    // panel, in that order.
    lastTouch = convertToNodeSpace(touch.getLocation());
    const ve::Vec2 point = lastTouch;
    // Asked before the camera test, so the home button still answers while the camera is open.
    if (homeButton && homeButton->isVisible() && handleHomeButton(point))
        return;
    if (isCameraOpen)
        return;
    // The hand comes before the panel: an item lying over a thumbnail or a tab gets the press.
    if (hand->began(touch))
        return;
    if (pressPanel(point))
        return;
    ve::Sprite* s = shape();
    // The flag outlives a flower put on with no shape worn: only a shape on show can be taken.
    if (s && s->isVisible() && shapeApplied && !phaseFinished && currentPanel == kShapes && !decoration.bin->isBusy() &&
        s->boundingBox().containsPoint(point)) {
        ve::audio().playEffect(kTap);
        // An action still running on the shape could move it against the finger.
        s->stopAllActions();
        s->setTag(kHeld);
        // The stored id is what marks the shape as held. Until it is -1 again it blocks the hand's
        // pick-ups and sends moves and lifts to the shape.
        m_shapeTouch = touch.getId();
        if (settingPanel())
            settingPanel()->HideSettingPanel();
        doneButton->setVisible(false);
        return;
    }
    finish->handleTouch(point);
}

// Returns true when the press was used up, which keeps it from reaching the shape and the final
// buttons. The lookups give 0 for no hit, so tabs, thumbnails and pinch buttons count from 1.
bool Phase2_DressView::pressPanel(ve::Vec2 point) {
    if (phaseFinished)
        return false;
    // A press on the tab already open is not used up here and falls through to the tests below.
    if (const int tab = decoration.tabAt(point); tab != 0 && tab != currentPanel) {
        touchInput.lock(0.5f);
        currentPanel = tab;
        PanelTapEffect();
        return true;
    }
    if (decoration.downAt(point)) {
        touchInput.lock(0.5f);
        DownBtnWork();
        return true;
    }
    if (decoration.upAt(point)) {
        touchInput.lock(0.5f);
        UpBtnWork();
        return true;
    }
    // A shape can't be chosen while another is still flying or the pinch is busy; flowers wait for
    // their own flight alone.
    if (!decoration.flying(kShapes) && decoration.pinch->isIdle())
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
    // The pinch buttons are tested in world space, unlike the rest of the panel, which takes the
    // point in this node's space.
    if (shapeApplied && s && s->isVisible())
        if (const int button = decoration.pinch->buttonAt(convertToWorldSpace(point))) {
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
    const ve::Touch& touch = *touches.front();
    if (m_shapeTouch >= 0) {
        if (touch.getId() == m_shapeTouch) {
            lastTouch = convertToNodeSpace(touch.getLocation());
            dragShape(lastTouch);
        }
        return;
    }
    // Remembered before the hand moves, because a piece may land during the move and the hand is
    // then empty.
    const int held = hand->heldIndex();
    if (held < 0)
        return;
    lastTouch = convertToNodeSpace(touch.getLocation());
    // Pieces and petals follow and may land; the tools follow and rub.
    hand->moved(touch);
    // The second look at heldIndex skips the rub when the move itself ended the hold.
    if (held == m_needleItem && hand->heldIndex() == held)
        rubWithNeedle(touch);
    else if (held == m_wandItem && hand->heldIndex() == held)
        rubWithWand(touch);
}

// n counts from 1. It must run once for each piece, since placedParts is raised on every call and
// decides when the step is done.
void Phase2_DressView::placePiece(int n) {
    const std::size_t i = static_cast<std::size_t>(n - 1);
    ve::Sprite* piece = dressParts[i];
    partPlaced[i] = true;
    if (settingPanel())
        settingPanel()->ShowSettingPanel();
    // The lock of 1 s outlasts the wobble below, which takes 0.2 + 0.2 + 0.1 = 0.5 s.
    touchInput.lock(1.0f);
    needleLine->setZOrder(6);
    // Picked up mid-pulse it would lie a little small on its outline.
    piece->setScale(1.0f);
    piece->setPosition(cat::pieces()[i].outlineAt);
    // The final z comes last in the sequence, so the piece keeps its present z until the wobble is
    // over.
    piece->runAction(ve::Sequence::create(ve::RotateTo::create(0.2f, 10), ve::RotateTo::create(0.2f, -10),
                                          ve::RotateTo::create(0.1f, 0),
                                          ZOrderChange::create(static_cast<unsigned>(cat::pieces()[i].placedZ))));
    if (P2_Particle)
        P2_Particle->ResetParticle(false, cat::pieces()[i].outlineAt, 0.3f, true);
    ve::log("part number %d", n);
    // Raised before the test, so the fifth piece finishes the step.
    if (++placedParts > 4)
        ToolDone();
}

// Works like placePiece, but the leaf gets its final z at once instead of after the wobble, and
// the eighth leaf finishes the step.
void Phase2_DressView::placeLeaf(int n) {
    const std::size_t j = static_cast<std::size_t>(n - 1);
    ve::Sprite* leaf = leaves[j];
    leafPlaced[j] = true;
    if (settingPanel())
        settingPanel()->ShowSettingPanel();
    touchInput.lock(1.0f);
    leaf->setScale(1.0f);
    leaf->setPosition(cat::leaves()[j].outlineAt);
    leaf->runAction(ve::Sequence::create(ve::RotateTo::create(0.2f, 10), ve::RotateTo::create(0.2f, -10),
                                         ve::RotateTo::create(0, 0)));
    leaf->setZOrder(cat::leaves()[j].placedZ);
    if (P2_Particle)
        P2_Particle->ResetParticle(false, cat::leaves()[j].outlineAt, 0.3f, true);
    if (++placedLeaves > 7)
        ToolDone();
}

void Phase2_DressView::rubWithNeedle(const ve::Touch& touch) {
    // Both ends of the stroke must be in the same layer's space as the stitches.
    stitches->rub(sewingLayer->convertToNodeSpace(touch.getLocation()),
                  sewingLayer->convertToNodeSpace(touch.getPreviousLocation()));
    if (stitches->isComplete())
        ToolDone();
}

void Phase2_DressView::rubWithWand(const ve::Touch& touch) {
    // Dress and brush both lie in the character layer.
    if (dress->boundingBox().intersectsRect(magicEraser->boundingBox()))
        startLoopSound("Magic stick1.mp3");
    // The brush is visible for the rub call alone and stays hidden between moves.
    magicEraser->setVisible(true);
    magic->rub(characterLayer->convertToNodeSpace(touch.getLocation()),
               characterLayer->convertToNodeSpace(touch.getPreviousLocation()));
    magicEraser->setVisible(false);
    if (magic->isComplete())
        ToolDone();
}

void Phase2_DressView::dragShape(ve::Vec2 point) {
    // Above this height the move is dropped: the shape stays where it last was and the bin isn't
    // asked.
    if (point.y >= cat::kShapeDragTop)
        return;
    ve::Sprite* s = shape();
    s->setPosition(point + cat::kShapeGrip);
    ShowDustbin();
    // The rest runs when the bin takes the shape in mid-drag, without waiting for the lift. It
    // therefore undoes the pick-up itself: button, setting panel, tag and touch id.
    if (!decoration.bin->takes(*s))
        return;
    doneButton->setVisible(true);
    HidePinchBtn();
    // With this false, pressPanel ignores the pinch buttons and the shape can't be picked up.
    // shapeApply, set below, is a different flag.
    shapeApplied = false;
    if (settingPanel())
        settingPanel()->ShowSettingPanel();
    touchInput.lock(0.5f);
    s->setTag(kLoose);
    m_shapeTouch = -1;
    decoration.bin->throwAway(*s, cat::kBinnedShapeRest);
    shapeApply = true;
}

// --- ended ---

void Phase2_DressView::handleTouchesEnded(const ve::TouchSet& touches) {
    if (touches.empty() || !touches.front())
        return;
    const ve::Touch& touch = *touches.front();
    // While the shape is held, the lift of another finger must not end the drag.
    if (m_shapeTouch >= 0) {
        if (touch.getId() == m_shapeTouch)
            dropShape();
        return;
    }
    // Done before hand->ended, which may let the item go and so make this test fail.
    if (hand->heldIndex() >= 0)
        lastTouch = convertToNodeSpace(touch.getLocation());
    hand->ended(touch);
}

// The platform took the finger away: the held node goes home as on a lift.
void Phase2_DressView::handleTouchesCancelled(const ve::TouchSet& touches) { handleTouchesEnded(touches); }

void Phase2_DressView::pieceHome(int n) {
    ve::Node* piece = dressParts[static_cast<std::size_t>(n - 1)];
    if (settingPanel())
        settingPanel()->ShowSettingPanel();
    // The random part keeps the waiting pieces from pulsing in step; a draw of 0.5 gives a pause
    // of 4 s.
    const float pause = 3.0f + 2.0f * ve::Random::global().nextFloat();
    piece->runAction(ve::Sequence::create(ve::DelayTime::create(0.4f), ZOrderChange::create(static_cast<unsigned>(n)),
                                          ve::CallFunc::create([this, piece, pause] { pulseAtRest(piece, pause, 0.3f); })));
    // The hint returns as long as no piece has been placed; after the first success it stays away.
    if (placedParts == 0)
        hintBack();
    touchInput.lock(0.3f);
}

void Phase2_DressView::leafHome(int n) {
    ve::Node* leaf = leaves[static_cast<std::size_t>(n - 1)];
    if (settingPanel())
        settingPanel()->ShowSettingPanel();
    if (placedLeaves == 0)
        hintBack();
    const float pause = 3.0f + 2.0f * ve::Random::global().nextFloat();
    // Leaves all go back to z 6, whereas a piece goes back to its own number.
    leaf->runAction(ve::Sequence::create(ve::DelayTime::create(0.4f), ZOrderChange::create(6),
                                         ve::CallFunc::create([this, leaf, pause] { pulseAtRest(leaf, pause, 0.3f); })));
    touchInput.lock(0.3f);
}

void Phase2_DressView::toolHome(ve::Node* tool) {
    pathArrow->setOpacity(0);
    toolSoundStop();
    hintBack();
    // The needle pulses again after 0.4 s with no pause between pulses. The wand doesn't pulse; it
    // gives back the button hidden at its pick-up and parks its brush.
    if (tool == needle) {
        needle->runAction(ve::Sequence::create(ve::DelayTime::create(0.4f),
                                               ve::CallFunc::create([this] { pulseAtRest(needle, 0, 0.5f); })));
        touchInput.lock(0.4f);
        return;
    }
    doneButton->setVisible(true);
    magicEraser->setPosition(cat::kParked);
    touchInput.lock(0.41f);
}

// Leaves the shape where the finger let go. Runs for a lift, a cancel and a lift that was lost,
// and clears the touch id even if there is no shape, since the hand picks up nothing until then.
void Phase2_DressView::dropShape() {
    if (ve::Sprite* s = shape())
        s->setTag(kLoose);
    m_shapeTouch = -1;
    HideDustbin();
    if (settingPanel())
        settingPanel()->ShowSettingPanel();
    doneButton->setVisible(true);
}
