/*
 * Plays the whole fruit collection phase through the running game, from the level screen to the
 * finished scene. A scripted bot does the playing and reports milestones, and each test then
 * compares those, the recorded sounds and the driver's error state with fixed expectations. One
 * test lets the bot go home at the end; the other keeps the finished scene open and leaves through
 * the previous button.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/automation/bots/FruitCollectionBot.h"
#include "tests/support/PhaseEndToEnd.h"

namespace {

// The game from the level screen; zone 6 opens the phase.
class FruitCollectionEndToEnd : public PhaseEndToEnd {
protected:
    void SetUp() override {
        ASSERT_TRUE(launch({.seed = 6}));
        // Zones are counted from zero here, so index 5 is zone 6.
        ASSERT_TRUE(openZone(5, "Phase6_FruitCollection"));
    }
};

TEST_F(FruitCollectionEndToEnd, ZoneSixThroughFiveGamesToTheFinishedScene) {
    FruitCollectionBot bot;
    DemoBot::Result result = play(bot);
    EXPECT_TRUE(result.completed) << (result.milestones.empty() ? "" : result.milestones.back());
    const std::vector<std::string> expected = {"view 1 started: the first branch is out",
                                               "view 1: a branch is out",
                                               "view 1 won; view 2 started",
                                               "view 2: five berries in the basket",
                                               "view 2 won; view 3 started",
                                               "view 3: mid-flight, eight in the basket",
                                               "view 3 won; view 4 started",
                                               "view 4 won; view 5 started",
                                               "view 5 finished: all five apricots in the basket",
                                               "home to LevelScreen"};
    // The whole list is compared, so an extra, missing or reordered milestone fails as well as a
    // wrong one.
    EXPECT_EQ(result.milestones, expected);

    // Reading the sounds empties the driver's record, so one copy is kept for all the counts
    // below.
    const std::vector<ve::AudioRecord> heard = driver().sounds();
    EXPECT_EQ(played(heard, "its time to pick soem fruts and flowers.mp3"), 1);
    EXPECT_EQ(played(heard, "Strawbarry tap Sparkle.mp3"), 11); // the first branch and ten more
    EXPECT_EQ(played(heard, "time to collect the appricots.mp3"), 1);
    EXPECT_EQ(played(heard, "Apricot tap.mp3"), 5);
    EXPECT_EQ(played(heard, "time to put them in a basket.mp3"), 1);
    EXPECT_GE(played(heard, "object collect.mp3"), 20);
    EXPECT_EQ(played(heard, "Other button.mp3"), 2); // the completion signal, then the home button
    expectNothingMissing();
    EXPECT_EQ(driver().lastError(), "");
}

TEST_F(FruitCollectionEndToEnd, TheFinishedSceneSignalsThePanelAndItsPreviousButtonOpensPhaseFive) {
    // With false the bot stops at the finished scene, which leaves the previous button there to be
    // tapped.
    FruitCollectionBot bot(false);
    DemoBot::Result result = bot.run(driver(), [](const std::string&) {});
    ASSERT_TRUE(result.completed) << (result.milestones.empty() ? "" : result.milestones.back());
    EXPECT_EQ(played(driver().sounds(), "Other button.mp3"), 1) << "the completion signal";

    // The bot waited 1.5 s after the last apricot, past the button's 1.0 s rest (the rest itself is
    // tested in Phase6_FruitCollectionTest).
    ASSERT_TRUE(driver().tapNode("prevButton")) << driver().lastError();
    // Gives the change of scene time to finish before the new scene's name is read.
    driver().wait(1.6);
    EXPECT_EQ(scene(), "HourseView");
    EXPECT_EQ(driver().globals()["whichLevel"].asNumber(), 5);
    expectNothingMissing();
    EXPECT_EQ(driver().lastError(), "");
}

} // namespace
