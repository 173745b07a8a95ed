/*
 * Declares the easing curves and the wrapper actions that apply them. A wrapper receives linear
 * fractions, passes them through ease() and hands the result to the inner action, so a new curve
 * needs just ease() and clone(). None of the classes here overrides reverse(), so reversing one
 * returns a clone that moves the same way.
 */
#pragma once

#include "engine/core/ActionInterval.h"

namespace ve {

// The easing curves, t in 0..1.
namespace easing {
float elasticOut(float t, float period = 0.3f);
float backIn(float t);
float backOut(float t);
float backInOut(float t);
} // namespace easing

// Wraps a timed action and reshapes its time.
class ActionEase : public ActionInterval {
public:
    // A null action is refused with false; the other methods rely on m_inner being set.
    bool init(RefPtr<ActionInterval> inner);
    void startWithTarget(Node* target) override;
    void update(float t) override { m_inner->update(ease(t)); }
    void stop() override;
    ActionInterval* getInnerAction() const { return m_inner.get(); }

    // Results may leave 0..1 and are passed on unclamped, so the inner update() has to accept a
    // value such as -0.088.
    virtual float ease(float t) const = 0;

protected:
    RefPtr<ActionInterval> m_inner;
};

class EaseElasticOut : public ActionEase {
public:
    static RefPtr<EaseElasticOut> create(RefPtr<ActionInterval> inner, float period = 0.3f) {
        return ve::create<EaseElasticOut>(std::move(inner), period);
    }
    // The period is stored as given; elasticOut() replaces 0 or less with 0.3.
    bool init(RefPtr<ActionInterval> inner, float period) { m_period = period; return ActionEase::init(std::move(inner)); }
    float ease(float t) const override { return easing::elasticOut(t, m_period); }
    RefPtr<Action> clone() const override;

private:
    float m_period = 0.3f;
};

class EaseBackIn : public ActionEase {
public:
    static RefPtr<EaseBackIn> create(RefPtr<ActionInterval> inner) { return ve::create<EaseBackIn>(std::move(inner)); }
    float ease(float t) const override { return easing::backIn(t); }
    RefPtr<Action> clone() const override;
};

class EaseBackOut : public ActionEase {
public:
    static RefPtr<EaseBackOut> create(RefPtr<ActionInterval> inner) { return ve::create<EaseBackOut>(std::move(inner)); }
    float ease(float t) const override { return easing::backOut(t); }
    RefPtr<Action> clone() const override;
};

class EaseBackInOut : public ActionEase {
public:
    static RefPtr<EaseBackInOut> create(RefPtr<ActionInterval> inner) { return ve::create<EaseBackInOut>(std::move(inner)); }
    float ease(float t) const override { return easing::backInOut(t); }
    RefPtr<Action> clone() const override;
};

} // namespace ve
