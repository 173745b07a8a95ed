#include "phases/makeup/Phase4_MakeUp.h"

bool Phase4_MakeUp::init() {
    if (!PhaseFrame::init())
        return false;
    addEmptyContent();
    scheduleOnce([this](float dt) { TouchEnable(dt); }, 1.0f, "TouchEnable");
    return true;
}

void Phase4_MakeUp::TouchEnable(float) {
    setTouchEnabled(true);
}

void Phase4_MakeUp::setIsTouch(float) {
    touchBusy = false;
    actionCommitted = false;
}

void Phase4_MakeUp::setIsSFX(float) {
    sfxBusy = false;
}
