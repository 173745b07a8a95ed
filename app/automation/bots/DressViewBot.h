#pragma once

#include "app/automation/DemoBot.h"

// Sews the dress in phase 2: the five pieces onto the pattern, the needle along every seam, the
// eight petals, the wand over the dress, a shape and a flower from the panel, then Done, a photo,
// a share and the way home.
class DressViewBot : public DemoBot {
public:
    std::string name() const override { return "dress sewing"; }
    std::string sceneClass() const override { return "Phase2_DressView"; }
    Result run(AutomationDriver& driver, const Reached& reached) override;
};
