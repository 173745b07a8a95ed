/*
 * Lets the bot play the whole makeup phase in a headless game, from the level screen to the scene
 * that follows. The bot's result gives the milestones; the driver's sounds, host calls and log
 * then show what happened on the way. Those are read once before the play to empty them and again
 * after it, so the order of these reads matters.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Globals.h"
#include "app/automation/bots/MakeupBot.h"
#include "tests/support/PhaseEndToEnd.h"

namespace {

using MakeupEndToEnd = PhaseEndToEnd;

// From the level screen's fourth zone through every tool, the crown, the earrings and the
// accessories, a photo, and next into phase 5, as the demo's bot plays it.
TEST_F(MakeupEndToEnd, LevelScreenZoneToMadeUpPhotographedAndOnToThePony) {
    ASSERT_TRUE(launch({.seed = 4}));
    // Zones count from 0 here, so 3 is the fourth zone.
    ASSERT_TRUE(openZone(3, "Phase4_MakeUp"));
    // Reads and drops what the launch and the level screen left behind, so that the counts below
    // belong to the phase.
    driver().sounds();
    driver().hostCalls();
    driver().log();

    MakeupBot bot;
    DemoBot::Result result = play(bot);
    EXPECT_TRUE(result.completed);
    const std::vector<std::string> expected = {
        "face wash half-way", "glow half-way",    "eye shadow half-way", "eye shadow baked on both eyes",
        "eyeliner half-way",  "mascara half-way", "lipstick half-way",   "perfume sprayed",
        "crown half-built",   "earring stage",    "earrings half-built", "hair ring and earrings on, next pulsing",
        "photo framed",       "next to HourseView"};
    // The whole lists are compared, so a missing, extra or swapped milestone fails the test.
    EXPECT_EQ(result.milestones, expected);
    EXPECT_EQ(scene(), "HourseView");
    EXPECT_EQ(whichLevel, 5);

    const std::vector<ve::AudioRecord> heard = driver().sounds();
    for (const char* tool : {"soap rub.mp3", "Glow brush.mp3", "Eye shadow.mp3", "Eye liner.mp3", "Lipstick.mp3",
                             "spray.mp3"})
        EXPECT_GE(played(heard, tool), 1) << tool;
    for (const char* once : {"aw so fresh.mp3", "aw i love the fregrance.mp3",
                             "great shade.mp3", "wow i love the eye linner.mp3", "so colorful.mp3",
                             "thanks for your help.mp3", "ow i look very pritty now.mp3", "camera click.mp3",
                             "time for the eye shadow.mp3", "time to apply the lipstick.mp3"})
        EXPECT_EQ(played(heard, once), 1) << once;
    // One sparkle for each flower, 11 on the crown and 8 on the earrings, makes 19.
    EXPECT_EQ(played(heard, "put sparkle.mp3"), 11 + 8) << "every flower placed on its first try";
    // The spray is lifted before its completion comes; nothing else was dropped short.
    EXPECT_EQ(played(heard, "put sound.mp3"), 1);

    EXPECT_EQ(called(driver().hostCalls(), "SaveImageToGallery", "Image_Save.png"), 1);
    // A line with the scene's name as its prefix fails the run and is printed with the failure.
    for (const std::string& line : driver().log())
        EXPECT_EQ(line.find("Phase4_MakeUp:"), std::string::npos) << line;
    EXPECT_EQ(driver().lastError(), "");
    expectNothingMissing();
}

} // namespace
