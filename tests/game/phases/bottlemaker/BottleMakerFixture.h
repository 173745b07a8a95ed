#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/automation/AutomationDriver.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "game/screens/PhaseFixture.h"
#include "phases/bottlemaker/Phase_1_BottleMaker.h"

namespace bottlemakertest {

// Phase 1 on the whole headless game; touches go through the driver onto the real nodes.
class BottleMakerTest : public phasetest::DrivenPhaseTest<Phase_1_BottleMaker> {
protected:
    void SetUp() override { open(); }
    void open() {
        bottle = startDriven("Phase_1_BottleMaker");
        ASSERT_NE(bottle, nullptr);
    }

    // View 1 set up at 4 s, its shower in place and the start-up lock gone.
    void toFirstView() { seconds(5.1); }
    // Skips to view n (after view 1), its slide and its set-up moves done, pick-ups free.
    void toView(int n) {
        toFirstView();
        while (bottle->currentView < n) {
            bottle->replaceView();
            seconds(0.1);
        }
        seconds(2.2);
        bottle->setIsTouch(0);
    }
    PotionView& potion() { return *bottle->potionOf(bottle->currentView); }

    void down(ve::Vec2 at) { driver->down(at); }
    void move(ve::Vec2 at) { driver->move(at); }
    void up(ve::Vec2 at) { driver->up(at); }
    ve::Vec2 centreOf(ve::Node* node) {
        const ve::Rect box = node->boundingBox();
        return {box.midX(), box.midY()};
    }
    // Small circles round a point, one move each.
    void wave(ve::Vec2 at, int moves, float radius = 8) {
        for (int i = 0; i < moves; ++i)
            move(at + ve::Vec2(radius * std::cos(i * 1.3f), radius * std::sin(i * 1.3f)));
    }

    // The potion steps as a player does them, each left with its lock run out.
    void lightFire() {
        PotionView& p = potion();
        down(centreOf(p.wand));
        move(p.fire->getPosition() - p.variant->wandTip);
        wave(p.fire->getPosition() - p.variant->wandTip, 60);
        up(p.fire->getPosition() - p.variant->wandTip);
        seconds(2.2);
    }
    void dropPiece(int k) {
        PotionView& p = potion();
        const ve::Vec2 from = centreOf(p.items[static_cast<std::size_t>(k)]);
        const ve::Vec2 to = p.bowlBack->getPosition() + ve::Vec2(0, 50 - 80);
        down(from);
        for (int i = 1; i <= 10; ++i)
            move(from + (to - from) * (i / 10.0f));
        up(to);
        seconds(1.2);
    }
    void fillBowl() {
        for (int k = 0; k < potion().pieces(); ++k)
            dropPiece(k);
        seconds(1.1);
    }
    void addSugar() {
        down(centreOf(potion().sugar));
        move({250, 500});
        move({308, 593});
        up({308, 593});
        seconds(4.2);
    }

    int heard(const std::vector<ve::AudioRecord>& records, const std::string& file) {
        int n = 0;
        for (const ve::AudioRecord& r : records)
            n += r.operation == "playEffect" && r.file == file;
        return n;
    }
    // The time of the first play of a sound in the records, or -1.
    double firstPlay(const std::vector<ve::AudioRecord>& records, const std::string& file) {
        for (const ve::AudioRecord& r : records)
            if (r.operation == "playEffect" && r.file == file)
                return r.time;
        return -1;
    }
    int expression() {
        const std::string& name = bottle->characterParts[14]->getTextureName();
        return name.empty() ? -1 : name[name.size() - 5] - '0';
    }

    Phase_1_BottleMaker* bottle = nullptr;
};

} // namespace bottlemakertest
