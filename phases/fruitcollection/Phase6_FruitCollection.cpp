#include "phases/fruitcollection/Phase6_FruitCollection.h"

bool Phase6_FruitCollection::init() {
    if (!PhaseFrame::init())
        return false;
    addEmptyContent();
    touchInput.clearAfter(1.1f);
    return true;
}
