#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/automation/AutomationDriver.h"
#include "effects/ParticleSetup.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/particles/ParticleSystem.h"
#include "game/screens/PhaseFixture.h"
#include "phases/dressup/Phase3_Dressup.h"
#include "screens/PhaseGlobals.h"

namespace dressuptest {

// Phase 3 on the whole headless game; taps go through the driver onto the real nodes.
class DressupTest : public phasetest::DrivenPhaseTest<Phase3_Dressup> {
protected:
    void SetUp() override {
        dressup = startDriven("Phase3_Dressup");
        ASSERT_NE(dressup, nullptr);
    }

    // Past the panel's entry slide, with touch on.
    void settle() { seconds(1.7); }
    void tapNode(const std::string& name) { ASSERT_TRUE(driver->tapNode(name)) << driver->lastError(); }
    // Taps an item and waits past its 0.6 s lock and its 0.5 s flight.
    void choose(const std::string& name) {
        tapNode(name);
        seconds(0.7);
    }
    void showCategory(int buttonIndex) { tapNode("categoryButtons[" + std::to_string(buttonIndex) + "]"); }

    int effectsSince(const std::vector<ve::AudioRecord>& records, const std::string& file) {
        int n = 0;
        for (const ve::AudioRecord& r : records)
            n += r.operation == "playEffect" && r.file == file;
        return n;
    }
    // Small bursts the particle layer has made so far.
    int smallBursts() {
        int n = 0;
        if (P3_Particle)
            for (ve::Node* child : P3_Particle->getChildren())
                if (auto* system = dynamic_cast<ve::ParticleSystem*>(child))
                    n += system->getSourceName() == ParticleSetup::kSmallDescription;
        return n;
    }
    // Items of a category that can be seen (and tapped) now, by index from 1.
    std::vector<int> shown(DressupKind kind) {
        std::vector<int> out;
        const std::vector<ve::MenuItemImage*>& items = dressup->itemsOf(kind);
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i]->getScaleX() > 0 && items[i]->isEnabled() && items[i]->getPositionX() < 1000)
                out.push_back(static_cast<int>(i) + 1);
        return out;
    }
    bool pulsing(ve::Node* node) { return node->numberOfRunningActions() > 0; }

    Phase3_Dressup* dressup = nullptr;
};

} // namespace dressuptest
