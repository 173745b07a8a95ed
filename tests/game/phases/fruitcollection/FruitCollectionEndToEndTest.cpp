#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameRuntime.h"
#include "app/Globals.h"
#include "app/automation/AutomationDriver.h"
#include "app/automation/bots/FruitCollectionBot.h"
#include "tests/support/TestFolder.h"

namespace {

int count(const std::vector<ve::AudioRecord>& heard, const std::string& file) {
    return static_cast<int>(std::count_if(heard.begin(), heard.end(), [&](const ve::AudioRecord& r) {
        return r.operation == "playEffect" && r.file == file;
    }));
}

struct GameRun {
    TestFolder folder;
    std::unique_ptr<GameRuntime> runtime;
    std::unique_ptr<AutomationDriver> driver;
};

// The game from the level screen; zone 6 opens the phase.
std::unique_ptr<GameRun> fromZoneSix() {
    auto run = std::make_unique<GameRun>();
    GameOptions options;
    options.headless = true;
    options.render = true;
    options.seed = 6;
    options.dataDir = run->folder.path();
    options.picturesDir = run->folder.file("pictures");
    options.assetDirs = {VELMORA_TEST_ASSET_DIR};
    options.startClass = "LevelScreen";
    run->runtime = std::make_unique<GameRuntime>(options);
    if (!run->runtime->launch())
        return nullptr;
    run->driver = std::make_unique<AutomationDriver>(*run->runtime);
    run->driver->frames(1);
    run->driver->wait(2.2); // the level screen takes touches after 2.0 s
    run->driver->sounds();
    if (!run->driver->tapNode("zoneTargets[5]"))
        return nullptr;
    run->driver->wait(2.3); // 0.7 s, then the 1.5 s fade
    return run;
}


TEST(FruitCollectionEndToEnd, ZoneSixThroughFiveGamesToTheFinishedScene) {
    std::unique_ptr<GameRun> run = fromZoneSix();
    ASSERT_NE(run, nullptr);
    AutomationDriver& driver = *run->driver;
    ASSERT_EQ(driver.scene()["scene"].asString(), "Phase6_FruitCollection");

    FruitCollectionBot bot;
    std::vector<std::string> reached;
    DemoBot::Result result = bot.run(driver, [&](const std::string& m) { reached.push_back(m); });
    EXPECT_TRUE(result.completed) << (result.milestones.empty() ? "" : result.milestones.back());
    EXPECT_EQ(reached, result.milestones);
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
    EXPECT_EQ(result.milestones, expected);

    const std::vector<ve::AudioRecord> heard = driver.sounds();
    EXPECT_EQ(count(heard, "its time to pick soem fruts and flowers.mp3"), 1);
    EXPECT_EQ(count(heard, "Strawbarry tap Sparkle.mp3"), 11); // the first branch and ten more
    EXPECT_EQ(count(heard, "time to collect the appricots.mp3"), 1);
    EXPECT_EQ(count(heard, "Apricot tap.mp3"), 5);
    EXPECT_EQ(count(heard, "time to put them in a basket.mp3"), 1);
    EXPECT_GE(count(heard, "object collect.mp3"), 20);
    EXPECT_EQ(count(heard, "Other button.mp3"), 2); // the completion signal, then the home button
    EXPECT_EQ(driver.missingPictures(), std::vector<std::string>{});
    EXPECT_EQ(driver.missingSounds(), std::vector<std::string>{});
    EXPECT_EQ(driver.lastError(), "");
}

TEST(FruitCollectionEndToEnd, TheFinishedSceneSignalsThePanelAndItsPreviousButtonOpensPhaseFive) {
    std::unique_ptr<GameRun> run = fromZoneSix();
    ASSERT_NE(run, nullptr);
    AutomationDriver& driver = *run->driver;
    FruitCollectionBot bot(false);
    DemoBot::Result result = bot.run(driver, [](const std::string&) {});
    ASSERT_TRUE(result.completed) << (result.milestones.empty() ? "" : result.milestones.back());
    EXPECT_EQ(count(driver.sounds(), "Other button.mp3"), 1) << "the completion signal";

    // The bot waited 1.5 s after the last apricot, past the button's 1.0 s rest (the rest itself is
    // tested in Phase6_FruitCollectionTest).
    ASSERT_TRUE(driver.tapNode("prevButton")) << driver.lastError();
    driver.wait(1.6);
    EXPECT_EQ(driver.scene()["scene"].asString(), "HourseView");
    EXPECT_EQ(driver.globals()["whichLevel"].asNumber(), 5);
    EXPECT_EQ(driver.missingPictures(), std::vector<std::string>{});
    EXPECT_EQ(driver.missingSounds(), std::vector<std::string>{});
    EXPECT_EQ(driver.lastError(), "");
}

} // namespace
