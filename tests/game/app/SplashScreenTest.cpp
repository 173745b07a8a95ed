/*
 * Steps a launched game around the half-second mark to check when the splash gives way, and that
 * input does not shift that moment.
 */
#include "app/SplashScreen.h"
#include "engine/core/Director.h"
#include "tests/game/app/RuntimeFixture.h"

namespace {

using apptest::RuntimeTest;

ve::TouchDispatcher& touches() { return ve::Director::instance().getTouchDispatcher(); }

TEST_F(RuntimeTest, SplashHandsOverAfterHalfASecondWithoutTransition) {
    launch();
    // 0.45 s is 27 frames, just short of the 30 in half a second; the next 6 frames cross it.
    runtime->advanceSeconds(0.45);
    EXPECT_EQ(runningScreenClass(), "SplashScreen");
    runtime->advanceSeconds(0.1);
    EXPECT_EQ(runningScreenClass(), mainScreenClass());
    EXPECT_FALSE(ve::Director::instance().isInTransition());
}

TEST_F(RuntimeTest, SplashHandsOverOnTimeEvenWhenTouched) {
    launch();
    // A child hammering the screen the whole time.
    for (int frame = 0; frame < 27; ++frame) {
        int id = frame % 3;
        ve::Vec2 at(100.0f + frame * 20, 300);
        if (frame % 3 == 0)
            touches().touchesBegan(id, at);
        else
            touches().touchesMoved(id - 1, at);
        if (frame % 3 == 2)
            touches().touchesEnded(0, at);
        touches().backKey();
        runtime->stepFrame();
    }
    EXPECT_EQ(runningScreenClass(), "SplashScreen");
    runtime->advanceSeconds(0.1);
    EXPECT_EQ(runningScreenClass(), mainScreenClass());
}

TEST_F(RuntimeTest, SplashCreateMakesAFreshLayerEachTime) {
    launch();
    auto a = SplashScreen::create();
    auto b = SplashScreen::create();
    // Both are held at once, so different addresses cannot come from reused memory.
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.get(), b.get());
    EXPECT_NE(a->splashSprite, b->splashSprite);
}

} // namespace
