#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameRuntime.h"
#include "app/Globals.h"
#include "app/automation/AutomationDriver.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "tests/support/TestFolder.h"
#include "screens/Main_Screen.h"
#include "tests/support/RunningScreen.h"

namespace mainscreentest {

// The real game, headless, opened straight on the main screen with the game's assets.
class MainScreenTest : public ::testing::Test {
protected:
    void TearDown() override {
        driver.reset();
        runtime.reset();
    }

    void launch(const std::string& language, bool render = false) {
        GameOptions o;
        o.headless = true;
        o.render = render;
        o.language = language;
        o.dataDir = data.path();
        o.picturesDir = data.file("Pictures");
        o.assetDirs = {VELMORA_TEST_ASSET_DIR};
        o.startClass = "Main_Screen";
        runtime = std::make_unique<GameRuntime>(o);
        ASSERT_TRUE(runtime->launch());
        driver = std::make_unique<AutomationDriver>(*runtime);
        driver->frames(1); // the start screen replaces the splash on the first frame
        ASSERT_NE(screen(), nullptr);
        driver->sounds();
        driver->hostCalls();
        driver->log();
    }

    static Main_Screen* screen() { return testsupport::runningScreen<Main_Screen>(); }

    // How many effects named `file` were started since the last read of the driver's sounds.
    static int played(const std::vector<ve::AudioRecord>& records, const std::string& file) {
        return static_cast<int>(std::count_if(records.begin(), records.end(), [&](const ve::AudioRecord& r) {
            return r.operation == "playEffect" && r.file == file;
        }));
    }

    static bool called(const std::vector<HostBridge::Call>& calls, const std::string& method) {
        return std::any_of(calls.begin(), calls.end(), [&](const HostBridge::Call& c) { return c.method == method; });
    }

    static bool logged(const std::vector<std::string>& lines, const std::string& fragment) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
    }

    // Settings item tapped, then time for the row to arrive and become tappable.
    void openPanel() {
        ASSERT_TRUE(driver->tapNode("settingsItem")) << driver->lastError();
        driver->wait(1.2);
        ASSERT_TRUE(screen()->settingsOpen);
    }

    TestFolder data;
    std::unique_ptr<GameRuntime> runtime;
    std::unique_ptr<AutomationDriver> driver;
};

} // namespace mainscreentest
