/*
 * Runs timed callbacks in order of due time across a frame. update() turns the remaining time of
 * each active timer into an absolute due time, drains a heap of raw pointers, then turns what is
 * left back into remaining time, so a timer whose node is not ticking simply stands still. While a
 * pass runs, new timers collect in m_added and cancelled ones are only marked, because the heap
 * may still point at them; both lists are settled at the end. Each live timer with a target is
 * counted in that node's m_timerCount.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Node.h"

namespace ve {
namespace {

// Frame times are float sums of 1/60; this keeps a 2 s timer from slipping to the 121st frame.
constexpr double kDueEpsilon = 1e-5;

} // namespace

struct Scheduler::Timer {
    Node* target = nullptr;
    std::string key;
    Callback callback;
    double interval = 0;
    unsigned callsLeft = 1; // kRepeatForever: no end
    double remaining = 0;   // active time until due, between frames
    double due = 0;         // absolute, during a pass
    double firstDt = 0;
    bool perFrame = false;
    bool waiting = false;   // a per-frame timer still in its initial delay
    bool fired = false;
    bool cancelled = false;
    bool inPass = false;
    std::uint64_t seq = 0;
};

Scheduler::Scheduler() = default;

// Gives back the counts of timers still pending, so their target nodes must still be alive here.
Scheduler::~Scheduler() {
    for (auto* list : {&m_timers, &m_added})
        for (auto& t : *list)
            if (!t->cancelled && t->target)
                --t->target->m_timerCount;
}

Scheduler::Timer* Scheduler::find(const Node* target, const std::string& key) const {
    for (auto* list : {&m_timers, &m_added})
        for (auto& t : *list)
            if (!t->cancelled && t->target == target && t->key == key)
                return t.get();
    return nullptr;
}

void Scheduler::schedule(Node* target, const std::string& key, Callback callback, float interval, unsigned repeat,
                         float delay) {
    // repeat leaves out the first call, so repeat 2 makes 3 calls. kRepeatForever passes unchanged
    // because adding 1 would wrap it to 0.
    unsigned calls = repeat == kRepeatForever ? kRepeatForever : repeat + 1;
    double iv = interval > 0 ? interval : 0;
    // A key scheduled again starts over: its old due time is dropped with it.
    if (Timer* old = find(target, key)) {
        cancel(old);
        // Outside a pass the cancelled timer can go at once. During one, m_queue may still point
        // at it, so removal waits for the end of update().
        if (!m_updating)
            std::erase_if(m_timers, [](const auto& timer) { return timer->cancelled; });
    }
    auto t = std::make_unique<Timer>();
    t->target = target;
    t->key = key;
    t->callback = std::move(callback);
    t->interval = iv;
    t->perFrame = iv <= 0;
    t->callsLeft = calls;
    t->seq = m_nextSeq++;
    double first = delay > 0 ? delay : iv;
    t->firstDt = first;
    t->waiting = t->perFrame && delay > 0;
    if (target)
        ++target->m_timerCount;
    if (m_updating) {
        // Due relative to the moment of the callback that scheduled it; merged after the pass.
        t->due = m_now + first;
        m_added.push_back(std::move(t));
    } else {
        t->remaining = first;
        m_timers.push_back(std::move(t));
    }
}

void Scheduler::cancel(Timer* t) {
    if (t->cancelled)
        return;
    t->cancelled = true;
    if (t->target)
        --t->target->m_timerCount;
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    if (Timer* t = find(target, key))
        cancel(t);
    if (!m_updating)
        std::erase_if(m_timers, [](const auto& t) { return t->cancelled; });
}

void Scheduler::unscheduleAll(Node* target) {
    for (auto* list : {&m_timers, &m_added})
        for (auto& t : *list)
            if (t->target == target)
                cancel(t.get());
    if (!m_updating)
        std::erase_if(m_timers, [](const auto& t) { return t->cancelled; });
}

// A node must pass through here before it is destroyed, since timers hold it as a plain pointer.
// Mid-pass its entries stay until the end, but cancelled is tested before the target is read.
void Scheduler::forgetTarget(Node* target) { unscheduleAll(target); }

bool Scheduler::isScheduled(const Node* target, const std::string& key) const { return find(target, key) != nullptr; }

std::optional<double> Scheduler::timeUntil(const Node* target, const std::string& key) const {
    const Timer* t = find(target, key);
    if (!t)
        return std::nullopt;
    if (t->perFrame && !t->waiting)
        return 0.0;
    // During a pass the timers taking part, and those scheduled in it, count by their due time.
    const bool added = std::any_of(m_added.begin(), m_added.end(), [t](const auto& a) { return a.get() == t; });
    if (m_updating && (t->inPass || added))
        return std::max(0.0, t->due - m_now);
    return t->remaining;
}

std::size_t Scheduler::timerCount() const {
    std::size_t n = 0;
    for (auto* list : {&m_timers, &m_added})
        for (auto& t : *list)
            n += t->cancelled ? 0 : 1;
    return n;
}

void Scheduler::update(float dt) {
    // A callback that calls update() gets nothing: the outer pass owns the queue and the clock.
    if (m_updating)
        return;
    m_updating = true;
    const double frameStart = m_now;
    const double frameEnd = m_now + dt;

    // The standard heap keeps its largest item in front, so ordering by "later" brings the
    // earliest due time there, then the lowest seq.
    auto later = [](const Timer* a, const Timer* b) { return a->due != b->due ? a->due > b->due : a->seq > b->seq; };
    // Reused between frames so a quiet frame allocates nothing.
    std::vector<Timer*>& queue = m_queue;
    queue.clear();
    auto push = [&](Timer* t) { queue.push_back(t); std::push_heap(queue.begin(), queue.end(), later); };
    auto active = [](const Timer* t) { return !t->cancelled && (!t->target || t->target->isTicking()); };

    for (auto& ptr : m_timers) {
        Timer* t = ptr.get();
        t->inPass = active(t);
        if (!t->inPass)
            continue;
        t->due = (t->perFrame && !t->waiting) ? frameEnd : frameStart + t->remaining;
        if (t->due <= frameEnd + kDueEpsilon)
            push(t);
    }

    while (!queue.empty()) {
        std::pop_heap(queue.begin(), queue.end(), later);
        Timer* t = queue.back();
        queue.pop_back();
        // An earlier callback may have cancelled this timer or stopped its node. One that is
        // merely paused keeps its past due time, ends the frame with 0 remaining and fires on the
        // first frame its node ticks again.
        if (!active(t))
            continue;
        m_now = std::max(frameStart, t->due);
        double callDt = t->perFrame && !t->waiting ? dt : (t->fired ? t->interval : t->firstDt);
        t->fired = true;
        if (t->callsLeft != kRepeatForever)
            --t->callsLeft;
        // Ending the timer before its last call lets the callback find the key free and schedule
        // it again.
        if (t->callsLeft == 0) {
            cancel(t);
        } else if (t->perFrame) {
            t->waiting = false;
        } else {
            // With interval 0.01 and a frame of 0.035, a timer with 0.01 remaining fires at 0.01,
            // 0.02 and 0.03; 0.04 lies past the frame, leaving 0.005.
            t->due += t->interval;
            if (t->due <= frameEnd + kDueEpsilon)
                push(t);
        }
        // A copy: the callback may replace or cancel its own timer.
        Callback callback = t->callback;
        callback(static_cast<float>(callDt));
    }

    m_now = frameEnd;
    for (auto& ptr : m_timers) {
        Timer* t = ptr.get();
        if (t->inPass && !t->cancelled)
            t->remaining = t->perFrame && !t->waiting ? 0 : std::max(0.0, t->due - frameEnd);
        t->inPass = false;
    }
    std::erase_if(m_timers, [](const auto& t) { return t->cancelled; });
    for (auto& t : m_added) {
        if (t->cancelled)
            continue;
        // Can be negative: in a frame from 0 to 0.016, a callback at 0.004 asking for a delay of
        // 0.008 is due at 0.012, so -0.004 remains. It fires next frame, with the clock held at
        // 0.016 rather than stepping back.
        t->remaining = t->due - frameEnd;
        m_timers.push_back(std::move(t));
    }
    m_added.clear();
    m_updating = false;
}

} // namespace ve
