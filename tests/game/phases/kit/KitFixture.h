/*
 * Gives the kit tests a shared base: each test gets a fresh engine, an empty running scene and an
 * audio engine that records sounds instead of relying on hearing them. Tests add nodes and boxes
 * to the scene, move game time on with seconds(), then read back positions, plays() and
 * loggedCount(). A fixture with its own SetUp() must call this one first, since the helpers need
 * the running scene.
 */
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "tests/support/FreshEngine.h"

namespace kittest {

// A fresh engine on an empty running scene with one layer; sounds recorded against game time.
class KitTest : public ::testing::Test {
protected:
    void SetUp() override {
        audio = testsupport::freshEngine(VELMORA_TEST_ASSET_DIR, [] { return ve::Director::instance().getGameTime(); });
        director().runWithScene(ve::Scene::create());
        // Taken last, so loggedCount() leaves out lines logged while the engine and scene were
        // being set up.
        logStart = ve::Log::count();
    }
    void TearDown() override {
        // The fixture does not own the recorder, so the pointer is dropped before the engine is
        // released.
        audio = nullptr;
        testsupport::releaseEngine();
    }

    ve::Director& director() { return ve::Director::instance(); }
    ve::Scene* stage() { return director().getRunningScene(); }
    void seconds(float s) { director().advanceSeconds(s); }
    double now() const { return ve::Director::instance().getGameTime(); }

    // A fresh node on the stage, for a piece to build under.
    ve::Node* addNode() {
        auto made = ve::Node::create();
        stage()->addChild(made);
        // The raw pointer stays good after `made` goes because the stage holds the node as its
        // child; removing it from the stage ends that.
        return made.get();
    }

    // A picture-less sprite of a known size, centred at `at`.
    static ve::Sprite* box(ve::Node& parent, const std::string& name, ve::Vec2 at, ve::Size size, int z = 0) {
        auto sprite = ve::Sprite::createEmpty(size);
        sprite->setName(name);
        sprite->setPosition(at);
        parent.addChild(sprite, z);
        return sprite.get();
    }

    // Copies of the effects played from exactly this file, in recorded order; other audio
    // operations are left out.
    std::vector<ve::AudioRecord> plays(const std::string& file) const {
        std::vector<ve::AudioRecord> out;
        for (auto& r : audio->records())
            if (r.operation == "playEffect" && r.file == file)
                out.push_back(r);
        return out;
    }

    int loggedCount(const std::string& fragment) const {
        std::size_t cursor = logStart;
        int n = 0;
        // A line counts once, however often the fragment occurs in it.
        for (const std::string& line : ve::Log::linesSince(cursor))
            n += line.find(fragment) != std::string::npos ? 1 : 0;
        return n;
    }

    ve::RecordingAudioEngine* audio = nullptr;
    std::size_t logStart = 0;
};

} // namespace kittest
