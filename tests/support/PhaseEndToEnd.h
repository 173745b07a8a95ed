#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameRuntime.h"
#include "app/automation/AutomationDriver.h"
#include "app/automation/DemoBot.h"
#include "engine/Log.h"
#include "engine/render/ImageFile.h"
#include "host/HostBridge.h"
#include "tests/support/TestFolder.h"

// The real game, headless, on the built assets, with its data and pictures in a fresh folder, played
// through the automation driver as the demo plays it. Each phase names its suite by an alias:
//   using DressupEndToEnd = PhaseEndToEnd;
class PhaseEndToEnd : public ::testing::Test {
protected:
    struct Launch {
        std::string start = "LevelScreen";
        std::uint64_t seed = 1;
        bool render = true;
        std::vector<std::string> assetDirs = {VELMORA_TEST_ASSET_DIR};
    };

    // The game on `how.start`, one frame in.
    ::testing::AssertionResult launch(const Launch& how) {
        GameOptions options;
        options.headless = true;
        options.render = how.render;
        options.seed = how.seed;
        options.dataDir = m_folder.path();
        options.picturesDir = m_folder.file("pictures");
        options.assetDirs = how.assetDirs;
        options.startClass = how.start;
        m_runtime = std::make_unique<GameRuntime>(options);
        if (!m_runtime->launch())
            return ::testing::AssertionFailure() << "the game did not launch on " << how.start;
        m_driver = std::make_unique<AutomationDriver>(*m_runtime);
        m_driver->frames(1);
        return ::testing::AssertionSuccess();
    }

    // From the level screen just launched: its zone `zone` (from 0) tapped once touch is on, then the
    // fade waited out. The level screen's own sounds are drained, so what is heard next is the phase's.
    ::testing::AssertionResult openZone(int zone, const std::string& phase) {
        if (const std::string at = scene(); at != "LevelScreen")
            return ::testing::AssertionFailure() << "on " << at << ", not the level screen";
        m_driver->wait(2.2); // the level screen takes touches after 2.0 s
        m_driver->sounds();
        const std::string target = "zoneTargets[" + std::to_string(zone) + "]";
        if (!m_driver->tapNode(target))
            return ::testing::AssertionFailure() << m_driver->lastError();
        m_driver->wait(2.3); // 0.7 s, then the 1.5 s fade
        if (const std::string at = scene(); at != phase)
            return ::testing::AssertionFailure() << target << " opened " << at << ", not " << phase;
        if (m_driver->scene()["transition"].asBool())
            return ::testing::AssertionFailure() << "the fade into " << phase << " is still running";
        return ::testing::AssertionSuccess();
    }

    // The bot's whole play; each milestone it reported on the way is one it returned, in order.
    DemoBot::Result play(DemoBot& bot) {
        std::vector<std::string> reached;
        DemoBot::Result result = bot.run(*m_driver, [&](const std::string& m) { reached.push_back(m); });
        EXPECT_EQ(reached, result.milestones);
        return result;
    }

    AutomationDriver& driver() { return *m_driver; }
    const TestFolder& folder() const { return m_folder; }
    std::string scene() { return m_driver->scene()["scene"].asString(); }

    // No picture or sound the play asked for was missing from the assets.
    void expectNothingMissing() {
        EXPECT_EQ(m_driver->missingPictures(), std::vector<std::string>{});
        EXPECT_EQ(m_driver->missingSounds(), std::vector<std::string>{});
    }

    // The first eight bytes of a file the game wrote into its data folder.
    std::string head(const std::string& name) const {
        std::ifstream saved(m_folder.file(name), std::ios::binary);
        char bytes[8] = {};
        saved.read(bytes, 8);
        return std::string(bytes, 8);
    }
    static std::string pngSignature() { return std::string("\x89PNG\r\n\x1a\n", 8); }

    // One framed photo went to the gallery and one share, and the share wrote last: a 1024 x 768 PNG
    // under the PNG name.
    void expectPhotoSavedAndShared() {
        const std::vector<HostBridge::Call> calls = m_driver->hostCalls();
        EXPECT_EQ(called(calls, "SaveImageToGallery", "Image_Save.png"), 1);
        EXPECT_EQ(called(calls, "SaveImageAndroidJNI", "Image_Save.png"), 1);
        EXPECT_EQ(head("Image_Save.png"), pngSignature());
        std::optional<ve::Image> picture = ve::ImageFile::load(m_folder.file("Image_Save.png"));
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->width, 1024);
        EXPECT_EQ(picture->height, 768);
    }

    // How often `file` was played as an effect.
    static int played(const std::vector<ve::AudioRecord>& heard, const std::string& file) {
        return static_cast<int>(std::count_if(heard.begin(), heard.end(), [&](const ve::AudioRecord& r) {
            return r.operation == "playEffect" && r.file == file;
        }));
    }

    static int called(const std::vector<HostBridge::Call>& calls, const std::string& method,
                      const std::string& argument) {
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const HostBridge::Call& c) {
            return c.method == method && c.argument == argument;
        }));
    }

    // Log lines written since `start` (a ve::Log::count()) that mention `text`.
    static int logLines(std::size_t start, const std::string& text) {
        int n = 0;
        for (const std::string& line : ve::Log::linesSince(start))
            n += line.find(text) != std::string::npos;
        return n;
    }

private:
    TestFolder m_folder;
    std::unique_ptr<GameRuntime> m_runtime;
    std::unique_ptr<AutomationDriver> m_driver;
};
