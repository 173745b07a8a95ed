/*
 * Gives engine tests a clean global state and a drawing target they can inspect. The fixture
 * resets the director and the texture cache around each test and answers picture-size queries from
 * memory, so sizes need no image files. The recording sink is handed to a draw walk and keeps the
 * quads in call order, which is what tests compare.
 */
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/RenderSink.h"
#include "engine/core/Scene.h"
#include "engine/core/Texture.h"
#include "engine/core/TextureCache.h"

namespace vetest {

// Keeps what a walk draws, so tests can check order, corners and colours.
class RecordingSink : public ve::RenderSink {
public:
    struct Quad {
        std::string texture; // "" for solid colour
        ve::Vertex corners[4];
        ve::BlendFunc blend;
    };
    void drawQuad(ve::Texture* texture, const ve::Vertex (&corners)[4], ve::BlendFunc blend) override {
        Quad q;
        q.texture = texture ? texture->name() : "";
        for (int i = 0; i < 4; ++i)
            q.corners[i] = corners[i];
        q.blend = blend;
        quads.push_back(q);
    }
    // Clips are dropped, so recorded quads keep their full corners even where a clip would hide
    // them.
    void pushClip(const ve::Rect&) override {}
    void popClip() override {}
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (auto& q : quads)
            out.push_back(q.texture);
        return out;
    }
    std::vector<Quad> quads;
};

// A fresh director and texture cache per test; picture sizes come from a small table.
class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ve::Director::resetInstance();
        ve::TextureCache::resetInstance();
        ve::TextureCache::instance().setImageInfoProvider([this](const std::string& name) -> std::optional<ve::Size> {
            // Looked up at call time, so a test may add to the table after SetUp; an unknown name
            // yields nullopt.
            auto it = pictures.find(name);
            if (it == pictures.end())
                return std::nullopt;
            return it->second;
        });
        liveAtStart = ve::Node::liveCount();
    }
    void TearDown() override {
        ve::Director::resetInstance();
        // The size provider captures this, so the cache is reset before the fixture is destroyed.
        ve::TextureCache::resetInstance();
    }

    ve::Director& director() { return ve::Director::instance(); }

    // A running scene to hang nodes on.
    ve::Scene* stage() {
        // Later calls return the scene already running, whoever started it.
        if (!director().getRunningScene())
            director().runWithScene(ve::Scene::create());
        return director().getRunningScene();
    }

    std::map<std::string, ve::Size> pictures{{"a.png", {100, 50}}, {"b.png", {20, 40}}, {"frame0.png", {10, 10}},
                                             {"frame1.png", {11, 11}}, {"frame2.png", {12, 12}}, {"btn.png", {80, 40}},
                                             {"btn_on.png", {80, 40}}, {"btn_off.png", {80, 40}}};
    int liveAtStart = 0;
};

} // namespace vetest
