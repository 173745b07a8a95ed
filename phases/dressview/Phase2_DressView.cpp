#include "phases/dressview/Phase2_DressView.h"

bool Phase2_DressView::init() {
    if (!PhaseFrame::init())
        return false;
    addEmptyContent();
    scheduleOnce([this](float dt) { TouchEnable(dt); }, 1.0f, "TouchEnable");
    return true;
}

void Phase2_DressView::TouchEnable(float) {
    setTouchEnabled(true);
}

void Phase2_DressView::SFXEnable(float) {
    sfxBusy = false;
}

void Phase2_DressView::RandomEnable(float) {
    vocalBusy = false;
}

void Phase2_DressView::ShareEnable(float) {
    shareBusy = false;
}
