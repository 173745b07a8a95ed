#pragma once

#include "screens/PhaseFrame.h"

// Phase 6, on the shared phase frame; its content comes later.
class Phase6_FruitCollection : public PhaseFrame {
public:
    static ve::RefPtr<ve::Scene> scene() { return phaseScene<Phase6_FruitCollection>(); }
    static ve::RefPtr<Phase6_FruitCollection> create() { return ve::create<Phase6_FruitCollection>(); }

    Phase6_FruitCollection() : PhaseFrame(6) {}
    bool init() override;
};
