#pragma once

#include "screens/PhaseFrame.h"

// Phase 5, on the shared phase frame; its content comes later.
class HourseView : public PhaseFrame {
public:
    static ve::RefPtr<ve::Scene> scene() { return phaseScene<HourseView>(); }
    static ve::RefPtr<HourseView> create() { return ve::create<HourseView>(); }

    HourseView() : PhaseFrame(5) {}
    bool init() override;
};
