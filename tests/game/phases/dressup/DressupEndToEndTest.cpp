/*
 * Lets the demo's bot play the dress-up phase from the level screen to the way home, then checks
 * what the run left behind. The bot reports milestones, which must match the expected list in
 * order, and the sounds recorded meanwhile are counted against its choices.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/automation/bots/DressupBot.h"
#include "tests/support/PhaseEndToEnd.h"

namespace {

using DressupEndToEnd = PhaseEndToEnd;

// From the level screen's third zone through the whole wardrobe, as the demo's bot plays it.
TEST_F(DressupEndToEnd, LevelScreenZoneToDressedPhotographedSharedAndHome) {
    // The fixed seed makes the run's random choices repeatable.
    ASSERT_TRUE(launch({.seed = 5}));
    ASSERT_TRUE(openZone(2, "Phase3_Dressup"));
    // Sounds and host calls from the launch and the level screen are thrown away, so the later
    // checks see the phase alone.
    driver().sounds();
    driver().hostCalls();

    DressupBot bot;
    DemoBot::Result result = play(bot);
    EXPECT_TRUE(result.completed);
    const std::vector<std::string> expected = {"wardrobe on the dresses",
                                               "wardrobe on the hair styles",
                                               "wardrobe on the flowers",
                                               "dressed, Done pulsing",
                                               "finished: camera, home and share offered",
                                               "photo framed",
                                               "look shared",
                                               "home to LevelScreen"};
    EXPECT_EQ(result.milestones, expected);

    expectPhotoSavedAndShared();

    const std::vector<ve::AudioRecord> heard = driver().sounds();
    EXPECT_EQ(played(heard, "tap button.mp3"), 5); // two tabs, three items
    EXPECT_EQ(played(heard, "particleSound.mp3"), 3);
    EXPECT_EQ(played(heard, "particle.mp3"), 1);
    EXPECT_EQ(played(heard, "HEY I AM COMPLETELY READY NOW .mp3"), 1);
    EXPECT_EQ(played(heard, "thanks for your help.mp3"), 1);
    EXPECT_EQ(played(heard, "camera click.mp3"), 1);
    int compliments = 0;
    // Which line is spoken varies, so the five are added up and only their total is bounded.
    for (const char* line : {"aw i love this one.mp3", "beautiful.mp3", "fabulous.mp3", "gorgeous.mp3",
                             "thats terrific.mp3"})
        compliments += played(heard, line);
    EXPECT_GE(compliments, 1);
    EXPECT_LE(compliments, 2); // the items come 1.4 s apart: at most every other one is praised

    expectNothingMissing();
}

} // namespace
