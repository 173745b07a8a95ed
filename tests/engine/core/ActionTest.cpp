/*
 * Runs actions on nodes of a test stage, steps the director by whole frames and compares node
 * state with worked values; 60 frames make one second. A table covers single actions at chosen
 * moments, and the tests after it cover combinations: adding up, looping, stopping, pausing,
 * leaving the stage and cloning. An action's effect shows only after advanceFrames(), while
 * stopping takes effect at once. ProbeAction counts in static fields shared between tests, so each
 * test using it resets them first.
 */
#include <cmath>
#include <functional>

#include "CoreFixture.h"
#include "engine/Log.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/Animate.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/ProgressTo.h"
#include "engine/core/Sprite.h"

using namespace ve;

namespace {

class ActionTest : public vetest::CoreTest {
protected:
    // The stage keeps the node alive after the local reference goes, so the returned pointer is
    // good until the node is removed from its parent.
    Node* freshNode() {
        RefPtr<Node> n = Node::create();
        n->setPosition(100, 100);
        stage()->addChild(n);
        return n.get();
    }
};

// One table row: make builds the action, frames says how long to run it, and probe reads the
// single property compared with expected.
struct ActionCase {
    const char* name;
    std::function<RefPtr<Action>()> make;
    int frames;
    std::function<float(Node*)> probe;
    float expected;
};

float posX(Node* n) { return n->getPositionX(); }
float posY(Node* n) { return n->getPositionY(); }
float scaleX(Node* n) { return n->getScaleX(); }
float scaleY(Node* n) { return n->getScaleY(); }
float rotation(Node* n) { return n->getRotation(); }
float opacity(Node* n) { return n->getOpacity(); }
// Turned into a number so that it fits the same probe signature as the others.
float visible(Node* n) { return n->isVisible() ? 1.0f : 0.0f; }

} // namespace

// Each case starts from a node at (100, 100), scale 1, rotation 0, opacity 255, visible.
TEST_F(ActionTest, ValuesAtChosenTimes) {
    // Some values worked out: two jumps in 1 s take 30 frames each, so the first top is at frame
    // 15. Two blinks also give slices of 30 frames, hidden for the first 15, so frame 10 is off
    // and frame 20 is on. Fading out half way gives 127.5, kept as 128. Four repeats of 15 frames
    // have done two moves at frame 30, which is 120, and stay at 140 after the last. The endless
    // repeat has done five moves at frame 150.
    const ActionCase cases[] = {
        {"move to, half way", [] { return MoveTo::create(1, {200, 300}); }, 30, posY, 200},
        {"move to, end", [] { return MoveTo::create(1, {200, 300}); }, 60, posX, 200},
        {"move to, past the end", [] { return MoveTo::create(1, {200, 300}); }, 90, posX, 200},
        {"move by, half way", [] { return MoveBy::create(1, {100, -50}); }, 30, posX, 150},
        {"move by, end", [] { return MoveBy::create(1, {100, -50}); }, 60, posY, 50},
        {"scale to uniform", [] { return ScaleTo::create(1, 3); }, 30, scaleX, 2},
        {"scale to per axis", [] { return ScaleTo::create(0.5f, 2, 4); }, 30, scaleY, 4},
        {"scale by, half way", [] { return ScaleBy::create(1, 3); }, 30, scaleX, 2},
        {"scale by, end", [] { return ScaleBy::create(1, 3, 0.5f); }, 60, scaleY, 0.5f},
        {"rotate to, half way", [] { return RotateTo::create(1, 90); }, 30, rotation, 45},
        {"rotate to takes the short way", [] { return RotateTo::create(1, 270); }, 60, rotation, -90},
        {"rotate by, more than a turn", [] { return RotateBy::create(1, 720); }, 60, rotation, 720},
        {"fade to", [] { return FadeTo::create(1, 55); }, 30, opacity, 155},
        {"fade out, half way", [] { return FadeOut::create(1); }, 30, opacity, 128},
        {"fade out, end", [] { return FadeOut::create(1); }, 60, opacity, 0},
        {"jump by, top of the arc", [] { return JumpBy::create(1, {100, 0}, 40, 1); }, 30, posY, 140},
        {"jump by, lands", [] { return JumpBy::create(1, {100, 0}, 40, 1); }, 60, posY, 100},
        {"jump by, x goes straight", [] { return JumpBy::create(1, {100, 0}, 40, 1); }, 30, posX, 150},
        {"jump by, two jumps, first top", [] { return JumpBy::create(1, {0, 0}, 40, 2); }, 15, posY, 140},
        {"jump to", [] { return JumpTo::create(1, {0, 0}, 40, 1); }, 60, posX, 0},
        {"blink, off half of a slice", [] { return Blink::create(1, 2); }, 10, visible, 0},
        {"blink, on the other half", [] { return Blink::create(1, 2); }, 20, visible, 1},
        {"blink restores visibility", [] { return Blink::create(1, 2); }, 60, visible, 1},
        {"delay then place, before", [] { return Sequence::create(DelayTime::create(0.5f), Place::create({7, 8})); }, 29, posX, 100},
        {"delay then place, at its time", [] { return Sequence::create(DelayTime::create(0.5f), Place::create({7, 8})); }, 30, posX, 7},
        {"hide", [] { return Hide::create(); }, 1, visible, 0},
        {"hide then show", [] { return Sequence::create(Hide::create(), Show::create()); }, 1, visible, 1},
        {"sequence, second step", [] { return Sequence::create(MoveBy::create(0.5f, {10, 0}), MoveBy::create(0.5f, {0, 20})); }, 45, posY, 110},
        {"spawn, short part done", [] { return Spawn::create(MoveBy::create(1, {100, 0}), RotateBy::create(0.5f, 90)); }, 30, rotation, 90},
        {"spawn, long part half", [] { return Spawn::create(MoveBy::create(1, {100, 0}), RotateBy::create(0.5f, 90)); }, 30, posX, 150},
        {"repeat, half", [] { return Repeat::create(MoveBy::create(0.25f, {10, 0}), 4); }, 30, posX, 120},
        {"repeat, all", [] { return Repeat::create(MoveBy::create(0.25f, {10, 0}), 4); }, 120, posX, 140},
        {"repeat forever", [] { return RepeatForever::create(MoveBy::create(0.5f, {10, 0})); }, 150, posX, 150},
        {"back out overshoots", [] { return EaseBackOut::create(MoveTo::create(1, {200, 100})); }, 30, posX, 208.76975f},
        {"back in pulls back", [] { return EaseBackIn::create(MoveTo::create(1, {200, 100})); }, 30, posX, 91.23025f},
        {"elastic out, default period", [] { return EaseElasticOut::create(MoveTo::create(1, {200, 100})); }, 30, posX, 201.5625f},
        {"elastic out, period 1", [] { return EaseElasticOut::create(MoveTo::create(1, {200, 100}), 1.0f); }, 30, posX, 203.125f},
        {"eased move ends on target", [] { return EaseBackInOut::create(MoveTo::create(1, {200, 100})); }, 60, posX, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = freshNode();
        n->runAction(c.make());
        director().advanceFrames(c.frames);
        // Eased positions follow from the curves tested below: back out gives 1.0876975 at half
        // time, so x is 100 + 100 * 1.0876975 = 208.76975.
        EXPECT_NEAR(c.probe(n), c.expected, 1e-3f);
        // Endless actions would otherwise go on running through the remaining cases.
        n->removeFromParent();
    }
}

TEST(Easing, CurveValues) {
    struct Point {
        const char* name;
        float value, expected;
    };
    // Back and elastic curves leave the range 0..1 on purpose but meet it at the ends. Back in and
    // back out mirror each other, so their values at 0.5 add up to 1, as do those of back in-out
    // at 0.25 and 0.75.
    const Point points[] = {
        {"back in 0.5", easing::backIn(0.5f), -0.0876975f},
        {"back in 1", easing::backIn(1), 1},
        {"back out 0.5", easing::backOut(0.5f), 1.0876975f},
        {"back out 0", easing::backOut(0), 0},
        {"back in-out 0.25", easing::backInOut(0.25f), -0.0996818f},
        {"back in-out 0.5", easing::backInOut(0.5f), 0.5f},
        {"back in-out 0.75", easing::backInOut(0.75f), 1.0996818f},
        {"elastic out 0", easing::elasticOut(0), 0},
        {"elastic out 1", easing::elasticOut(1), 1},
        {"elastic out 0.1", easing::elasticOut(0.1f), 1.25f},
        {"elastic out 0.5", easing::elasticOut(0.5f), 1.015625f},
        {"elastic out 0.5, period 1", easing::elasticOut(0.5f, 1.0f), 1.03125f},
    };
    for (const auto& p : points)
        EXPECT_NEAR(p.value, p.expected, 1e-5f) << p.name;
}

TEST_F(ActionTest, RelativeActionsOnOneNodeAddUp) {
    Node* n = freshNode();
    n->runAction(MoveBy::create(1, {100, 0}));
    n->runAction(MoveBy::create(0.5f, {0, 50}));
    n->runAction(JumpBy::create(1, {-10, 0}, 30, 1));
    n->runAction(RotateBy::create(1, 30));
    n->runAction(RotateBy::create(0.5f, -90));
    director().advanceFrames(30);
    // Half of each 1 s action is done: x is 100 + 50 - 5. The 0.5 s move is complete and the jump
    // is at its top, so y is 100 + 50 + 30.
    EXPECT_NEAR(n->getPositionX(), 145, 1e-3f);
    EXPECT_NEAR(n->getPositionY(), 180, 1e-3f);
    director().advanceFrames(30);
    // At the end x is 100 + 100 - 10, the jump adds nothing more to y, and the rotation is 30 -
    // 90. This works only if each action adds its own change instead of writing an absolute value.
    EXPECT_NEAR(n->getPositionX(), 190, 1e-3f);
    EXPECT_NEAR(n->getPositionY(), 150, 1e-3f);
    EXPECT_NEAR(n->getRotation(), -60, 1e-3f);
    EXPECT_EQ(n->numberOfRunningActions(), 0);
}

// Instant steps of a looping sequence fire at their exact moment, loop after loop.
TEST_F(ActionTest, RepeatForeverOfASequenceDoesNotDrift) {
    Node* n = freshNode();
    std::vector<std::uint64_t> fired;
    const float period = 0.07f; // not a whole number of frames
    // The callback sits in the middle of the period, so call number k is due at (k + 0.5) * 0.07
    // s.
    n->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(period * 0.5f), CallFunc::create([&] { fired.push_back(director().getFrameCount()); }),
                         DelayTime::create(period * 0.5f))));
    director().advanceFrames(6000);
    const double frame = Director::kFrameTime;
    // 6000 frames are 100 s, which holds about 1428 periods of 0.07 s.
    ASSERT_GT(fired.size(), 1400u);
    for (std::size_t k = 0; k < fired.size(); ++k) {
        // Computed from k each time rather than summed up, so the expected times gather no error
        // of their own. For k = 0 the call is due at 0.035 s, or 2.1 frames; it fires in the third
        // frame, where the counter reads 2. The small 1e-4 keeps rounding noise at a frame edge
        // from moving a call to the next frame.
        double due = (k + 0.5) * static_cast<double>(period);
        // The frame counter is read inside the frame, before it is counted.
        auto expected = static_cast<std::uint64_t>(std::ceil(due / frame - 1e-4)) - 1;
        ASSERT_EQ(fired[k], expected) << "call " << k;
    }
}

namespace {

// A game-style timed action: counts its starts, stops and steps.
class ProbeAction : public ActionInterval {
public:
    static RefPtr<ProbeAction> create(float d) { return ve::create<ProbeAction>(d); }
    bool init(float d) { return initWithDuration(d); }
    // The base class is started first; then the frame and the target's x are noted, which shows
    // whether an earlier step had already finished.
    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        ++starts;
        startFrame = Director::instance().getFrameCount();
        startX = target->getPositionX();
    }
    void update(float t) override { lastT = t; ++updates; }
    void stop() override {
        ActionInterval::stop();
        ++stops;
        stopFrame = Director::instance().getFrameCount();
    }
    RefPtr<Action> clone() const override { return create(getDuration()); }

    // Static, so the counts can be read without holding the action and outlive it.
    static inline int starts = 0, stops = 0, updates = 0;
    static inline std::uint64_t startFrame = 0, stopFrame = 0;
    static inline float lastT = 0, startX = 0;
    // lastT and startX keep their old values until the next update or start overwrites them.
    static void resetCounts() { starts = stops = updates = 0; startFrame = stopFrame = 0; }
};

} // namespace

TEST_F(ActionTest, CustomTimedActionStartsAndStopsWithItsSlot) {
    ProbeAction::resetCounts();
    Node* n = freshNode();
    std::uint64_t callFrame = 0;
    // The delay takes 30 frames and the probe 60, so the probe starts in frame 30 and ends in
    // frame 90.
    n->runAction(Sequence::create(DelayTime::create(0.5f), ProbeAction::create(1.0f),
                                  CallFunc::create([&] { callFrame = director().getFrameCount(); })));
    director().advanceFrames(120);
    EXPECT_EQ(ProbeAction::starts, 1);
    EXPECT_EQ(ProbeAction::stops, 1);
    // Frame counter values inside frames 30 and 90 (zero-based).
    EXPECT_EQ(ProbeAction::startFrame, 29u);
    EXPECT_EQ(ProbeAction::stopFrame, 89u);
    // A callback takes no time, so it runs in the same frame in which the step before it stops.
    EXPECT_EQ(callFrame, 89u);
    // The last update gets exactly 1, even if the frame time does not land precisely on the end.
    EXPECT_FLOAT_EQ(ProbeAction::lastT, 1.0f);
}

TEST_F(ActionTest, StoppingANodeStopsTheRunningStepAtOnce) {
    ProbeAction::resetCounts();
    Node* n = freshNode();
    // The callback fails the test if it runs, which proves that stopping drops the later steps
    // too.
    n->runAction(Sequence::create(ProbeAction::create(2.0f), CallFunc::create([] { FAIL() << "must not run"; })));
    director().advanceFrames(10);
    EXPECT_EQ(ProbeAction::stops, 0);
    n->stopAllActions();
    // No frame has passed since the call: stop() reaches the running step directly, and the 200
    // frames below must not cause a second one.
    EXPECT_EQ(ProbeAction::stops, 1);
    EXPECT_EQ(n->numberOfRunningActions(), 0);
    director().advanceFrames(200);
    EXPECT_EQ(ProbeAction::stops, 1);
}

TEST_F(ActionTest, ZeroLengthStepAfterAMoveSeesTheMoveFinished) {
    ProbeAction::resetCounts();
    Node* n = freshNode();
    n->runAction(Sequence::create(MoveTo::create(0.5f, {300, 100}), ProbeAction::create(0)));
    // One frame short of the 30 that the move takes.
    director().advanceFrames(29);
    EXPECT_EQ(ProbeAction::starts, 0);
    director().advanceFrames(1);
    EXPECT_EQ(ProbeAction::starts, 1);
    // With no length, the step starts and stops within one frame.
    EXPECT_EQ(ProbeAction::stops, 1);
    // The move's final position is applied before the next step starts, although both happen in
    // the same frame.
    EXPECT_FLOAT_EQ(ProbeAction::startX, 300);
}

TEST_F(ActionTest, TagsPauseAndOffStageNodes) {
    Node* n = freshNode();
    RefPtr<Action> move = MoveBy::create(1, {60, 0});
    move->setTag(7);
    n->runAction(move);
    n->runAction(RotateBy::create(1, 60));
    EXPECT_EQ(n->numberOfRunningActions(), 2);
    EXPECT_EQ(n->getActionByTag(7), move.get());
    director().advanceFrames(10);
    n->stopActionByTag(7);
    EXPECT_EQ(n->numberOfRunningActions(), 1);
    EXPECT_EQ(n->getActionByTag(7), nullptr);
    // 10 of 60 frames were run, and stopping leaves the node where it was rather than moving it to
    // the end.
    EXPECT_NEAR(n->getPositionX(), 110, 1e-3f);

    n->pauseSchedulerAndActions();
    director().advanceFrames(10);
    // Paused frames do not count, so the rotation stays at 10 and goes on from there to 20 after
    // resuming.
    EXPECT_NEAR(n->getRotation(), 10, 1e-3f);
    n->resumeSchedulerAndActions();
    director().advanceFrames(10);
    EXPECT_NEAR(n->getRotation(), 20, 1e-3f);

    // Built but not on stage: waits.
    RefPtr<Node> offStage = Node::create();
    offStage->runAction(MoveBy::create(1, {60, 0}));
    director().advanceFrames(30);
    EXPECT_FLOAT_EQ(offStage->getPositionX(), 0);
    stage()->addChild(offStage);
    director().advanceFrames(30);
    // Only the 30 frames on the stage count; the 30 before it was added are not caught up.
    EXPECT_NEAR(offStage->getPositionX(), 30, 1e-3f);
}

TEST_F(ActionTest, CallbackMayStopItsOwnSequenceOrRemoveItsNode) {
    Node* a = freshNode();
    int after = 0;
    // The callback stops the very sequence that is running it, and the second callback must then
    // not run.
    a->runAction(Sequence::create(CallFunc::create([a] { a->stopAllActions(); }), CallFunc::create([&] { ++after; })));
    RefPtr<Node> bKeep = Node::create();
    stage()->addChild(bKeep);
    Node* b = bKeep.get();
    // Dropping this reference leaves the stage as the node's owner, so removal from the stage can
    // destroy it.
    bKeep = nullptr;
    b->runAction(Sequence::create(MoveBy::create(0.1f, {1, 0}), RemoveSelf::create(), CallFunc::create([&] { ++after; })));
    int live = Node::liveCount();
    director().advanceFrames(20);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(a->numberOfRunningActions(), 0);
    // The removed node is really gone, although its own action did the removing.
    EXPECT_EQ(Node::liveCount(), live - 1);
}

TEST_F(ActionTest, FrameAnimationSwapsPicturesAndRestores) {
    RefPtr<Sprite> s = Sprite::create("frame0.png");
    stage()->addChild(s);
    // Each picture lasts 0.1 s, or 6 frames, and the final true asks for the first picture back.
    // So frame 1 shows the first, frame 7 the second, and frame 12 ends the animation.
    s->runAction(Animate::create({"frame1.png", "frame2.png"}, 0.1f, true));
    director().advanceFrames(1);
    EXPECT_EQ(s->getTextureName(), "frame1.png");
    // The node's size follows the picture: 11 wide here and 10 again once the original is
    // restored.
    EXPECT_FLOAT_EQ(s->getContentSize().width, 11);
    director().advanceFrames(6);
    EXPECT_EQ(s->getTextureName(), "frame2.png");
    director().advanceFrames(5);
    EXPECT_EQ(s->getTextureName(), "frame0.png");
    EXPECT_FLOAT_EQ(s->getContentSize().width, 10);

    s->runAction(RepeatForever::create(Animate::create({"frame1.png", "frame2.png"}, 0.1f)));
    // One loop takes 12 frames, so frame 13 is the start of the second.
    director().advanceFrames(13);
    EXPECT_EQ(s->getTextureName(), "frame1.png");
    EXPECT_TRUE(TextureCache::instance().missingNames().empty());
}

namespace {
// The least a ProgressTo target needs: a node that also implements Progressable, starting at 20 so
// that a start from the current value can be told from a start at 0.
class Bar : public Node, public Progressable {
public:
    void setPercentage(float p) override { percent = p; }
    float getPercentage() const override { return percent; }
    float percent = 20;
};
} // namespace

TEST_F(ActionTest, ProgressToDrivesAPercentage) {
    RefPtr<Bar> bar(new Bar());
    stage()->addChild(bar);
    bar->runAction(ProgressTo::create(1, 80));
    director().advanceFrames(30);
    // Half way from 20 to 80.
    EXPECT_NEAR(bar->percent, 50, 1e-3f);
    director().advanceFrames(30);
    EXPECT_NEAR(bar->percent, 80, 1e-3f);

    std::size_t cursor = Log::count();
    Node* plain = freshNode();
    plain->runAction(ProgressTo::create(1, 80));
    director().advanceFrames(60);
    // A plain node has no percentage to drive; that is logged once, not in each of the 60 frames.
    EXPECT_EQ(Log::linesSince(cursor).size(), 1u);
}

TEST_F(ActionTest, ClonesAndReversesAreIndependent) {
    RefPtr<Action> seq = Sequence::create(MoveBy::create(0.5f, {40, 0}), RotateBy::create(0.5f, 30));
    Node* a = freshNode();
    Node* b = freshNode();
    a->runAction(seq);
    // The reverse and the clone are taken after the original was given to another node, so sharing
    // any state between them would spoil the results.
    b->runAction(seq->reverse());
    Node* c = freshNode();
    c->runAction(seq->clone());
    director().advanceFrames(60);
    EXPECT_NEAR(a->getPositionX(), 140, 1e-3f);
    EXPECT_NEAR(c->getPositionX(), 140, 1e-3f);
    // The reverse negates both steps: 100 - 40 = 60, and the rotation ends at -30.
    EXPECT_NEAR(b->getPositionX(), 60, 1e-3f);
    EXPECT_NEAR(b->getRotation(), -30, 1e-3f);
}
