#include "phases/bottlemaker/Phase_1_BottleMaker.h"

bool Phase_1_BottleMaker::init() {
    if (!PhaseFrame::init())
        return false;
    addEmptyContent();
    scheduleOnce([this](float dt) { TouchEnable(dt); }, 2.0f, "TouchEnable");
    return true;
}

void Phase_1_BottleMaker::TouchEnable(float) {
    setTouchEnabled(true);
}

void Phase_1_BottleMaker::setIsTouch(float) {
    touchBusy = false;
    actionCommitted = false;
}

void Phase_1_BottleMaker::setIsSFX(float) {
    sfxBusy = false;
}

void Phase_1_BottleMaker::setIsAppreciation(float) {
    complimentBusy = false;
}
