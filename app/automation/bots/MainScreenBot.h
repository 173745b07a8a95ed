#pragma once

#include "app/automation/DemoBot.h"

// Looks at the title, folds the settings panel out and in, then taps the sisters to reach the map.
class MainScreenBot : public DemoBot {
public:
    std::string name() const override { return "main screen"; }
    std::string sceneClass() const override { return "Main_Screen"; }
    Result run(AutomationDriver& driver, const Reached& reached) override;
};
