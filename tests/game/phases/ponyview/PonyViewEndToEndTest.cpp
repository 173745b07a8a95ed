#include <algorithm>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameRuntime.h"
#include "app/SceneRegistry.h"
#include "app/automation/AutomationDriver.h"
#include "app/automation/bots/PonyViewBot.h"
#include "engine/core/Director.h"
#include "engine/render/ImageFile.h"
#include "host/HostBridge.h"
#include "tests/support/TestFolder.h"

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

// From the level screen's fifth zone through the whole pony care, as the demo's bot plays it.
TEST(PonyViewEndToEnd, LevelScreenZoneToCaredDecoratedPhotographedSharedAndHome) {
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
    ASSERT_EQ(driver.scene()["scene"].asString(), "LevelScreen");
    driver.wait(2.2); // the level screen takes touches after 2.0 s
    driver.sounds();
    ASSERT_TRUE(driver.tapNode("zoneTargets[4]")) << driver.lastError();
    driver.wait(2.3); // 0.7 s, then the 1.5 s fade
    ASSERT_EQ(driver.scene()["scene"].asString(), "HourseView");
    ASSERT_FALSE(driver.scene()["transition"].asBool());
    // The phase starts under the fade: its opening line is heard before the fade ends.
    std::vector<ve::AudioRecord> heard = driver.sounds();
    driver.hostCalls();

    PonyViewBot bot;
    std::vector<std::string> reached;
    DemoBot::Result result = bot.run(driver, [&](const std::string& m) { reached.push_back(m); });
    EXPECT_TRUE(result.completed);
    EXPECT_EQ(reached, result.milestones);
    const std::vector<std::string> expected = {"soaping half-way",
                                               "soaped",
                                               "rinsing half-way: foam and dirt fading",
                                               "rinsed",
                                               "the magic half-way",
                                               "magic hair",
                                               "the comb half-way",
                                               "combed",
                                               "panel on the shapes",
                                               "a heart, grown and turned",
                                               "belts, second page",
                                               "flowers",
                                               "decorated, Done pulsing",
                                               "finished: camera, home and share offered",
                                               "photo framed",
                                               "pony shared",
                                               "home to LevelScreen"};
    EXPECT_EQ(result.milestones, expected);

    const std::vector<HostBridge::Call> calls = driver.hostCalls();
    EXPECT_EQ(count(calls, "SaveImageToGallery", "Image_Save.png"), 1);
    EXPECT_EQ(count(calls, "SaveImageAndroidJNI", "Image_Save.png"), 1);
    // The share wrote last: a 1024 x 768 PNG under the PNG name.
    std::ifstream saved(folder.file("Image_Save.png"), std::ios::binary);
    char head[8] = {};
    saved.read(head, 8);
    EXPECT_EQ(std::string(head, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    std::optional<ve::Image> picture = ve::ImageFile::load(folder.file("Image_Save.png"));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 1024);
    EXPECT_EQ(picture->height, 768);

    const std::vector<ve::AudioRecord> later = driver.sounds();
    heard.insert(heard.end(), later.begin(), later.end());
    for (const char* line : {"lets clean the unicorn.mp3", "put some soap on it.mp3", "time for some shower.mp3",
                             "use the magic wond to see the magic.mp3", "lets comb the hair and make unicorn shiny.mp3",
                             "time for some makeover.mp3", "cool and refeshing.mp3",
                             "look the unicorn is totaly ready now.mp3", "thanks for all the help.mp3",
                             "shapes sparkle.mp3", "belt sparkle.mp3", "flower sparkle.mp3", "camera click.mp3",
                             "pannel entry.mp3"})
        EXPECT_GE(count(heard, line), 1) << line;
    EXPECT_EQ(count(heard, "object entry.mp3"), 4);
    EXPECT_EQ(count(heard, "object exit.mp3"), 4);
    for (const char* loop : {"soap rub.mp3", "Shower.mp3", "Magic stick1.mp3", "brush.mp3"})
        EXPECT_EQ(std::count_if(heard.begin(), heard.end(),
                                [&](const ve::AudioRecord& r) { return r.file == loop && r.loop; }),
                  1)
            << loop;
    EXPECT_EQ(count(heard, "particleSound.mp3"), 5); // the zone's burst, then one per finished tool; decorations land silently

    EXPECT_EQ(driver.missingPictures(), std::vector<std::string>{});
    EXPECT_EQ(driver.missingSounds(), std::vector<std::string>{});
}

} // namespace
