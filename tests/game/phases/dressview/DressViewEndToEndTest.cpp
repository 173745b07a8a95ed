#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameRuntime.h"
#include "app/automation/AutomationDriver.h"
#include "app/automation/bots/DressViewBot.h"
#include "engine/Log.h"
#include "engine/render/ImageFile.h"
#include "host/HostBridge.h"
#include "tests/support/TestFolder.h"

namespace {

int count(const std::vector<ve::AudioRecord>& heard, const std::string& operation, const std::string& file) {
    return static_cast<int>(std::count_if(heard.begin(), heard.end(), [&](const ve::AudioRecord& r) {
        return r.operation == operation && r.file == file;
    }));
}

int count(const std::vector<HostBridge::Call>& calls, const std::string& method) {
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const HostBridge::Call& c) {
        return c.method == method && c.argument == "Image_Save.png";
    }));
}

std::unique_ptr<GameRuntime> launch(const TestFolder& folder, bool render, std::vector<std::string> assets,
                                    const std::string& start) {
    GameOptions options;
    options.headless = true;
    options.render = render;
    options.seed = 9;
    options.dataDir = folder.path();
    options.picturesDir = folder.file("pictures");
    options.assetDirs = std::move(assets);
    options.startClass = start;
    auto runtime = std::make_unique<GameRuntime>(options);
    EXPECT_TRUE(runtime->launch());
    return runtime;
}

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
TEST(DressViewEndToEnd, LevelScreenZoneToSewnDecoratedPhotographedSharedAndHome) {
    TestFolder folder;
    auto runtime = launch(folder, true, {VELMORA_TEST_ASSET_DIR}, "LevelScreen");
    AutomationDriver driver(*runtime);
    driver.frames(1);
    ASSERT_EQ(driver.scene()["scene"].asString(), "LevelScreen");
    driver.wait(2.2); // the level screen takes touches after 2.0 s
    driver.sounds();
    ASSERT_TRUE(driver.tapNode("zoneTargets[1]")) << driver.lastError();
    driver.wait(2.3); // 0.7 s, then the 1.5 s fade
    ASSERT_EQ(driver.scene()["scene"].asString(), "Phase2_DressView");
    driver.hostCalls();

    DressViewBot bot;
    std::vector<std::string> reached;
    DemoBot::Result result = bot.run(driver, [&](const std::string& m) { reached.push_back(m); });
    EXPECT_TRUE(result.completed);
    EXPECT_EQ(reached, result.milestones);
    EXPECT_EQ(result.milestones, kMilestones);

    const std::vector<HostBridge::Call> calls = driver.hostCalls();
    EXPECT_EQ(count(calls, "SaveImageToGallery"), 1);
    EXPECT_EQ(count(calls, "SaveImageAndroidJNI"), 1);
    // The share wrote last: a 1024 x 768 PNG under the PNG name.
    std::ifstream saved(folder.file("Image_Save.png"), std::ios::binary);
    char head[8] = {};
    saved.read(head, 8);
    EXPECT_EQ(std::string(head, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    std::optional<ve::Image> picture = ve::ImageFile::load(folder.file("Image_Save.png"));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 1024);
    EXPECT_EQ(picture->height, 768);

    const std::vector<ve::AudioRecord> heard = driver.sounds();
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
        EXPECT_EQ(count(heard, "playEffect", s.file), s.times) << s.file;
    // Pieces, petals and both tools picked up once each, a shape picked once, two thumbs.
    EXPECT_EQ(count(heard, "playEffect", "tap button.mp3"), 5 + 8 + 2 + 1 + 2 + 1);

    EXPECT_EQ(driver.missingPictures(), std::vector<std::string>{});
    EXPECT_EQ(driver.missingSounds(), std::vector<std::string>{});
}

// A broken needle picture, a broken sparkle description and no renderer for the canvases: the
// stand-ins show, one line says the canvas cannot be drawn, and the play still ends.
TEST(DressViewEndToEnd, BrokenPicturesAndParticlesAndNoCanvasStillPlayToTheEnd) {
    TestFolder folder;
    const std::string broken = folder.file("broken");
    std::filesystem::create_directories(broken);
    for (const char* name : {"p2_needle.png", "shineOnChandelier1.plist"})
        std::ofstream(broken + "/" + name) << "not what it says";
    auto runtime = launch(folder, false, {broken, VELMORA_TEST_ASSET_DIR}, "Phase2_DressView");
    AutomationDriver driver(*runtime);
    driver.frames(1);
    ASSERT_EQ(driver.scene()["scene"].asString(), "Phase2_DressView");
    const std::size_t logStart = ve::Log::count();

    DressViewBot bot;
    DemoBot::Result result = bot.run(driver, [](const std::string&) {});
    EXPECT_TRUE(result.completed);
    EXPECT_EQ(result.milestones.back(), "home to LevelScreen");
    EXPECT_EQ(driver.missingPictures(), std::vector<std::string>{"p2_needle.png"});

    int cannotDraw = 0;
    std::size_t cursor = logStart;
    for (const std::string& line : ve::Log::linesSince(cursor))
        cannotDraw += line.find("cannot be drawn") != std::string::npos;
    EXPECT_EQ(cannotDraw, 2); // once for each canvas, however often it is rubbed
}

} // namespace
