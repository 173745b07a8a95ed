#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/GameRuntime.h"
#include "app/Globals.h"
#include "app/SceneRegistry.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "tests/support/TestFolder.h"
#include "tests/support/RunningScreen.h"

namespace apptest {

// A headless run of the whole game in its own data and pictures folders.
class RuntimeTest : public ::testing::Test {
protected:
    // By default no drawing and an empty asset folder; a whole-game flow draws with the built assets.
    struct Setup {
        bool render = false;
        bool builtAssets = false;
    };

    RuntimeTest() = default;
    explicit RuntimeTest(Setup setup) : m_setup(setup) {}

    void TearDown() override { runtime.reset(); }

    GameOptions options() {
        GameOptions o;
        o.headless = true;
        o.render = m_setup.render;
        o.language = "en";
        o.dataDir = data.path();
        o.picturesDir = data.file("Pictures");
        o.assetDirs = {m_setup.builtAssets ? std::string(VELMORA_TEST_ASSET_DIR) : assets.path()};
        return o;
    }

    GameRuntime& launch(GameOptions o) {
        runtime = std::make_unique<GameRuntime>(std::move(o));
        EXPECT_TRUE(runtime->launch());
        return *runtime;
    }
    GameRuntime& launch() { return launch(options()); }

    // The running scene's first layer (the screen).
    static ve::Layer* screen() { return testsupport::runningScreen<ve::Layer>(); }

    // What the splash hands over to: the real main screen once it is registered, else the stand-in.
    static std::string mainScreenClass() {
        return SceneRegistry::instance().has("Main_Screen") ? "Main_Screen" : "PlaceholderScene";
    }

    TestFolder data;
    TestFolder assets;
    std::unique_ptr<GameRuntime> runtime;

private:
    Setup m_setup;
};

// Sets an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name))
            m_old = old, m_had = true;
        ::setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (m_had)
            ::setenv(m_name.c_str(), m_old.c_str(), 1);
        else
            ::unsetenv(m_name.c_str());
    }

private:
    std::string m_name, m_old;
    bool m_had = false;
};

} // namespace apptest
