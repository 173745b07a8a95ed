/*
 * Checks how a clock turns time readings into a number of whole frames to step. Absolute times in
 * seconds are passed in by hand, so no test waits for real time. Each answer depends on the
 * readings before it, since time short of a frame is carried over until a reset.
 */
#include <gtest/gtest.h>

#include "engine/platform/FrameClock.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

TEST(FrameClock, TurnsRealTimeIntoWholeFrames) {
    struct Step {
        double elapsed;
        int frames;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // The stall of 1.0 s holds 60 frames' time, yet the clock below, built with 4 as its second
    // argument, answers 4 and then 1 for the next ordinary step: the other 56 are dropped.
    const Case cases[] = {
        {"steady", {{kFrame, 1}, {kFrame, 1}, {kFrame, 1}}},
        {"halves add up", {{kFrame / 2, 0}, {kFrame / 2, 1}, {kFrame / 2, 0}, {kFrame / 2, 1}}},
        {"slightly early vsync still counts", {{kFrame * 0.97, 1}, {kFrame * 1.03, 1}}},
        {"two at once", {{2 * kFrame, 2}, {kFrame, 1}}},
        {"a long stall is clamped, not replayed", {{1.0, 4}, {kFrame, 1}, {kFrame, 1}}},
        {"clock going back", {{-1.0, 0}, {kFrame, 1}}},
    };
    for (const Case& c : cases) {
        ve::FrameClock clock(kFrame, 4);
        double now = 100.0;
        clock.reset(now);
        int index = 0;
        for (const Step& step : c.steps) {
            now += step.elapsed;
            EXPECT_EQ(clock.framesDue(now), step.frames) << c.name << ", step " << index;
            ++index;
        }
    }
}

TEST(FrameClock, FirstCallOnlyStartsTheClock) {
    ve::FrameClock clock(kFrame, 4);
    EXPECT_EQ(clock.framesDue(50.0), 0);
    EXPECT_EQ(clock.framesDue(50.0 + kFrame), 1);
}

TEST(FrameClock, ResetForgetsTimeSpentAway) {
    ve::FrameClock clock(kFrame, 4);
    clock.reset(0);
    EXPECT_EQ(clock.framesDue(kFrame / 2), 0);
    clock.reset(30.0);
    EXPECT_EQ(clock.framesDue(30.0 + kFrame / 2), 0) << "the half frame before the reset is gone";
    EXPECT_EQ(clock.framesDue(30.0 + kFrame), 1);
}

} // namespace
