/*
 * Changes a node, or calls a function, in a single update() that ignores its fraction. Run by the
 * action manager, step() makes that call and marks the action done; inside a sequence, spawn or
 * repeat, the container calls update() itself and keeps its own account of what has finished.
 * startWithTarget() must come first, as the node actions call straight into the target.
 */
#pragma once

#include <functional>

#include "engine/core/Action.h"

namespace ve {

// Zero-length actions: they act once, on their first step (or when a sequence reaches them).
class ActionInstant : public FiniteTimeAction {
public:
    // Clears the result of the last run, so the same object can act again after a restart.
    void startWithTarget(Node* target) override {
        FiniteTimeAction::startWithTarget(target);
        m_done = false;
        m_leftover = 0;
    }
    void step(float dt) override {
        // A zero-length action uses up none of the frame, so all of dt is left over.
        m_leftover = dt;
        update(1);
        m_done = true;
    }
    bool isDone() const override { return m_done; }
    double leftover() const override { return m_leftover; }

private:
    bool m_done = false;
    double m_leftover = 0;
};

class CallFunc : public ActionInstant {
public:
    static RefPtr<CallFunc> create(std::function<void()> function) { return ve::create<CallFunc>(std::move(function)); }
    bool init(std::function<void()> function) { m_function = std::move(function); return true; }
    // An empty function is allowed and does nothing.
    void update(float) override { if (m_function) m_function(); }
    // reverse() is not overridden, so a reversed sequence still makes this call, through a clone.
    RefPtr<Action> clone() const override { return create(m_function); }

private:
    std::function<void()> m_function;
};

class Place : public ActionInstant {
public:
    static RefPtr<Place> create(Vec2 position) { return ve::create<Place>(position); }
    bool init(Vec2 position) { m_position = position; return true; }
    void update(float) override { getTarget()->setPosition(m_position); }
    RefPtr<Action> clone() const override { return create(m_position); }

private:
    Vec2 m_position;
};

class Show : public ActionInstant {
public:
    static RefPtr<Show> create() { return ve::create<Show>(); }
    bool init() { return true; }
    void update(float) override { getTarget()->setVisible(true); }
    RefPtr<Action> clone() const override { return create(); }
    RefPtr<Action> reverse() const override;
};

class Hide : public ActionInstant {
public:
    static RefPtr<Hide> create() { return ve::create<Hide>(); }
    bool init() { return true; }
    void update(float) override { getTarget()->setVisible(false); }
    RefPtr<Action> clone() const override { return create(); }
    RefPtr<Action> reverse() const override { return Show::create(); }
};

// Defined down here because Hide must be complete before Show can create one.
inline RefPtr<Action> Show::reverse() const { return Hide::create(); }

// Takes the node off its parent with cleanup; the usual last step of a throw-away effect.
class RemoveSelf : public ActionInstant {
public:
    static RefPtr<RemoveSelf> create() { return ve::create<RemoveSelf>(); }
    bool init() { return true; }
    void update(float) override { getTarget()->removeFromParent(true); }
    RefPtr<Action> clone() const override { return create(); }
};

} // namespace ve
