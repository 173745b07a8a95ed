#pragma once

#include "screens/PhaseFrame.h"

// Phase 2, on the shared phase frame; its content comes later.
class Phase2_DressView : public PhaseFrame {
public:
    static ve::RefPtr<ve::Scene> scene() { return phaseScene<Phase2_DressView>(); }
    static ve::RefPtr<Phase2_DressView> create() { return ve::create<Phase2_DressView>(); }

    Phase2_DressView() : PhaseFrame(2) {}
    bool init() override;
};
