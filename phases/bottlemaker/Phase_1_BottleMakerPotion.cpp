// The rules of the potion stations (views 3, 5, 6) and of the jar view (7).
#include <algorithm>
#include <tuple>

#include "effects/SoundAction.h"
#include "effects/ZOrderChange.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Animate.h"
#include "engine/core/Random.h"
#include "engine/core/ProgressTo.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/ProgressTimer.h"
#include "phases/bottlemaker/BottleMakerMotions.h"
#include "phases/bottlemaker/Phase_1_BottleMaker.h"

using namespace bottlemaker;
namespace cat = BottleMakerCatalogue;

namespace {

// Where the sugar pot must reach to pour.
constexpr ve::Rect kSugarSpot{{308, 593}, {5, 5}};
// The spoon dips in only from above this line, between these two x.
constexpr float kDipAbove = 585;
constexpr float kBowlLeft = 425;
constexpr float kBowlRight = 625;
// Compared with the finger itself, not with the spoon, whose height is clamped in stir.
constexpr float kStirBelow = 500;
constexpr ve::Vec2 kV7WandTip{33, 80};

// The line belongs to the node that runs it: stopping that node's actions also drops a line that
// is still waiting.
ve::RefPtr<ve::Sequence> lineAfter(float delay, const char* file, float length) {
    return ve::Sequence::create(ve::DelayTime::create(delay), SoundAction::create(file, length));
}

} // namespace

// --- potion: pick-up, drag and put back by what is held ---

void Phase_1_BottleMaker::pickUpPotion(PotionView& p) {
    // There is no step counter. Each thing waits off the screen until the step before brings it
    // in, so testing the boxes in this order is enough. The first box hit wins, and a touch that
    // hits none changes nothing.
    auto show = [](ve::Sprite* hint, ve::Vec2 at) {
        hint->setPosition(at);
        hint->setOpacity(255);
    };
    const ve::Vec2 overBowl = p.bowlBack->getPosition() + ve::Vec2(0, 50);
    if (p.wand->boundingBox().containsPoint(touchPoint)) {
        hold(touchBusy);
        heldItem = kTool;
        p.hints[0]->setOpacity(0);
        show(p.hints[1], p.fire->getPosition());
        ve::audio().stopEffect(toolSoundId);
        return;
    }
    for (int k = 0; k < p.pieces(); ++k) {
        const auto i = static_cast<std::size_t>(k);
        // A dropped piece is a child of the bowl, so its box is in the bowl's coordinates and must
        // not be compared with the touch point.
        if (p.inBowl[i] || !p.items[i]->boundingBox().containsPoint(touchPoint))
            continue;
        hold(touchBusy);
        heldItem = kPiece + k;
        show(p.hints[3], overBowl);
        for (int j = 0; j < p.pieces(); ++j)
            if (!p.inBowl[static_cast<std::size_t>(j)])
                p.itemArrows[static_cast<std::size_t>(j)]->setOpacity(0);
        return;
    }
    if (p.sugar->boundingBox().containsPoint(touchPoint)) {
        hold(touchBusy);
        heldItem = kSugar;
        p.hints[4]->setOpacity(0);
        show(p.hints[5], overBowl);
        return;
    }
    if (p.spoon->boundingBox().containsPoint(touchPoint)) {
        hold(touchBusy);
        heldItem = kSpoon;
        p.hints[6]->setOpacity(0);
        show(p.hints[7], overBowl);
        return;
    }
    // The serving bowl is tapped, not carried: heldItem stays kNothing and the pouring runs by
    // itself.
    if (p.pourBowls[0]->boundingBox().containsPoint(touchPoint))
        pourPotion(p);
}

// Moves the held thing with the finger and finishes its step on contact, without waiting for the
// release. The step functions set heldItem to kNothing, so later moves of the same finger match no
// branch.
void Phase_1_BottleMaker::dragPotion(PotionView& p) {
    if (heldItem == kTool) {
        p.wand->setPosition(touchPoint + ve::Vec2(0, 40));
        const ve::Vec2 tip = touchPoint + p.variant->wandTip;
        // A lit fire stands at 255, so this test keeps lightFire from running twice. It also
        // bounds the sum below at 249 + 5 = 254, which fits the eight-bit opacity.
        if (!p.fire->boundingBox().containsPoint(tip) || p.fire->getOpacity() >= 250)
            return;
        if (takeSfx())
            p.fire->runAction(SoundAction::create("Magic Stick.mp3", 1.0f));
        p.hints[1]->setOpacity(0);
        p.fire->setOpacity(static_cast<std::uint8_t>(p.fire->getOpacity() + 5));
        // Each move over the fire adds 5. Counted from 0, the 48th gives 240, which is not yet
        // above the limit, and the 49th gives 245.
        if (p.fire->getOpacity() > 240)
            lightFire(p);
    } else if (heldItem >= kPiece && heldItem < kPiece + p.pieces()) {
        const int k = heldItem - kPiece;
        ve::Sprite* item = p.items[static_cast<std::size_t>(k)];
        item->setPosition(touchPoint + ve::Vec2(0, 80));
        item->setZOrder(30);
        p.itemShadows[static_cast<std::size_t>(k)]->setOpacity(0);
        // A 10 by 10 square centred 50 above the bowl's position, the same point the hint marks.
        // With the bowl at (500, 300) it spans (495, 345) to (505, 355), and the piece's whole box
        // is tested against it.
        const ve::Rect mouth(p.bowlBack->getPosition() + ve::Vec2(-5, 45), ve::Size(10, 10));
        if (item->boundingBox().intersectsRect(mouth))
            dropPiece(p, k);
    } else if (heldItem == kSugar) {
        p.sugarPour->setPosition(touchPoint);
        // The standing pot is hidden while the pouring pot follows the finger. putBackPotion reads
        // this opacity to tell a drag from a mere tap.
        p.sugar->setOpacity(0);
        if (p.sugarPour->boundingBox().intersectsRect(kSugarSpot))
            pourSugar(p);
    } else if (heldItem == kSpoon) {
        stir(p);
    }
}

// Returns the held thing to its rest. The slides take 0.5 seconds and touchEndAction opens the
// gate after 0.6, so nothing can be picked up halfway home. With heldItem at kNothing no branch
// applies.
void Phase_1_BottleMaker::putBackPotion(PotionView& p) {
    if (heldItem == kTool) {
        p.wand->runAction(ve::MoveTo::create(0.5f, cat::station().wand.rest));
        opacityAfter(p.hints[0], 0.49f, 255);
        p.hints[1]->setOpacity(0);
    } else if (heldItem >= kPiece && heldItem < kPiece + p.pieces()) {
        const int k = heldItem - kPiece;
        const auto i = static_cast<std::size_t>(k);
        p.hints[3]->setOpacity(0);
        // Dragging raised the piece to z 30; at home it goes back to 20 + k, which gives the
        // pieces a fixed order among themselves.
        p.items[i]->runAction(ve::Sequence::create(ve::MoveTo::create(0.5f, p.homePoints[i]),
                                                   ZOrderChange::create(static_cast<unsigned>(kPiece + k))));
        opacityAfter(p.itemShadows[i], 0.48f, 255);
        for (int j = 0; j < p.pieces(); ++j)
            if (!p.inBowl[static_cast<std::size_t>(j)])
                opacityAfter(p.itemArrows[static_cast<std::size_t>(j)], 0.49f, 255);
    } else if (heldItem == kSugar) {
        // A pot that was tapped but not moved is still at 255 and needs no slide. After a drag the
        // pouring pot slides to the rest and is parked, and the standing pot reappears 0.01
        // seconds before the slide ends.
        if (p.sugar->getOpacity() != 255) {
            opacityAfter(p.sugar, 0.49f, 255);
            p.sugarPour->runAction(
                ve::Sequence::create(ve::MoveTo::create(0.5f, cat::station().sugar.rest), ve::Place::create(kParked)));
        }
        opacityAfter(p.hints[4], 0.49f, 255);
        p.hints[5]->setOpacity(0);
    } else if (heldItem == kSpoon) {
        // Three actions run side by side: up to y 700 in 0.25 seconds, then home in another 0.25
        // while the spoon turns back to 0 degrees. The z change at 0.15 also ends the dipped
        // state, which stir recognises by z 5.
        p.spoon->runAction(ve::Sequence::create(ve::DelayTime::create(0.15f), ZOrderChange::create(19u)));
        p.spoon->runAction(ve::Sequence::create(ve::DelayTime::create(0.25f), ve::RotateTo::create(0.25f, 0)));
        p.spoon->runAction(ve::Sequence::create(ve::MoveTo::create(0.25f, ve::Vec2(touchPoint.x, 700)),
                                                ve::MoveTo::create(0.25f, cat::station().spoon.rest)));
        opacityAfter(p.hints[6], 0.49f, 255);
        p.hints[7]->setOpacity(0);
    }
}

// --- potion step 1: light the fire ---

void Phase_1_BottleMaker::lightFire(PotionView& p) {
    // Ends the wand step and brings in the next one. Counted from the lighting, the wand is home
    // at 0.5 seconds and gone at 1.5, while the bowl and the pieces start at 1.0 and rest at 2.0,
    // when the bowl sounds and the arrows show.
    const PotionVariant& v = *p.variant;
    playVoice("wow.mp3");
    p.fire->setOpacity(255);
    ve::audio().playEffect("fire sound.mp3", true); // stopped with every effect when the view changes
    p.fire->runAction(ve::RepeatForever::create(
        ve::Animate::create({"P1_FireAnimation_1.png", "P1_FireAnimation_2.png", "P1_FireAnimation_3.png"}, 0.1f)));
    burst(p.layer, 1000, false, p.fire->getPosition(), 0.1f, true);
    HappyExp();
    ve::audio().stopEffect(toolSoundId);
    p.wand->runAction(ve::Sequence::create(ve::MoveTo::create(0.5f, cat::station().wand.rest), ve::CallFunc::create([this] { exitSound(); }),
                                           ve::MoveTo::create(1.0f, ve::Vec2(-2142, 205))));
    putSound();
    // With nothing held, the touchEndAction one second later has no item to put back, so it does
    // not call the departing wand home. actionCommitted keeps the lifted finger from ending the
    // step sooner.
    heldItem = kNothing;
    hold(actionCommitted);
    after(1.0f, "touchEndAction", &Phase_1_BottleMaker::touchEndAction);

    // The bowl and the pieces come in once, with the move that lit the fire.
    p.bowlBack->runAction(lineAfter(2.0f, "Bowl Put on Fire.mp3", 1.2f));
    p.bowlBack->runAction(lineAfter(v.bowlLine.delay, v.bowlLine.file, v.bowlLine.length));
    bringIn(p.bowlBack, 1.0f, cat::station().bowl.from, cat::station().bowl.rest);
    bringIn(p.bowlFront, 1.0f, cat::station().bowl.from, cat::station().bowl.rest, false);
    for (int k = 0; k < p.pieces(); ++k) {
        const auto i = static_cast<std::size_t>(k);
        bringIn(p.items[i], 1.0f, p.homePoints[i] - ve::Vec2(1000, 0), p.homePoints[i]);
        opacityAfter(p.itemArrows[i], 2.0f, 255);
    }
}

// --- potion step 2: fill the bowl ---

void Phase_1_BottleMaker::dropPiece(PotionView& p, int k) {
    const PotionVariant& v = *p.variant;
    const auto i = static_cast<std::size_t>(k);
    ve::Sprite* item = p.items[i];
    p.hints[3]->setOpacity(0);
    // Set before the search for false below, or the last piece would still count as missing.
    p.inBowl[i] = true;
    // From here on positions are in the bowl's own coordinates: the piece starts 100 above its
    // point and falls in 0.5 seconds. As a child it also leaves with the bowl in brew.
    item->reparent(p.bowlBack, 15);
    item->setScale(1);
    item->setPosition(p.bowlPoints[i] + ve::Vec2(0, 100));
    item->runAction(ve::MoveTo::create(0.5f, p.bowlPoints[i]));
    burst(p.layer, 1000, false, p.bowlBack->getPosition(), 0.1f, true);
    ve::audio().playEffect("Object put in Bowl.mp3");
    compliment(v.pieceCompliments[0], v.pieceCompliments[1], v.pieceCompliments[2]);
    heldItem = kNothing;

    if (std::find(p.inBowl.begin(), p.inBowl.end(), false) != p.inBowl.end()) {
        for (int j = 0; j < p.pieces(); ++j)
            if (!p.inBowl[static_cast<std::size_t>(j)])
                opacityAfter(p.itemArrows[static_cast<std::size_t>(j)], 0.49f, 255);
        after(0.5f, "touchEndAction", &Phase_1_BottleMaker::touchEndAction);
        return;
    }
    // The bowl is full: the sugar slides in from 1.0 to 2.0 seconds, and its hint is placed as it
    // arrives.
    HappyExp();
    hold(actionCommitted);
    after(1.0f, "touchEndAction", &Phase_1_BottleMaker::touchEndAction);
    p.sugar->runAction(lineAfter(1.0f, v.sugarLine, 4.0f));
    bringIn(p.sugar, 1.0f, cat::station().sugar.from, cat::station().sugar.rest);
    placeAfter(p.hints[4], 2.0f, cat::station().sugarHint);
}

// --- potion step 3: sugar ---

void Phase_1_BottleMaker::pourSugar(PotionView& p) {
    // Pours by itself once the pot reaches the spot. No touchEndAction is scheduled: the gate
    // opens on its own after 4 seconds, just as the spoon, which sets off at 3.0, comes to rest.
    const PotionVariant& v = *p.variant;
    p.hints[5]->setOpacity(0);
    // This line is said whatever the compliment lock says.
    playVoice(v.sugarCompliments[ve::Random::global().next() % 2 == 1 ? 0 : 1]);
    putSound();
    heldItem = kNothing;
    hold(actionCommitted);
    touchBusy.clearAfter(4.0f);

    const ve::Size pot = p.sugarPour->getContentSize();
    auto sugar = ve::ParticleSystem::create("Sugar.plist");
    sugar->setName("sugarStream");
    sugar->setDuration(1.2f);
    sugar->setAutoRemoveOnFinish(true);
    sugar->setRotation(-20);
    // In the pot's own coordinates, so the stream tilts with the pot. A picture of 200 by 160
    // would put it at (165, 110).
    sugar->setPosition(pot.width - 35, pot.height / 2 + 30);
    sugar->runAction(lineAfter(0.1f, "Sugar pour.mp3", v.sugarPourLength));
    p.sugarPour->addChild(sugar);

    // Parked, the pot's box is out of the finger's reach, so it cannot be picked up to pour again.
    p.sugar->setPosition(kParked);
    p.sugarPour->setPosition(kSugarSpot.origin);
    p.sugarPour->runAction(ve::Sequence::createWithList(
        {ve::RotateTo::create(0.5f, 40), ve::DelayTime::create(1.0f), ve::RotateTo::create(0.5f, 0),
         ve::CallFunc::create([this] { exitSound(); }), ve::MoveBy::create(1.0f, ve::Vec2(-1000, 0)),
         ve::Place::create(kParked)}));
    p.sugarInBowl->runAction(ve::Sequence::create(ve::DelayTime::create(0.5f), ve::ScaleTo::create(0.7f, 0.8f)));
    burst(p.layer, 1000, false, p.bowlBack->getPosition(), 2, true);
    after(2.0f, "HappyExp", &Phase_1_BottleMaker::HappyExp);

    p.spoon->runAction(lineAfter(2.5f, v.stirLine, 4.0f));
    bringIn(p.spoon, 3.0f, cat::station().spoon.from, cat::station().spoon.rest);
    placeAfter(p.hints[6], 4.0f, cat::station().spoonHint);
}

// --- potion step 4: stir ---

void Phase_1_BottleMaker::stir(PotionView& p) {
    // The spoon's z is its state: 5 means dipped into the bowl, any other value means carried
    // freely. It is dipped at the end of one move, so the clamping starts with the next.
    ve::Vec2 at = touchPoint;
    if (p.spoon->getZOrder() == 5) {
        p.hints[7]->setOpacity(0);
        // The spoon stays in the bowl even when the finger leaves it: a finger at (700, 470) gives
        // (625, 485), and the spoon is placed at (625, 445).
        at.x = std::clamp(at.x, kBowlLeft, kBowlRight);
        at.y = std::max(at.y, 485.0f);
        // At 2 a move, the liquid goes from 0 past 240 on the 121st move, at 242. brew then sets
        // 255, which closes this test.
        if (p.liquid->getOpacity() < 250 && touchPoint.y < kStirBelow) {
            p.liquid->setOpacity(static_cast<std::uint8_t>(p.liquid->getOpacity() + 2));
            if (takeSfx())
                p.liquid->runAction(SoundAction::create("stir sound.mp3", 1.0f));
            if (p.liquid->getOpacity() > 240) {
                brew(p);
                return; // the spoon is on its way out
            }
        }
    }
    p.spoon->setPosition(at - ve::Vec2(0, 40));
    p.spoon->setRotation(-40);
    // The finger's previous point must be above 585 and its new x within the bowl, so a spoon
    // pushed in low from the side is not dipped.
    if (lastTouchPoint.y > kDipAbove && touchPoint.x > kBowlLeft && touchPoint.x < kBowlRight)
        p.spoon->setZOrder(5);
}

// Ends the stirring and swaps the cooking bowl for the serving bowl and the jar. The cooking bowl
// waits 2 seconds, rises for 0.5 and leaves for 2, so it is gone at 4.5, just when the serving
// bowl starts in; the gate opens at 6.
void Phase_1_BottleMaker::brew(PotionView& p) {
    const PotionVariant& v = *p.variant;
    HappyExp();
    p.liquid->setOpacity(255);
    p.bubbles->resetSystem();
    ve::Sprite* spoon = p.spoon;
    spoon->runAction(ve::Sequence::create(ve::DelayTime::create(0.1f), SoundAction::create(v.brewedLine, 1.5f),
                                          SoundAction::create("hmmm smells good.mp3", 2.2f)));
    spoon->runAction(ve::Sequence::create(ve::DelayTime::create(0.65f), ZOrderChange::create(19u)));
    spoon->runAction(ve::Sequence::create(ve::DelayTime::create(0.75f), ve::RotateTo::create(0.25f, 0)));
    // The lift of 0.75 and the way home of 0.25 end at 1.0, exactly when the sequence below starts
    // to move the spoon off. Changing one time without the other would leave two moves pulling at
    // the same spoon.
    spoon->runAction(ve::Sequence::create(ve::MoveTo::create(0.75f, ve::Vec2(touchPoint.x, 700)),
                                          ve::MoveTo::create(0.25f, cat::station().spoon.rest)));
    spoon->runAction(ve::Sequence::create(ve::DelayTime::create(1.0f), ve::CallFunc::create([this] { exitSound(); }),
                                          ve::MoveTo::create(0.25f, ve::Vec2(-1367, 638)), ve::Place::create(kParked)));
    putSound();
    heldItem = kNothing;
    hold(actionCommitted);
    touchBusy.clearAfter(6.0f);
    burst(p.layer, 1000, false, p.bowlBack->getPosition(), 0, true);
    // Both halves get the same relative moves, so they stay joined; only the back one carries the
    // sound.
    for (ve::Sprite* half : {p.bowlBack, p.bowlFront}) {
        ve::ActionList steps = {ve::DelayTime::create(2.0f), ve::MoveBy::create(0.5f, ve::Vec2(0, 20))};
        if (half == p.bowlBack)
            steps.push_back(ve::CallFunc::create([this] { exitSound(); }));
        steps.push_back(ve::MoveBy::create(2.0f, ve::Vec2(-1000, 20)));
        half->runAction(ve::Sequence::createWithList(std::move(steps)));
    }
    p.pourBowls[0]->runAction(lineAfter(v.pourLine.delay, v.pourLine.file, v.pourLine.length));
    bringIn(p.pourBowls[0], 4.5f, cat::station().servingBowl.from, cat::station().servingBowl.rest);
    bringIn(p.jars[0], 4.3f, cat::station().jar.from, cat::station().jar.rest);
    placeAfter(p.hints[8], 5.3f, cat::station().servingHint);
}

// --- potion step 5: pour ---

void Phase_1_BottleMaker::pourPotion(PotionView& p) {
    const PotionVariant& v = *p.variant;
    hold(touchBusy);
    hold(actionCommitted);
    // touchEndAction reads this to move on to the next view. actionCommitted has to be held too,
    // or lifting the finger from the tap would start the change before the pouring is seen. The
    // timer ends the step at 4 seconds, and replaceView follows 2 seconds later.
    viewComplete = true;
    after(4.0f, "touchEndAction", &Phase_1_BottleMaker::touchEndAction);
    after(3.0f, "HappyExp", &Phase_1_BottleMaker::HappyExp);
    p.hints[8]->setPosition(kParked);
    burst(p.layer, 10000, true, p.jars[0]->getPosition(), 3, true);

    ve::Sprite* bowl = p.pourBowls[0];
    bowl->runAction(ve::MoveBy::create(0.1f, v.dip));
    bowl->runAction(ve::RotateTo::create(0.3f, 5));
    ve::Sprite* potion = p.pourBowls[1];
    potion->runAction(ve::RotateTo::create(0.3f, 0));
    potion->runAction(ve::MoveBy::create(0.3f, ve::Vec2(30, 0)));
    potion->runAction(lineAfter(v.readyLine.delay, v.readyLine.file, v.readyLine.length));
    potion->runAction(ve::Sequence::create(ve::DelayTime::create(1.5f), ve::FadeOut::create(0.3f)));

    p.pourBowls[3]->runAction(
        ve::Sequence::create(ve::FadeIn::create(0.3f), ve::DelayTime::create(1.2f), ve::FadeOut::create(0.1f)));
    for (auto [drop, from, to] : {std::tuple{p.pourBowls[4], 0.3f, 1.4f}, std::tuple{p.pourBowls[5], 0.5f, 1.6f}}) {
        opacityAfter(drop, from, 255);
        opacityAfter(drop, to, 0);
    }
    // Without a fill bar the pouring goes on, but its sound is left out as well. With one, the bar
    // fills from 0.4 to 1.9 seconds, while the bowl's content fades from 1.5 to 1.8.
    if (p.jarFill) {
        p.jarFill->runAction(lineAfter(0.1f, "Mixture pour.mp3", 1.8f));
        p.jarFill->runAction(ve::Sequence::create(ve::DelayTime::create(0.4f), ve::ProgressTo::create(1.5f, 100)));
    }
    ve::Sprite* full = p.jars[1];
    full->runAction(callAfter(4.0f, [full] { full->setScale(1); }));
}

// --- view 7: put out the fire, then caps and labels ---

void Phase_1_BottleMaker::pickUpJars() {
    if (v7Wand->boundingBox().containsPoint(touchPoint)) {
        hold(touchBusy);
        heldItem = kTool;
        v7WandHint->setOpacity(0);
        v7TargetHint->setPosition(v7Fire->getPosition());
        v7TargetHint->setOpacity(255);
        ve::audio().stopEffect(toolSoundId);
        return;
    }
    // All caps are tested before any label, so a cap wins where the two overlap.
    for (bool label : {false, true}) {
        for (int k = 0; k < cat::kJars; ++k) {
            const auto i = static_cast<std::size_t>(k);
            ve::Sprite* loose = label ? v7Labels[i][0] : v7Caps[i][0];
            if (!loose->boundingBox().containsPoint(touchPoint))
                continue;
            hold(touchBusy);
            // The kind and the number share one value: cap 1 is 21 and label 1 is 31.
            heldItem = (label ? kLabel : kPiece) + k;
            v7WandHint->setOpacity(0);
            for (std::size_t j = 0; j < v7CapArrows.size(); ++j) {
                v7CapArrows[j]->setOpacity(0);
                v7LabelArrows[j]->setOpacity(0);
            }
            ve::Sprite* onJar = v7JarParts[i][label ? 1 : 2];
            v7TargetHint->setPosition(onJar->getPosition() + ve::Vec2(0, label ? 40 : 20));
            v7TargetHint->setOpacity(255);
            return;
        }
    }
}

// The wand dims the fire, and a cap or label goes onto its jar as soon as it touches the place for
// it. With nothing held no branch applies, so moves after a finished step change nothing.
void Phase_1_BottleMaker::dragJars() {
    if (heldItem == kTool) {
        v7Wand->setPosition(touchPoint + ve::Vec2(0, 40));
        const ve::Vec2 tip = touchPoint + kV7WandTip;
        if (!v7Fire->boundingBox().containsPoint(tip) || v7Fire->getOpacity() <= 10)
            return;
        if (takeSfx())
            v7Fire->runAction(SoundAction::create("Magic Stick.mp3", 1.0f));
        v7TargetHint->setOpacity(0);
        // Fire and stone fade together. The floor at 0 keeps the eight-bit cast from wrapping: 3 -
        // 5 would otherwise become 254.
        for (ve::Sprite* node : {v7Fire, v7Stone})
            node->setOpacity(static_cast<std::uint8_t>(std::max(0, node->getOpacity() - 5)));
        // From 255, the 48th move gives 15, which is not below the limit, and the 49th gives 10.
        // The test above then treats 10 or less as out.
        if (v7Fire->getOpacity() < 15)
            putOutFire();
        return;
    }
    const bool label = heldItem >= kLabel && heldItem < kLabel + cat::kJars;
    if (!label && !(heldItem >= kPiece && heldItem < kPiece + cat::kJars))
        return;
    const int k = heldItem - (label ? kLabel : kPiece);
    const auto i = static_cast<std::size_t>(k);
    auto& loose = label ? v7Labels[i] : v7Caps[i];
    loose[0]->setZOrder(20);
    loose[0]->setPosition(touchPoint + ve::Vec2(0, 80));
    loose[1]->setOpacity(0);
    // Only jar k's own part is tested, so cap 2 does nothing over jar 0.
    if (loose[0]->boundingBox().intersectsRect(v7JarParts[i][label ? 1 : 2]->boundingBox()))
        putOnJar(k, label);
}

// The wand leaves, and the jars, caps and labels slide in from 1.0 to 2.0 seconds, when their
// arrows show. heldItem is cleared so that putBackJars, run after a second, does not call the wand
// back.
void Phase_1_BottleMaker::putOutFire() {
    playVoice("wow.mp3");
    ve::audio().stopEffect(fireSoundId);
    // From now on the hint marks places on the jars instead of the fire, so its motion changes.
    // The old motion has to be stopped first, or both would run.
    v7TargetHint->stopAllActions();
    v7TargetHint->runAction(motionOf(HintMotion::Bob));
    v7Fire->setOpacity(0);
    v7Stone->setOpacity(0);
    burst(viewLayers[6], 1000, false, v7Fire->getPosition(), 0.1f, false);
    HappyExp();
    ve::audio().stopEffect(toolSoundId);
    v7Wand->runAction(ve::Sequence::create(ve::MoveTo::create(0.5f, cat::station().wand.rest), ve::CallFunc::create([this] { exitSound(); }),
                                           ve::MoveTo::create(1.0f, ve::Vec2(-2142, 205))));
    ve::audio().playEffect("Fire out with magic stick.mp3");
    v7Fire->runAction(lineAfter(1.0f, "close the lid of the jar and labble them.mp3", 5.0f));
    heldItem = kNothing;
    hold(actionCommitted);
    after(1.0f, "touchEndAction", &Phase_1_BottleMaker::touchEndAction);

    auto slideIn = [this](ve::Sprite* node, ve::Vec2 to) {
        node->runAction(ve::Sequence::create(ve::DelayTime::create(1.0f), ve::MoveTo::create(1.0f, to),
                                             ve::CallFunc::create([this] { entrySound(); })));
    };
    for (int k = 0; k < cat::kJars; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const JarRow& row = cat::jars()[i];
        for (std::size_t j = 0; j < 3; ++j)
            slideIn(v7JarParts[i][j], row.partPoints[j]);
        for (std::size_t j = 0; j < 2; ++j) {
            slideIn(v7Caps[i][j], row.capPoints[j]);
            slideIn(v7Labels[i][j], row.labelPoints[j]);
        }
        opacityAfter(v7CapArrows[i], 2.0f, 255);
        opacityAfter(v7LabelArrows[i], 2.0f, 255);
    }
}

// Swaps the loose cap or label for the one on the jar. Progress has no record of its own: full
// opacity on the jar's part is the mark that the loop below and jarsFinished read, so it is set
// before either looks.
void Phase_1_BottleMaker::putOnJar(int k, bool label) {
    const auto i = static_cast<std::size_t>(k);
    ve::Sprite* onJar = v7JarParts[i][label ? 1 : 2];
    auto& loose = label ? v7Labels[i] : v7Caps[i];
    v7TargetHint->setOpacity(0);
    onJar->setOpacity(255);
    loose[0]->setPosition(kParked);
    loose[1]->setPosition(kParked);
    for (std::size_t j = 0; j < v7CapArrows.size(); ++j) {
        opacityAfter(v7CapArrows[j], 0.4f, 255);
        opacityAfter(v7LabelArrows[j], 0.4f, 255);
    }
    burst(viewLayers[6], 1000, false, onJar->getPosition(), 0.1f, true);
    bool setDone = true;
    // Looks at one kind over all the jars, so the fairy claps once the third cap is on and again
    // for the third label, in whatever order they come.
    for (std::size_t j = 0; j < v7JarParts.size(); ++j)
        setDone = setDone && v7JarParts[j][label ? 1 : 2]->getOpacity() == 255;
    if (setDone)
        HappyExp();
    compliment("thats perfect.mp3", "to good.mp3", "lovely.mp3");
    putSound();
    heldItem = kNothing;
    hold(actionCommitted);
    after(0.5f, "touchEndAction", &Phase_1_BottleMaker::touchEndAction);
}

void Phase_1_BottleMaker::putBackJars() {
    if (heldItem == kTool) {
        v7Wand->runAction(ve::MoveTo::create(0.5f, cat::station().wand.rest));
        opacityAfter(v7WandHint, 0.49f, 255);
        v7TargetHint->setOpacity(0);
    } else if (heldItem >= kPiece && heldItem < kLabel + cat::kJars) {
        // The range above spans both kinds, so 23 to 29 pass it too; the check on k drops them, as
        // 25 would be cap 5.
        const bool label = heldItem >= kLabel;
        const int k = heldItem - (label ? kLabel : kPiece);
        if (k >= 0 && k < cat::kJars) {
            const auto i = static_cast<std::size_t>(k);
            auto& loose = label ? v7Labels[i] : v7Caps[i];
            const JarRow& row = cat::jars()[i];
            // Dragging set z 20; at rest it becomes 15 - k, so number 0 lies over 1, and 1 over 2.
            loose[0]->runAction(ve::Sequence::create(ve::MoveTo::create(0.5f, label ? row.labelPoints[0] : row.capPoints[0]),
                                                     ZOrderChange::create(static_cast<unsigned>(15 - k))));
            opacityAfter(loose[1], 0.49f, 255);
            v7TargetHint->setOpacity(0);
            for (std::size_t j = 0; j < v7CapArrows.size(); ++j) {
                opacityAfter(v7CapArrows[j], 0.49f, 255);
                opacityAfter(v7LabelArrows[j], 0.49f, 255);
            }
        }
    }
    // Also reached through the timer that putOnJar starts, with nothing held, which is how the
    // last cap or label ends the phase.
    if (jarsFinished())
        completePhase();
}

// Part 0, the body, is not looked at. A label or cap at 255 before it is put on would count as
// done, so the view has to open with them below that.
bool Phase_1_BottleMaker::jarsFinished() const {
    for (const auto& parts : v7JarParts)
        if (parts[1]->getOpacity() != 255 || parts[2]->getOpacity() != 255)
            return false;
    return true;
}
