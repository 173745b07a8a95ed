#include "phases/dressup/Phase3_Dressup.h"

bool Phase3_Dressup::init() {
    if (!PhaseFrame::init())
        return false;
    addEmptyContent();
    scheduleOnce([this](float dt) { Set_touch(dt); }, 0.3f, "Set_touch");
    return true;
}

void Phase3_Dressup::Set_touch(float) {
    setTouchEnabled(true);
}

void Phase3_Dressup::RandomEnable(float) {
    vocalBusy = false;
}

void Phase3_Dressup::ShareEnable(float) {
    shareBusy = false;
}

void Phase3_Dressup::hideForCapture() {
    if (cameraButton)
        cameraButton->setVisible(false);
}
