#pragma once

#include "app/automation/DemoBot.h"

// A stand-in for a screen not built yet: looked at, tapped in the middle, nothing more to play.
class PlaceholderBot : public DemoBot {
public:
    std::string name() const override { return "stand-in"; }
    std::string sceneClass() const override { return "PlaceholderScene"; }
    Result run(AutomationDriver& driver, const Reached& reached) override;
};
