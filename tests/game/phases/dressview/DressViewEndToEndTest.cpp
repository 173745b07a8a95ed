#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/automation/bots/DressViewBot.h"
#include "tests/support/PhaseEndToEnd.h"

namespace {

using DressViewEndToEnd = PhaseEndToEnd;

const std::vector<std::string> kMilestones = {"pieces waiting by the pattern",
                                              "pieces on the pattern",
                                              "half the seams sewn",
                                              "seams sewn, petals waiting",
                                              "petals on",
                                              "the sister in the plain dress",
                                              "half the dress magic",
                                              "magic dress, decoration panel in",
                                              "a shape on the dress, pinch panel in",
                                              "second page of shapes",
                                              "shape dragged, dust bin up",
                                              "flowers tab",
                                              "decorated, Done pulsing",
                                              "finished: camera, home and share offered",
                                              "photo framed",
                                              "dress shared",
                                              "home to LevelScreen"};

// From the level screen's second zone through the whole sewing, as the demo's bot plays it.
TEST_F(DressViewEndToEnd, LevelScreenZoneToSewnDecoratedPhotographedSharedAndHome) {
    ASSERT_TRUE(launch({.seed = 9}));
    ASSERT_TRUE(openZone(1, "Phase2_DressView"));
    driver().hostCalls();

    DressViewBot bot;
    DemoBot::Result result = play(bot);
    EXPECT_TRUE(result.completed);
    EXPECT_EQ(result.milestones, kMilestones);

    expectPhotoSavedAndShared();

    const std::vector<ve::AudioRecord> heard = driver().sounds();
    const struct {
        const char* file;
        int times;
    } once[] = {{"its time to make a wonderful dress.mp3", 1},
                {"put the pettles properly.mp3", 1},
                {"time to take few stitches.mp3", 1},
                {"time to arrange another pattles.mp3", 1},
                {"aw the dress is ready.mp3", 1},
                {"use the magic wand to see the magic.mp3", 1},
                {"thanks for all the help.mp3", 1},
                {"its time to decorate the dress.mp3", 1},
                {"object entry.mp3", 1},
                {"object exit.mp3", 1},
                {"shapes sparkle.mp3", 1},
                {"flower sparkle.mp3", 1},
                {"camera click.mp3", 1},
                {"Stich sound.mp3", 1},
                {"Magic stick1.mp3", 1},
                {"particleSound.mp3", 1 + 5 + 8 + 2}, // the zone, each piece and petal, the sewn and the magic dress
                {"particle.mp3", 1}};             // Done
    for (const auto& s : once)
        EXPECT_EQ(played(heard, s.file), s.times) << s.file;
    // Pieces, petals and both tools picked up once each, a shape picked once, two thumbs.
    EXPECT_EQ(played(heard, "tap button.mp3"), 5 + 8 + 2 + 1 + 2 + 1);

    expectNothingMissing();
}

// A broken needle picture, a broken sparkle description and no renderer for the canvases: the
// stand-ins show, one line says the canvas cannot be drawn, and the play still ends.
TEST_F(DressViewEndToEnd, BrokenPicturesAndParticlesAndNoCanvasStillPlayToTheEnd) {
    const std::string broken = folder().file("broken");
    std::filesystem::create_directories(broken);
    for (const char* name : {"p2_needle.png", "shineOnChandelier1.plist"})
        std::ofstream(broken + "/" + name) << "not what it says";
    ASSERT_TRUE(launch({.start = "Phase2_DressView", .seed = 9, .render = false,
                        .assetDirs = {broken, VELMORA_TEST_ASSET_DIR}}));
    ASSERT_EQ(scene(), "Phase2_DressView");
    const std::size_t logStart = ve::Log::count();

    DressViewBot bot;
    DemoBot::Result result = bot.run(driver(), [](const std::string&) {});
    EXPECT_TRUE(result.completed);
    EXPECT_EQ(result.milestones.back(), "home to LevelScreen");
    EXPECT_EQ(driver().missingPictures(), std::vector<std::string>{"p2_needle.png"});
    EXPECT_EQ(logLines(logStart, "cannot be drawn"), 2); // once for each canvas, however often it is rubbed
}

} // namespace
