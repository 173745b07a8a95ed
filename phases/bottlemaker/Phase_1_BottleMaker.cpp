#include "phases/bottlemaker/Phase_1_BottleMaker.h"

bool Phase_1_BottleMaker::init() {
    if (!PhaseFrame::init())
        return false;
    addEmptyContent();
    touchInput.clearAfter(2.0f);
    return true;
}
