#pragma once

#include "screens/PhaseFrame.h"

// Phase 1, on the shared phase frame; its content comes later.
class Phase_1_BottleMaker : public PhaseFrame {
public:
    static ve::RefPtr<ve::Scene> scene() { return phaseScene<Phase_1_BottleMaker>(); }
    static ve::RefPtr<Phase_1_BottleMaker> create() { return ve::create<Phase_1_BottleMaker>(); }

    Phase_1_BottleMaker() : PhaseFrame(1) {}
    bool init() override;
};
