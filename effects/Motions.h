#pragma once

#include "engine/core/Action.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

// The small named motions the screens and phases share, next to the entry effects. Each returns a
// fresh action for the caller to run (and to compose, as a pop followed by a move away).
class Motions {
public:
    // Forever: wait `pause` (if any), scale to `peak` in `time`, back to `rest` in `time`.
    static ve::RefPtr<ve::Action> pulse(float peak, float rest, float time, float pause = 0);
    // Once, easing back out: scale to `peak` in `upTime`, then settle at `rest` in `downTime`.
    static ve::RefPtr<ve::ActionInterval> pop(float peak, float rest, float upTime, float downTime);
    // The same eased in and out: a press that dips before it swells.
    static ve::RefPtr<ve::ActionInterval> popInOut(float peak, float rest, float upTime, float downTime);
    // Forever: rotate to -angle then to +angle, `time` each way.
    static ve::RefPtr<ve::Action> wobble(float angle, float time);
    // A move to `to` in `time` that overshoots a little and settles (a panel or a button coming in).
    static ve::RefPtr<ve::ActionInterval> slideIn(float time, ve::Vec2 to);
    // A plain move to `to` in `time` (something leaving).
    static ve::RefPtr<ve::ActionInterval> slideOut(float time, ve::Vec2 to);
};
