#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/automation/AutomationDriver.h"
#include "app/automation/bots/BotSteps.h"
#include "app/automation/NodeRecord.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "game/screens/PhaseFixture.h"
#include "phases/ponyview/HourseView.h"

namespace ponytest {

// Phase 5 on the whole headless game; fingers go through the driver onto the real nodes.
class PonyViewTest : public phasetest::DrivenPhaseTest<HourseView> {
protected:
    void SetUp() override {
        pony = startDriven("HourseView");
        ASSERT_NE(pony, nullptr);
    }

    static std::string at(const char* member, int i) { return std::string(member) + "[" + std::to_string(i) + "]"; }
    ve::Vec2 centre(ve::Node* node) {
        const ve::Rect box = worldBoxOf(*node);
        return {box.midX(), box.midY()};
    }
    // Until tool `t` (1..4) rests at its place with touch on.
    void waitForTool(int t) {
        for (int i = 0; i < 10 * 60 && (pony->tool != t || !pony->isTouchEnabled() ||
                                        pony->tools[static_cast<std::size_t>(t - 1)]->numberOfRunningActions() > 1);
             ++i)
            frames(1);
        ASSERT_EQ(pony->tool, t);
        ASSERT_TRUE(pony->isTouchEnabled());
    }
    // Where a finger holds tool t: the shower by its head, the others in the middle.
    ve::Vec2 grip(int t) {
        const ve::Rect box = worldBoxOf(*pony->tools[static_cast<std::size_t>(t - 1)]);
        return t == 2 ? ve::Vec2(box.midX(), box.minY() + 25) : ve::Vec2(box.midX(), box.midY());
    }
    // A stroke of short moves, as a finger makes it.
    void strokeTo(ve::Vec2& finger, ve::Vec2 to) { glide(*driver, finger, to, 12); }
    // Rubs tool t over every checkpoint (the wand 100 below each, its stamp lands above the finger); the finger stays down.
    ve::Vec2 rubOver(int t, const std::vector<ve::Sprite*>& points) {
        ve::Vec2 finger = grip(t);
        driver->down(finger);
        const float reach = t == 3 ? 100.0f : 0.0f;
        for (ve::Sprite* point : points)
            strokeTo(finger, centre(point) - ve::Vec2(0, reach));
        strokeTo(finger, finger + ve::Vec2(6, 6));
        return finger;
    }
    // Holds the shower and waves it over the foam `moves` times; the finger stays down.
    ve::Vec2 rinse(int moves) {
        ve::Vec2 finger = grip(2);
        driver->down(finger);
        for (int m = 0; m < moves; ++m) {
            finger = {300 + static_cast<float>((m * 9) % 400), 700 + static_cast<float>(m % 2)};
            driver->move(finger);
        }
        return finger;
    }
    // Plays tools from .. upTo-1, so tool upTo waits at its place.
    void playUpTo(int upTo, int from = 1) {
        for (int t = from; t < upTo; ++t) {
            waitForTool(t);
            ve::Vec2 finger = t == 2 ? rinse(240) : rubOver(t, t == 1 ? pony->soapPoints : pony->rubPoints);
            driver->up(finger);
            ASSERT_EQ(pony->tool, t + 1) << "tool " << t << " did not finish";
        }
        if (upTo <= 4)
            waitForTool(upTo);
    }
    // The four tools done and the panel in, touch on.
    void playToPanel() {
        playUpTo(5);
        seconds(1.5);
        ASSERT_TRUE(pony->isTouchEnabled());
    }
    void tapNode(const std::string& name) { ASSERT_TRUE(driver->tapNode(name)) << driver->lastError(); }
    int heard(const std::vector<ve::AudioRecord>& records, const std::string& file) {
        int n = 0;
        for (const ve::AudioRecord& r : records)
            n += r.operation == "playEffect" && r.file == file;
        return n;
    }

    HourseView* pony = nullptr;
};

} // namespace ponytest
