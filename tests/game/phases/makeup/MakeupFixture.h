#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/automation/AutomationDriver.h"
#include "app/automation/bots/BotSteps.h"
#include "app/automation/NodeRecord.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/core/Image.h"
#include "game/screens/PhaseFixture.h"
#include "phases/makeup/MakerLayer.h"
#include "phases/makeup/MakeupCatalogue.h"
#include "phases/makeup/Phase4_MakeUp.h"

namespace makeuptest {

// Phase 4 on the whole headless game, drawing; touches go through the driver onto the real nodes.
class MakeupTest : public phasetest::DrivenPhaseTest<Phase4_MakeUp> {
protected:
    static constexpr double kTouchOn = 2.4;       // touch comes on 2.3 s into the phase
    static constexpr double kAfterCompletion = 2.4; // a finished tool keeps touch off for 2.3 s

    void SetUp() override {
        start("Phase4_MakeUp");
        attach();
    }
    void attach() {
        makeup = drive();
        ASSERT_NE(makeup, nullptr);
        m_heard.clear();
    }

    ve::Vec2 centre(ve::Node* node) {
        const ve::Rect box = worldBoxOf(*node);
        return {box.midX(), box.midY()};
    }
    // Effects played since the test began (the driver hands out each record once).
    int heard(const std::string& file) {
        for (const ve::AudioRecord& r : driver->sounds())
            m_heard.push_back(r);
        int n = 0;
        for (const ve::AudioRecord& r : m_heard)
            n += r.operation == "playEffect" && r.file == file;
        return n;
    }
    // What the player grips to pick tool `id` up.
    ve::Node* grip(int id) {
        const MakeupTool* row = MakeupCatalogue::tool(id);
        return row->bowl ? static_cast<ve::Node*>(makeup->bowlItems[static_cast<std::size_t>(row->bowl - 1)])
                         : makeup->tool(id);
    }
    // The finger, on screen, that puts tool `id`'s brush on a point of the character's space.
    ve::Vec2 fingerFor(int id, ve::Vec2 characterPoint) {
        const MakeupTool* row = MakeupCatalogue::tool(id);
        return makeup->fromCharacter(characterPoint - row->stampOffset);
    }
    void down(ve::Vec2 at) {
        driver->down(at);
        m_finger = at;
    }
    // In steps a finger could make: at most 6 units a frame.
    void glide(ve::Vec2 to) { ::glide(*driver, m_finger, to, 6); }
    // Less than a unit: no stamps, the brush stays on the point under the tip.
    void nudge() { driver->move(m_finger + ve::Vec2(0.3f, 0.3f)); }
    void up() { driver->up(m_finger); }
    // Rubs over every checkpoint of a set (0 is A) still in place.
    void rubSet(int id, int set) {
        const auto& points = set == 0 ? makeup->checkpointsA : makeup->checkpointsB;
        for (ve::Sprite* checkpoint : points) {
            if (checkpoint->getPositionX() > 5000)
                continue;
            glide(fingerFor(id, checkpoint->getPosition()));
            nudge();
        }
    }
    // Picks tool `id` and rubs both sets, as far as the tool lets it.
    void finishTool(int id) {
        down(centre(grip(id)));
        rubSet(id, 0);
        rubSet(id, 1);
        up();
        seconds(kAfterCompletion);
    }
    // Steps 1 .. step - 1 done through the scene's own completion, without painting them.
    void jumpToStep(int step) {
        seconds(kTouchOn);
        for (int id = 1; id < step && id <= 7; ++id) {
            makeup->completeTool(id);
            seconds(kAfterCompletion);
        }
    }
    // Past the spray: the decoration layer in, its touch lock over.
    void jumpToLayer() {
        jumpToStep(7);
        makeup->completeTool(7);
        seconds(0.4 + 3.1);
    }
    // Straight to the accessories, through the layer's own completion checks.
    void jumpToAccessories() {
        jumpToLayer();
        MakerLayer& layer = *makeup->makerLayer;
        for (ve::Sprite* spot : layer.crownSpots)
            spot->setVisible(true);
        layer.SetFlower();
        seconds(3.2);
        for (ve::Sprite* spot : layer.earringSpots)
            spot->setVisible(true);
        layer.SetEaringFlower();
        seconds(1.5 + 0.5 + 0.8);
    }
    // The paint canvas's alpha at a point of the character's space.
    int canvasAlpha(const ve::Image& image, ve::Vec2 at) {
        const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
        return image.pixel(x, image.height - 1 - y)[3];
    }
    ve::Image canvas() { return makeup->paintCanvas->readPixels(); }
    int hits() {
        int n = 0;
        for (bool hit : makeup->checkpointHit)
            n += hit;
        return n;
    }

    Phase4_MakeUp* makeup = nullptr;

private:
    ve::Vec2 m_finger;
    std::vector<ve::AudioRecord> m_heard;
};

} // namespace makeuptest
