#pragma once

#include <vector>

#include "engine/core/ActionInterval.h"

namespace ve {

using ActionList = std::vector<RefPtr<FiniteTimeAction>>;

// Runs its steps one after the other. A step that ends inside a frame hands the rest of the frame to
// the next, and instant steps run exactly at their moment, so loops of sequences do not drift.
// Time only runs forward: easing that swings back does not rewind finished steps.
class Sequence : public ActionInterval {
public:
    template <typename... A>
    static RefPtr<Sequence> create(const RefPtr<A>&... actions) {
        return ve::create<Sequence>(ActionList{RefPtr<FiniteTimeAction>(actions)...});
    }
    static RefPtr<Sequence> createWithList(ActionList actions) { return ve::create<Sequence>(std::move(actions)); }
    bool init(ActionList actions);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;

private:
    ActionList m_actions;
    std::vector<double> m_starts;
    std::size_t m_current = 0;
};

// Runs its steps side by side; lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    template <typename... A>
    static RefPtr<Spawn> create(const RefPtr<A>&... actions) {
        return ve::create<Spawn>(ActionList{RefPtr<FiniteTimeAction>(actions)...});
    }
    static RefPtr<Spawn> createWithList(ActionList actions) { return ve::create<Spawn>(std::move(actions)); }
    bool init(ActionList actions);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;

private:
    ActionList m_actions;
    std::vector<bool> m_finished;
};

// Runs an action `times` times in a row.
class Repeat : public ActionInterval {
public:
    static RefPtr<Repeat> create(RefPtr<FiniteTimeAction> action, unsigned times) {
        return ve::create<Repeat>(std::move(action), times);
    }
    bool init(RefPtr<FiniteTimeAction> action, unsigned times);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;

private:
    RefPtr<FiniteTimeAction> m_inner;
    unsigned m_times = 1;
    unsigned m_count = 0;
};

// Restarts its action each time it ends, carrying over the unused part of the frame.
// An inner action of zero length runs once per frame.
class RepeatForever : public Action {
public:
    static RefPtr<RepeatForever> create(RefPtr<ActionInterval> action) { return ve::create<RepeatForever>(std::move(action)); }
    bool init(RefPtr<ActionInterval> action);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;
    ActionInterval* getInnerAction() const { return m_inner.get(); }

private:
    RefPtr<ActionInterval> m_inner;
};

} // namespace ve
