/*
 * Checks how a shrink request, sent as text, squeezes a screen vertically. applyShrinkRequest
 * leaves the request in the globals ScalePixels and IsScaleWithAnimation, and a screen picks it up
 * later: while it is being built, where the new scale shows at once, or in its frame callback,
 * where an animation starts. Taking the request clears IsScaleWithAnimation, so the tests read
 * that flag to see whether a request still waits. The last test goes through the runtime fixture
 * instead of a bare director.
 */
#include <cmath>

#include "app/Globals.h"
#include "app/NativeBridge.h"
#include "app/PlaceholderScene.h"
#include "app/ShrinkRequest.h"
#include "app/ViewShrink.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "tests/game/app/RuntimeFixture.h"

namespace {

using apptest::RuntimeTest;

// Bare director, no runtime: the shrink code only needs the globals and frames.
class ViewShrinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Globals and director outlive a single test. A request left pending in
        // IsScaleWithAnimation would be taken by the next test's screen as it is built, so both
        // are reset before and after.
        resetGlobals();
        ve::Director::resetInstance();
    }
    void TearDown() override {
        ve::Director::resetInstance();
        resetGlobals();
    }

    // The returned pointer does not own the layer: it is good only while the director keeps this
    // scene. It is null when the scene's first child is not a PlaceholderScene.
    PlaceholderScene* run(const std::string& name) {
        auto scene = PlaceholderScene::scene(name);
        auto* layer = dynamic_cast<PlaceholderScene*>(scene->getChildren().front());
        ve::Director::instance().runWithScene(scene);
        return layer;
    }
};

struct AnimationCase {
    const char* request;
    ve::Vec2 anchor;
    float finalScaleY;
};

class ShrinkAnimation : public ViewShrinkTest, public ::testing::WithParamInterface<AnimationCase> {};

TEST_P(ShrinkAnimation, AnimatesOverHalfASecondAroundTheRightEdge) {
    const AnimationCase& c = GetParam();
    PlaceholderScene* layer = run("Main_Screen");
    ASSERT_NE(layer, nullptr);
    ASSERT_FLOAT_EQ(layer->getScaleY(), 1.0f);

    applyShrinkRequest(c.request);
    ve::Director::instance().stepFrame();
    EXPECT_FALSE(IsScaleWithAnimation);
    EXPECT_EQ(layer->getAnchorPoint(), c.anchor);

    // With the step above this makes 15 frames, about half of the 30 that half a second takes.
    ve::Director::instance().advanceFrames(14);
    float mid = layer->getScaleY();
    // The "99" case ends at scale 1, where it began, so there is no movement to measure.
    if (c.finalScaleY != 1.0f) {
        EXPECT_LT(std::fabs(mid - 1.0f), std::fabs(c.finalScaleY - 1.0f)) << "not yet at the end";
        EXPECT_GT(std::fabs(mid - 1.0f), 0.0f) << "already moving";
    }
    // 1 + 14 + 16 = 31 frames, one more than the animation needs, so the action must be finished
    // and gone.
    ve::Director::instance().advanceFrames(16);
    EXPECT_NEAR(layer->getScaleY(), c.finalScaleY, 1e-4);
    EXPECT_FLOAT_EQ(layer->getScaleX(), 1.0f);
    EXPECT_EQ(layer->numberOfRunningActions(), 0);
}

// The number in the text gets 1 added, and its size in hundredths is the final scale: "80" gives
// 81 and 0.81, "-81" gives -80 and 0.80. The sign picks the anchor: y is 1 for a positive value
// and 0 for a negative one. Text without a number counts as 0, so "abc" ends at 0.01.
INSTANTIATE_TEST_SUITE_P(Requests, ShrinkAnimation,
                         ::testing::Values(AnimationCase{"80", {0.5f, 1.0f}, 0.81f},
                                           AnimationCase{"-81", {0.5f, 0.0f}, 0.80f},
                                           AnimationCase{"99", {0.5f, 1.0f}, 1.00f},
                                           AnimationCase{"-91", {0.5f, 0.0f}, 0.90f},
                                           AnimationCase{"abc", {0.5f, 1.0f}, 0.01f}));

TEST_F(ViewShrinkTest, InitShowsAPendingRequestAtOnceAndTakesIt) {
    // The request has to come before run(), so that it is already waiting when the layer is built.
    applyShrinkRequest("-81");
    ASSERT_TRUE(IsScaleWithAnimation);
    PlaceholderScene* layer = run("LevelScreen");
    EXPECT_FALSE(IsScaleWithAnimation);
    EXPECT_EQ(layer->getAnchorPoint(), ve::Vec2(0.5f, 0.0f));
    EXPECT_FLOAT_EQ(layer->getScaleY(), 0.80f);
    ve::Director::instance().stepFrame();
    EXPECT_EQ(layer->numberOfRunningActions(), 0) << "nothing left to animate";
}

TEST_F(ViewShrinkTest, OnlyTheFirstScreenToRunItsFrameCallbackAnimates) {
    auto scene = ve::Scene::create();
    auto first = ve::Layer::create();
    auto second = ve::Layer::create();
    ViewShrink::attach(*first);
    ViewShrink::attach(*second);
    scene->addChild(first);
    scene->addChild(second);
    ve::Director::instance().runWithScene(scene);

    applyShrinkRequest("50");
    // Both callbacks get their turn in this one frame. The first to run clears the flag, so the
    // other finds no request; which of the two wins is left open.
    ve::Director::instance().stepFrame();
    EXPECT_EQ(first->numberOfRunningActions() + second->numberOfRunningActions(), 1);
    EXPECT_FALSE(IsScaleWithAnimation);
}

TEST_F(ViewShrinkTest, ANewerRequestTakesOverARunningShrink) {
    PlaceholderScene* layer = run("Main_Screen");
    applyShrinkRequest("50");
    ve::Director::instance().advanceFrames(15);
    // Arrives while the shrink towards 0.51 is still running, and reverses the anchor as well. The
    // 31 frames that follow are counted from this request, not from the first one.
    applyShrinkRequest("-81");
    ve::Director::instance().advanceFrames(31);
    EXPECT_EQ(layer->numberOfRunningActions(), 0);
    EXPECT_NEAR(layer->getScaleY(), 0.80f, 1e-4);
    EXPECT_EQ(layer->getAnchorPoint(), ve::Vec2(0.5f, 0.0f));
}

TEST_F(RuntimeTest, RequestDuringTheSplashIsShownByTheNextScreenAtOnce) {
    launch();
    NativeBridge::ScaleMyView("80");
    runtime->stepFrame();
    // The splash does not take part: the request waits.
    EXPECT_TRUE(IsScaleWithAnimation);
    EXPECT_FLOAT_EQ(ScalePixels, 81.0f);
    runtime->advanceSeconds(0.6);
    ASSERT_EQ(runningScreenClass(), mainScreenClass());
    ve::Layer* main = screen();
    ASSERT_NE(main, nullptr);
    EXPECT_FALSE(IsScaleWithAnimation);
    EXPECT_FLOAT_EQ(main->getScaleY(), 0.81f);
    EXPECT_EQ(main->getAnchorPoint(), ve::Vec2(0.5f, 1.0f));
}

} // namespace
