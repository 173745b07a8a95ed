/*
 * Checks the node effects started by EntryEffects::EntryAction by stepping game time and comparing
 * position and scale at known moments. Tables cover the moves and the in-place effects; separate
 * tests take the jump, the shake, zero durations, unknown values and repeated calls. Cases in a
 * loop put a new sprite on the same stage, so nothing carries over from the case before. Durations
 * are mostly whole numbers of 60 Hz frames, so that a check falls exactly on the end of a step.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "EffectsFixture.h"
#include "effects/EntryEffects.h"
#include "engine/Log.h"
#include "engine/core/ActionEase.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Sprite.h"

namespace {

using effectstest::EffectsTest;
using ve::Vec2;

// Off centre and with different x and y, so a mixed-up axis or a move measured from the wrong
// origin shows.
constexpr Vec2 kHome{300, 200};
constexpr float kD = 0.5f;  // duration: 30 frames
constexpr float kT = 0.25f; // delay: 15 frames

class EntryEffectsTest : public EffectsTest {
protected:
    // The stage keeps the sprite alive after the local reference goes, so the raw pointer stays
    // good for the test.
    ve::Sprite* addSprite() {
        auto sprite = ve::Sprite::create();
        sprite->setPosition(kHome);
        ve::Sprite* raw = sprite.get();
        stage()->addChild(sprite);
        return raw;
    }
};

// The reason given in when is put in the trace, because several checks in a row compare the same
// node.
void expectAt(const ve::Node* node, Vec2 expected, const char* when) {
    SCOPED_TRACE(when);
    EXPECT_NEAR(node->getPositionX(), expected.x, 0.01f);
    EXPECT_NEAR(node->getPositionY(), expected.y, 0.01f);
}

void expectScale(const ve::Node* node, float x, float y, const char* when) {
    SCOPED_TRACE(when);
    EXPECT_NEAR(node->getScaleX(), x, 1e-3f);
    EXPECT_NEAR(node->getScaleY(), y, 1e-3f);
}

// Moves: where the node is at the call, at the end of the delay, half way through the move (which
// shows the easing) and at the end.
enum class Curve { ElasticOut, BackIn };
// The effect moves from start to target. For an entering effect the target is the place the node
// had at the call; for a leaving one that place is the start.
struct MoveCase {
    ActionEffects effect;
    Vec2 start, target;
    Curve curve;
};

TEST_F(EntryEffectsTest, MovesStartAndEndOneScreenAwayWithTheirEasing) {
    // The far ends are one screen of 1024 x 768 from kHome (300, 200): 200 + 768 = 968, 200 - 768
    // = -568, 300 - 1024 = -724 and 300 + 1024 = 1324. ToTop is the one leaving move with the
    // elastic curve.
    const MoveCase cases[] = {
        {FromTop, {300, 968}, kHome, Curve::ElasticOut},
        {FromBottom, {300, -568}, kHome, Curve::ElasticOut},
        {FromLeft, {-724, 200}, kHome, Curve::ElasticOut},
        {FromRight, {1324, 200}, kHome, Curve::ElasticOut},
        {ToTop, kHome, {300, 968}, Curve::ElasticOut},
        {ToBottom, kHome, {300, -568}, Curve::BackIn},
        {ToLeft, kHome, {-724, 200}, Curve::BackIn},
        {ToRight, kHome, {1324, 200}, Curve::BackIn},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.effect));
        ve::Sprite* node = addSprite();
        EntryEffects::EntryAction(node, kD, kT, c.effect);
        // An entering node must already be off its place when the call returns, before any frame
        // or delay, or it would show at home first.
        expectAt(node, c.start, "at the call");
        director().advanceSeconds(kT);
        expectAt(node, c.start, "end of the delay");
        director().advanceSeconds(kD / 2);
        // The eased share of the way at half time. The expected place is start plus that share of
        // the distance, so a plain linear move would fail here.
        const float k = c.curve == Curve::ElasticOut ? ve::easing::elasticOut(0.5f, 1.0f) : ve::easing::backIn(0.5f);
        expectAt(node, c.start + (c.target - c.start) * k, "half way");
        director().advanceSeconds(kD / 2);
        expectAt(node, c.target, "end");
        EXPECT_EQ(node->numberOfRunningActions(), 0);
        // More time must not move the node: the effect is over and nothing repeats.
        director().advanceSeconds(1);
        expectAt(node, c.target, "a second later");
    }
}

// In-place effects: the scale at the end of the first step, then where they settle.
struct InPlaceCase {
    // The first step lasts one duration, and length counts all steps. Pops and flips go out and
    // back in 2 * kD; the wobble has five steps and takes 5 * kD.
    ActionEffects effect;
    float delay;        // time before the first step starts
    float firstX, firstY;
    float length;       // whole effect after its delay
};

TEST_F(EntryEffectsTest, InPlaceEffectsReachTheirFirstShapeAndSettleBack) {
    const InPlaceCase cases[] = {
        {PopSmall, kT, 0.8f, 0.8f, 2 * kD},
        {PopLarge, kT, 1.1f, 1.1f, 2 * kD},
        {FlipX, kT, -1, 1, 2 * kD},
        {FlipY, kT, 1, -1, 2 * kD},
        {Wobble, 0, 1.2f, 1, 5 * kD}, // the delay argument is not used
    };
    for (const InPlaceCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.effect));
        ve::Sprite* node = addSprite();
        EntryEffects::EntryAction(node, kD, kT, c.effect);
        director().advanceSeconds(c.delay);
        expectScale(node, 1, 1, "end of the delay");
        director().advanceSeconds(kD);
        expectScale(node, c.firstX, c.firstY, "first step");
        // The first step has already passed, so the rest is 0.5 s for the two-step effects and 2.0
        // s for the wobble.
        director().advanceSeconds(c.length - kD);
        expectScale(node, 1, 1, "end");
        expectAt(node, kHome, "end");
        EXPECT_EQ(node->numberOfRunningActions(), 0);
    }
}

TEST_F(EntryEffectsTest, WobbleGoesThroughItsFiveShapes) {
    ve::Sprite* node = addSprite();
    EntryEffects::EntryAction(node, kD, kT, Wobble);
    // The duration is per shape, not for the whole wobble: with kD at 0.5 the five shapes take 2.5
    // s. The stretch alternates between the axes and the last shape restores the scale.
    const float shapes[5][2] = {{1.2f, 1}, {1, 1.2f}, {1.2f, 1}, {1, 1.2f}, {1, 1}};
    for (auto& s : shapes) {
        director().advanceSeconds(kD);
        expectScale(node, s[0], s[1], "step");
    }
}

TEST_F(EntryEffectsTest, JumpRisesFortyAndLandsOnTheSpot) {
    ve::Sprite* node = addSprite();
    EntryEffects::EntryAction(node, kD, kT, Jump);
    director().advanceSeconds(kT);
    expectAt(node, kHome, "end of the delay");
    director().advanceSeconds(kD / 2);
    // The jump is at its highest at half its duration.
    expectAt(node, {kHome.x, kHome.y + 40}, "top of the jump");
    director().advanceSeconds(kD / 2);
    expectAt(node, kHome, "landed");
}

TEST_F(EntryEffectsTest, ShakeWalksItsSixteenPointsAndIgnoresTheDuration) {
    ve::Sprite* node = addSprite();
    EntryEffects::EntryAction(node, 5.0f, 0.1f, Shake);
    // Points are offsets from the starting place, not from the point before; the last one brings
    // the node home.
    const Vec2 path[16] = {{3, 3}, {0, -4}, {-5, 0}, {3, 0.75f}, {3, 3}, {0, -5}, {-5, 0}, {3, 3},
                           {0, -4}, {-5, 0}, {3, 3}, {3, 3}, {0, -4}, {-5, 0}, {3, 3}, {0, 0}};
    ve::ActionManager& actions = director().getActionManager();
    // The action manager is stepped directly because a step of 0.03 s is 1.8 frames at 60 Hz, so
    // whole frames would not stop on the points. The shake takes 16 * 0.03 = 0.48 s after its
    // delay, whatever the duration of 5 s says.
    actions.update(0.1f);
    expectAt(node, kHome, "end of the delay");
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        actions.update(0.03f);
        expectAt(node, kHome + path[i], "step");
    }
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(EntryEffectsTest, OnlyShakeCancelsWhatTheNodeWasDoing) {
    // Walks the enum by value, so it relies on FromTop being the first effect, Wobble the last,
    // and no gaps between them.
    for (int e = FromTop; e <= Wobble; ++e) {
        SCOPED_TRACE(e);
        ve::Sprite* node = addSprite();
        node->runAction(ve::RotateBy::create(1.0f, 90));
        director().advanceSeconds(0.5f);
        EntryEffects::EntryAction(node, 0.2f, 0.1f, static_cast<ActionEffects>(e));
        director().advanceSeconds(1.0f);
        // The turn of 90 degrees over 1 s is half done when the effect starts. Shake stops it at
        // 45; under the other effects it runs on and finishes within the following second.
        const float expected = e == Shake ? 45 : 90;
        EXPECT_NEAR(node->getRotation(), expected, 0.01f);
    }
}

// The call without a duration applies the end state at once and leaves no action running. Shake is
// not in the table, as it ignores the duration.
TEST_F(EntryEffectsTest, ZeroDurationLandsAtTheCall) {
    struct Case {
        ActionEffects effect;
        Vec2 position;
        float scaleX, scaleY;
    };
    // Moves and the jump leave the scale alone; scalings end at the design scale.
    const Case cases[] = {
        {FromTop, kHome, 0.5f, 0.5f},      {FromBottom, kHome, 0.5f, 0.5f},     {FromLeft, kHome, 0.5f, 0.5f},
        {FromRight, kHome, 0.5f, 0.5f},    {ToTop, {300, 968}, 0.5f, 0.5f},     {ToBottom, {300, -568}, 0.5f, 0.5f},
        {ToLeft, {-724, 200}, 0.5f, 0.5f}, {ToRight, {1324, 200}, 0.5f, 0.5f},  {PopSmall, kHome, 1, 1},
        {PopLarge, kHome, 1, 1},           {FlipX, kHome, 1, 1},                {FlipY, kHome, 1, 1},
        {Jump, kHome, 0.5f, 0.5f},         {Wobble, kHome, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.effect));
        ve::Sprite* node = addSprite();
        node->setScale(0.5f); // a scaling effect that lands shows up as scale 1
        EntryEffects::EntryAction(node, c.effect);
        expectAt(node, c.position, "at the call");
        expectScale(node, c.scaleX, c.scaleY, "at the call");
        EXPECT_EQ(node->numberOfRunningActions(), 0);
    }
}

TEST_F(EntryEffectsTest, ZeroDurationAfterADelayLandsWhenTheDelayEnds) {
    ve::Sprite* node = addSprite();
    EntryEffects::EntryAction(node, 0, 0.5f, ToLeft);
    // Stops after 29 of the 30 frames of delay; the next frame completes it and must place the
    // node in one go.
    director().advanceSeconds(0.5f - 1.0f / 60);
    expectAt(node, kHome, "during the delay");
    director().advanceFrames(1);
    expectAt(node, {-724, 200}, "delay over");
}

TEST_F(EntryEffectsTest, UnknownEffectValuesDoNothing) {
    // 15 is the first value after the last effect; the others lie further out and below zero.
    for (int value : {15, 16, 200, -1}) {
        SCOPED_TRACE(value);
        ve::Sprite* node = addSprite();
        // The log is read after the extra second, so the one line allowed covers both the call and
        // the frames after it.
        const std::size_t cursor = ve::Log::count();
        EntryEffects::EntryAction(node, kD, kT, static_cast<ActionEffects>(value));
        EXPECT_EQ(node->numberOfRunningActions(), 0);
        director().advanceSeconds(1);
        expectAt(node, kHome, "after");
        expectScale(node, 1, 1, "after");
        std::size_t c = cursor;
        auto lines = ve::Log::linesSince(c);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("EntryEffects: no effect " + std::to_string(value)), std::string::npos) << lines[0];
    }
}

// An effect takes the node's current position as its home. The first call puts the node at 300 -
// 1024 = -724, and the second starts from there, at -1748, and ends at -724 instead of 300.
// Callers who restart an effect must put the node back first.
TEST_F(EntryEffectsTest, EnterAgainWhileRunningAimsAtTheDisplacedPlace) {
    ve::Sprite* node = addSprite();
    EntryEffects::EntryAction(node, kD, FromLeft);
    EntryEffects::EntryAction(node, kD, FromLeft);
    expectAt(node, {kHome.x - 2048, kHome.y}, "at the second call");
    director().advanceSeconds(1);
    expectAt(node, {kHome.x - 1024, kHome.y}, "end");
}

TEST_F(EntryEffectsTest, MenusAndMenuItemsTakeTheSameEffects) {
    auto item = ve::create<ve::MenuItem>();
    item->setPosition(kHome);
    auto menu = ve::Menu::create(item);
    // With the menu at the origin, the item's own coordinates match those in the sprite tests.
    menu->setPosition(Vec2(0, 0));
    stage()->addChild(menu);
    EntryEffects::EntryAction(item.get(), kD, FromRight);
    EntryEffects::EntryAction(menu.get(), kD, kT, ToBottom);
    expectAt(item.get(), {1324, 200}, "item at the call");
    // Long enough for both: the item has no delay and ends after 0.5 s, the menu after 0.25 + 0.5
    // s.
    director().advanceSeconds(kT + kD);
    expectAt(item.get(), kHome, "item end");
    expectAt(menu.get(), {0, -768}, "menu end");
    // With no duration an entering move ends where it began, here the place below the screen where
    // the previous effect left the menu.
    EntryEffects::EntryAction(menu.get(), FromTop);
    expectAt(menu.get(), {0, -768}, "menu lands back where it was called from");
}

} // namespace
