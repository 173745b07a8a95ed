#include "phases/ponyview/HourseView.h"

bool HourseView::init() {
    if (!PhaseFrame::init())
        return false;
    addEmptyContent();
    touchInput.clearAfter(1.0f);
    return true;
}
