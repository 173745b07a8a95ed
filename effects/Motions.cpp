/*
 * Builds short scale, rotate and move animations by composing engine actions: steps are chained in
 * a sequence, then either repeated forever or bent by an easing curve.
 */
#include "effects/Motions.h"

#include "engine/core/ActionEase.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/IntervalActions.h"

ve::RefPtr<ve::Action> Motions::pulse(float peak, float rest, float time, float pause) {
    // Without a positive pause the delay step is left out. For example, time 0.5 and pause 2 give
    // a cycle of 2 + 0.5 + 0.5 = 3 seconds.
    if (pause > 0)
        return ve::RepeatForever::create(ve::Sequence::create(
            ve::DelayTime::create(pause), ve::ScaleTo::create(time, peak), ve::ScaleTo::create(time, rest)));
    return ve::RepeatForever::create(ve::Sequence::create(ve::ScaleTo::create(time, peak), ve::ScaleTo::create(time, rest)));
}

ve::RefPtr<ve::ActionInterval> Motions::pop(float peak, float rest, float upTime, float downTime) {
    // The easing wraps the whole sequence, so it bends the combined time of both scalings and not
    // each one separately.
    return ve::EaseBackOut::create(
        ve::Sequence::create(ve::ScaleTo::create(upTime, peak), ve::ScaleTo::create(downTime, rest)));
}

ve::RefPtr<ve::ActionInterval> Motions::popInOut(float peak, float rest, float upTime, float downTime) {
    return ve::EaseBackInOut::create(
        ve::Sequence::create(ve::ScaleTo::create(upTime, peak), ve::ScaleTo::create(downTime, rest)));
}

ve::RefPtr<ve::Action> Motions::wobble(float angle, float time) {
    return ve::RepeatForever::create(
        ve::Sequence::create(ve::RotateTo::create(time, -angle), ve::RotateTo::create(time, angle)));
}

ve::RefPtr<ve::ActionInterval> Motions::slideIn(float time, ve::Vec2 to) {
    return ve::EaseBackOut::create(ve::MoveTo::create(time, to));
}

ve::RefPtr<ve::ActionInterval> Motions::slideOut(float time, ve::Vec2 to) { return ve::MoveTo::create(time, to); }
