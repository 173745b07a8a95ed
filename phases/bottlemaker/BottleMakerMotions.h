#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/ActionInstant.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/IntervalActions.h"
#include "phases/bottlemaker/BottleMakerCatalogue.h"

// Small timed steps the bottle maker's rules are written in.
namespace bottlemaker {

constexpr ve::Vec2 kParked{10000, 10000};
constexpr ve::Vec2 kScreenCentre{512, 384};

inline ve::RefPtr<ve::Sequence> callAfter(float delay, std::function<void()> call) {
    return ve::Sequence::create(ve::DelayTime::create(delay), ve::CallFunc::create(std::move(call)));
}

// Opacity set at once, the second value after `hold` seconds.
inline void showFor(ve::Node* node, std::uint8_t now, std::uint8_t then, float hold) {
    node->setOpacity(now);
    node->runAction(callAfter(hold, [node, then] { node->setOpacity(then); }));
}

inline void opacityAfter(ve::Node* node, float delay, std::uint8_t value) {
    node->runAction(callAfter(delay, [node, value] { node->setOpacity(value); }));
}

inline void placeAfter(ve::Node* node, float delay, ve::Vec2 at) {
    node->runAction(ve::Sequence::create(ve::DelayTime::create(delay), ve::Place::create(at)));
}

// The hints' endless motions: bob up and down, wiggle sideways, or spin on the spot.
inline ve::RefPtr<ve::Action> motionOf(HintMotion motion) {
    switch (motion) {
    case HintMotion::Wiggle:
        return ve::RepeatForever::create(ve::Sequence::create(ve::MoveBy::create(0.3f, ve::Vec2(-10, 0)),
                                                              ve::MoveBy::create(0.6f, ve::Vec2(20, 0)),
                                                              ve::MoveBy::create(0.3f, ve::Vec2(-10, 0))));
    case HintMotion::Spin: return ve::RepeatForever::create(ve::RotateBy::create(0.1f, 30));
    default:
        return ve::RepeatForever::create(
            ve::Sequence::create(ve::MoveBy::create(0.3f, ve::Vec2(0, 10)), ve::MoveBy::create(0.3f, ve::Vec2(0, -10))));
    }
}

} // namespace bottlemaker
