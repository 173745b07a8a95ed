#pragma once

#include "engine/core/Action.h"

namespace ve {

// Base of every timed action, including the game's own: override update(t), and
// startWithTarget/stop/clone/reverse as needed.
// Time is kept in double so long-running loops do not drift.
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float duration) {
        setDuration(duration);
        m_elapsed = 0;
        return true;
    }

    void startWithTarget(Node* target) override {
        FiniteTimeAction::startWithTarget(target);
        m_elapsed = 0;
    }
    void step(float dt) override { stepExact(dt); }
    bool isDone() const override { return m_elapsed >= m_duration - kTimeEpsilon; }
    // Signed: a step that ends within the epsilon of the end hands back a tiny negative time.
    double leftover() const override { return isDone() ? m_elapsed - m_duration : 0.0; }

    // Moves time on by dt (no clamping of the stored time) and applies the clamped fraction.
    void stepExact(double dt) {
        m_elapsed += dt;
        update(fraction());
    }
    float fraction() const {
        if (m_duration <= 0 || m_elapsed >= m_duration - kTimeEpsilon)
            return 1.0f;
        double t = m_elapsed / m_duration;
        return static_cast<float>(t < 0 ? 0 : t);
    }
    double getElapsed() const { return m_elapsed; }

    // Frame times are sums of 1/60 in float; this keeps a 1 s action from needing a 61st frame.
    static constexpr double kTimeEpsilon = 1e-6;

protected:
    double m_elapsed = 0;
};

} // namespace ve
