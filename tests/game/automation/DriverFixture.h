/*
 * Sets up what the driver tests share: a small scene with known positions, and an AutomationDriver
 * that works on it without the game runtime. The driver steps frames through DirectorTarget, which
 * drains the host inbox and then steps the director. Touches and back keys end up in ProbeLayer,
 * which stores them with the frame count for the tests to compare. Director, texture cache, inbox
 * and globals are shared by the whole process, so DriverTest clears them around each test.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Globals.h"
#include "app/HostInbox.h"
#include "app/automation/AutomationDriver.h"
#include "app/automation/DriverTarget.h"
#include "engine/Log.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/TextureCache.h"
#include "engine/data/KeyValueStore.h"
#include "tests/support/TestFolder.h"

namespace drivertest {

// A bare director stepped the way the runtime steps it: host inbox first, then the frame.
class DirectorTarget : public DriverTarget {
public:
    // The audio engine gets the director's game time as its clock, so sound records are stamped in
    // stepped frames and not in real time.
    explicit DirectorTarget(const std::string& folder)
        : m_audio(nullptr, [] { return ve::Director::instance().getGameTime(); }), m_store(folder) {}

    void stepFrame() override {
        ++steps;
        // Draining first lets a queued host message take effect in the same frame. The other way
        // round it would show one frame later.
        HostInbox::instance().drain();
        ve::Director::instance().stepFrame();
    }
    double gameTime() const override { return ve::Director::instance().getGameTime(); }
    // There is no picture to save with a bare director. The screenshot command relies on this and
    // answers that rendering is off.
    bool rendering() const override { return false; }
    bool screenshot(const std::string&) override { return false; }
    ve::RecordingAudioEngine* audio() override { return &m_audio; }
    ve::KeyValueStore& store() override { return m_store; }

    int steps = 0;

private:
    ve::RecordingAudioEngine m_audio;
    ve::KeyValueStore m_store;
};

// A screen that remembers every touch and back key it was given.
class ProbeLayer : public ve::Layer {
public:
    static ve::RefPtr<ProbeLayer> create() { return ve::create<ProbeLayer>(); }
    bool init() override {
        setTouchEnabled(true);
        setBackKeyEnabled(true);
        return true;
    }
    struct Event {
        char phase; // 'b'egan, 'm'oved, 'e'nded
        ve::Vec2 at;
        // Frames finished when the event came in, so the first touch of a fresh test has 0.
        std::uint64_t frame;
    };
    void handleTouchesBegan(const ve::TouchSet& t) override { note('b', t); }
    void handleTouchesMoved(const ve::TouchSet& t) override { note('m', t); }
    void handleTouchesEnded(const ve::TouchSet& t) override { note('e', t); }
    void handleBackKey() override { ++backKeys; }

    // Joins the phase letters in order of arrival, so a drag of two steps reads "bmme" and a test
    // can check order and number in one comparison.
    std::string phases() const {
        std::string out;
        for (const Event& e : events)
            out += e.phase;
        return out;
    }

    std::vector<Event> events;
    int backKeys = 0;

private:
    void note(char phase, const ve::TouchSet& touches) {
        // One event for each touch in the set: two fingers in one call would add two letters to
        // phases().
        for (ve::Touch* t : touches)
            events.push_back({phase, t->getLocation(), ve::Director::instance().getFrameCount()});
    }
};

// A fresh director, globals, inbox and store per test; the scene has named nodes to find and aim at:
//   probe (ProbeLayer)
//     panel at (100, 50) scaled 2         -> button: 40 x 20 sprite at (30, 40), anchor centre
//     items[0], items[1]: sprites "a.png", "b.png"
//     twin (z 5) and, added later, twin (z -1): the negative-z one comes first in drawing order
class DriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        ve::Director::resetInstance();
        ve::TextureCache::resetInstance();
        // Stands in for image files: sprites get their size from here, 100 x 50 for "a.png" and 20
        // x 40 for "b.png". It must be in place before the sprites below are created, and a name
        // without a size counts as missing.
        ve::TextureCache::instance().setImageInfoProvider([](const std::string& name) -> std::optional<ve::Size> {
            if (name == "a.png")
                return ve::Size(100, 50);
            if (name == "b.png")
                return ve::Size(20, 40);
            return std::nullopt;
        });
        resetGlobals();
        HostInbox::instance().drain();
        target = std::make_unique<DirectorTarget>(folder.path());
        driver = std::make_unique<AutomationDriver>(*target);

        auto scene = ve::Scene::create();
        auto layer = ProbeLayer::create();
        layer->setName("probe");
        // Does not own the layer. The scene does, and the director keeps the scene after SetUp
        // returns, so a test that replaces the scene should not read probe afterwards.
        probe = layer.get();
        scene->addChild(layer);

        auto panel = ve::Node::create();
        panel->setName("panel");
        panel->setPosition(100, 50);
        // Makes local and world coordinates differ: the button's centre (30, 40) lands at 100 + 2
        // * 30 = 160 and 50 + 2 * 40 = 130.
        panel->setScale(2);
        layer->addChild(panel);
        auto button = ve::Sprite::createEmpty(ve::Size(40, 20));
        button->setName("button");
        button->setAnchorPoint(ve::Vec2(0.5f, 0.5f));
        button->setPosition(30, 40);
        panel->addChild(button);

        const char* pictures[] = {"a.png", "b.png"};
        for (int i = 0; i < 2; ++i) {
            auto item = ve::Sprite::create(pictures[i]);
            item->setName("items[" + std::to_string(i) + "]");
            // With the anchor in the corner the world box starts right at the position: (600, 300)
            // for the first item, (800, 300) for the second.
            item->setAnchorPoint(ve::Vec2(0, 0));
            item->setPosition(600.0f + 200 * i, 300);
            layer->addChild(item);
        }
        auto twinA = ve::Sprite::createEmpty(ve::Size(10, 10));
        twinA->setName("twin");
        twinA->setTag(1);
        layer->addChild(twinA, 5);
        auto twinB = ve::Sprite::createEmpty(ve::Size(10, 10));
        twinB->setName("twin");
        twinB->setTag(2);
        layer->addChild(twinB, -1);

        ve::Director::instance().runWithScene(scene);
    }
    void TearDown() override {
        // The driver holds a reference to the target and works on the director, so it goes first.
        driver.reset();
        // Delivering a message can change the globals, as a scale request does, so this comes
        // before resetGlobals().
        HostInbox::instance().drain();
        ve::Director::resetInstance();
        ve::TextureCache::resetInstance();
        resetGlobals();
    }

    std::uint64_t frame() const { return ve::Director::instance().getFrameCount(); }

    // Members are destroyed in reverse order, so the folder outlasts the target, whose store was
    // opened on its path.
    TestFolder folder;
    std::unique_ptr<DirectorTarget> target;
    std::unique_ptr<AutomationDriver> driver;
    ProbeLayer* probe = nullptr;
};

} // namespace drivertest
