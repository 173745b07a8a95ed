#pragma once

#include "app/automation/DemoBot.h"

// Cares for the pony in phase 5 with real drags: the sponge over the soap points, the shower until
// the foam is gone, the wand and the comb over the rub points; then a shape (grown and turned), a belt
// and a flower from the panel, Done, a photo, a share and the way home.
class PonyViewBot : public DemoBot {
public:
    std::string name() const override { return "pony care"; }
    std::string sceneClass() const override { return "HourseView"; }
    Result run(AutomationDriver& driver, const Reached& reached) override;
};
