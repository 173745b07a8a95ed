/*
 * Wraps each single touch in a one-element set and passes it to the matching overridable handler;
 * a began touch thus reaches its handler yet stays unclaimed.
 */
#include "engine/core/Layer.h"

namespace ve {

Layer::Layer() {
    setContentSize(Size(1024, 768));
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setIgnoreAnchorPointForPosition(true);
}

bool Layer::dispatchTouchBegan(Touch* touch) {
    handleTouchesBegan(TouchSet{touch});
    return false;
}

void Layer::dispatchTouchMoved(Touch* touch) { handleTouchesMoved(TouchSet{touch}); }
void Layer::dispatchTouchEnded(Touch* touch) { handleTouchesEnded(TouchSet{touch}); }
void Layer::dispatchTouchCancelled(Touch* touch) { handleTouchesCancelled(TouchSet{touch}); }

} // namespace ve
