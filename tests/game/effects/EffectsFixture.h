#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Globals.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/TextureCache.h"
#include "engine/data/FileUtils.h"

namespace effectstest {

// A fresh director on a running scene, audio recorded against game time, assets from the build.
class EffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetGlobals();
        ve::Director::resetInstance();
        ve::TextureCache::resetInstance();
        ve::FileUtils::resetInstance();
        ve::FileUtils::instance().setSearchPaths({VELMORA_TEST_ASSET_DIR});
        auto recorder = std::make_unique<ve::RecordingAudioEngine>(nullptr, [] { return ve::Director::instance().getGameTime(); });
        audio = recorder.get();
        ve::AudioEngine::setInstance(std::move(recorder));
        director().runWithScene(ve::Scene::create());
    }
    void TearDown() override {
        // Audio first: sounds stopped while the scene is torn down must not reach a clock that asks the dying director.
        audio = nullptr;
        ve::AudioEngine::setInstance(nullptr);
        ve::Director::resetInstance();
        ve::TextureCache::resetInstance();
        ve::FileUtils::resetInstance();
    }

    ve::Director& director() { return ve::Director::instance(); }
    ve::Scene* stage() { return director().getRunningScene(); }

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
