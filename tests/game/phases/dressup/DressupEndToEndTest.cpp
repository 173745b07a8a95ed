#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameRuntime.h"
#include "app/SceneRegistry.h"
#include "app/automation/AutomationDriver.h"
#include "app/automation/bots/DressupBot.h"
#include "engine/core/Director.h"
#include "tests/support/TestFolder.h"
#include "host/HostBridge.h"

namespace {

int count(const std::vector<ve::AudioRecord>& heard, const std::string& file) {
    return static_cast<int>(std::count_if(heard.begin(), heard.end(), [&](const ve::AudioRecord& r) {
        return r.operation == "playEffect" && r.file == file;
    }));
}

int count(const std::vector<HostBridge::Call>& calls, const std::string& method, const std::string& argument) {
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const HostBridge::Call& c) {
        return c.method == method && c.argument == argument;
    }));
}

// From the level screen's third zone through the whole wardrobe, as the demo's bot plays it.
TEST(DressupEndToEnd, LevelScreenZoneToDressedPhotographedSharedAndHome) {
    TestFolder folder;
    GameOptions options;
    options.headless = true;
    options.render = true;
    options.seed = 5;
    options.dataDir = folder.path();
    options.picturesDir = folder.file("pictures");
    options.assetDirs = {VELMORA_TEST_ASSET_DIR};
    options.startClass = "LevelScreen";
    auto runtime = std::make_unique<GameRuntime>(options);
    ASSERT_TRUE(runtime->launch());
    AutomationDriver driver(*runtime);
    driver.frames(1);

    // Without a level screen of its own the game shows a stand-in; the phase is then opened directly.
    const bool levelScreen = driver.scene()["scene"].asString() == "LevelScreen";
    if (!levelScreen) {
        ve::Director::instance().replaceScene(SceneRegistry::instance().make("Phase3_Dressup"));
        driver.frames(2);
    } else {
        driver.wait(2.2); // the level screen takes touches after 2.0 s
        ASSERT_TRUE(driver.tapNode("zoneTargets[2]")) << driver.lastError();
        driver.wait(2.3); // 0.7 s, then the 1.5 s fade
    }
    ASSERT_EQ(driver.scene()["scene"].asString(), "Phase3_Dressup");
    ASSERT_FALSE(driver.scene()["transition"].asBool());
    driver.sounds();
    driver.hostCalls();

    DressupBot bot;
    std::vector<std::string> reached;
    DemoBot::Result result = bot.run(driver, [&](const std::string& m) { reached.push_back(m); });
    EXPECT_TRUE(result.completed);
    EXPECT_EQ(reached, result.milestones);
    const std::vector<std::string> expected = {"wardrobe on the dresses",
                                               "wardrobe on the hair styles",
                                               "wardrobe on the flowers",
                                               "dressed, Done pulsing",
                                               "finished: camera, home and share offered",
                                               "photo framed",
                                               "look shared",
                                               levelScreen ? "home to LevelScreen" : "home to PlaceholderScene"};
    EXPECT_EQ(result.milestones, expected);

    const std::vector<HostBridge::Call> calls = driver.hostCalls();
    EXPECT_EQ(count(calls, "SaveImageToGallery", "Image_Save.png"), 1);
    EXPECT_EQ(count(calls, "SaveImageAndroidJNI", "Image_Save.png"), 1);
    // The share wrote last: PNG data under the PNG name.
    std::ifstream saved(folder.file("Image_Save.png"), std::ios::binary);
    char head[8] = {};
    saved.read(head, 8);
    EXPECT_EQ(std::string(head, 8), std::string("\x89PNG\r\n\x1a\n", 8));

    const std::vector<ve::AudioRecord> heard = driver.sounds();
    EXPECT_EQ(count(heard, "tap button.mp3"), 5); // two tabs, three items
    EXPECT_EQ(count(heard, "particleSound.mp3"), 3);
    EXPECT_EQ(count(heard, "particle.mp3"), 1);
    EXPECT_EQ(count(heard, "HEY I AM COMPLETELY READY NOW .mp3"), 1);
    EXPECT_EQ(count(heard, "thanks for your help.mp3"), 1);
    EXPECT_EQ(count(heard, "camera click.mp3"), 1);
    int compliments = 0;
    for (const char* line : {"aw i love this one.mp3", "beautiful.mp3", "fabulous.mp3", "gorgeous.mp3",
                             "thats terrific.mp3"})
        compliments += count(heard, line);
    EXPECT_GE(compliments, 1);
    EXPECT_LE(compliments, 2); // the items come 1.4 s apart: at most every other one is praised

    EXPECT_EQ(driver.missingPictures(), std::vector<std::string>{});
    EXPECT_EQ(driver.missingSounds(), std::vector<std::string>{});
}

} // namespace
