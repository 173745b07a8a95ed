/*
 * Runs a sound action and a draw-order action on nodes under the fixture's stage and checks what
 * they do as the director's clock moves. Nothing happens over time until a test advances the
 * director, so each check belongs to a known frame. The sound tests read the recorded audio
 * operations, the z-order tests the nodes themselves.
 */
#include <vector>

#include <gtest/gtest.h>

#include "EffectsFixture.h"
#include "effects/SoundAction.h"
#include "effects/ZOrderChange.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/IntervalActions.h"

namespace {

using effectstest::EffectsTest;

class SmallActionsTest : public EffectsTest {
protected:
    // The pointer returned does not own the node: the local handle ends with this call, so the
    // tests rely on the stage keeping its child alive.
    ve::Node* addNode(int z = 0) {
        auto node = ve::Node::create();
        ve::Node* raw = node.get();
        stage()->addChild(node, z);
        return raw;
    }
};

TEST_F(SmallActionsTest, SoundInASequencePlaysOnceAndIsCutWhenItsTimeIsOver) {
    ve::Node* node = addNode();
    auto sound = SoundAction::create("welldone.mp3", 0.5f);
    EXPECT_EQ(sound->getID(), 0u);
    // Stays at -1 if the callback never runs, which fails the time checks below.
    double calledAt = -1;
    // The sound fills its 0.5 s in the sequence, so the callback is due at 1.0 + 0.5 = 1.5 s,
    // together with the stop.
    node->runAction(ve::Sequence::create(ve::DelayTime::create(1.0f), sound,
                                         ve::CallFunc::create([&] { calledAt = director().getGameTime(); })));
    director().advanceSeconds(3);

    auto plays = recordsOf("playEffect");
    auto stops = recordsOf("stopEffect");
    ASSERT_EQ(plays.size(), 1u);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(plays[0].file, "welldone.mp3");
    EXPECT_FALSE(plays[0].loop);
    EXPECT_NE(sound->getID(), 0u);
    EXPECT_EQ(stops[0].id, sound->getID());
    // Frame-granular: each event lands on the frame that crosses its moment.
    EXPECT_NEAR(plays[0].time, 1.0, 1.0 / 60 + 1e-6);
    EXPECT_NEAR(stops[0].time, 1.5, 1.0 / 60 + 1e-6);
    EXPECT_NEAR(calledAt, 1.5, 1.0 / 60 + 1e-6);
    EXPECT_NEAR(calledAt - plays[0].time, 0.5, 1.0 / 60 + 1e-6);
}

TEST_F(SmallActionsTest, SoundStoppedEarlyStopsAtOnce) {
    ve::Node* node = addNode();
    auto sound = SoundAction::create("fairy.mp3", 5.0f);
    node->runAction(sound);
    director().advanceSeconds(1);
    ASSERT_TRUE(audio->isEffectPlaying(sound->getID()));
    EXPECT_TRUE(recordsOf("stopEffect").empty());
    // No frame is advanced after this, so the stop has to come from the cancelling itself.
    node->stopAllActions();
    auto stops = recordsOf("stopEffect");
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].id, sound->getID());
    EXPECT_FALSE(audio->isEffectPlaying(sound->getID()));
}

TEST_F(SmallActionsTest, SoundCopiesKeepFileAndDurationButNotTheId) {
    ve::Node* node = addNode();
    auto sound = SoundAction::create("clap.mp3", 0.75f);
    node->runAction(sound);
    // The original has already been run, so a copy that took over its id or started flag would
    // show here.
    for (auto copy : {sound->clone(), sound->reverse()}) {
        auto* s = dynamic_cast<SoundAction*>(copy.get());
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getFileName(), "clap.mp3");
        EXPECT_FLOAT_EQ(s->getDuration(), 0.75f);
        EXPECT_EQ(s->getID(), 0u);
        EXPECT_FALSE(s->isStarted());
    }
}

TEST_F(SmallActionsTest, ZOrderChangeAfterAMoveActsOnlyWhenTheMoveEnds) {
    ve::Node* piece = addNode(5);
    ve::Node* neighbour = addNode(3);
    piece->runAction(ve::Sequence::create(ve::MoveTo::create(0.5f, ve::Vec2(100, 100)), ZOrderChange::create(1u)));
    // One frame short of the move's end: 29 of its 30 frames at 60 a second.
    director().advanceSeconds(0.5f - 1.0f / 60);
    EXPECT_EQ(piece->getZOrder(), 5);
    EXPECT_EQ(stage()->getChildren().back(), piece);
    // The 30th frame must both finish the move and apply the new order, with nothing left for a
    // later frame.
    director().advanceFrames(1);
    EXPECT_EQ(piece->getPosition(), ve::Vec2(100, 100));
    EXPECT_EQ(piece->getZOrder(), 1);
    EXPECT_EQ(stage()->getChildren().back(), neighbour) << "the piece dropped behind its neighbour";
    EXPECT_EQ(piece->numberOfRunningActions(), 0);
}

TEST_F(SmallActionsTest, ZOrderChangeOnItsOwnActsWhenStartedAndHasNoLength) {
    ve::Node* node = addNode(2);
    auto change = ZOrderChange::create(7u);
    EXPECT_EQ(change->getDuration(), 0.0f);
    EXPECT_EQ(dynamic_cast<ZOrderChange*>(change->clone().get())->getZOrder(), 7u);
    node->runAction(change);
    // Checked before any frame passes, so the change must happen inside runAction.
    EXPECT_EQ(node->getZOrder(), 7);
    director().advanceFrames(1);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

} // namespace
