#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameRuntime.h"
#include "app/Globals.h"
#include "app/automation/AutomationDriver.h"
#include "app/automation/bots/MakeupBot.h"
#include "host/HostBridge.h"
#include "tests/support/TestFolder.h"

namespace {

int count(const std::vector<ve::AudioRecord>& heard, const std::string& file) {
    return static_cast<int>(std::count_if(heard.begin(), heard.end(), [&](const ve::AudioRecord& r) {
        return r.operation == "playEffect" && r.file == file;
    }));
}

// From the level screen's fourth zone through every tool, the crown, the earrings and the
// accessories, a photo, and next into phase 5, as the demo's bot plays it.
TEST(MakeupEndToEnd, LevelScreenZoneToMadeUpPhotographedAndOnToThePony) {
    TestFolder folder;
    GameOptions options;
    options.headless = true;
    options.render = true;
    options.seed = 4;
    options.dataDir = folder.path();
    options.picturesDir = folder.file("pictures");
    options.assetDirs = {VELMORA_TEST_ASSET_DIR};
    options.startClass = "LevelScreen";
    auto runtime = std::make_unique<GameRuntime>(options);
    ASSERT_TRUE(runtime->launch());
    AutomationDriver driver(*runtime);
    driver.frames(1);
    ASSERT_EQ(driver.scene()["scene"].asString(), "LevelScreen");
    driver.wait(2.2); // the level screen takes touches after 2.0 s
    ASSERT_TRUE(driver.tapNode("zoneTargets[3]")) << driver.lastError();
    driver.wait(2.3); // 0.7 s, then the 1.5 s fade
    ASSERT_EQ(driver.scene()["scene"].asString(), "Phase4_MakeUp");
    driver.sounds();
    driver.hostCalls();
    driver.log();

    MakeupBot bot;
    std::vector<std::string> reached;
    DemoBot::Result result = bot.run(driver, [&](const std::string& m) { reached.push_back(m); });
    EXPECT_TRUE(result.completed);
    EXPECT_EQ(reached, result.milestones);
    const std::vector<std::string> expected = {
        "face wash half-way", "glow half-way",    "eye shadow half-way", "eye shadow baked on both eyes",
        "eyeliner half-way",  "mascara half-way", "lipstick half-way",   "perfume sprayed",
        "crown half-built",   "earring stage",    "earrings half-built", "hair ring and earrings on, next pulsing",
        "photo framed",       "next to HourseView"};
    EXPECT_EQ(result.milestones, expected);
    EXPECT_EQ(driver.scene()["scene"].asString(), "HourseView");
    EXPECT_EQ(whichLevel, 5);

    const std::vector<ve::AudioRecord> heard = driver.sounds();
    for (const char* tool : {"soap rub.mp3", "Glow brush.mp3", "Eye shadow.mp3", "Eye liner.mp3", "Lipstick.mp3",
                             "spray.mp3"})
        EXPECT_GE(count(heard, tool), 1) << tool;
    for (const char* once : {"aw so fresh.mp3", "aw i love the fregrance.mp3",
                             "great shade.mp3", "wow i love the eye linner.mp3", "so colorful.mp3",
                             "thanks for your help.mp3", "ow i look very pritty now.mp3", "camera click.mp3",
                             "time for the eye shadow.mp3", "time to apply the lipstick.mp3"})
        EXPECT_EQ(count(heard, once), 1) << once;
    EXPECT_EQ(count(heard, "put sparkle.mp3"), 11 + 8) << "every flower placed on its first try";
    // The spray is lifted before its completion comes; nothing else was dropped short.
    EXPECT_EQ(count(heard, "put sound.mp3"), 1);

    const std::vector<HostBridge::Call> calls = driver.hostCalls();
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const HostBridge::Call& c) {
                                return c.method == "SaveImageToGallery" && c.argument == "Image_Save.png";
                            }),
              1);
    for (const std::string& line : driver.log())
        EXPECT_EQ(line.find("Phase4_MakeUp:"), std::string::npos) << line;
    EXPECT_EQ(driver.lastError(), "");
    EXPECT_EQ(driver.missingPictures(), std::vector<std::string>{});
    EXPECT_EQ(driver.missingSounds(), std::vector<std::string>{});
}

} // namespace
