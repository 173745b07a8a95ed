/*
 * Gives language tests a small running game without launching the whole app. SetUp builds a fresh
 * engine, points the store at a scratch folder, pins the device language and runs a scene whose
 * one layer is `screen`; tests then add their nodes there. Input goes in through `touch`, and the
 * effects come back out as log lines, host calls and audio records. Much of this state is
 * process-wide, so TearDown has to put it back before the next test.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Globals.h"
#include "app/LanguageCodes.h"
#include "app/Languages.h"
#include "app/TevMultiLanguageString.h"
#include "engine/Log.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/TextureCache.h"
#include "engine/data/FileUtils.h"
#include "engine/data/KeyValueStore.h"
#include "tests/support/TestFolder.h"
#include "host/HostBridge.h"
#include "tests/support/FreshEngine.h"

namespace langtest {

// Property-list text of a dictionary from key to an array of strings.
inline std::string plistOfArrays(const std::vector<std::pair<std::string, std::vector<std::string>>>& entries) {
    // Keys and values are inserted unescaped, so they must already be valid XML text. Entries keep
    // the vector's order, and an empty array still gets its key.
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n";
    for (const auto& [key, values] : entries) {
        xml += "<key>" + key + "</key><array>";
        for (const auto& v : values)
            xml += "<string>" + v + "</string>";
        xml += "</array>\n";
    }
    return xml + "</dict></plist>\n";
}

// "<prefix><i>" for i in [0, count).
inline std::vector<std::string> numbered(const std::string& prefix, int count) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i)
        out.push_back(prefix + std::to_string(i));
    return out;
}

// A fresh director on a screen layer, the store and the assets in a scratch folder, audio and
// host calls recorded, the device language pinned.
class LanguageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ve::Log::clear();
        audio = testsupport::freshEngine(folder.path(), [] { return 0.0; });
        // The path has to be in place before the store is reset and first used, so that the store
        // works in this test's folder.
        ve::FileUtils::instance().setWritablePath(folder.file("data"));
        ve::KeyValueStore::resetInstance();
        TevMultiLanguageStringReload();
        setDevice("en");
        // Takes away the calls recorded during setup, so hostCalls() starts with what the test
        // itself causes.
        HostBridge::instance().takeCalls();
        auto scene = ve::Scene::create();
        auto layer = ve::Layer::create();
        screen = layer.get();
        scene->addChild(layer);
        ve::Director::instance().runWithScene(scene);
    }

    void TearDown() override {
        // The pointer does not own the recorder, so it is cleared before the engine is released.
        audio = nullptr;
        testsupport::releaseEngine();
        ve::KeyValueStore::resetInstance();
        setDeviceLanguageID(-1);
        TevMultiLanguageStringReload();
    }

    // The platform reports this two-letter code for the device.
    void setDevice(const std::string& code) {
        setDeviceLanguageID(languageIdForCode(code));
    }

    std::string storeFolder() const { return folder.file("data"); }

    void touch(ve::Vec2 from, std::vector<ve::Vec2> moves, ve::Vec2 to) {
        ve::TouchDispatcher& touches = ve::Director::instance().getTouchDispatcher();
        // All events carry finger id 1. With no moves, the lift follows the press directly, even
        // when `to` differs from `from`.
        touches.touchesBegan(1, from);
        for (ve::Vec2 m : moves)
            touches.touchesMoved(1, m);
        touches.touchesEnded(1, to);
    }

    int logLinesContaining(const std::string& fragment) const {
        // Counts lines, not occurrences: a line that holds the fragment twice adds one.
        int n = 0;
        for (const auto& line : ve::Log::lines())
            if (line.find(fragment) != std::string::npos)
                ++n;
        return n;
    }

    std::vector<std::string> hostCalls() {
        // Formats a call as "method(argument)", or as the bare method name when the argument is
        // empty.
        std::vector<std::string> out;
        for (const auto& c : HostBridge::instance().takeCalls())
            out.push_back(c.method + (c.argument.empty() ? "" : "(" + c.argument + ")"));
        return out;
    }

    int effectsPlayed(const std::string& file) const {
        int n = 0;
        for (const auto& r : audio->records())
            if (r.operation == "playEffect" && r.file == file)
                ++n;
        return n;
    }

    TestFolder folder;
    ve::Layer* screen = nullptr;
    ve::RecordingAudioEngine* audio = nullptr;
};

} // namespace langtest
