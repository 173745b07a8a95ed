#pragma once

#include "screens/PhaseFrame.h"

// Phase 4, on the shared phase frame; its content comes later.
class Phase4_MakeUp : public PhaseFrame {
public:
    static ve::RefPtr<ve::Scene> scene() { return phaseScene<Phase4_MakeUp>(); }
    static ve::RefPtr<Phase4_MakeUp> create() { return ve::create<Phase4_MakeUp>(); }

    Phase4_MakeUp() : PhaseFrame(4) {}
    bool init() override;
};
