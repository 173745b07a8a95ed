#pragma once

#include "app/automation/DemoBot.h"

// Dresses the sister in phase 3 through the wardrobe: a dress, a hair style and a flower, then
// Done, a photo, a share and the way home.
class DressupBot : public DemoBot {
public:
    std::string name() const override { return "dress-up"; }
    std::string sceneClass() const override { return "Phase3_Dressup"; }
    Result run(AutomationDriver& driver, const Reached& reached) override;
};
