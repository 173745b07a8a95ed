/*
 * Plays the bottle-making phase with simulated touches and game time, then checks its state, its
 * nodes and the recorded sounds. A test usually walks to a view with toFirstView or toView,
 * presses, drags and releases with down, move and up, and lets the clock run with seconds before
 * checking. driver->sounds() hands over the records since its last call and forgets them, so a
 * bare call to it clears earlier sounds before the step that counts. Views are numbered from 1
 * while viewLayers starts at 0, so view 3 lives in viewLayers[2]. Releases start a short lock on
 * new pick-ups, which is why many steps wait about 0.7 s before the next press.
 */
#include <algorithm>

#include "BottleMakerFixture.h"
#include "effects/ParticleSetup.h"
#include "engine/core/Image.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/RenderTexture.h"
#include "screens/PhaseGlobals.h"

namespace bottlemakertest {
namespace {

// The stem test adds up the plays of all three lines, so it holds whichever one is chosen.
const char* const kStemCompliments[] = {"too good.mp3", "wow.mp3", "very good.mp3"};

// Bursts made under a node: one new particle layer each.
int bursts(ve::Node* under) {
    int n = 0;
    // Looks at direct children alone; the comparison counts as 1 for a ParticleSetup and 0 for
    // other nodes, so the sum is the number of layers.
    for (ve::Node* child : under->getChildren())
        n += dynamic_cast<ParticleSetup*>(child) != nullptr;
    return n;
}

// Pins the opening's timing: the welcome starts between 1.0 and 1.3 s, and view 1 is up by 1.0 +
// 0.3 + 2.8 = 4.1 s. Until then currentView is 0, which stands for no view yet.
TEST_F(BottleMakerTest, StartsWithTheWelcomeThenViewOneAndTheFairyComingIn) {
    seconds(1.0);
    EXPECT_EQ(heard(driver->sounds(), "you are mostwell come to the magical forest.mp3"), 0);
    seconds(0.3);
    EXPECT_EQ(heard(driver->sounds(), "you are mostwell come to the magical forest.mp3"), 1);
    EXPECT_EQ(bottle->currentView, 0);
    seconds(2.8);
    EXPECT_EQ(bottle->currentView, 1);
    EXPECT_EQ(bottle->characterParts[0]->getParent(), bottle->viewLayers[0]);
    // The records are taken once and kept, because reading them clears them and both checks below
    // need the same list.
    const std::vector<ve::AudioRecord> heardNow = driver->sounds();
    // The view's line comes after every effect was stopped, so it never overlaps the welcome.
    EXPECT_EQ(heard(heardNow, "lets wash the fruits.mp3"), 1);
    EXPECT_TRUE(std::any_of(heardNow.begin(), heardNow.end(), [](const ve::AudioRecord& r) {
        return r.operation == "stopAllEffects";
    }));
    // Waiting views are hidden by a scale of 0, not by removing them, so the other six layers must
    // exist and measure nothing.
    for (int i = 1; i < 7; ++i)
        EXPECT_EQ(bottle->viewLayers[static_cast<std::size_t>(i)]->getScaleX(), 0) << i;
    // Comparing with an empty list, rather than asking for emptiness, makes a failure print the
    // names that are missing.
    EXPECT_EQ(driver->missingPictures(), std::vector<std::string>{});
    EXPECT_EQ(driver->missingSounds(), std::vector<std::string>{});
}

// Node names are the contract between the phase and the automation that looks nodes up. A slash
// steps from parent to child, and the high indices make the test fail if an array is built or
// named too short.
TEST_F(BottleMakerTest, NodesAreFoundByTheirMembersNames) {
    const char* const names[] = {
        "viewLayers[6]", "characterParts[26]", "expressionHolder", "v1Backgrounds[2]", "v1Fruits[11]",
        "v1DustCanvas", "v1Eraser", "v1Shower", "v1Water", "v1ShowerHint", "v1SwipeHint", "v2Strawberries[6]",
        "v2Stems[6]", "v2Arrows[6]", "v4Apricots[2]", "v4Seeds[2]", "v4Halves[5]", "v4Knife", "v4DragKnife",
        "v4Hints[8]", "v7Backgrounds[0]", "v7Stone", "v7Fire", "v7Wand", "v7JarParts[2][2]", "v7Caps[2][1]",
        "v7Labels[2][1]", "v7CapArrows[2]", "v7LabelArrows[2]", "v7WandHint", "v7TargetHint",
        "viewLayers[2]/wand", "viewLayers[2]/fire", "viewLayers[2]/bowlBack/liquid",
        "viewLayers[2]/bowlBack/sugarInBowl", "viewLayers[2]/items[6]", "viewLayers[4]/items[5]",
        "viewLayers[5]/sugar", "viewLayers[5]/sugarPour", "viewLayers[5]/spoon", "viewLayers[5]/pourBowls[5]",
        "viewLayers[5]/jars[0]/jars[1]", "viewLayers[5]/jarFill", "viewLayers[5]/hints[8]",
        "viewLayers[5]/backgrounds[2]", "viewLayers[5]/itemArrows[6]", "viewLayers[5]/bowlFront/bubbles"};
    for (const char* name : names)
        EXPECT_NE(driver->findNode(name), nullptr) << name;
}

// Washing depends on where the water lands, not on the finger. The edge cases sit within about 2
// units of a limit: a finger at minY + 58 puts the spot's top at minY - 2, a miss, while minY +
// 60.5 puts it at minY + 0.5, a hit. Sideways, minX - 29.5 + 30 reaches 0.5 into the fruit and
// minX - 32 + 30 stops 2 short.
TEST_F(BottleMakerTest, OnlyAFruitMeetingTheSpotUnderTheShowerIsWashed) {
    toFirstView();
    ve::Sprite* fruit = bottle->v1Fruits[3]; // the leftmost, nothing beside it
    const ve::Rect box = fruit->boundingBox();
    // The spot runs from 20 left to 30 right of the finger and from 100 to 60 below it.
    const struct {
        const char* what;
        ve::Vec2 finger;
        bool washed;
    } cases[] = {
        {"finger on the fruit: the water falls below it", {box.midX(), box.midY()}, false},
        {"finger 80 above", {box.midX(), box.midY() + 80}, true},
        {"spot's top just under the fruit", {box.midX(), box.minY() + 58}, false},
        {"spot's top at the fruit's bottom", {box.midX(), box.minY() + 60.5f}, true},
        {"spot's bottom at the fruit's top", {box.midX(), box.maxY() + 99.5f}, true},
        {"spot's bottom just over the fruit", {box.midX(), box.maxY() + 102}, false},
        {"spot's right edge at the fruit's left", {box.minX() - 29.5f, box.midY() + 80}, true},
        {"spot just left of the fruit", {box.minX() - 32, box.midY() + 80}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The press is aimed at the shower's current place, so the shower must be back home from
        // the case before.
        down(centreOf(bottle->v1Shower));
        ASSERT_EQ(bottle->heldItem, Phase_1_BottleMaker::kTool);
        move(c.finger);
        EXPECT_EQ(bottle->v1Washed[3], c.washed);
        up(c.finger);
        // Outlasts the 0.6 s pick-up lock started by the release; without it the next case could
        // not take the shower.
        seconds(0.7);
        // The washed flag stays set once a fruit is hit, so it is cleared by hand to let the next
        // case start from false.
        bottle->v1Washed[3] = false;
    }
}

TEST_F(BottleMakerTest, TheShowerLeavesAnUnbrokenCleanTrailThatStaysAfterARelease) {
    toFirstView();
    ASSERT_NE(bottle->v1DustCanvas, nullptr);
    // The eraser's light middle lands 5 right of and about 120 below the finger.
    auto alphaAt = [&](ve::Vec2 p) {
        // Reads the canvas afresh at each call, so the same lambda serves before and after the
        // wash. Scene y grows upward and image rows run downward, hence height - 1 - y; channel 3
        // is the alpha, here the amount of dust left.
        const ve::Image pixels = bottle->v1DustCanvas->readPixels();
        return static_cast<int>(pixels.pixel(static_cast<int>(p.x), pixels.height - 1 - static_cast<int>(p.y))[3]);
    };
    const ve::Vec2 onTrail[] = {{420, 300}, {480, 300}, {540, 300}};
    const ve::Vec2 offTrail{300, 255};
    // Dust must lie on the probes beforehand, or the low alpha checked later would prove nothing.
    for (ve::Vec2 p : onTrail)
        ASSERT_GT(alphaAt(p), 60) << p.x;
    const int untouched = alphaAt(offTrail);

    // With the finger at y 420 the eraser's middle passes at about y 300, and its x runs from 385
    // to 565, so the probes at 420, 480 and 540 all lie on the trail. A canvas stamped at the end
    // points alone would leave dust at 480.
    down(centreOf(bottle->v1Shower));
    move({380, 420});
    move({560, 420}); // one move of 180: stamped all the way along
    up({560, 420});
    // Gives the shower time to go home, so the checks also show that its return does not bring the
    // dust back.
    seconds(1.0);
    for (ve::Vec2 p : onTrail)
        EXPECT_LT(alphaAt(p), 20) << p.x;
    EXPECT_EQ(alphaAt(offTrail), untouched);
    EXPECT_EQ(bottle->v1Shower->getPosition(), ve::Vec2(438, 625));
}

TEST_F(BottleMakerTest, APickUpIsRefusedForSixTenthsOfASecondAfterAnyRelease) {
    toFirstView();
    const ve::Vec2 shower = centreOf(bottle->v1Shower);
    down(shower);
    move(shower + ve::Vec2(0, -5));
    up(shower + ve::Vec2(0, -5));
    // The lock is measured from this release by the game clock, since the taps in between may take
    // frames of their own.
    const double releasedAt = runtime->gameTime();
    seconds(0.5);
    // This tap comes inside the lock: nothing is held, and touchBusy is still set.
    driver->tap(centreOf(bottle->v1Shower));
    EXPECT_EQ(bottle->heldItem, 0);
    EXPECT_TRUE(bottle->touchBusy);
    // Waits for what is left of the 0.6 s plus a margin of 0.05: if 0.5 s have gone by, it waits
    // 0.15. The pick-up that follows also shows that the refused tap did not start the lock over.
    seconds(0.6 - (runtime->gameTime() - releasedAt) + 0.05);
    down(centreOf(bottle->v1Shower));
    EXPECT_EQ(bottle->heldItem, Phase_1_BottleMaker::kTool);
}

TEST_F(BottleMakerTest, ATouchTheSystemCancelsLetsGoOfTheShower) {
    toFirstView();
    down(centreOf(bottle->v1Shower));
    move({300, 500});
    ASSERT_EQ(bottle->heldItem, Phase_1_BottleMaker::kTool);
    // The cancel goes straight to the dispatcher under the driver's finger id, so it ends the very
    // touch that holds the shower. It must have the effect of a release: nothing held, the shower
    // home, and a new pick-up possible after the lock.
    director().getTouchDispatcher().touchesCancelled(AutomationDriver::kFingerId, {300, 500});
    seconds(0.7);
    EXPECT_EQ(bottle->heldItem, 0);
    EXPECT_EQ(bottle->v1Shower->getPosition(), ve::Vec2(438, 625));
    down(centreOf(bottle->v1Shower));
    EXPECT_EQ(bottle->heldItem, Phase_1_BottleMaker::kTool);
}

TEST_F(BottleMakerTest, AComplimentWithinTwoSecondsIsSkippedButTheStemStillSounds) {
    toView(2);
    // Drops the sounds made on the way to view 2, so the counts below start from zero.
    driver->sounds();
    auto compliments = [&](const std::vector<ve::AudioRecord>& records) {
        int n = 0;
        for (const char* line : kStemCompliments)
            n += heard(records, line);
        return n;
    };
    // Two stems come off about a second apart: both make the stem sound, but one compliment is
    // heard for the two.
    driver->tap(centreOf(bottle->v2Strawberries[0]));
    seconds(1.0);
    driver->tap(centreOf(bottle->v2Strawberries[1]));
    std::vector<ve::AudioRecord> records = driver->sounds();
    EXPECT_EQ(heard(records, "leaves remove from strawbarry.mp3"), 2);
    EXPECT_EQ(compliments(records), 1);
    // The third tap comes about 2.1 s after the praised one but 1.1 s after the skipped one. It is
    // praised, so a skipped compliment must not restart the two seconds.
    seconds(1.1);
    driver->tap(centreOf(bottle->v2Strawberries[2]));
    records = driver->sounds();
    EXPECT_EQ(heard(records, "leaves remove from strawbarry.mp3"), 1);
    EXPECT_EQ(compliments(records), 1);
    // A berry whose stem is gone does nothing.
    seconds(2.1);
    driver->tap(centreOf(bottle->v2Strawberries[0]));
    EXPECT_EQ(heard(driver->sounds(), "leaves remove from strawbarry.mp3"), 0);
}

// View 3 lights the fire and view 7 puts it out, with the same number of moves. The opacities fit
// a step of 5 a move, 48 x 5 = 240 upward and 255 - 240 = 15 downward, after which the 49th move
// goes straight to the end value.
TEST_F(BottleMakerTest, TheWandChangesTheFireOnItsFortyNinthMove) {
    const struct {
        int view;
        std::uint8_t before, after; // the fire's opacity after 48 and 49 moves
    } cases[] = {{3, 240, 255}, {7, 15, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        open();
        toView(c.view);
        // View 7 keeps its wand and fire in members of the phase, while view 3 has them in its
        // PotionView, so the nodes are picked by view.
        ve::Sprite* wand = c.view == 7 ? bottle->v7Wand : potion().wand;
        ve::Sprite* fire = c.view == 7 ? bottle->v7Fire : potion().fire;
        const ve::Vec2 tip = c.view == 7 ? ve::Vec2(33, 80) : potion().variant->wandTip;
        down(centreOf(wand));
        ASSERT_EQ(bottle->heldItem, Phase_1_BottleMaker::kTool);
        driver->sounds();
        // The tip's offset is taken off the fire's position so that the wand's tip, not the
        // finger, is on the fire. This move and the 47 of the wave make 48.
        move(fire->getPosition() - tip);
        wave(fire->getPosition() - tip, 47);
        EXPECT_EQ(fire->getOpacity(), c.before);
        EXPECT_EQ(heard(driver->sounds(), "wow.mp3"), 0);
        move(fire->getPosition() - tip);
        EXPECT_EQ(fire->getOpacity(), c.after);
        // The phase lets go of the wand by itself when the fire changes, while the finger is still
        // down.
        EXPECT_EQ(bottle->heldItem, 0);
        EXPECT_EQ(heard(driver->sounds(), "wow.mp3"), 1);
        up(fire->getPosition() - tip);
    }
}

// The extra moves after the fire has caught must not bring the bowl or its spoken line a second
// time.
TEST_F(BottleMakerTest, LightingTheFireBringsTheBowlInOnce) {
    toView(3);
    lightFire(); // sixty moves over the fire, eleven after it caught
    const std::vector<ve::AudioRecord> records = driver->sounds();
    EXPECT_EQ(heard(records, "Bowl Put on Fire.mp3"), 1);
    EXPECT_EQ(heard(records, "now put the strawberry in the bowl.mp3"), 1);
    EXPECT_EQ(potion().bowlBack->getPosition(), ve::Vec2(479, 391));
    // View 3 has seven pieces, and each must have reached its home point, since the later drags
    // begin there.
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(potion().items[static_cast<std::size_t>(k)]->getPosition(), potion().homePoints[static_cast<std::size_t>(k)]);
}

TEST_F(BottleMakerTest, APieceDroppedOffTheBowlsMouthGoesHomeWithThePutSound) {
    toView(3);
    lightFire();
    PotionView& p = potion();
    ve::Sprite* piece = p.items[0];
    // Over the bowl, but 120 right of the small square at its mouth.
    const ve::Vec2 off = p.bowlBack->getPosition() + ve::Vec2(120, 50 - 80);
    down(centreOf(piece));
    move(off);
    EXPECT_EQ(bottle->heldItem, Phase_1_BottleMaker::kPiece);
    driver->sounds();
    up(off);
    const double releasedAt = runtime->gameTime();
    seconds(0.6);
    const std::vector<ve::AudioRecord> records = driver->sounds();
    // The sound belongs to the end of the flight home, 0.49 s after the release, give or take two
    // frames of a sixtieth of a second.
    EXPECT_NEAR(firstPlay(records, "put sound.mp3") - releasedAt, 0.49, 2.0 / 60);
    EXPECT_FALSE(p.inBowl[0]);
    // A position is relative to the parent, so the right numbers under the wrong parent would
    // still be the wrong place; parent and drawing order are checked with it.
    EXPECT_EQ(piece->getPosition(), p.homePoints[0]);
    EXPECT_EQ(piece->getParent(), p.layer);
    EXPECT_EQ(piece->getZOrder(), 20);
}

// View 5 has six pieces where view 3 has seven, so the number that completes the bowl must come
// from the view and not be fixed.
TEST_F(BottleMakerTest, ViewFivesSixthPieceBringsTheSugar) {
    toView(5);
    lightFire();
    PotionView& p = potion();
    EXPECT_EQ(p.pieces(), 6);
    EXPECT_EQ(driver->findNode("viewLayers[4]/items[6]"), nullptr);
    for (int k = 0; k < 5; ++k)
        dropPiece(k);
    // Long enough for the sugar to have come in if five pieces were taken as enough; a negative x
    // means it still waits off the left edge.
    seconds(2.0);
    EXPECT_LT(p.sugar->getPositionX(), 0);
    dropPiece(5);
    seconds(1.0);
    EXPECT_TRUE(std::all_of(p.inBowl.begin(), p.inBowl.end(), [](bool in) { return in; }));
    EXPECT_EQ(p.sugar->getPosition(), ve::Vec2(146, 365));
    EXPECT_EQ(heard(driver->sounds(), "you can add some sugar to it.mp3"), 1);
}

// The spoon has to enter the bowl from above before its moves count. Depth 19 is the spoon not
// dipped and depth 5 the spoon in the bowl, and the liquid's opacity shows the stirring counted so
// far.
TEST_F(BottleMakerTest, StirringBrewsOnTheHundredAndTwentyFirstMoveAndOnlyWithTheSpoonDippedFromAbove) {
    toView(3);
    lightFire();
    fillBowl();
    addSugar();
    PotionView& p = potion();
    const ve::Vec2 spoonHome = centreOf(p.spoon);

    // Slid in from the side, the spoon never dips, however long it stirs; the sugar's drag ended
    // above y 585, but that was another finger's move.
    ASSERT_GT(bottle->lastTouchPoint.y, 585);
    down(spoonHome);
    ASSERT_EQ(bottle->heldItem, Phase_1_BottleMaker::kSpoon);
    move({480, 470});
    // 130 moves would be more than enough to brew if they counted, yet the liquid stays at 0.
    wave({480, 470}, 130, 20);
    EXPECT_EQ(p.spoon->getZOrder(), 19);
    EXPECT_EQ(p.liquid->getOpacity(), 0);
    // Lifted over the bowl and brought down between x 425 and 625, it dips in.
    move({480, 640});
    move({480, 470});
    EXPECT_EQ(p.spoon->getZOrder(), 5);
    // Counting starts after the dip: 120 moves give 240, which is 2 a move, and the next one
    // finishes the brew at 255, starts the bubbles and takes the spoon out of the hand.
    wave({480, 470}, 120, 20);
    EXPECT_EQ(p.liquid->getOpacity(), 240);
    EXPECT_FALSE(p.bubbles->isActive());
    move({480, 470});
    EXPECT_EQ(p.liquid->getOpacity(), 255);
    EXPECT_TRUE(p.bubbles->isActive());
    EXPECT_EQ(bottle->heldItem, 0);
    up({480, 470});
}

TEST_F(BottleMakerTest, SeedsWaitForTheThirdCutSoTheViewAlwaysEnds) {
    toView(4);
    // An ASSERT inside this lambda leaves the lambda and not the whole test, so the steps after a
    // failed cut still run.
    auto cut = [&](int k) {
        const ve::Vec2 finger = bottle->v4Apricots[static_cast<std::size_t>(k)]->getPosition() + ve::Vec2(105, -55);
        const ve::Vec2 knife = centreOf(bottle->v4Knife);
        down(knife);
        ASSERT_EQ(bottle->heldItem, Phase_1_BottleMaker::kTool);
        // The knife travels in eight equal steps rather than one jump, so it passes over the
        // places between its rest and the apricot.
        for (int i = 1; i <= 8; ++i)
            move(knife + (finger - knife) * (i / 8.0f));
        EXPECT_EQ(bottle->heldItem, 0) << "apricot " << k << " was not cut";
        up(finger);
        // Lets the cut play out; the next cut reads the knife's position anew and presses there.
        seconds(2.6);
    };
    cut(0);
    // The first apricot's seed shows, but it cannot be taken before the others are cut.
    ASSERT_EQ(bottle->v4Seeds[0]->getOpacity(), 255);
    const ve::Vec2 seedAt = bottle->v4Seeds[0]->getPosition();
    driver->sounds();
    driver->tap(centreOf(bottle->v4Seeds[0]));
    seconds(1.0);
    EXPECT_EQ(bottle->v4Seeds[0]->getPosition(), seedAt);
    EXPECT_EQ(heard(driver->sounds(), "Apricot Center part remove.mp3"), 0);
    cut(1);
    cut(2);
    // Covers the second and third cut, since the sounds were cleared after the first: the call to
    // remove the seeds comes once.
    EXPECT_EQ(heard(driver->sounds(), "need to remove the seeds.mp3"), 1);
    for (int k = 0; k < 3; ++k) {
        driver->tap(centreOf(bottle->v4Seeds[static_cast<std::size_t>(k)]));
        // Seed taps are kept 0.7 s apart to stay clear of the lock after a release.
        seconds(0.7);
    }
    EXPECT_EQ(heard(driver->sounds(), "Apricot Center part remove.mp3"), 3);
    seconds(4.0);
    EXPECT_EQ(bottle->currentView, 5);
}

// Face 1 is the normal one and 2 the sad one; 3 and 4 take turns between sad spells. The checks
// fall just after each change: 60.1 s sad, 66.1 s face 3, 68.1 s sad, 74.1 s face 4, 76.1 s sad
// and 82.1 s face 3 again.
TEST_F(BottleMakerTest, ABoredFairyTurnsSadThenTiredAndWeirdUntilATouch) {
    seconds(59.9);
    EXPECT_EQ(expression(), 1);
    const struct {
        double after;
        int face;
    } cycle[] = {{0.2, 2}, {6.0, 3}, {2.0, 2}, {6.0, 4}, {2.0, 2}, {6.0, 3}};
    for (const auto& step : cycle) {
        seconds(step.after);
        EXPECT_EQ(expression(), step.face) << runtime->gameTime();
    }
    EXPECT_FALSE(bottle->normalFace);
    driver->tap({600, 700});
    EXPECT_EQ(expression(), 1);
    EXPECT_TRUE(bottle->normalFace);
    // The touch's end starts the 60 s over.
    seconds(59.8);
    EXPECT_EQ(expression(), 1);
    seconds(0.3);
    EXPECT_EQ(expression(), 2);
}

TEST_F(BottleMakerTest, TheLastJarPartCompletesThePhaseOnceWithAFiveSecondSmile) {
    toView(7);
    down(centreOf(bottle->v7Wand));
    // 55 moves are more than the 49 that put the fire out, and the jars' parts come after that.
    wave(bottle->v7Fire->getPosition() - ve::Vec2(33, 80), 55);
    up(bottle->v7Fire->getPosition());
    seconds(2.2);
    // All three caps go on first, then the labels. The second index 0 is the loose piece, while on
    // the jar itself part 1 is the label and part 2 the cap.
    for (bool label : {false, true})
        for (std::size_t k = 0; k < 3; ++k) {
            ve::Sprite* loose = label ? bottle->v7Labels[k][0] : bottle->v7Caps[k][0];
            ve::Sprite* onJar = bottle->v7JarParts[k][label ? 1 : 2];
            const ve::Vec2 to = onJar->getPosition() - ve::Vec2(0, 80);
            down(centreOf(loose));
            move((centreOf(loose) + to) * 0.5f);
            move(to);
            up(to);
            // Leaves before the wait, so the moment of completion can be caught below. The break
            // ends just the inner loop, but the labels are the outer loop's last round.
            if (label && k == 2)
                break;
            seconds(1.2);
        }
    EXPECT_FALSE(bottle->phaseComplete);
    // Steps frame by frame for at most a second and stops on the completing frame, so that the
    // smile's five seconds can be measured from there: still smiling at 4.8 s, normal at 5.1 s.
    for (int i = 0; i < 60 && !bottle->phaseComplete; ++i)
        frames(1);
    ASSERT_TRUE(bottle->phaseComplete);
    ve::Node* next = bottle->settingPanel()->findChildByName("nextButton");
    ASSERT_NE(next, nullptr);
    EXPECT_GT(next->numberOfRunningActions(), 0);
    EXPECT_EQ(bursts(bottle), 1);
    EXPECT_EQ(expression(), 0);

    // A later release finds the phase done: no second burst, laugh or pulse.
    driver->sounds();
    // Calls the release handler directly, as a finger lifted after the end would, to show that
    // completion happens once.
    bottle->touchEndAction();
    EXPECT_EQ(bursts(bottle), 1);
    EXPECT_EQ(heard(driver->sounds(), "Girl Laugh.mp3"), 0);
    seconds(4.8);
    EXPECT_EQ(expression(), 0);
    seconds(0.3);
    EXPECT_EQ(expression(), 1);
}

// She stays in the layer of the last view that had her: in view 2 her body is still under view 1's
// layer, and in view 4 under view 3's, so she goes out together with that view.
TEST_F(BottleMakerTest, TheFairyStandsInTheViewsThatHaveHerAndLeavesWithHerLastOne) {
    // View -> the view layer holding her body: views 2 and 4 have no fairy of their own.
    const int holder[] = {0, 0, 2, 2, 4, 5, 6};
    toFirstView();
    for (int view = 1; view <= 7; ++view) {
        SCOPED_TRACE(view);
        // Advances by single views without playing them; for view 1 the loop does nothing, because
        // toFirstView is already there.
        while (bottle->currentView < view) {
            bottle->replaceView();
            seconds(0.1);
        }
        EXPECT_EQ(bottle->characterParts[0]->getParent(), bottle->viewLayers[static_cast<std::size_t>(holder[view - 1])]);
    }
}

TEST_F(BottleMakerTest, FiveEntrancesLeaveTheFairyWithOneWingFlapAndOneBlinkPerEye) {
    // A clap cut short by the next entrance leaves her resting arms, not the clapping ones.
    toFirstView();
    // Starts the clap and changes view twice at once, so that view 3's entrance interrupts it.
    // Parts 21 to 26 are the clapping ones and must be hidden again, with the resting ones fully
    // shown.
    bottle->HappyExp();
    bottle->replaceView();
    bottle->replaceView();
    for (int part : {3, 4, 18, 19, 20})
        EXPECT_EQ(bottle->characterParts[static_cast<std::size_t>(part)]->getOpacity(), 255) << part;
    for (int part : {21, 22, 23, 24, 25, 26})
        EXPECT_EQ(bottle->characterParts[static_cast<std::size_t>(part)]->getOpacity(), 0) << part;
    toView(7);
    EXPECT_EQ(bottle->characterParts[0]->getParent(), bottle->viewLayers[6]);
    // Views 1, 3, 5, 6 and 7 bring her in, five entrances in all. An entrance that added its
    // looping actions without stopping the old ones would leave more than one running here.
    for (int part : {1, 12, 13})
        EXPECT_EQ(bottle->characterParts[static_cast<std::size_t>(part)]->numberOfRunningActions(), 1) << part;
    EXPECT_EQ(bottle->expressionHolder->numberOfRunningActions(), 1);
}

// While a capture is open the hints and the camera button are hidden and the phase takes no
// touches. Closing it with the back key must undo all of that without leaving the phase.
TEST_F(BottleMakerTest, TheBackKeyDuringACaptureClosesOnlyTheCaptureAndTapsWaitForIt) {
    toFirstView();
    ASSERT_NE(openCapture(), nullptr);
    EXPECT_TRUE(isCameraOpen);
    EXPECT_FALSE(bottle->v1ShowerHint->isVisible());
    EXPECT_FALSE(bottle->cameraButton->isVisible());
    driver->tap(centreOf(bottle->v1Shower));
    EXPECT_EQ(bottle->heldItem, 0);
    // The tap was turned away before the pick-up logic, so it did not even start the lock.
    EXPECT_FALSE(bottle->touchBusy);

    seconds(4.1); // the back key is off for 4 s after the camera tap
    back();
    frames(2);
    EXPECT_FALSE(isCameraOpen);
    EXPECT_EQ(bottle->cameraView(), nullptr);
    EXPECT_FALSE(leaving());
    EXPECT_TRUE(bottle->v1ShowerHint->isVisible());
    EXPECT_TRUE(bottle->cameraButton->isVisible());
    down(centreOf(bottle->v1Shower));
    EXPECT_EQ(bottle->heldItem, Phase_1_BottleMaker::kTool);
}

TEST_F(BottleMakerTest, ATapDuringTheFadeHomeIsIgnored) {
    toFirstView();
    driver->tap(centreOf(bottle->homeButton));
    ASSERT_TRUE(leaving());
    // Clears what the home tap itself played, so that a tap sound found below can come just from
    // the press on the shower.
    driver->sounds();
    down(centreOf(bottle->v1Shower));
    EXPECT_EQ(bottle->heldItem, 0);
    EXPECT_EQ(heard(driver->sounds(), "tap button.mp3"), 0);
}

} // namespace
} // namespace bottlemakertest
