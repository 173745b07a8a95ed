#pragma once

#include "app/automation/DemoBot.h"

// Watches the splash, pokes it once (a child would) and waits for the screen that follows.
class SplashBot : public DemoBot {
public:
    std::string name() const override { return "splash"; }
    std::string sceneClass() const override { return "SplashScreen"; }
    Result run(AutomationDriver& driver, const Reached& reached) override;
};
