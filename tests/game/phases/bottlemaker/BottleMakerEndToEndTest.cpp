#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/automation/bots/BottleMakerBot.h"
#include "app/automation/bots/SceneWaits.h"
#include "tests/support/AssetsWithout.h"
#include "tests/support/PhaseEndToEnd.h"

namespace {

using BottleMakerEndToEnd = PhaseEndToEnd;

// From the level screen's first zone through all seven views, as the demo's bot plays them, then on
// with the pulsing next button.
TEST_F(BottleMakerEndToEnd, ZoneOneThroughEveryViewThenNextOpensPhaseTwo) {
    ASSERT_TRUE(launch({.seed = 11}));
    ASSERT_TRUE(openZone(0, "Phase_1_BottleMaker"));
    driver().sounds();

    BottleMakerBot bot;
    std::vector<std::string> reached;
    ASSERT_TRUE(bot.play(driver(), [&](const std::string& m) { reached.push_back(m); }))
        << (reached.empty() ? "" : reached.back());
    const std::vector<std::string> expected = {
        "view 1: dusty fruit",          "view 1 half washed",
        "view 1 washed",                "view 2: stems on",
        "view 2: stems off",            "view 3: a fire to light",
        "view 3: potion in the jar", "view 4: apricots on the board",
        "view 4: apricots cut",         "view 4: seeds out",
        "view 5: a fire to light", "view 5: potion in the jar",
        "view 6: a fire to light", "view 6: potion in the jar",
        "view 7: the fire burns",       "view 7: fire out",
        "jars capped and labelled, next pulsing"};
    EXPECT_EQ(reached, expected);

    const std::vector<ve::AudioRecord> heard = driver().sounds();
    EXPECT_EQ(played(heard, "welldone.mp3"), 1);
    EXPECT_EQ(played(heard, "Mixture pour.mp3"), 3);
    EXPECT_EQ(played(heard, "Apricot Cutting.mp3"), 3);
    EXPECT_EQ(played(heard, "Fire out with magic stick.mp3"), 1);
    EXPECT_EQ(played(heard, "particle.mp3"), 4); // three pours and the finished phase

    ASSERT_TRUE(driver().tapNode("nextButton")) << driver().lastError();
    ASSERT_TRUE(waitForScene(driver(), "Phase2_DressView", 5 * 60));
    EXPECT_EQ(static_cast<int>(driver().globals()["whichLevel"].asNumber()), 2);
    expectNothingMissing();
    EXPECT_EQ(driver().lastError(), "");
}

// Without drawing there is no dust canvas to erase, but the fruits' boxes still count the wash.
TEST_F(BottleMakerEndToEnd, PlaysToTheEndWithoutDrawing) {
    const std::size_t logStart = ve::Log::count();
    ASSERT_TRUE(launch({.start = "Phase_1_BottleMaker", .seed = 11, .render = false}));
    BottleMakerBot bot;
    std::vector<std::string> reached;
    EXPECT_TRUE(bot.play(driver(), [&](const std::string& m) { reached.push_back(m); }))
        << (reached.empty() ? "" : reached.back());
    EXPECT_EQ(logLines(logStart, "v1DustCanvas cannot be drawn"), 1);
}

// A picture and a particle description gone from the asset folder: a stand-in, one log line each,
// and the phase plays on with the pot and the water it lacks.
TEST_F(BottleMakerEndToEnd, PlaysOnWithAMissingPictureAndParticleDescription) {
    const AssetsWithout assets({"P1_sugar.png", "V1_Water.plist"});
    const std::size_t logStart = ve::Log::count();
    ASSERT_TRUE(launch({.start = "Phase_1_BottleMaker", .seed = 11, .assetDirs = {assets.path()}}));
    BottleMakerBot bot;
    std::vector<std::string> reached;
    EXPECT_TRUE(bot.play(driver(), [&](const std::string& m) { reached.push_back(m); }))
        << (reached.empty() ? "" : reached.back());
    EXPECT_EQ(driver().missingPictures(), std::vector<std::string>{"P1_sugar.png"});
    EXPECT_EQ(logLines(logStart, "V1_Water.plist"), 1);
}

} // namespace
