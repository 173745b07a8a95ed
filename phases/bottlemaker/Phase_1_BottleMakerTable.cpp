// The rules of the work-table views: washing (view 1), stems (view 2) and apricots (view 4).
#include <cmath>

#include "effects/SoundAction.h"
#include "engine/audio/AudioEngine.h"
#include "engine/particles/ParticleSystem.h"
#include "phases/kit/RevealCanvas.h"
#include "phases/bottlemaker/BottleMakerMotions.h"
#include "phases/bottlemaker/Phase_1_BottleMaker.h"

using namespace bottlemaker;
namespace cat = BottleMakerCatalogue;

namespace {

// Where the shower's water lands and where its stamp starts, from the finger.
constexpr ve::Vec2 kWashSpot{-20, -100};
// The spot grows from its minimum corner: with the finger at (500, 400) it covers x 480 to 530 and
// y 300 to 340.
constexpr ve::Size kWashSpotSize{50, 40};
// The knife's blade point from the finger, and the cut zone above an apricot.
constexpr ve::Vec2 kBlade{-105, 115};
// Measured from the apricot's position: an apricot at (300, 200) is cut when the blade point lies
// in x 270 to 330 and y 240 to 280.
constexpr ve::Vec2 kCutZone{-30, 40};
constexpr ve::Size kCutZoneSize{60, 40};

} // namespace

// --- view 1 ---

void Phase_1_BottleMaker::pickUpWash() {
    if (!v1Shower->boundingBox().containsPoint(touchPoint))
        return;
    hold(touchBusy);
    heldItem = kTool;
    // setView1 stopped the particles, so picking the shower up has to start them again.
    v1Water->resetSystem();
    // The id is overwritten just below. An earlier sound left running could then no longer be
    // stopped through it.
    ve::audio().stopEffect(toolSoundId);
    toolSoundId = ve::audio().playEffect("Shower.mp3", true);
    v1ShowerHint->setOpacity(0);
    v1SwipeHint->setOpacity(255);
}

// Each move does two separate jobs: it rubs the dust away for the eye, and it tests the water's
// spot against the fruits. Only the fruit test decides when the view is finished.
void Phase_1_BottleMaker::dragWash() {
    v1Shower->setPosition(touchPoint);
    v1Water->setPosition(touchPoint + ve::Vec2(4, -70));

    const ve::Vec2 current = touchPoint;
    const ve::Vec2 previous = m_previousTouch;
    // A move of one unit or less leaves no stamp, but the fruit test below still runs.
    const float d = std::hypot(previous.x - current.x, previous.y - current.y);
    // One stamp per unit moved leaves an unbroken trail however fast the finger goes.
    if (d > 1)
        m_dust->rub(current, previous);

    const ve::Rect spot(touchPoint + kWashSpot, kWashSpotSize);
    // One overlap is enough to wash a fruit, and the loop goes on after a hit, so a spot that
    // covers two fruits washes both.
    for (std::size_t k = 0; k < v1Fruits.size(); ++k)
        if (v1Fruits[k]->boundingBox().intersectsRect(spot)) {
            v1SwipeHint->setOpacity(0);
            v1Washed[k] = true;
        }
    for (bool washed : v1Washed)
        if (!washed)
            return;

    // A fruit counts after a single touch, so dirt can still be left on the canvas at this point;
    // it goes in one step.
    m_dust->clear();
    HappyExp();
    playVoice("welldone.mp3");
    burst(viewLayers[0], 1000, false, kScreenCentre, 0, true);
    // Set before touchEndAction, because putBackWash reads this flag to decide whether the
    // shower's hint comes back.
    viewComplete = true;
    touchEndAction();
}

// The rest points repeat those in setView1 and must change together with them. The water rests 4
// right of and 70 below the shower, the same offset that dragWash uses.
void Phase_1_BottleMaker::putBackWash() {
    v1Shower->runAction(ve::MoveTo::create(0.5f, ve::Vec2(438, 625)));
    v1Water->runAction(ve::MoveTo::create(0.5f, ve::Vec2(442, 555)));
    v1Eraser->setPosition(kParked);
    v1SwipeHint->setOpacity(0);
    if (!viewComplete)
        opacityAfter(v1ShowerHint, 0.5f, 255);
}

// --- view 2 ---

void Phase_1_BottleMaker::tapStems() {
    bool pulled = false;
    for (int k = 0; k < cat::kStems; ++k) {
        const auto i = static_cast<std::size_t>(k);
        // The strawberry stays where it is after its stem has gone, so without the removed flag it
        // would keep answering taps.
        if (v2StemRemoved[i] || !v2Strawberries[i]->boundingBox().containsPoint(touchPoint))
            continue;
        pulled = true;
        ve::audio().playEffect("leaves remove from strawbarry.mp3");
        compliment("too good.mp3", "wow.mp3", "very good.mp3");
        v2StemRemoved[i] = true;
        v2Arrows[i]->setOpacity(0);
        const float turn = cat::stemTurnsClockwise(k) ? 360.0f : -360.0f;
        // The fall takes 3 seconds but the two turns take 4, so the stem spins on for a second
        // after its drop.
        v2Stems[i]->runAction(ve::Spawn::create(ve::MoveBy::create(3.0f, ve::Vec2(0, -1000)),
                                                ve::Repeat::create(ve::RotateBy::create(2.0f, turn), 2)));
    }
    // A tap that pulled nothing must stop here. Otherwise a stray tap after the last stem would
    // run the ending again.
    if (!pulled)
        return;
    for (bool removed : v2StemRemoved)
        if (!removed)
            return;
    burst(viewLayers[1], 1000, false, kScreenCentre, 0, true);
    viewComplete = true;
    touchEndAction();
}

// --- view 4 ---

void Phase_1_BottleMaker::pickUpKnife() {
    // The seeds come into play once cutApricot has counted three cuts. It sets v4Count back to 0
    // then, so the same counter serves for the seeds.
    if (v4SeedsOpen) {
        for (int k = 0; k < cat::kApricots; ++k) {
            ve::Sprite* seed = v4Seeds[static_cast<std::size_t>(k)];
            // A seed that is still fading in has not reached 255 and cannot be taken yet.
            if (seed->getOpacity() != 255 || !seed->boundingBox().containsPoint(touchPoint))
                continue;
            hold(touchBusy);
            ++v4Count;
            ve::audio().playEffect("Apricot Center part remove.mp3");
            // Hints 4 to 6 belong to the seeds: seed 2 uses hint 6.
            v4Hints[static_cast<std::size_t>(4 + k)]->setPosition(kParked);
            seed->setZOrder(3);
            seed->runAction(
                ve::Spawn::create(ve::MoveBy::create(1.0f, ve::Vec2(0, -1000)), ve::RotateBy::create(1.0f, 250)));
            if (v4Count > 2) {
                playVoice("good job.mp3");
                burst(viewLayers[3], 10000, false, v4Background->getPosition(), 1, true);
                hold(actionCommitted);
                viewComplete = true;
                after(2.0f, "touchEndAction", &Phase_1_BottleMaker::touchEndAction);
            }
            // One touch takes at most one seed, and the same touch must not go on to pick up the
            // knife.
            return;
        }
    }
    // Opacity 0 means the resting knife is hidden because v4DragKnife is standing in for it.
    if (v4Knife->getOpacity() == 0 || !v4Knife->boundingBox().containsPoint(touchPoint))
        return;
    hold(touchBusy);
    heldItem = kTool;
    v4Hints[0]->setOpacity(0);
    for (int k = 0; k < cat::kApricots; ++k) {
        ve::Sprite* apricot = v4Apricots[static_cast<std::size_t>(k)];
        // A cut apricot fades from 255 to 0 in one second and passes 200 after about 0.22 seconds,
        // so from then on it gets no hint.
        if (apricot->getOpacity() <= 200)
            continue;
        ve::Sprite* hint = v4Hints[static_cast<std::size_t>(1 + k)];
        hint->setPosition(apricot->getPosition() + ve::Vec2(0, 60));
        hint->setOpacity(255);
    }
}

// The resting knife is hidden and v4DragKnife follows the finger. A finger at (500, 200) puts the
// blade at (395, 315), which cuts an apricot at (395, 255), whose zone spans x 365 to 425 and y
// 295 to 335.
void Phase_1_BottleMaker::dragKnife() {
    v4DragKnife->setPosition(touchPoint);
    v4Knife->setOpacity(0);
    const ve::Vec2 blade = touchPoint + kBlade;
    for (int k = 0; k < cat::kApricots; ++k) {
        ve::Sprite* apricot = v4Apricots[static_cast<std::size_t>(k)];
        if (apricot->getOpacity() > 200 && ve::Rect(apricot->getPosition() + kCutZone, kCutZoneSize).containsPoint(blade)) {
            cutApricot(k);
            return;
        }
    }
}

void Phase_1_BottleMaker::cutApricot(int k) {
    const auto i = static_cast<std::size_t>(k);
    ve::Sprite* apricot = v4Apricots[i];
    const ve::Vec2 at = apricot->getPosition();
    // The knife is let go in the middle of the drag, as the stroke below now moves it.
    heldItem = kNothing;
    hold(actionCommitted);
    for (int h = 1; h <= 3; ++h)
        v4Hints[static_cast<std::size_t>(h)]->setOpacity(0);
    burst(viewLayers[3], 10000, false, at, 0.5f, true);

    apricot->runAction(ve::FadeOut::create(1.0f));
    ++v4Count;
    // Apricot k owns halves 2k and 2k + 1: apricot 1 uncovers halves 2 and 3 and seed 1.
    for (ve::Sprite* node : {v4Halves[i * 2], v4Halves[i * 2 + 1], v4Seeds[i]})
        node->runAction(ve::FadeIn::create(1.0f));
    ve::audio().playEffect("Apricot Cutting.mp3");
    compliment("too good.mp3", "perfect.mp3", "good job.mp3");

    // The stroke: the blade comes down over the apricot's top, then the knife goes back to rest.
    v4DragKnife->stopAllActions();
    v4DragKnife->setPosition(at + ve::Vec2(105, -65));
    v4DragKnife->runAction(ve::MoveBy::create(0.5f, ve::Vec2(0, -100)));
    // Runs alongside the stroke: the knife waits until 1.5 seconds, gets home at 2.0 and is
    // parked. The resting knife shows again at 1.99, so there is no gap without a knife.
    v4DragKnife->runAction(ve::Sequence::create(ve::DelayTime::create(1.5f), ve::MoveTo::create(0.5f, v4Knife->getPosition()),
                                                ve::Place::create(kParked)));
    opacityAfter(v4Knife, 1.99f, 255);

    // The third cut switches the view from cutting to seeds; after the earlier cuts the knife's
    // hint returns instead.
    if (v4Count > 2) {
        v4Count = 0;
        v4SeedsOpen = true;
        for (int s = 0; s < cat::kApricots; ++s)
            placeAfter(v4Hints[static_cast<std::size_t>(4 + s)], 1.99f,
                       v4Seeds[static_cast<std::size_t>(s)]->getPosition() + ve::Vec2(0, 30));
        v4Knife->runAction(ve::Sequence::create(ve::DelayTime::create(1.5f),
                                                SoundAction::create("need to remove the seeds.mp3", 2.5f)));
        // Runs beside the spoken line. The knife has just reappeared at 1.99 seconds when it
        // slides off to the right and is parked.
        v4Knife->runAction(ve::Sequence::create(ve::DelayTime::create(1.99f), ve::CallFunc::create([this] { exitSound(); }),
                                                ve::MoveBy::create(1.0f, ve::Vec2(1000, 0)), ve::Place::create(kParked)));
    } else {
        opacityAfter(v4Hints[0], 1.99f, 255);
    }
    // Half a second after the dragged knife has reached its rest point.
    touchBusy.clearAfter(2.5f);
}

void Phase_1_BottleMaker::putBackKnife() {
    for (int h = 1; h <= 3; ++h)
        v4Hints[static_cast<std::size_t>(h)]->setOpacity(0);
    opacityAfter(v4Hints[0], 0.49f, 255);
    // The move home takes 0.5 seconds and the resting knife shows at 0.49, just before this one is
    // parked, so the swap leaves no gap.
    v4DragKnife->runAction(
        ve::Sequence::create(ve::MoveTo::create(0.5f, v4Knife->getPosition()), ve::Place::create(kParked)));
    opacityAfter(v4Knife, 0.49f, 255);
}
