#pragma once

#include "screens/PhaseFrame.h"

// Phase 3, on the shared phase frame; its content comes later.
class Phase3_Dressup : public PhaseFrame {
public:
    static ve::RefPtr<ve::Scene> scene() { return phaseScene<Phase3_Dressup>(); }
    static ve::RefPtr<Phase3_Dressup> create() { return ve::create<Phase3_Dressup>(); }

    Phase3_Dressup() : PhaseFrame(3) {}
    bool init() override;

    void Set_touch(float dt);
    void RandomEnable(float dt);
    void ShareEnable(float dt);

    bool vocalBusy = false;
    bool shareBusy = false;

protected:
    // The camera tap hides only the final buttons; the wardrobe stays for the photo.
    void hideForCapture() override;
};
