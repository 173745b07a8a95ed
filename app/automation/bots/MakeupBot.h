#pragma once

#include "app/automation/DemoBot.h"

// Does the sister's make-up in phase 4 with real drags: each tool's strokes are planned from its
// checkpoints' boxes and its stamp offset, then the spray, the flower crown, the earrings, the hair
// ring and earrings, a photo, and next to phase 5.
class MakeupBot : public DemoBot {
public:
    std::string name() const override { return "make-up"; }
    std::string sceneClass() const override { return "Phase4_MakeUp"; }
    Result run(AutomationDriver& driver, const Reached& reached) override;
};
