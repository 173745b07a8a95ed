#include "phases/dressview/Phase2_DressView.h"

bool Phase2_DressView::init() {
    if (!PhaseFrame::init())
        return false;
    addEmptyContent();
    touchInput.clearAfter(1.0f);
    return true;
}
