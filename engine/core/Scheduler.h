#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ve {

class Node;

// Timers. Each frame advances the clock by dt; every timer that falls due inside the frame fires,
// in order of its due time, ties in order of scheduling. Per-frame callbacks count as due at the
// end of the frame. A repeating timer that missed several intervals (a long frame) fires once per
// interval, each call with dt = interval, so none are lost.
// Timers belong to a node (or to nobody, target null) and run only while their node is on stage and
// not paused; time spent off stage or paused does not count.
// Inside callbacks it is safe to schedule (new timers wait for the next frame), cancel any timer
// including the running one, remove nodes and replace the scene.
class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned kRepeatForever = 0xffffffffu;

    Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    // interval 0 means every frame. repeat counts the calls after the first (kRepeatForever: no end).
    // The first call comes after `delay`, or after `interval` when delay is 0.
    // Scheduling a key that is pending for the same target replaces that timer: it is due `delay`
    // from now, like a new one (callers that want to keep a pending time check isScheduled first).
    void schedule(Node* target, const std::string& key, Callback callback, float interval, unsigned repeat, float delay);
    void scheduleOnce(Node* target, const std::string& key, Callback callback, float delay) {
        schedule(target, key, std::move(callback), 0, 0, delay);
    }
    void unschedule(Node* target, const std::string& key);
    void unscheduleAll(Node* target);
    bool isScheduled(const Node* target, const std::string& key) const;
    // Active time until the key's next call; nothing when it is not pending.
    std::optional<double> timeUntil(const Node* target, const std::string& key) const;
    std::size_t timerCount() const;

    void update(float dt);
    double time() const { return m_now; }

private:
    friend class Node;
    struct Timer;
    Timer* find(const Node* target, const std::string& key) const;
    void cancel(Timer* timer);
    void forgetTarget(Node* target);

    std::vector<std::unique_ptr<Timer>> m_timers;
    std::vector<std::unique_ptr<Timer>> m_added; // scheduled during a pass
    std::vector<Timer*> m_queue;
    std::uint64_t m_nextSeq = 1;
    double m_now = 0;
    bool m_updating = false;
};

} // namespace ve
