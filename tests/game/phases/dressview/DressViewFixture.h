#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/automation/AutomationDriver.h"
#include "app/automation/bots/BotSteps.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "game/screens/PhaseFixture.h"
#include "phases/dressview/DressViewCatalogue.h"
#include "phases/dressview/Phase2_DressView.h"

namespace dressviewtest {

// Phase 2 on the whole headless game; touches go through the driver onto the real nodes.
class DressViewTest : public phasetest::DrivenPhaseTest<Phase2_DressView> {
protected:
    void SetUp() override {
        dress = startDriven("Phase2_DressView");
        ASSERT_NE(dress, nullptr);
    }

    ve::Vec2 centre(const std::string& name) {
        std::optional<NodeRecord> n = driver->node(name);
        EXPECT_TRUE(n) << name;
        return n ? ve::Vec2(n->worldBox.midX(), n->worldBox.midY()) : ve::Vec2();
    }
    std::string item(const char* member, int i) { return std::string(member) + "[" + std::to_string(i) + "]"; }

    // Finger down on a node, moves in short steps to `to`; the finger stays down.
    void holdAndMove(const std::string& name, ve::Vec2 to) {
        at = centre(name);
        driver->down(at);
        moveTo(to);
    }
    void moveTo(ve::Vec2 to) { glide(*driver, at, to, 6); }
    void lift() { driver->up(at); }

    // Step 1: the pieces are in and take touches from 4.45 s on.
    void piecesIn() { seconds(4.6 - runtime->gameTime()); }
    void placePiece(int i) {
        driver->drag(centre(item("dressParts", i)), centre(item("partTargets", i)) - DressViewCatalogue::kPieceGrip, 20);
        seconds(1.1);
    }
    void placePieces() {
        for (int i = 0; i < 5; ++i)
            placePiece(i);
        seconds(2.1); // the needle comes in; the canvas is drawn 1.2 s after
    }
    // Step 2: the needle's eraser over every stitch point.
    void sewAll() {
        holdAndMove("needle", centre("stitchPoints[0]") - DressViewCatalogue::kNeedlePoint);
        for (int k = 1; k < 93; ++k)
            moveTo(centre(item("stitchPoints", k)) - DressViewCatalogue::kNeedlePoint);
        lift();
        seconds(2.1);
    }
    void placeLeaves() {
        for (int j = 0; j < 8; ++j) {
            driver->drag(centre(item("leaves", j)), centre(item("leafOutlines", j)) - DressViewCatalogue::kLeafGrip, 20);
            seconds(1.1);
        }
        seconds(4.3); // the sister comes in 2.0 s after, the wand 1.0 s later
    }
    void wandAll() {
        holdAndMove("wand", centre("wandTargets[0]") - DressViewCatalogue::kWandStar);
        for (int m = 1; m < 10; ++m)
            moveTo(centre(item("wandTargets", m)) - DressViewCatalogue::kWandStar);
        lift();
        seconds(3.3); // the panel comes 1.0 s after, touch 2.1 s after that
    }
    void toPanel() {
        piecesIn();
        placePieces();
        sewAll();
        placeLeaves();
        wandAll();
    }
    void tapNode(const std::string& name) { ASSERT_TRUE(driver->tapNode(name)) << driver->lastError(); }

    int effects(const std::vector<ve::AudioRecord>& records, const std::string& file) {
        int n = 0;
        for (const ve::AudioRecord& r : records)
            n += r.operation == "playEffect" && r.file == file;
        return n;
    }

    Phase2_DressView* dress = nullptr;
    ve::Vec2 at;
};

} // namespace dressviewtest
