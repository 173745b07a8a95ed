/*
 * Computes the easing curves and runs a wrapped action along them. The wrapper starts and stops
 * the inner action together with itself and feeds it eased fractions through update(), so the
 * inner action's own elapsed time is not advanced. Cloning a wrapper also clones the action inside
 * it.
 */
#include "engine/core/ActionEase.h"

#include <cmath>
#include <numbers>

#include "engine/Log.h"

namespace ve {

namespace easing {

constexpr float kOvershoot = 1.70158f;

float elasticOut(float t, float period) {
    if (t <= 0 || t >= 1)
        return t;
    if (period <= 0)
        period = 0.3f;
    // The quarter-period shift makes the sine -1 at t = 0, so the curve starts at 0; with period
    // 0.3, t = 0.15 gives about 1.35.
    float s = period / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * std::numbers::pi_v<float> / period) + 1;
}

// Dips below 0 until t is about 0.63; t = 0.5 gives about -0.088.
float backIn(float t) { return t * t * ((kOvershoot + 1) * t - kOvershoot); }

float backOut(float t) {
    t -= 1;
    return t * t * ((kOvershoot + 1) * t + kOvershoot) + 1;
}

float backInOut(float t) {
    const float o = kOvershoot * 1.525f;
    t *= 2;
    if (t < 1)
        return (t * t * ((o + 1) * t - o)) / 2;
    t -= 2;
    return (t * t * ((o + 1) * t + o)) / 2 + 1;
}

} // namespace easing

namespace {

RefPtr<ActionInterval> intervalCopy(const ActionInterval* inner) {
    return RefPtr<ActionInterval>(static_cast<ActionInterval*>(inner->clone().get()));
}

} // namespace

bool ActionEase::init(RefPtr<ActionInterval> inner) {
    if (!inner) {
        ve::log("ActionEase: no action given");
        return false;
    }
    m_inner = std::move(inner);
    // Taken once, so a later change to the inner duration is not picked up.
    m_duration = m_inner->durationExact();
    return true;
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void ActionEase::stop() {
    if (m_inner->isStarted())
        m_inner->stop();
    ActionInterval::stop();
}

RefPtr<Action> EaseElasticOut::clone() const { return create(intervalCopy(m_inner.get()), m_period); }
RefPtr<Action> EaseBackIn::clone() const { return create(intervalCopy(m_inner.get())); }
RefPtr<Action> EaseBackOut::clone() const { return create(intervalCopy(m_inner.get())); }
RefPtr<Action> EaseBackInOut::clone() const { return create(intervalCopy(m_inner.get())); }

} // namespace ve
