#include "phases/ponyview/HourseView.h"

bool HourseView::init() {
    if (!PhaseFrame::init())
        return false;
    addEmptyContent();
    scheduleOnce([this](float dt) { TouchEnable(dt); }, 1.0f, "TouchEnable");
    return true;
}

void HourseView::TouchEnable(float) {
    setTouchEnabled(true);
}

void HourseView::SFXEnable(float) {
    sfxBusy = false;
}

void HourseView::RandomEnable(float) {
    vocalBusy = false;
}

void HourseView::ShareEnable(float) {
    shareBusy = false;
}
