#include "phases/fruitcollection/Phase6_FruitCollection.h"

bool Phase6_FruitCollection::init() {
    if (!PhaseFrame::init())
        return false;
    addEmptyContent();
    scheduleOnce([this](float dt) { TouchEnable(dt); }, 1.1f, "TouchEnable");
    return true;
}

void Phase6_FruitCollection::TouchEnable(float) {
    setTouchEnabled(true);
}

void Phase6_FruitCollection::setIsTouch(float) {
    touchBusy = false;
    actionCommitted = false;
}

void Phase6_FruitCollection::SetIsHappy(float) {
    happyBusy = false;
}
