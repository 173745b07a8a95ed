/*
 * Runs actions that are made of other actions. Sequence, Spawn and Repeat turn their own fraction
 * into seconds, then start, update and stop their parts directly, without calling step() on them;
 * RepeatForever steps its inner action and restarts it when it ends. A part's update() can stop
 * the container that is running it, so the loops test isStarted() before they go on to further
 * parts or rounds.
 */
#include "engine/core/CompositeActions.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/IntervalActions.h"

namespace ve {
namespace {

// The same tolerance as isDone(), so a part is not held over to another frame by rounding.
constexpr double kEps = ActionInterval::kTimeEpsilon;

// The cast is unchecked: clone() and reverse() of a finite action must return a finite action.
RefPtr<FiniteTimeAction> finiteCopy(const RefPtr<Action>& a) { return RefPtr<FiniteTimeAction>(static_cast<FiniteTimeAction*>(a.get())); }

ActionList withoutNulls(ActionList actions, const char* who) {
    auto before = actions.size();
    std::erase_if(actions, [](const RefPtr<FiniteTimeAction>& a) { return !a; });
    if (actions.size() != before)
        ve::log("%s: empty step left out", who);
    return actions;
}

} // namespace

// --- Sequence ---

bool Sequence::init(ActionList actions) {
    m_actions = withoutNulls(std::move(actions), "Sequence");
    m_starts.clear();
    double total = 0;
    for (auto& a : m_actions) {
        m_starts.push_back(total);
        total += a->durationExact();
    }
    m_duration = total;
    return true;
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Steps are started in update(), when reached, so one that reads the node at its start sees
    // what the earlier steps did.
    m_current = 0;
}

void Sequence::update(float t) {
    // A full fraction means every step runs to its end, whatever rounding says.
    const bool finished = t >= 1.0f;
    const double now = finished ? m_duration : t * m_duration;
    Node* target = getTarget();
    while (m_current < m_actions.size()) {
        FiniteTimeAction* step = m_actions[m_current].get();
        const double start = m_starts[m_current];
        const double length = step->durationExact();
        if (!step->isStarted())
            step->startWithTarget(target);
        // With t in 0..1, a zero-length step passes this test as soon as it is reached, so the
        // division below does not run with length 0.
        if (finished || now >= start + length - kEps) {
            step->update(1);
            if (!isStarted())
                return; // the step stopped this sequence
            step->stop();
            ++m_current;
            continue;
        }
        step->update(static_cast<float>((now - start) / length));
        break;
    }
}

void Sequence::stop() {
    // Just the current step can be running: earlier ones were stopped, later ones not started yet.
    if (m_current < m_actions.size() && m_actions[m_current]->isStarted())
        m_actions[m_current]->stop();
    ActionInterval::stop();
}

RefPtr<Action> Sequence::clone() const {
    ActionList copies;
    for (auto& a : m_actions)
        copies.push_back(finiteCopy(a->clone()));
    return createWithList(std::move(copies));
}

// Turns round both the order and each step: Show then a CallFunc becomes the CallFunc then Hide.
RefPtr<Action> Sequence::reverse() const {
    ActionList copies;
    for (auto it = m_actions.rbegin(); it != m_actions.rend(); ++it)
        copies.push_back(finiteCopy((*it)->reverse()));
    return createWithList(std::move(copies));
}

// --- Spawn ---

bool Spawn::init(ActionList actions) {
    m_actions = withoutNulls(std::move(actions), "Spawn");
    double longest = 0;
    for (auto& a : m_actions)
        longest = std::max(longest, a->durationExact());
    m_duration = longest;
    return true;
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Sized here, so update() and stop() need a startWithTarget() before them.
    m_finished.assign(m_actions.size(), false);
}

// With parts of 0.5 s and 2 s, t = 0.3 means 0.6 s: the first part gets 1 and is stopped, the
// second gets 0.3.
void Spawn::update(float t) {
    const bool finished = t >= 1.0f;
    const double now = finished ? m_duration : t * m_duration;
    Node* target = getTarget();
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        if (m_finished[i])
            continue;
        FiniteTimeAction* part = m_actions[i].get();
        if (!part->isStarted())
            part->startWithTarget(target);
        const double length = part->durationExact();
        const bool done = finished || now >= length - kEps;
        part->update(done ? 1.0f : static_cast<float>(now / length));
        // If the part stopped this spawn, stop() has already dealt with the other parts; going on
        // would start them again.
        if (!isStarted())
            return;
        if (done) {
            part->stop();
            m_finished[i] = true;
        }
    }
}

void Spawn::stop() {
    for (std::size_t i = 0; i < m_actions.size(); ++i)
        if (!m_finished[i] && m_actions[i]->isStarted())
            m_actions[i]->stop();
    ActionInterval::stop();
}

RefPtr<Action> Spawn::clone() const {
    ActionList copies;
    for (auto& a : m_actions)
        copies.push_back(finiteCopy(a->clone()));
    return createWithList(std::move(copies));
}

RefPtr<Action> Spawn::reverse() const {
    // The order is kept, as the parts run side by side; each one is reversed in place.
    ActionList copies;
    for (auto& a : m_actions)
        copies.push_back(finiteCopy(a->reverse()));
    return createWithList(std::move(copies));
}

// --- Repeat ---

bool Repeat::init(RefPtr<FiniteTimeAction> action, unsigned times) {
    if (!action) {
        ve::log("Repeat: no action given");
        return false;
    }
    m_inner = std::move(action);
    m_times = times;
    // Zero times gives length 0, and update() then leaves the inner action unstarted.
    m_duration = m_inner->durationExact() * times;
    return true;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_count = 0;
}

// A 0.5 s action run 3 times lasts 1.5 s. At t = 0.5, 0.75 s have passed, so round one ends and
// round two starts and gets 0.5. One call can finish several rounds.
void Repeat::update(float t) {
    const bool finished = t >= 1.0f;
    const double length = m_inner->durationExact();
    const double now = finished ? m_duration : t * m_duration;
    Node* target = getTarget();
    while (m_count < m_times) {
        if (!m_inner->isStarted())
            m_inner->startWithTarget(target);
        // A zero-length action runs all its rounds in one update(); the length test also keeps the
        // division below from running with 0.
        if (finished || length <= 0 || now >= (m_count + 1) * length - kEps) {
            m_inner->update(1);
            if (!isStarted())
                return;
            m_inner->stop();
            ++m_count;
            continue;
        }
        m_inner->update(static_cast<float>((now - m_count * length) / length));
        break;
    }
}

void Repeat::stop() {
    if (m_inner->isStarted())
        m_inner->stop();
    ActionInterval::stop();
}

RefPtr<Action> Repeat::clone() const { return create(finiteCopy(m_inner->clone()), m_times); }
RefPtr<Action> Repeat::reverse() const { return create(finiteCopy(m_inner->reverse()), m_times); }

// --- RepeatForever ---

bool RepeatForever::init(RefPtr<ActionInterval> action) {
    if (!action) {
        ve::log("RepeatForever: no action given");
        return false;
    }
    m_inner = std::move(action);
    return true;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    m_inner->stepExact(dt);
    // Hand the overshoot of each finished round to the next one.
    for (int rounds = 0; isStarted() && m_inner->isDone() && rounds < 100000; ++rounds) {
        // Read before the restart, which sets the elapsed time back to 0. A 1 s action at 0.9 s
        // given a dt of 0.25 hands 0.15 to its next round.
        double left = m_inner->leftover();
        m_inner->stop();
        m_inner->startWithTarget(getTarget());
        // A zero-length action has already acted in this frame, and its leftover would not shrink
        // from round to round. Leaving here keeps it started for the next frame.
        if (m_inner->durationExact() <= 0)
            break;
        m_inner->stepExact(left);
    }
}

void RepeatForever::stop() {
    if (m_inner->isStarted())
        m_inner->stop();
    Action::stop();
}

// The cast relies on the clone of a timed action being a timed action too.
RefPtr<Action> RepeatForever::clone() const {
    return create(RefPtr<ActionInterval>(static_cast<ActionInterval*>(m_inner->clone().get())));
}

RefPtr<Action> RepeatForever::reverse() const {
    return create(RefPtr<ActionInterval>(static_cast<ActionInterval*>(m_inner->reverse().get())));
}

} // namespace ve
