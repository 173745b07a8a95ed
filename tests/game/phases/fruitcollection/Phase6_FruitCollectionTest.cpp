/*
 * Checks the five views of the phase on a headless game, by touching real nodes and then reading
 * the scene's own fields, the recorded sounds and the shared store. Most tests jump to the view
 * they need through the fixture, advance time by frames or seconds, and compare the state just
 * before and just after a limit. Reading the sounds clears them, so a test often reads once and
 * drops the result before the part it measures. The last tests cover a store that cannot be
 * written, a tap while the scene is fading out and a game with no assets.
 */
#include <cmath>
#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "FruitCollectionFixture.h"
#include "engine/data/KeyValueStore.h"
#include "engine/particles/ParticleSystem.h"
#include "screens/PhaseGlobals.h"
#include "screens/SettingPanel.h"
#include "tests/support/TestFolder.h"

namespace fruittest {
namespace {

using ve::Vec2;

const char* const kCommentLines[] = {"i love the strawberries.mp3", "let me collect some more berries.mp3",
                                     "aha so many.mp3",             "i wish to have that fruits.mp3",
                                     "i am very exited.mp3",        "wow.mp3",
                                     "wow so many.mp3"};

// Compares whole file names, so other effects such as the laugh or the put sound are not taken for
// comments.
bool isComment(const std::string& file) {
    for (const char* line : kCommentLines)
        if (file == line)
            return true;
    return false;
}

// Adds to the fixture the moves that are specific to one view and the measurements shared by
// several tests. The helpers that drag use ASSERT inside a void function, so a failure there ends
// the helper but not the calling test.
class FruitPlayTest : public FruitCollectionTest {
protected:
    // Taps every branch that is out until `count` have been tapped; false when they never come.
    bool tapBranchesUntil(int count, std::vector<int>* commentedAt = nullptr) {
        // The limit is 120 * 60 frames, two minutes at 60 frames a second, so a branch that does
        // not come out ends in false and not in an endless loop.
        for (int frame = 0; frame < 120 * 60 && fruit->strawberriesTapped < count; ++frame) {
            for (ve::Sprite* branch : fruit->branches) {
                // At rest on its spot, where the middle of its box is clear of the panel's buttons.
                if (branch->getScaleX() <= 0 || branch->getPosition() != spotOf(branch))
                    continue;
                // A tap may land without counting. Comparing with the earlier number keeps such a
                // tap from being listed, and the sounds are then left unread for the next look.
                const int before = fruit->strawberriesTapped;
                driver->tap(centre(branch));
                if (commentedAt && fruit->strawberriesTapped > before && saidComment())
                    commentedAt->push_back(fruit->strawberriesTapped);
                if (fruit->strawberriesTapped >= count)
                    return true;
            }
            // Time moves on only after every branch has been looked at, so two that are at rest
            // together are both tapped in the same pass.
            frames(1);
        }
        return fruit->strawberriesTapped >= count;
    }
    // Relies on branches and branchCycles() having the same order: the index found in one is used
    // in the other.
    Vec2 spotOf(ve::Sprite* branch) {
        for (std::size_t k = 0; k < fruit->branches.size(); ++k)
            if (fruit->branches[k] == branch)
                return FruitCollectionCatalogue::branchCycles()[k].spot;
        return {};
    }
    // A comment line among the sounds since the last look.
    bool saidComment() {
        // Goes through all the sounds instead of stopping at the first match. The call also clears
        // the record, so asking twice in a row gives false the second time.
        bool said = false;
        for (const ve::AudioRecord& r : driver->sounds())
            said = said || (r.operation == "playEffect" && isComment(r.file));
        return said;
    }
    void toView2() {
        fruit->V1_LayerComplete();
        // The slide is about half done after 0.5 s, so 1.1 s brings view 2 to rest.
        seconds(1.1);
    }
    // Aims 80 below the middle of the arrow, because what is carried rides above the finger. It is
    // worked out on each call, since the basket may still be sliding in.
    ve::Vec2 basketDrop() {
        const Vec2 arrow = centre(fruit->basketArrow);
        return {arrow.x, arrow.y - 80};
    }
    void dropBerry(int k) {
        ASSERT_TRUE(driver->dragNode("berries[" + std::to_string(k) + "]", basketDrop(), 6)) << driver->lastError();
    }
    void dropApricot(int k) {
        ASSERT_TRUE(driver->dragNode("groundApricots[" + std::to_string(k) + "]", stripTarget(), 8))
            << driver->lastError();
    }
    // Needs activeA to hold an index. After the win it is kNone, and this must not be called then.
    float activeX() { return fruit->collectables[static_cast<std::size_t>(fruit->activeA)]->getPositionX(); }
    // How far the leading object moves in one frame.
    float stepOfLoop() {
        // Objects move left, so the result is positive. One running loop gives 10 a frame; a
        // second loop on top of it would give 20.
        const float before = activeX();
        frames(1);
        return before - activeX();
    }
};

// --- the sister ---

TEST_F(FruitPlayTest, SheTurnsSadInEveryViewAfterAMinuteWithoutASuccessAndHappyOnTheNext) {
    struct Face {
        ve::Sprite* part;
        const char* sad;
        const char* happy;
    };
    // The faces belong to views 1, 2 and 5 and are all checked while view 1 is on show: the change
    // is made in every view at once, not just in the current one.
    const Face faces[] = {{fruit->v1Parts[12], "V1_CharacterPart13_2.png", "V1_CharacterPart13_1.png"},
                          {fruit->v1Parts[10], "V1_CharacterPart11_2.png", "V1_CharacterPart11_1.png"},
                          {fruit->v2Parts[12], "V2_CharacterPart13_2.png", "V2_CharacterPart13_1.png"},
                          {fruit->v5Parts[11], "P6_V5_character_11_2.png", "P6_V5_character_11_0.png"},
                          {fruit->v5Parts[12], "P6_V5_character_12_2.png", "P6_V5_character_12_0.png"}};
    // 59.9 s is just short of the minute, and the further 0.4 s makes 60.3 s, just past it.
    seconds(59.9);
    for (const Face& f : faces)
        EXPECT_NE(f.part->getTextureName(), f.sad) << "not before the minute";
    seconds(0.4);
    for (const Face& f : faces)
        EXPECT_EQ(f.part->getTextureName(), f.sad);

    tapNode(fruit->firstBranch);
    for (const Face& f : faces)
        EXPECT_EQ(f.part->getTextureName(), f.happy);
    // The success pushed the sad timer back a whole minute.
    seconds(59.5);
    // Counted from the tap: at 59.5 s she is not yet sad, and at 60.2 s she is. Without the reset
    // the sad face would have come back almost at once.
    EXPECT_NE(fruit->v1Parts[12]->getTextureName(), "V1_CharacterPart13_2.png");
    seconds(0.7);
    EXPECT_EQ(fruit->v1Parts[12]->getTextureName(), "V1_CharacterPart13_2.png");
}

TEST_F(FruitPlayTest, TheLaughPlaysAtMostOncePerTwoAndAHalfSeconds) {
    toView2();
    // Drops what was heard on the way to view 2, so only laughs from the picks below are measured.
    driver->sounds();
    // A berry picked and let go every 0.7 s: each pick is a success.
    for (int i = 0; i < 8; ++i) {
        const Vec2 at = centre(fruit->berries[3]);
        driver->tap(at);
        // A berry let go is home after 0.5 s and touch returns after 0.6 s, so 0.7 s lets the next
        // tap find it at its place.
        seconds(0.7);
    }
    std::vector<double> laughs;
    for (const ve::AudioRecord& r : driver->sounds())
        if (r.operation == "playEffect" && r.file == "Girl Laugh.mp3")
            laughs.push_back(r.time);
    ASSERT_GE(laughs.size(), 2u);
    // Eight picks 0.7 s apart cover 5.6 s. With 2.5 s between laughs there is room for three at
    // the most, at about 0, 2.5 and 5 s.
    EXPECT_LE(laughs.size(), 3u);
    for (std::size_t i = 1; i < laughs.size(); ++i)
        EXPECT_GE(laughs[i] - laughs[i - 1], 2.5 - 1e-6);
}

// --- view 1 ---

TEST_F(FruitPlayTest, ABranchTakesATapOnlyWhileItIsShownIncludingItsMovesInAndOut) {
    settle();
    tapNode(fruit->firstBranch);
    ve::Sprite* branch = fruit->branches[3]; // out at 1.4 s of every 6 s, entering from (+200, -200)
    // All the times in the table count from this moment, when the first branch has been tapped and
    // the cycles have begun.
    const double start = driver->target().gameTime();
    ASSERT_EQ(fruit->strawberriesTapped, 0);
    struct Case {
        double at;   // since the first branch
        bool counts;
        const char* what;
    };
    // The passes begin at 1.4, 7.4 and 13.4 s. So 7.6 is 0.2 s into the second pass, 8.3 is still
    // in that pass but after the tap, and 15.0 and 15.5 are 1.6 and 2.1 s into the third.
    const Case cases[] = {{2.0, false, "its first pass is invisible"},
                          {7.6, true, "on its way in"},
                          {8.3, false, "tapped: gone until its next pass"},
                          {15.0, true, "on its way out"},
                          {15.5, false, "gone"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Waits for what is left until the planned time, so the time used by earlier taps does not
        // add up from case to case.
        seconds(start + c.at - driver->target().gameTime());
        const int before = fruit->strawberriesTapped;
        // Its foot, where it is now (at the spot when it is hidden there).
        const Vec2 foot = branch->getPositionX() > 5000 ? FruitCollectionCatalogue::branchCycles()[3].spot
                                                          : branch->getPosition();
        // The position is in the layer's coordinates while the driver taps in world coordinates,
        // hence the conversion.
        driver->tap(fruit->view1Layer->convertToWorldSpace(foot));
        EXPECT_EQ(fruit->strawberriesTapped - before, c.counts ? 1 : 0);
    }
}

TEST_F(FruitPlayTest, TheTenthBranchHandsOverOnceEvenWhenAnEleventhFollows) {
    settle();
    tapNode(fruit->firstBranch);
    // Skips the first nine taps, so the next branch that counts is the tenth.
    fruit->strawberriesTapped = 9;
    // Two branches out at once (one leaving, the next coming), both tapped: the 10th and the 11th.
    std::vector<ve::Sprite*> out;
    // The list is built anew on each frame, so it holds only branches that are out at the same
    // moment. The search gives up after 20 seconds' worth of frames.
    for (int frame = 0; frame < 20 * 60 && out.size() < 2; ++frame) {
        frames(1);
        out.clear();
        for (ve::Sprite* branch : fruit->branches) {
            const Vec2 c = centre(branch);
            // Scale 0 marks a branch that is not shown. The window keeps to middles well inside
            // the screen, where a tap can reach the branch.
            if (branch->getScaleX() > 0 && c.x > 220 && c.x < 1000 && c.y > 20 && c.y < 640)
                out.push_back(branch);
        }
    }
    ASSERT_EQ(out.size(), 2u);
    for (ve::Sprite* branch : out)
        driver->tap(centre(branch));
    EXPECT_EQ(fruit->strawberriesTapped, 11);
    // handOvers is indexed from zero, so entry 0 counts the hand-overs out of view 1. It stays at
    // 1 although the eleventh tap also passed the limit.
    EXPECT_EQ(fruit->handOvers[0], 1);
    seconds(2.5);
    EXPECT_EQ(fruit->currentView, 2);
    EXPECT_EQ(fruit->views->current(), 2) << "one slide, not two";
    EXPECT_EQ(fruit->view2Layer->getPosition(), Vec2(0, 0));
}

// --- the spoken comments, shared by views 1, 2 and 5 ---

TEST_F(FruitPlayTest, CommentsComeOnTheirStepsAcrossViewsOneTwoAndFive) {
    settle();
    tapNode(fruit->firstBranch);
    // Clears the sounds of the start, so that the first counted branch is not credited with an
    // earlier line.
    driver->sounds();
    std::vector<int> branchLines;
    ASSERT_TRUE(tapBranchesUntil(10, &branchLines));
    EXPECT_EQ(branchLines, (std::vector<int>{4, 7, 10}));
    // The step is carried from view to view: 1 after view 1, 3 after view 2 and 6 at the end. That
    // is why this test goes through the views in order on one scene.
    EXPECT_EQ(fruit->commentStep, 1);

    seconds(2.2);
    ASSERT_EQ(fruit->currentView, 2);
    std::vector<int> berryLines;
    for (int k = 0; k < 10; ++k) {
        // The sounds are read after each berry, so a line is listed under the number of berries in
        // the basket when it was spoken.
        dropBerry(k);
        if (saidComment())
            berryLines.push_back(fruit->berriesInBasket);
    }
    EXPECT_EQ(fruit->berriesInBasket, 10);
    EXPECT_EQ(berryLines, (std::vector<int>{2, 5, 8, 9}));
    EXPECT_EQ(fruit->commentStep, 3);

    // Lets view 2 hand over and the flight of view 3 begin. feed() needs moving objects, and it
    // then collects the twenty that win the view.
    seconds(2.6);
    feed(20);
    seconds(4.6);
    for (int k = 0; k < 5; ++k)
        tapNode(fruit->treeApricots[static_cast<std::size_t>(k)]);
    seconds(2.2);
    ASSERT_EQ(fruit->currentView, 5);
    // Throws away everything heard in views 3 and 4, which would otherwise be counted for the
    // first apricot.
    driver->sounds();
    std::vector<int> apricotLines;
    for (int k = 0; k < 5; ++k) {
        dropApricot(k);
        // Another apricot is refused in the half second after a drop, so each drop waits 0.6 s.
        seconds(0.6);
        if (saidComment())
            apricotLines.push_back(k + 1);
    }
    EXPECT_EQ(apricotLines, (std::vector<int>{2}));
    EXPECT_EQ(fruit->commentStep, 6) << "view 5 stops counting at 6";
}

// --- view 2 ---

TEST_F(FruitPlayTest, ABerryLetGoOutsideFliesHomeWithThePutSoundAndTouchRestsForPointSixSeconds) {
    toView2();
    ve::Sprite* berry = fruit->berries[2];
    const Vec2 home = FruitCollectionCatalogue::berryHomes()[2];
    driver->sounds();
    // The berry is let go far from the basket, at a place where it is not accepted.
    driver->drag(centre(berry), {760, 650}, 5);
    const double liftedAt = driver->target().gameTime();
    EXPECT_FALSE(fruit->isTouchEnabled());
    EXPECT_FALSE(fruit->basketArrow->isVisible());
    // 0.55 s lies between the two limits: the flight home has ended at 0.5 s, but touch is not
    // back until 0.6 s.
    seconds(0.55);
    EXPECT_EQ(berry->getPosition(), home);
    EXPECT_FALSE(fruit->isTouchEnabled()) << "still resting at 0.55 s";
    seconds(0.1);
    EXPECT_TRUE(fruit->isTouchEnabled());
    std::vector<double> puts;
    for (const ve::AudioRecord& r : driver->sounds())
        if (r.operation == "playEffect" && r.file == "put sound.mp3")
            puts.push_back(r.time - liftedAt);
    ASSERT_EQ(puts.size(), 1u);
    // Allows two frames of delay, since the sound can only start on a frame.
    EXPECT_NEAR(puts[0], 0.5, 2.0 / 60 + 1e-6); // counted from the frame after the lift
    EXPECT_EQ(fruit->selectedBerry, Phase6_FruitCollection::kNone);
    EXPECT_EQ(fruit->berriesInBasket, 0);
    EXPECT_TRUE(fruit->v2HintArrow->isVisible());
}

TEST_F(FruitPlayTest, ADragBegunOnOpenGroundMovesNoBerry) {
    toView2();
    // The places are kept so that each berry can be shown not to have moved at all, not just the
    // one the finger crossed.
    std::vector<Vec2> before;
    for (ve::Sprite* berry : fruit->berries)
        before.push_back(berry->getPosition());
    // From open sky, across berry 1 and onto the basket.
    driver->down({700, 740});
    driver->move(centre(fruit->berries[0]));
    driver->move(basketDrop());
    driver->up(basketDrop());
    EXPECT_EQ(fruit->selectedBerry, Phase6_FruitCollection::kNone);
    EXPECT_EQ(fruit->berriesInBasket, 0);
    for (std::size_t i = 0; i < fruit->berries.size(); ++i)
        EXPECT_EQ(fruit->berries[i]->getPosition(), before[i]) << i;
}

TEST_F(FruitPlayTest, ABerryOnTheBasketArrowGoesIntoTheBasketWhileTheSlideIsStillRunning) {
    settle();
    fruit->V1_LayerComplete();
    seconds(0.5); // view 2 is half way in
    // Makes sure that the case is really tested: with the slide over, the drop would be an
    // ordinary one.
    ASSERT_GT(fruit->view2Layer->getPositionX(), 100);
    // One quick move: the basket slides along under the finger.
    ASSERT_TRUE(driver->dragNode("berries[0]", basketDrop(), 1)) << driver->lastError();
    EXPECT_EQ(fruit->berriesInBasket, 1);
    EXPECT_TRUE(fruit->basketBerries[0]->isVisible());
    // The dragged berry is parked far off screen, and a separate picture in the basket is shown in
    // its place.
    EXPECT_EQ(fruit->berries[0]->getPosition(), Vec2(10000, 10000));
}

// --- view 3 ---

TEST_F(FruitPlayTest, SinkingToTheGroundRestartsTheFlightWithOneLoopAfterTheRestartAndAfterAStoredZero) {
    jumpToView3();
    // Collects a few objects first, so that the restart has a count, a progress bar and icons to
    // put back.
    feed(3);
    ASSERT_EQ(fruit->collectedCount, 3);
    EXPECT_NEAR(stepOfLoop(), 10, 1e-3);
    // Let go and wait for the ground.
    driver->tap({512, 384});
    // She flies at a positive x and starts over at a negative one, so the loop ends on the restart
    // itself. It gives up after six seconds' worth of frames.
    for (int i = 0; i < 6 * 60 && fruit->flyer->getPositionX() > 0; ++i)
        frames(1);
    ASSERT_LT(fruit->flyer->getPositionX(), 0) << "she starts over from the left";
    EXPECT_EQ(fruit->collectedCount, 0);
    EXPECT_EQ(fruit->activeA, 0);
    EXPECT_EQ(fruit->activeB, Phase6_FruitCollection::kNone);
    EXPECT_FLOAT_EQ(fruit->progressFill->getPercentage(), 0);
    for (std::size_t i = 0; i < fruit->collectables.size(); ++i) {
        // Opacity holds the state: a collected object is at 0 and its basket icon at 255, so a
        // fresh flight has them the other way round.
        EXPECT_EQ(fruit->collectables[i]->getOpacity(), 255) << i;
        EXPECT_EQ(fruit->basketIcons[i]->getOpacity(), 0) << i;
    }
    EXPECT_NEAR(stepOfLoop(), 10, 1e-3) << "moving on at once after the restart";
    // Long enough for the delayed start that follows a restart to have run. Had it added to the
    // loop already moving, the step would be 20.
    seconds(1.6); // the restart's own start of the loop
    EXPECT_NEAR(stepOfLoop(), 10, 1e-3) << "one loop, not two";
    driver->storeSet(Phase6_FruitCollection::kShareKey, 0);
    frames(2);
    EXPECT_NEAR(stepOfLoop(), 10, 1e-3) << "the share poll's resume keeps one loop";
    // Counts the actions directly as well: one for the movement and one for the poll, each on its
    // own node.
    EXPECT_EQ(fruit->loopNode->numberOfRunningActions(), 1);
    EXPECT_EQ(fruit->shareLoopNode->numberOfRunningActions(), 1);
}

TEST_F(FruitPlayTest, TwentyObjectsWinTheFlightOnceAndNothingStartsTheLoopAfter) {
    jumpToView3();
    driver->sounds();
    // Stops one short of the twenty, to show that the win comes with the last object and not
    // before.
    feed(19);
    EXPECT_FALSE(fruit->v3Finished);
    EXPECT_EQ(fruit->collectedCount, 19);
    feed(1);
    EXPECT_TRUE(fruit->v3Finished);
    EXPECT_EQ(fruit->handOvers[2], 1);
    EXPECT_EQ(fruit->activeA, Phase6_FruitCollection::kNone);
    EXPECT_EQ(fruit->activeB, Phase6_FruitCollection::kNone);
    int shown = 0;
    for (ve::Sprite* icon : fruit->basketIcons)
        shown += icon->getOpacity() == 255;
    EXPECT_EQ(shown, 20);
    EXPECT_EQ(heard(driver->sounds(), "object collect.mp3"), 20);

    // A resume after the win (both indices gone) starts nothing and reads nothing past the objects.
    driver->storeSet(Phase6_FruitCollection::kShareKey, 0);
    frames(3);
    // Calls the resume directly too, so the check does not rest only on the poll having noticed
    // the stored zero.
    fruit->V3_Resume();
    frames(3);
    EXPECT_EQ(fruit->loopNode->numberOfRunningActions(), 0);
    driver->down({512, 384}); // holding no longer steers her
    frames(1);
    driver->up({512, 384});
    // The hand-over follows the win after 2.5 s; a second one would have moved the views on beyond
    // 4.
    seconds(2.5);
    EXPECT_EQ(fruit->currentView, 4);
    EXPECT_EQ(fruit->views->current(), 4);
    EXPECT_EQ(fruit->shareLoopNode->numberOfRunningActions(), 0) << "the poll ends with view 3";
}

TEST_F(FruitPlayTest, CollectedObjectsSparkleBlueForPicturesOneAndTwoRedForThreeAndFourObjectZeroItsOwn) {
    jumpToView3();
    const ve::Color4F blue{0, 0, 1, 1}, red{1, 0, 0, 1};
    struct Case {
        int index;
        const char* picture;
        const char* colour; // "own", "blue" or "red"
    };
    // The pictures repeat after four, so object 4 has picture 1 again. It sparkles blue while
    // object 0, with the same picture, keeps its own colours: the exception goes by the object's
    // index, not by its picture.
    const Case cases[] = {{0, "P6_V3_collectObject_1.png", "own"},
                          {1, "P6_V3_collectObject_2.png", "blue"},
                          {2, "P6_V3_collectObject_3.png", "red"},
                          {3, "P6_V3_collectObject_4.png", "red"},
                          {4, "P6_V3_collectObject_1.png", "blue"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // Collects just one object per case. They come in the order of their indices, so each pass
        // meets the object named in its row.
        feed(1);
        ve::Sprite* object = fruit->collectables[static_cast<std::size_t>(c.index)];
        ASSERT_EQ(object->getOpacity(), 0) << "collected in turn";
        EXPECT_EQ(object->getTextureName(), c.picture);
        EXPECT_EQ(fruit->basketIcons[static_cast<std::size_t>(c.index)]->getTextureName(), c.picture);
        // The cast gives null both when there is no such child and when it is not a particle
        // system, and the next check covers both.
        auto* burst = dynamic_cast<ve::ParticleSystem*>(object->getChildByName("sparkle"));
        ASSERT_NE(burst, nullptr);
        const std::string colour = c.colour;
        if (colour == "own") {
            EXPECT_TRUE(burst->getStartColor() != blue && burst->getStartColor() != red) << "the description's own";
            continue;
        }
        const ve::Color4F set = colour == "blue" ? blue : red;
        EXPECT_EQ(burst->getStartColor(), set);
        EXPECT_EQ(burst->getEndColor(), set);
    }
}

TEST_F(FruitPlayTest, TheSharePollFreezesOnOneResumesOnZeroAndLeavesOtherValuesAlone) {
    jumpToView3();
    frames(2);
    driver->storeSet(Phase6_FruitCollection::kShareKey, 1);
    // The poll runs with the frames, so a stored value takes effect only after some have passed.
    frames(2);
    const Vec2 flyerAt = fruit->flyer->getPosition();
    const float objectAt = activeX();
    // Half a second of frames is enough for bobbing or movement to show: an object still moving
    // would have gone 300.
    frames(30);
    EXPECT_EQ(fruit->flyer->getPosition(), flyerAt) << "the bobbing stops";
    EXPECT_EQ(activeX(), objectAt);
    EXPECT_EQ(driver->storeGet(Phase6_FruitCollection::kShareKey).asNumber(), 1);

    driver->storeSet(Phase6_FruitCollection::kShareKey, 0);
    frames(2);
    // The resume replaces the 0 with 10, so the same zero is not acted on again at the next poll.
    // The 1 above stays as it was stored.
    EXPECT_EQ(driver->storeGet(Phase6_FruitCollection::kShareKey).asNumber(), 10);
    EXPECT_NEAR(stepOfLoop(), 10, 1e-3);
    EXPECT_FALSE(fruit->flyer->isPaused());

    // Includes 10, the value that the resume itself writes, so reading it back must change
    // nothing.
    for (int odd : {10, -3, 7}) {
        SCOPED_TRACE(odd);
        driver->storeSet(Phase6_FruitCollection::kShareKey, odd);
        frames(2);
        EXPECT_NEAR(stepOfLoop(), 10, 1e-3) << "nothing pauses";
        EXPECT_EQ(driver->storeGet(Phase6_FruitCollection::kShareKey).asNumber(), odd) << "nothing is written";
    }
}

// --- view 4 ---

TEST_F(FruitPlayTest, AFallingApricotTappedAgainSoundsAndFallsAThousandFromThere) {
    jumpToView4();
    ve::Sprite* apricot = fruit->treeApricots[1];
    const float top = apricot->getPositionY();
    driver->sounds();
    tapNode(apricot);
    // Opacity 254 instead of 255 marks an apricot that has been tapped, a difference that can
    // hardly be seen.
    EXPECT_EQ(apricot->getOpacity(), 254);
    EXPECT_EQ(fruit->apricotArrows[1]->getPosition(), Vec2(10000, 10000));
    seconds(0.5);
    const float caught = apricot->getPositionY();
    ASSERT_LT(caught, top - 100);
    tapNode(apricot);
    seconds(2.1);
    // The second fall is measured from where the apricot was caught, not from the branch. The 20
    // allows for the little it may fall between the reading and the tap.
    EXPECT_NEAR(apricot->getPositionY(), caught - 1000, 20);
    EXPECT_EQ(heard(driver->sounds(), "Apricot tap.mp3"), 2);
    // Two taps on one apricot count once towards the five. If each counted, the number left would
    // be wrong and the view could end early.
    EXPECT_EQ(fruit->currentView, 4) << "four still hang";
}

// --- view 5 ---

TEST_F(FruitPlayTest, OnlyUntouchedApricotsArePickedAndNoneInTheHalfSecondAfterADrop) {
    jumpToView5();
    dropApricot(0);
    ve::Sprite* placed = fruit->groundApricots[0];
    // The apricot becomes a child of the basket, so its position below is in the basket's
    // coordinates and can be compared with the slot.
    ASSERT_EQ(placed->getParent(), fruit->basketBack);
    EXPECT_EQ(placed->getName(), "groundApricots[0]");
    EXPECT_EQ(placed->getPosition(), FruitCollectionCatalogue::basketSlots()[0]);
    EXPECT_TRUE(fruit->actionCommitted);

    // Within the half second: the next apricot is refused and stays home.
    ve::Sprite* next = fruit->groundApricots[1];
    const Vec2 home = next->getPosition();
    driver->drag(centre(next), {600, 600}, 3);
    // 0 means that none is selected: the drop cleared it, and the refused touch did not set it.
    EXPECT_EQ(fruit->selectedApricot, 0);
    EXPECT_EQ(next->getPosition(), home);
    seconds(0.5);
    EXPECT_FALSE(fruit->actionCommitted);
    EXPECT_FALSE(fruit->touchBusy);

    // The placed one in the basket is no longer for picking.
    driver->drag(centre(placed), {600, 600}, 3);
    EXPECT_EQ(placed->getParent(), fruit->basketBack);
    EXPECT_EQ(fruit->selectedApricot, 0);

    // After the gate, a pick-up and a release work as before.
    driver->down(centre(next));
    // The selection is numbered from one, so groundApricots[1] gives 2.
    EXPECT_EQ(fruit->selectedApricot, 2);
    driver->move({600, 600});
    driver->up({600, 600});
    // Covers the flight home and the release of touchBusy, which are both checked next.
    seconds(0.65);
    EXPECT_EQ(next->getPosition(), home);
    EXPECT_FALSE(fruit->touchBusy);
}

TEST_F(FruitPlayTest, TheDropStripIsTheSeventyByTwentyBandLeftOfTheBasketWrittenOut) {
    jumpToView5();
    // The apricot (80 x 80) rides 80 above the finger; offsets are of its middle from the basket's.
    const Vec2 basket = fruit->basketBack->getPosition();
    struct Case {
        Vec2 middle;
        bool takes;
        const char* what;
    };
    // The band runs from basket.x - 80 to basket.x - 10, and an apricot reaches 40 to each side. A
    // middle at -125 has its right edge at -85, too far left; at -119 it is at -79 and counts. At
    // 31 the left edge is at -9, just past the band. In height it must cover the whole band: at
    // -45 its top is only at -5, and at 25 its bottom is at -15.
    const Case cases[] = {{{-45, -45}, false, "its top below the band's top"},
                          {{-45, 25}, false, "its bottom above the band's bottom"},
                          {{-45, -10}, true, "across the middle of the band"},
                          {{-125, -10}, false, "right edge short of basket.x - 80"},
                          {{-119, -10}, true, "right edge just over basket.x - 80"},
                          {{31, -10}, false, "left edge past basket.x - 10"}};
    int picked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ve::Sprite* apricot = fruit->groundApricots[static_cast<std::size_t>(picked)];
        // Works back from the wanted middle to the finger, which is 80 lower, and then from layer
        // to world coordinates.
        const Vec2 finger = fruit->view5Layer->convertToWorldSpace(basket + c.middle - Vec2(0, 80));
        // Up and away first, then one jump: only the last place is tested.
        driver->down(centre(apricot));
        driver->move({600, 650});
        driver->move(finger);
        driver->up(finger);
        EXPECT_EQ(apricot->getParent() == fruit->basketBack, c.takes);
        // Leaves time for a refused apricot to fly home or for the gate after a drop to open, so
        // the next case starts from rest.
        seconds(0.7);
        if (c.takes)
            ++picked;
    }
}

TEST_F(FruitPlayTest, TheFifthApricotSignalsThePanelOnceAndThePreviousButtonWaitsASecond) {
    jumpToView5();
    driver->sounds();
    for (int k = 0; k < 5; ++k) {
        dropApricot(k);
        seconds(0.6);
    }
    EXPECT_TRUE(fruit->phaseWon);
    // Entry 4 belongs to view 5, the last one, where the hand-over is the signal to the panel.
    EXPECT_EQ(fruit->handOvers[4], 1);
    EXPECT_EQ(heard(driver->sounds(), "Other button.mp3"), 1);
    SettingPanel* panel = fruit->settingPanel();
    ASSERT_NE(panel->prevButton, nullptr);
    EXPECT_FALSE(panel->prevButton->isEnabled());
    // Inert for a second from the signal: a tap at 0.6 s stays.
    ASSERT_TRUE(driver->tapNode("prevButton")) << driver->lastError();
    frames(2);
    EXPECT_FALSE(leaving());
    // With the 0.6 s after the last drop and the two frames above, this makes about 1.1 s since
    // the signal, just past the button's rest.
    seconds(0.5);
    EXPECT_TRUE(panel->prevButton->isEnabled());
    // Finished, nothing more to do: the scene stays until the player leaves.
    seconds(5);
    EXPECT_EQ(driver->scene()["scene"].asString(), "Phase6_FruitCollection");
    EXPECT_FALSE(leaving());
}

// --- bad input ---

TEST_F(FruitPlayTest, AStoreThatCannotBeWrittenStillPausesAndResumesTheFlight) {
    // A data folder that is a file: the store cannot open and keeps its values in memory.
    TestFolder other;
    const std::string notAFolder = other.file("plain-file");
    { std::ofstream(notAFolder) << "x"; }
    GameOptions options;
    options.headless = true;
    options.render = false;
    options.dataDir = notAFolder;
    options.assetDirs = {VELMORA_TEST_ASSET_DIR};
    options.startClass = "Phase6_FruitCollection";
    // The driver was built on the old runtime, so it goes first; the next line then replaces the
    // runtime itself.
    driver.reset();
    runtime = std::make_unique<GameRuntime>(options);
    ASSERT_TRUE(runtime->launch());
    runtime->stepFrame();
    driver = std::make_unique<AutomationDriver>(*runtime);
    // The fixture's pointer still refers to the scene of the replaced game and must be set again
    // before any helper uses it.
    fruit = dynamic_cast<Phase6_FruitCollection*>(phase());
    ASSERT_NE(fruit, nullptr);

    EXPECT_TRUE(logged("KeyValueStore")) << "the store says once that it keeps values in memory";
    jumpToView3();
    driver->storeSet(Phase6_FruitCollection::kShareKey, 1);
    // The pause and the resume work from the values held in memory, so the same two frames are
    // enough as with a store on disk.
    frames(2);
    const float objectAt = activeX();
    frames(10);
    EXPECT_EQ(activeX(), objectAt);
    driver->storeSet(Phase6_FruitCollection::kShareKey, 0);
    frames(2);
    EXPECT_EQ(driver->storeGet(Phase6_FruitCollection::kShareKey).asNumber(), 10);
    EXPECT_NEAR(stepOfLoop(), 10, 1e-3);
}

TEST_F(FruitPlayTest, ATapAfterTheHomeButtonDuringTheFadeDoesNothing) {
    settle();
    ASSERT_TRUE(driver->tapNode("homeButton"));
    // Lets the home button's action begin, so that the tap below falls into the fade and not
    // before it.
    frames(2);
    ASSERT_TRUE(leaving());
    const int tapped = fruit->strawberriesTapped;
    driver->tap(centre(fruit->firstBranch));
    // A branch that is taken goes to scale 0, so a full scale shows that the tap did not reach the
    // game.
    EXPECT_EQ(fruit->firstBranch->getScaleX(), 1.0f) << "the first branch is not taken on the way out";
    EXPECT_EQ(fruit->strawberriesTapped, tapped);
}

} // namespace
} // namespace fruittest

namespace fruittest {
namespace {

// Every picture, sound and particle description missing: stand-ins, counted, and play goes on.
TEST(FruitCollectionWithoutAssets, StandInsAreCountedAndTheFirstGamesStillPlay) {
    TestFolder folder;
    GameOptions options;
    options.headless = true;
    options.render = true;
    options.dataDir = folder.path();
    // Names a folder inside the fresh test folder that is not created here, so every lookup of an
    // asset fails.
    options.assetDirs = {folder.file("no-assets")};
    options.startClass = "Phase6_FruitCollection";
    auto runtime = std::make_unique<GameRuntime>(options);
    ASSERT_TRUE(runtime->launch());
    AutomationDriver driver(*runtime);
    driver.frames(1);
    ASSERT_EQ(driver.scene()["scene"].asString(), "Phase6_FruitCollection");
    // Waits past the 1.2 s after which view 1 takes touches; an earlier tap on the first branch
    // could be ignored.
    driver.wait(1.3);
    const std::vector<std::string> missing = driver.missingPictures();
    for (const char* picture : {"FC_Backgroundi-pad.png", "V1_strawberry-branch-2.png", "P6_V3_Character_0_0.png"})
        EXPECT_NE(std::find(missing.begin(), missing.end(), picture), missing.end()) << picture;

    ASSERT_TRUE(driver.tapNode("firstBranch")) << driver.lastError();
    driver.frames(2);
    std::optional<NodeRecord> branch = driver.node("firstBranch");
    ASSERT_TRUE(branch);
    EXPECT_EQ(branch->scaleX, 0) << "the stand-in branch took the tap";
    const std::vector<std::string> silent = driver.missingSounds();
    EXPECT_NE(std::find(silent.begin(), silent.end(), "Strawbarry tap Sparkle.mp3"), silent.end());
    // Counts the log lines that name the description, so a message repeated for each use would
    // show up as more than one.
    int sparkleLines = 0;
    for (const std::string& line : driver.log())
        sparkleLines += line.find("StawberryPar.plist") != std::string::npos;
    EXPECT_EQ(sparkleLines, 1) << "one line about the missing sparkle";
    // Branch 3 comes out at 1.4 s of every 6 s, so ten seconds take it beyond one full cycle.
    // Actions still running after that show that the cycle repeats without its pictures.
    driver.wait(10);
    EXPECT_GT(driver.node("branches[3]")->actions, 0) << "the branches cycle on";
}

} // namespace
} // namespace fruittest
