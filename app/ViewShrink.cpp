/*
 * Turns the ScalePixels and IsScaleWithAnimation globals into a layer's vertical scale, reading
 * the request's size as a percentage and its sign as the edge that stays put.
 */
#include "app/ViewShrink.h"

#include <cmath>

#include "app/Globals.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Node.h"

namespace {

// Negative keeps the bottom edge in place, positive the top edge.
void anchorForRequest(ve::Node& layer) {
    layer.setAnchorPoint(ScalePixels < 0 ? ve::Vec2(0.5f, 0.0f) : ve::Vec2(0.5f, 1.0f));
}

} // namespace

void ViewShrink::ScaleMyView_Init(ve::Node& layer) {
    anchorForRequest(layer);
    // The sign is already used up by the anchor: -80 gives a scale of 0.8 with the bottom edge
    // fixed.
    layer.setScaleY(std::fabs(ScalePixels) / 100.0f);
    IsScaleWithAnimation = false;
}

void ViewShrink::ScaleMyView(ve::Node& layer) {
    if (!IsScaleWithAnimation)
        return;
    anchorForRequest(layer);
    layer.stopActionByTag(kActionTag);
    auto scale = ve::ScaleTo::create(kDuration, 1.0f, std::fabs(ScalePixels) / 100.0f);
    scale->setTag(kActionTag);
    layer.runAction(scale);
    IsScaleWithAnimation = false;
}

void ViewShrink::attach(ve::Node& layer) {
    ScaleMyView_Init(layer);
    ve::Node* target = &layer;
    layer.schedule([target](float) { ScaleMyView(*target); }, kTimerKey);
}
