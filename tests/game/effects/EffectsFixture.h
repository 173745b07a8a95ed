/*
 * Gives effect tests a fresh engine with a running empty scene, and a recording audio engine whose
 * entries carry game time, so a test can advance the director and then check what was shown and
 * played.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/RecordingAudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "tests/support/FreshEngine.h"

namespace effectstest {

// A fresh director on a running scene, audio recorded against game time, assets from the build.
class EffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock is a callback, so a record gets the director's time at the moment of the
        // sound, not the time of this setup.
        audio = testsupport::freshEngine(VELMORA_TEST_ASSET_DIR, [] { return ve::Director::instance().getGameTime(); });
        director().runWithScene(ve::Scene::create());
    }
    // audio is a plain pointer into the engine, so it is cleared before the engine is released.
    void TearDown() override {
        audio = nullptr;
        testsupport::releaseEngine();
    }

    ve::Director& director() { return ve::Director::instance(); }
    ve::Scene* stage() { return director().getRunningScene(); }

    // Returns copies in recorded order, which stay valid after takeRecords().
    std::vector<ve::AudioRecord> recordsOf(const std::string& operation) const {
        std::vector<ve::AudioRecord> out;
        for (auto& r : audio->records())
            if (r.operation == operation)
                out.push_back(r);
        return out;
    }

    ve::RecordingAudioEngine* audio = nullptr;
};

} // namespace effectstest
