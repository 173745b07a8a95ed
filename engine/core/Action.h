#pragma once

#include "engine/core/Node.h"
#include "engine/core/Ref.h"

namespace ve {

// Something that changes a node over time. The action manager steps it once per frame with the
// frame's time until isDone(); then (or when stopped early) stop() is called exactly once.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    ~Action() override = default;

    virtual void startWithTarget(Node* target) { m_target = target; m_started = true; }
    virtual void stop() { m_started = false; }
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    // Time of the last step not used because the action finished inside it (seconds).
    virtual double leftover() const { return 0; }

    // A fresh, unstarted copy.
    virtual RefPtr<Action> clone() const = 0;
    // The opposite motion; actions without one return a clone.
    virtual RefPtr<Action> reverse() const { return clone(); }

    Node* getTarget() const { return m_target; }
    bool isStarted() const { return m_started; }
    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }

private:
    friend class ActionManager;

    Node* m_target = nullptr;
    bool m_started = false;
    int m_tag = kInvalidTag;
    std::uint64_t m_addedInPass = 0;
};

// An action with a known length (instant actions have 0).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return static_cast<float>(m_duration); }
    double durationExact() const { return m_duration; }
    void setDuration(float d) { m_duration = d > 0 ? d : 0; }

    // Applies the state at fraction t of the duration (0..1; easing may push it slightly outside).
    virtual void update(float t) = 0;

protected:
    double m_duration = 0;
};

} // namespace ve
