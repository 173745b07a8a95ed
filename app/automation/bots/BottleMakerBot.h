#pragma once

#include <functional>
#include <string>

#include "app/automation/DemoBot.h"
#include "engine/core/Geometry.h"

// Plays phase 1 from the first view to the last jar with taps and drags worked out from the node
// boxes: washes, pulls stems, brews three potions, cuts and pits the apricots, caps and labels the
// jars, checks the next button pulses, then goes home so the demo carries on.
class BottleMakerBot : public DemoBot {
public:
    std::string name() const override { return "bottle maker"; }
    std::string sceneClass() const override { return "Phase_1_BottleMaker"; }
    Result run(AutomationDriver& driver, const Reached& reached) override;

    // The whole play up to the pulsing next button; true when it got there.
    bool play(AutomationDriver& driver, const std::function<void(const std::string&)>& note);
};
