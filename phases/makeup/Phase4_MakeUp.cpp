#include "phases/makeup/Phase4_MakeUp.h"

bool Phase4_MakeUp::init() {
    if (!PhaseFrame::init())
        return false;
    addEmptyContent();
    touchInput.clearAfter(1.0f);
    return true;
}
