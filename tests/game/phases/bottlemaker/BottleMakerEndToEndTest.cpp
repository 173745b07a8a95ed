#include <filesystem>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameRuntime.h"
#include "app/automation/AutomationDriver.h"
#include "app/automation/bots/BottleMakerBot.h"
#include "app/automation/bots/SceneWaits.h"
#include "engine/Log.h"
#include "tests/support/TestFolder.h"

namespace {

std::unique_ptr<GameRuntime> launch(TestFolder& folder, const std::string& startClass, bool render,
                                    const std::string& assets = VELMORA_TEST_ASSET_DIR) {
    GameOptions options;
    options.headless = true;
    options.render = render;
    options.seed = 11;
    options.dataDir = folder.path();
    options.picturesDir = folder.file("pictures");
    options.assetDirs = {assets};
    options.startClass = startClass;
    auto runtime = std::make_unique<GameRuntime>(options);
    return runtime->launch() ? std::move(runtime) : nullptr;
}

int count(const std::vector<ve::AudioRecord>& heard, const std::string& file) {
    int n = 0;
    for (const ve::AudioRecord& r : heard)
        n += r.operation == "playEffect" && r.file == file;
    return n;
}

// From the level screen's first zone through all seven views, as the demo's bot plays them, then on
// with the pulsing next button.
TEST(BottleMakerEndToEnd, ZoneOneThroughEveryViewThenNextOpensPhaseTwo) {
    TestFolder folder;
    auto runtime = launch(folder, "LevelScreen", true);
    ASSERT_NE(runtime, nullptr);
    AutomationDriver driver(*runtime);
    driver.frames(1);
    driver.wait(2.2); // the level screen takes touches after 2.0 s
    ASSERT_TRUE(driver.tapNode("zoneTargets[0]")) << driver.lastError();
    ASSERT_TRUE(waitForScene(driver, "Phase_1_BottleMaker", 5 * 60));
    driver.sounds();

    BottleMakerBot bot;
    std::vector<std::string> reached;
    ASSERT_TRUE(bot.play(driver, [&](const std::string& m) { reached.push_back(m); }))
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

    const std::vector<ve::AudioRecord> heard = driver.sounds();
    EXPECT_EQ(count(heard, "welldone.mp3"), 1);
    EXPECT_EQ(count(heard, "Mixture pour.mp3"), 3);
    EXPECT_EQ(count(heard, "Apricot Cutting.mp3"), 3);
    EXPECT_EQ(count(heard, "Fire out with magic stick.mp3"), 1);
    EXPECT_EQ(count(heard, "particle.mp3"), 4); // three pours and the finished phase

    ASSERT_TRUE(driver.tapNode("nextButton")) << driver.lastError();
    ASSERT_TRUE(waitForScene(driver, "Phase2_DressView", 5 * 60));
    EXPECT_EQ(static_cast<int>(driver.globals()["whichLevel"].asNumber()), 2);
    EXPECT_EQ(driver.missingPictures(), std::vector<std::string>{});
    EXPECT_EQ(driver.missingSounds(), std::vector<std::string>{});
    EXPECT_EQ(driver.lastError(), "");
}

// Without drawing there is no dust canvas to erase, but the fruits' boxes still count the wash.
TEST(BottleMakerEndToEnd, PlaysToTheEndWithoutDrawing) {
    TestFolder folder;
    const std::size_t logStart = ve::Log::count();
    auto runtime = launch(folder, "Phase_1_BottleMaker", false);
    ASSERT_NE(runtime, nullptr);
    AutomationDriver driver(*runtime);
    driver.frames(1);
    BottleMakerBot bot;
    std::vector<std::string> reached;
    EXPECT_TRUE(bot.play(driver, [&](const std::string& m) { reached.push_back(m); }))
        << (reached.empty() ? "" : reached.back());
    int canvasLines = 0;
    std::size_t cursor = logStart;
    for (const std::string& line : ve::Log::linesSince(cursor))
        canvasLines += line.find("v1DustCanvas cannot be drawn") != std::string::npos;
    EXPECT_EQ(canvasLines, 1);
}

// A picture and a particle description gone from the asset folder: a stand-in, one log line each,
// and the phase plays on with the pot and the water it lacks.
TEST(BottleMakerEndToEnd, PlaysOnWithAMissingPictureAndParticleDescription) {
    TestFolder folder;
    const std::string assets = folder.file("assets");
    std::filesystem::create_directories(assets);
    const std::vector<std::string> gone = {"P1_sugar.png", "V1_Water.plist"};
    for (const auto& entry : std::filesystem::directory_iterator(VELMORA_TEST_ASSET_DIR)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && std::find(gone.begin(), gone.end(), name) == gone.end())
            std::filesystem::create_symlink(entry.path(), std::filesystem::path(assets) / name);
    }
    const std::size_t logStart = ve::Log::count();
    auto runtime = launch(folder, "Phase_1_BottleMaker", true, assets);
    ASSERT_NE(runtime, nullptr);
    AutomationDriver driver(*runtime);
    driver.frames(1);
    BottleMakerBot bot;
    std::vector<std::string> reached;
    EXPECT_TRUE(bot.play(driver, [&](const std::string& m) { reached.push_back(m); }))
        << (reached.empty() ? "" : reached.back());
    EXPECT_EQ(driver.missingPictures(), std::vector<std::string>{"P1_sugar.png"});
    int waterLines = 0;
    std::size_t cursor = logStart;
    for (const std::string& line : ve::Log::linesSince(cursor))
        waterLines += line.find("V1_Water.plist") != std::string::npos;
    EXPECT_EQ(waterLines, 1);
}

} // namespace
