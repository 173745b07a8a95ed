/*
 * Pins down when timers fire, in what order, and what cancels or suspends them. Most tests put a
 * node on the fixture's stage, schedule callbacks on it by key and step the director by whole
 * frames of 1/60 s, then compare recorded frame numbers or call counts. A frame covers a span of
 * time, and a timer fires in the frame whose end reaches its due time. Callbacks capture locals by
 * reference, so those locals have to outlive the frames that may call them.
 */
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "engine/core/Layer.h"
#include "engine/core/Scheduler.h"

using namespace ve;

namespace {

// Steps time through the director, so node timers run as they do in a real frame. The tests that
// record frame() without a start value rely on the count being zero when the test begins.
class SchedulerTest : public vetest::CoreTest {
protected:
    // The local RefPtr ends here; the stage's reference keeps the node alive. The returned raw
    // pointer is good until the node is removed from its parent.
    Node* onStage() {
        RefPtr<Node> n = Node::create();
        stage()->addChild(n);
        return n.get();
    }
    std::uint64_t frame() { return director().getFrameCount(); }
};

} // namespace

TEST_F(SchedulerTest, OneShotFiresInTheFrameThatReachesItsDelay) {
    struct Case {
        float delay;
        std::uint64_t frameIndex; // zero-based frame of the call
    };
    // At 60 frames a second, 0.02 s is 1.2 frames, so the call comes in the second frame, index 1.
    // A delay of exactly 30 frames (0.5 s) belongs to index 29, not 30: reaching the due time at
    // the end of a frame is enough.
    const Case cases[] = {{0, 0}, {0.001f, 0}, {1.0f / 60, 0}, {0.02f, 1}, {0.5f, 29}, {0.6f, 35}, {2.0f, 119}, {60.0f, 3599}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.delay);
        director().advanceFrames(3); // not at time zero
        Node* n = onStage();
        std::uint64_t start = frame();
        std::vector<std::uint64_t> calls;
        n->scheduleOnce([&](float) { calls.push_back(frame() - start); }, c.delay, "once");
        // Five frames more than needed, so that a one-shot firing twice would show in the call
        // count.
        director().advanceFrames(static_cast<int>(c.frameIndex) + 5);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0], c.frameIndex);
        EXPECT_FALSE(n->isScheduled("once"));
        n->removeFromParent();
    }
}

// Both 5 ms and 10 ms lie inside the first 16.7 ms frame. The per-frame callback comes last
// although it was scheduled first, because it is due at the frame's end; "a" precedes "c" at equal
// due times because it was scheduled earlier.
TEST_F(SchedulerTest, SameFrameTimersFireByDueTimeThenSchedulingOrder) {
    Node* n = onStage();
    std::vector<std::string> order;
    n->schedule([&](float) { order.push_back("every frame"); }, "frame");
    n->scheduleOnce([&](float) { order.push_back("a 10ms"); }, 0.010f, "a");
    n->scheduleOnce([&](float) { order.push_back("b 5ms"); }, 0.005f, "b");
    n->scheduleOnce([&](float) { order.push_back("c 10ms"); }, 0.010f, "c");
    director().advanceFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"b 5ms", "a 10ms", "c 10ms", "every frame"}));
}

TEST_F(SchedulerTest, RepeatCountsAndDtValues) {
    Node* n = onStage();
    std::vector<std::pair<std::uint64_t, float>> calls;
    // A repeat count of 2 means two calls after the first, three in all. With delay 0 the first
    // call still waits one interval: 0.5 s is 30 frames, hence indexes 29, 59 and 89. dt is the
    // interval, not the frame's length.
    n->schedule([&](float dt) { calls.emplace_back(frame(), dt); }, 0.5f, 2, 0, "thrice");
    director().advanceFrames(200);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].first, 29u);
    EXPECT_EQ(calls[1].first, 59u);
    EXPECT_EQ(calls[2].first, 89u);
    for (auto& c : calls)
        EXPECT_FLOAT_EQ(c.second, 0.5f);
    EXPECT_FALSE(n->isScheduled("thrice"));

    std::vector<float> delayed;
    // An explicit delay replaces the first interval, and the first dt reports it: 0.25 s is 15
    // frames. The second call comes a full second, 60 frames, after that.
    n->schedule([&](float dt) { delayed.push_back(dt); }, 1.0f, 1, 0.25f, "delayed");
    director().advanceFrames(15);
    ASSERT_EQ(delayed.size(), 1u);
    EXPECT_FLOAT_EQ(delayed[0], 0.25f);
    director().advanceFrames(60);
    EXPECT_EQ(delayed.size(), 2u);
}

// A long frame does not swallow the calls of a repeating timer: each missed interval still fires.
TEST(SchedulerAlone, LongFrameCatchesUpEveryInterval) {
    // A bare scheduler without director or node, driven by hand, because the frames here must have
    // uneven lengths.
    Scheduler scheduler;
    std::vector<double> at;
    std::vector<float> dts;
    scheduler.schedule(nullptr, "tick", [&](float dt) { at.push_back(scheduler.time()); dts.push_back(dt); }, 0.25f,
                       Scheduler::kRepeatForever, 0);
    // 1.1 s holds four due times: 0.25, 0.5, 0.75 and 1.0. During each call time() has to read
    // that due time rather than 1.1, which is what the recorded values check.
    scheduler.update(1.1f);
    ASSERT_EQ(at.size(), 4u);
    for (std::size_t i = 0; i < at.size(); ++i) {
        EXPECT_NEAR(at[i], 0.25 * (i + 1), 1e-6);
        EXPECT_FLOAT_EQ(dts[i], 0.25f);
    }
    scheduler.update(0.15f); // 1.25 is due
    EXPECT_EQ(at.size(), 5u);
}

TEST_F(SchedulerTest, CallbacksMayCancelThemselvesAndOthers) {
    Node* n = onStage();
    int selfCalls = 0, victimCalls = 0, laterCalls = 0;
    n->schedule(
        [&](float) {
            // Cancelling the timer that is running right now: the third call must complete
            // normally and be the last.
            if (++selfCalls == 3)
                n->unschedule("self");
        },
        "self");
    n->scheduleOnce([&](float) { n->unschedule("victim"); }, 0.1f, "killer");
    n->scheduleOnce([&](float) { ++victimCalls; }, 0.105f, "victim"); // same frame, after the killer
    n->scheduleOnce(
        [&](float) {
            // Delay 0 from inside a callback: next frame, not this one.
            n->scheduleOnce([&](float) { ++laterCalls; }, 0, "later");
            EXPECT_EQ(laterCalls, 0);
        },
        0.2f, "arm");
    // 0.2 s is 12 frames, so "arm" fires in the last of these and "later" waits for the single
    // frame below.
    director().advanceFrames(12);
    EXPECT_EQ(laterCalls, 0);
    director().advanceFrames(1);
    EXPECT_EQ(laterCalls, 1);
    // Extra time to show that the cancelled timers stay silent.
    director().advanceFrames(30);
    EXPECT_EQ(selfCalls, 3);
    EXPECT_EQ(victimCalls, 0);
}

TEST_F(SchedulerTest, ReArmingFromItsOwnCallbackKeepsTheBeat) {
    Node* n = onStage();
    std::vector<std::uint64_t> calls;
    // The lambda schedules tick by name through a reference to itself, so tick must stay alive as
    // long as a timer may still call it.
    std::function<void(float)> tick = [&](float) {
        calls.push_back(frame());
        n->scheduleOnce(tick, 0.7f, "tick");
    };
    n->scheduleOnce(tick, 0.7f, "tick");
    // 4200 frames are 70 s, room for exactly 100 beats of 0.7 s. If a new delay counted from the
    // end of the frame, or rounding added up, calls would slip and the last would miss its frame.
    director().advanceFrames(60 * 70);
    ASSERT_EQ(calls.size(), 100u);
    // 0.7 s is 42 frames: the k-th call lands in frame 42k - 1 with no slip.
    EXPECT_EQ(calls.back(), 4199u);
}

TEST_F(SchedulerTest, PendingKeyScheduledAgainStartsOverWithTheNewCallback) {
    // A 2 s timer re-armed after 1 s: it is due `delay` from the re-arm, sooner or later than before.
    struct Case {
        float delay;
        // Counted from the first scheduling: 60 frames pass before the re-arm, then 0.5 s adds 30
        // (60 + 30 - 1 = 89) and 3 s adds 180 (60 + 180 - 1 = 239).
        std::uint64_t expectedFrame;
    } cases[] = {{0.5f, 89}, {3.0f, 239}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.delay);
        Node* n = onStage();
        std::vector<std::string> calls;
        const std::uint64_t start = frame();
        n->scheduleOnce([&](float) { calls.push_back("first"); }, 2.0f, "burst");
        director().advanceFrames(60);
        n->scheduleOnce([&](float) { calls.push_back("second @" + std::to_string(frame() - start)); }, c.delay, "burst");
        // The key is replaced, not added to, so one timer remains.
        EXPECT_EQ(director().getScheduler().timerCount(), 1u);
        // Runs past the first timer's old due frame, 119, as well as the new one, so a leftover
        // "first" would be recorded.
        director().advanceFrames(300);
        EXPECT_EQ(calls, (std::vector<std::string>{"second @" + std::to_string(c.expectedFrame)}));
        n->removeFromParent();
    }
}

TEST_F(SchedulerTest, CallbackRemovingItsOwnNodeStopsItsOtherTimers) {
    Scene* scene = stage();
    // Taken before the node exists, so that the same count at the end proves the node was
    // destroyed.
    int live = Node::liveCount();
    RefPtr<Node> keep = Node::create();
    scene->addChild(keep);
    Node* n = keep.get();
    // Gives up the test's own reference. From here the stage is the owner, and the removal inside
    // the callback may free the node while one of its timers is running.
    keep = nullptr;
    int second = 0;
    n->scheduleOnce([n](float) { n->removeFromParent(); }, 0.1f, "remove");
    n->scheduleOnce([&](float) { ++second; }, 0.1f, "second");
    n->schedule([&](float) { ++second; }, "frame");
    director().advanceFrames(6);
    // Five per-frame calls before the removal; the same-time "second" never runs.
    EXPECT_EQ(second, 5);
    director().advanceFrames(10);
    EXPECT_EQ(second, 5);
    EXPECT_EQ(Node::liveCount(), live);
    EXPECT_EQ(director().getScheduler().timerCount(), 0u);
}

TEST_F(SchedulerTest, TimeOffStageOrPausedDoesNotCount) {
    RefPtr<Node> n = Node::create();
    int calls = 0;
    // Scheduled before the node has a parent: the timer is kept, but its clock does not run until
    // the node is on stage.
    n->scheduleOnce([&](float) { ++calls; }, 1.0f, "once");
    director().advanceFrames(120);
    EXPECT_EQ(calls, 0);
    stage()->addChild(n);
    director().advanceFrames(30);
    n->pauseSchedulerAndActions();
    director().advanceFrames(100);
    EXPECT_EQ(calls, 0);
    n->resumeSchedulerAndActions();
    // 30 frames before the pause plus these 29 make 59, one short of the 60 that a 1 s delay
    // needs.
    director().advanceFrames(29);
    EXPECT_EQ(calls, 0);
    director().advanceFrames(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, UpdateAndUnscheduleAll) {
    struct Ticker : Node {
        int ticks = 0;
        void update(float) override { ++ticks; }
    };
    RefPtr<Ticker> t(new Ticker());
    stage()->addChild(t);
    // The per-frame update() and the keyed callbacks are cancelled separately: after
    // unscheduleUpdate() "other" goes on, with its third call at frame 18 (0.1 s is 6 frames).
    t->scheduleUpdate();
    int other = 0;
    t->schedule([&](float) { ++other; }, 0.1f, "other");
    director().advanceFrames(12);
    EXPECT_EQ(t->ticks, 12);
    EXPECT_EQ(other, 2);
    t->unscheduleUpdate();
    director().advanceFrames(6);
    EXPECT_EQ(t->ticks, 12);
    EXPECT_EQ(other, 3);
    t->unscheduleAllCallbacks();
    director().advanceFrames(60);
    EXPECT_EQ(other, 3);
    EXPECT_EQ(director().getScheduler().timerCount(), 0u);
}

TEST_F(SchedulerTest, TimeUntilCountsDownBetweenFramesAndInsideCallbacks) {
    Node* n = onStage();
    // An empty optional means no timer is pending under that key, which differs from zero time
    // left.
    EXPECT_FALSE(n->timeUntil("once").has_value());
    n->scheduleOnce([](float) {}, 1.0f, "once");
    EXPECT_NEAR(*n->timeUntil("once"), 1.0, 1e-6);
    director().advanceFrames(30);
    EXPECT_NEAR(*n->timeUntil("once"), 0.5, 1e-4);

    // Read from another timer's callback in the middle of a frame, the clock of that moment counts.
    std::optional<double> seen;
    // The probe is due at 0.75 s and "once" at 1.0 s, so about 0.25 s must be left. The tolerance
    // 0.02 is a little over one frame.
    n->scheduleOnce([&](float) { seen = n->timeUntil("once"); }, 0.25f, "probe");
    director().advanceFrames(16);
    ASSERT_TRUE(seen.has_value());
    EXPECT_NEAR(*seen, 0.25, 0.02);

    // Paused time does not count, and a fired one-shot has none left.
    n->pauseSchedulerAndActions();
    director().advanceFrames(60);
    // 30 + 16 frames have counted so far and the 60 paused ones have not, leaving 0.5 - 0.267 =
    // 0.233 s. The 30 frames after the resume are therefore enough to fire it.
    EXPECT_NEAR(*n->timeUntil("once"), 0.5 - 16.0 / 60, 1e-3);
    n->resumeSchedulerAndActions();
    director().advanceFrames(30);
    EXPECT_FALSE(n->timeUntil("once").has_value());
}
