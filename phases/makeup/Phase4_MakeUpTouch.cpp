// Phase4_MakeUp's touch handling: picking a tool up, painting with it, the spray, the accessories
// and the release. The scene build and the tool sequence are in Phase4_MakeUp.cpp.
#include "app/Globals.h"
#include "effects/ParticleSetup.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/Animate.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Touch.h"
#include "phases/makeup/MakerLayer.h"
#include "phases/makeup/Phase4_MakeUp.h"
#include "screens/PhaseGlobals.h"
#include "screens/SettingPanel.h"

using namespace MakeupCatalogue;

namespace {

// Flight time of a released tool. touchEnd starts the move and schedules touchEndActions with this
// same value, so the tidy-up runs as the tool lands; change both uses together.
constexpr float kRelease = 0.5f;
// Longer than kRelease on purpose: touches come back at 0.6 s, after touchEndActions at 0.5 s has
// put the tool in place and reset heldTool.
constexpr float kTouchBackAfterRelease = 0.6f;
constexpr float kGateAfterLift = 0.5f;

} // namespace

// Offers the touch to one taker after another: home button, decoration layer if it is open, bowls,
// accessories, the current tool, and last the camera button. Whoever starts a hold has the
// finger's id stored in m_heldTouch, which is what later moves and lifts are matched against.
void Phase4_MakeUp::handleTouchesBegan(const ve::TouchSet& touches) {
    if (touches.empty() || !touches.front())
        return;
    const ve::Touch* touch = touches.front();
    // One thing is held at a time: another finger meanwhile does nothing.
    if (touchBusy && m_heldTouch >= 0 && touch->getId() != m_heldTouch)
        return;
    const ve::Vec2 point = convertTouchToNodeSpace(touch);
    lastTouch = point;
    if (handleHomeButton(point) || isCameraOpen)
        return;
    // The decoration layer works in its own coordinates, so it gets the touch's location converted
    // to its space rather than the scene point. The camera button is tried only when the layer
    // turns the touch down.
    if (layerMode) {
        if (makerLayer && makerLayer->layerTouchBegan(makerLayer->convertToNodeSpace(touch->getLocation())))
            m_heldTouch = touch->getId();
        else
            handleCameraButton(point);
        return;
    }
    // A bowl's bounce does not use up the touch: the same tap can go on to pick up what lies in
    // the bowl.
    tapBowls(point);
    if (accessoryHand && accessoryHand->began(*touch)) {
        m_heldTouch = touch->getId();
        return;
    }
    if (pickUp(point)) {
        m_heldTouch = touch->getId();
        return;
    }
    handleCameraButton(point);
}

// Makes the content of a tapped bowl hop in place. Opacity doubles as the bowl's lock: 255 means
// ready, anything else, such as a bowl still faded out, ignores the tap.
void Phase4_MakeUp::tapBowls(ve::Vec2 point) {
    for (std::size_t i = 0; i < bowls.size(); ++i) {
        ve::Sprite* bowl = bowls[i];
        if (!bowl || bowl->getOpacity() != 255 || !bowl->boundingBox().containsPoint(point))
            continue;
        // 254 looks the same as 255 to the eye but fails the test above, so repeated taps do not
        // pile up hops until the sequence below sets 255 again.
        bowl->setOpacity(254);
        if (ve::Sprite* content = bowlItems[i])
            content->runAction(ve::JumpBy::create(0.5f, ve::Vec2(0, 0), 10, 1));
        const float lock = i == 0 ? 0.4f : 0.6f;
        bowl->runAction(ve::Sequence::create(ve::DelayTime::create(lock), ve::FadeTo::create(0, 255)));
    }
}

// Tries to start a hold on a tool of the current step and returns true if it did. Rows of other
// steps are skipped, and accessories are left to accessoryHand, which has its own pick callback.
bool Phase4_MakeUp::pickUp(ve::Vec2 point) {
    if (touchBusy)
        return false;
    for (const MakeupTool& row : MakeupCatalogue::tools()) {
        ve::Sprite* sprite = tool(row.id);
        if (row.step != toolStep || !sprite || row.accessory)
            continue;
        bool hit = false;
        // Bowl numbers in the table run from 1, with 0 for no bowl, hence the minus one. For a
        // bowl tool the finger must hit the content, whose box is in the bowl's space, so the
        // point goes from scene to world to bowl. A bowl row without a content sprite cannot be
        // picked up.
        ve::Sprite* content = row.bowl ? bowlItems[static_cast<std::size_t>(row.bowl - 1)] : nullptr;
        if (content)
            hit = content->boundingBox().containsPoint(bowls[static_cast<std::size_t>(row.bowl - 1)]->convertToNodeSpace(
                convertToWorldSpace(point)));
        else if (!row.bowl)
            hit = sprite->boundingBox().containsPoint(point);
        if (!hit)
            continue;

        touchBusy.hold();
        heldTool = row.id;
        // Tool 1 gets no put arrows here; its hint is rubIndication, which paintMove switches on.
        if (row.id != 1)
            putIndication();
        ve::audio().playEffect("tap button.mp3");
        if (Setting4)
            Setting4->HideSettingPanel();
        if (ve::Sprite* arrow = pickArrows[static_cast<std::size_t>(row.pickArrow)])
            arrow->setVisible(false);
        // A running action would go on moving the sprite away from the finger.
        sprite->stopAllActions();
        sprite->setPosition(point + row.pickOffset);
        // The content and the held sprite stand for the same thing, so one is parked while the
        // other is in use. touchEndActions swaps them back.
        if (content)
            content->setPosition(kParked);
        if (row.id == 1) {
            for (ve::ParticleSystem* bubbles : bubbleParticles) {
                if (bubbles) {
                    bubbles->resetSystem();
                    bubbles->setPosition(point + ve::Vec2(0, 40));
                }
            }
        } else if (row.id == 3) {
            // Blinking stops while tool 3 is held. touchEnd starts it again if the tool is let go
            // before eyeShadowStarted is set.
            stopEyeBlink();
        }
        return true;
    }
    return false;
}

const ve::Touch* Phase4_MakeUp::holdingFinger(const ve::TouchSet& touches) {
    if (touches.empty() || !touches.front())
        return nullptr;
    const ve::Touch* touch = touches.front();
    if (m_heldTouch >= 0 && touch->getId() != m_heldTouch)
        return nullptr; // another finger than the one holding the tool
    lastTouch = convertTouchToNodeSpace(touch);
    return touch;
}

void Phase4_MakeUp::handleTouchesMoved(const ve::TouchSet& touches) {
    const ve::Touch* touch = holdingFinger(touches);
    if (!touch)
        return;
    // Painting happens in the character layer's space, so both ends of the stroke, the present
    // point and the previous one, are converted before they are handed on.
    const ve::Vec2 p = toCharacter(lastTouch);
    const ve::Vec2 q = toCharacter(convertToNodeSpace(touch->getPreviousLocation()));
    if (layerMode) {
        if (makerLayer)
            makerLayer->layerTouchMoved(makerLayer->convertToNodeSpace(touch->getLocation()));
        return;
    }
    // An accessory follows the finger through its own hand, so it must be dealt with before the
    // table lookup that serves the painting tools and the spray.
    if (accessoryHand && accessoryHand->held()) {
        accessoryHand->moved(*touch);
        return;
    }
    const MakeupTool* row = MakeupCatalogue::tool(heldTool);
    if (!row || !touchBusy)
        return;
    if (row->paints)
        paintMove(*row, p, q);
    else if (!row->accessory)
        sprayMove(*row);
}

// One step of a painting tool: move the sprite, place the brush, paint if the brush meets the
// target, then test the checkpoints. Finishing depends on the checkpoints, not on how much was
// painted.
void Phase4_MakeUp::paintMove(const MakeupTool& row, ve::Vec2 p, ve::Vec2 q) {
    if (row.id == 1) {
        const int zs[2] = {40, 51};
        for (std::size_t i = 0; i < bubbleParticles.size(); ++i) {
            if (bubbleParticles[i]) {
                bubbleParticles[i]->setPosition(lastTouch + ve::Vec2(0, 40));
                bubbleParticles[i]->setZOrder(zs[i]);
            }
        }
        // Shown on each move and hidden again below when the brush meets the target, so the hint
        // is seen only while the player rubs beside it.
        if (rubIndication)
            rubIndication->setVisible(true);
    }
    if (ve::Sprite* sprite = tool(row.id)) {
        sprite->setPosition(lastTouch + row.holdOffset);
        if (row.heldZ >= 0)
            sprite->setZOrder(row.heldZ);
    }
    // The brush is tested where this move puts it, not where the last stroke left it.
    m_painter.placeBrush(row, p);
    const bool onTarget = m_painter.brushMeets(nodeOf(row.target));
    if (onTarget) {
        if (row.id == 1 && rubIndication)
            rubIndication->setVisible(false);
        if (row.id == 6)
            for (ve::Sprite* arrow : putArrows)
                if (arrow)
                    arrow->setVisible(false);
        // A reference to the tool's own flag, so setting it here keeps the setup from running
        // again on later moves, or when the tool is dropped and picked up again.
        bool& started = firstContact(row.id);
        if (!started && !row.firstContact.empty()) {
            started = true;
            m_painter.runSetup(row.firstContact);
        }
        // Moves arrive far faster than the sound plays; the lock spaces the starts by the row's
        // soundWindow. The id is kept so that touchEnd can cut the sound off.
        if (!sfxBusy) {
            sfxBusy.lock(row.soundWindow);
            brushSoundId = ve::audio().playEffect(row.sound);
        }
        m_painter.stroke(row, p, q);
    }

    // Runs on each move, even when the brush is off the target.
    const std::array<bool, 2> hit = m_painter.hitCheckpoints();
    if (row.hasSides) {
        // A side's first hit hides the arrow that points at it.
        if (hit[0] && putArrows[1])
            putArrows[1]->setVisible(false);
        if (hit[1] && putArrows[0])
            putArrows[0]->setVisible(false);
        // sideFinished lets each side be finished once, though the test is repeated on each move.
        // It comes before the allHit check so that the move that completes the last side still
        // gets its burst and bake before the tool is completed.
        for (int side = 0; side < 2; ++side)
            if (m_painter.sideHit(side) && !sideFinished[static_cast<std::size_t>(row.id)][static_cast<std::size_t>(side)])
                finishSide(row, side);
        if (m_painter.allHit())
            completeTool(row.id);
        return;
    }
    if (!m_painter.allHit())
        return;
    if (row.id == 1 && rubIndication) {
        rubIndication->setPosition(kParked);
    } else if (row.id == 6) {
        m_painter.parkCheckpoints(0);
        m_painter.parkCheckpoints(1);
        for (ve::Sprite* arrow : putArrows) {
            if (arrow) {
                arrow->setPosition(kParked);
                arrow->setOpacity(0);
            }
        }
    }
    completeTool(row.id);
}

// Closes one side of a two-sided tool: retires its arrow, shows a burst, parks that side's
// checkpoints and bakes the node the row names, if there is one. The other side stays open for
// painting.
void Phase4_MakeUp::finishSide(const MakeupTool& row, int side) {
    sideFinished[static_cast<std::size_t>(row.id)][static_cast<std::size_t>(side)] = true;
    // Side A is pointed at by the 220 degree arrow, side B by the 130 degree one.
    if (ve::Sprite* arrow = putArrows[side == 0 ? 1 : 0]) {
        arrow->stopAllActions();
        arrow->setPosition(kParked);
        arrow->setOpacity(0);
    }
    const MakeupSide& s = row.sides[static_cast<std::size_t>(side)];
    burst(s.burstAt, 0.1f);
    m_painter.parkCheckpoints(side);
    if (s.bake.kind != MakeupNode::None)
        m_painter.bake(nodeOf(s.bake));
}

// The spray has no checkpoints. Touching the target once is enough: the first overlap starts a
// one-second timer that completes the tool, and later overlaps only replay the effect.
void Phase4_MakeUp::sprayMove(const MakeupTool& row) {
    ve::Sprite* spray = tool(row.id);
    ve::Sprite* target = part(row.target.part);
    if (!spray || !target)
        return;
    spray->setPosition(lastTouch + row.holdOffset);
    // The spray lives on the scene layer; its box is compared in the character's space.
    const ve::Rect box = spray->boundingBox();
    // Two opposite corners are converted and the size is their difference: corners landing on (10,
    // 20) and (60, 90) give a box 50 wide and 70 high. This holds as long as the character layer
    // is not rotated or mirrored against the scene.
    const ve::Vec2 a = toCharacter(box.origin);
    const ve::Vec2 b = toCharacter({box.maxX(), box.maxY()});
    const ve::Rect inCharacter(a.x, a.y, b.x - a.x, b.y - a.y);
    if (!inCharacter.intersectsRect(target->boundingBox()))
        return;
    for (ve::Sprite* arrow : putArrows)
        if (arrow)
            arrow->setVisible(false);
    sparyAnimation();
    if (!sprayStarted) {
        sprayStarted = true;
        // The id is copied into the callback because heldTool may have changed by the time it
        // fires.
        scheduleOnce([this, id = row.id](float) { completeTool(id); }, 1.0f, "ToolCompletion");
    }
}

void Phase4_MakeUp::sparyAnimation() {
    ve::Sprite* spray = tool(7);
    if (!spray)
        return;
    if (!sfxBusy) {
        // Sound and mist share this lock. At 0.35 s it outlasts the mist's 0.3 s of emission, so
        // one puff stops emitting before the next begins.
        sfxBusy.lock(0.35f);
        ve::audio().playEffect("spray.mp3");
        if (auto mist = ve::ParticleSystem::create("makeupSpray.plist")) {
            mist->setName("sprayMist");
            mist->setDuration(0.3f);
            mist->setAutoRemoveOnFinish(true);
            const ve::Size size = spray->getContentSize();
            // Measured in the spray's own space, from its centre, so the mist travels with the
            // sprite it is a child of.
            mist->setPosition(size.width / 2 + 20, size.height / 2 + 110);
            spray->addChild(mist, 200);
        }
    }
    spray->runAction(ve::Repeat::create(ve::Animate::create({"Makeup_sprey-2.png", "Makeup_sprey-1.png"}, 0.1f), 2));
}

// Hands the accessories to a DragHand. The condition is a callback, not a value, because the gates
// and toolStep change after this is built.
void Phase4_MakeUp::buildAccessoryHand() {
    accessoryHand = std::make_unique<DragHand>(
        *this, [this] { return !touchBusy && !layerMode && toolStep == kAccessoryStep; });
    for (const MakeupTool& row : MakeupCatalogue::tools()) {
        ve::Sprite* under = part(row.drop.part);
        if (!row.accessory || !tool(row.id) || !under)
            continue;
        // The drop rectangle is built in the character's space; the finger is tested on the scene layer.
        const ve::Vec2 at = under->getPosition();
        // The row gives the rectangle relative to the part beneath: a part at (100, 200) with
        // origin (-20, -10) and size 40 by 30 yields corners (80, 190) and (120, 220), which are
        // then converted. The result is fixed here, so moving the part or the character layer
        // later would leave the drop area behind.
        const ve::Vec2 a = fromCharacter(at + row.drop.around.origin);
        const ve::Vec2 b = fromCharacter(at + row.drop.around.origin +
                                         ve::Vec2(row.drop.around.size.width, row.drop.around.size.height));
        const DragRow drag{.home = row.rest, .grabOffset = row.holdOffset, .heldZ = row.heldZ, .homeTime = 0.5f,
                           .putSoundDelay = 0};
        accessoryHand->add(DragItem(tool(row.id), drag, DropTarget::fingerIn(ve::Rect(a.x, a.y, b.x - a.x, b.y - a.y))));
    }
    accessoryHand->onPick = [this](DragItem& item) { pickAccessory(item); };
    accessoryHand->onDrop = [this](DragItem& item) { placeAccessory(item); };
    accessoryHand->onHome = [this](DragItem&) { touchEnd(); };
}

const MakeupTool* Phase4_MakeUp::accessoryRow(const DragItem& item) const {
    for (const MakeupTool& row : MakeupCatalogue::tools())
        if (row.accessory && tool(row.id) == item.node())
            return &row;
    return nullptr;
}

// Does the bookkeeping pickUp does for the other tools, but leaves the sprite's position to the
// hand.
void Phase4_MakeUp::pickAccessory(DragItem& item) {
    const MakeupTool* row = accessoryRow(item);
    if (!row)
        return;
    touchBusy.hold();
    heldTool = row->id;
    putIndication();
    ve::audio().playEffect("tap button.mp3");
    if (Setting4)
        Setting4->HideSettingPanel();
    if (ve::Sprite* arrow = pickArrows[static_cast<std::size_t>(row->pickArrow)])
        arrow->setVisible(false);
}

// Fixes an accessory at its place on the character and ends the hold at once, without the flight
// and tidy-up of touchEnd.
void Phase4_MakeUp::placeAccessory(DragItem& item) {
    const MakeupTool* row = accessoryRow(item);
    ve::Sprite* sprite = row ? tool(row->id) : nullptr;
    if (!sprite)
        return;
    for (ve::Sprite* arrow : putArrows)
        if (arrow)
            arrow->setVisible(false);
    ++accessoriesPlaced;
    after(0.3f, "RandomAppreciation", &Phase4_MakeUp::RandomAppreciation);
    after(0.2f, "phaseComplete", &Phase4_MakeUp::phaseComplete);
    // The lift that follows finds nothing held.
    touchBusy.clear();
    heldTool = 0;
    m_heldTouch = -1;
    sprite->stopAllActions();
    sprite->setPosition(row->drop.placedAt);
    sprite->setScaleX(row->drop.placedScaleX);
    sprite->setOpacity(254); // placed: never picked again, kept in the photo
    burst(row->drop.placedAt, 0);
    if (Setting4)
        Setting4->ShowSettingPanel();
    // This arrow comes from the drop data, not from the row's own pickArrow that was hidden at
    // pick-up.
    if (ve::Sprite* arrow = pickArrows[static_cast<std::size_t>(row->drop.pickArrow)]) {
        arrow->stopAllActions();
        arrow->setPosition(kParked);
        if (row->drop.pickArrowFades) {
            arrow->setVisible(false);
            // touchEndActions makes both pick arrows visible again after a release, so zero
            // opacity is what keeps this one unseen.
            arrow->setOpacity(0);
        }
    }
}

void Phase4_MakeUp::handleTouchesEnded(const ve::TouchSet& touches) {
    const ve::Touch* touch = holdingFinger(touches);
    if (!touch || !touchBusy || actionCommitted)
        return;
    // Cleared before the release is handled, so the next finger is not rejected as a stranger.
    m_heldTouch = -1;
    if (layerMode) {
        if (makerLayer)
            makerLayer->LayertouchEnd();
    } else if (!accessoryHand || !accessoryHand->ended(*touch)) {
        touchEnd(); // an accessory's hand sends it home and then calls touchEnd itself
    }
    // The gate stays shut for as long as the tool flies back, so nothing else is picked up while
    // heldTool still names the returning one.
    touchBusy.clearAfter(kGateAfterLift);
}

// A cancelled touch ends a hold the way a lift does.
void Phase4_MakeUp::handleTouchesCancelled(const ve::TouchSet& touches) { handleTouchesEnded(touches); }

// First half of a release: stops sounds, bubbles and hints and sends the tool off. heldTool is
// left set because touchEndActions needs it to know which tool to tidy.
void Phase4_MakeUp::touchEnd() {
    for (ve::ParticleSystem* bubbles : bubbleParticles)
        if (bubbles)
            bubbles->stopSystem();
    ve::audio().stopEffect(brushSoundId);
    for (ve::Sprite* hint : {rubIndication, putArrows[0], putArrows[1]})
        if (hint)
            hint->setVisible(false);
    m_painter.parkBrush();
    const MakeupTool* row = MakeupCatalogue::tool(heldTool);
    if (row && !row->accessory) { // the accessories' hand flies them home with the put sound
        ve::audio().playEffect("put sound.mp3");
        if (ve::Sprite* sprite = tool(row->id))
            sprite->runAction(ve::MoveTo::create(kRelease, row->releaseTo));
        if (row->id == 3 && !eyeShadowStarted)
            setEyeBlink();
    }
    touchInput.lock(kTouchBackAfterRelease);
    after(kRelease, "touchEndActions", &Phase4_MakeUp::touchEndActions);
}

// Second half of a release, run when the flight is over: brings back the arrows and setting panel
// and puts the tool where it can be picked up again. Accessories are skipped, as their hand has
// already taken them home.
void Phase4_MakeUp::touchEndActions(float) {
    for (ve::Sprite* arrow : pickArrows)
        if (arrow)
            arrow->setVisible(true);
    if (Setting4)
        Setting4->ShowSettingPanel();
    const MakeupTool* row = MakeupCatalogue::tool(heldTool);
    ve::Sprite* sprite = row ? tool(row->id) : nullptr;
    if (sprite && !row->accessory) {
        // The release move lasts as long as the delay before this call, so a last step could still
        // be due and would override the position set below.
        sprite->stopAllActions();
        if (row->bowl) {
            if (row->id == 1)
                sprite->setZOrder(1);
            sprite->setPosition(kParked);
            ve::Sprite* bowl = bowls[static_cast<std::size_t>(row->bowl - 1)];
            if (ve::Sprite* content = bowlItems[static_cast<std::size_t>(row->bowl - 1)]; content && bowl)
                content->setPosition(bowlItemHome(row->bowl));
        } else {
            // The flight ends at releaseTo, which the table keeps apart from rest, so the resting
            // position is set explicitly.
            sprite->setPosition(row->rest);
        }
    }
    // Must come last: the lookup above depends on it.
    heldTool = kNoTool;
}
