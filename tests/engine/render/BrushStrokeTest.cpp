#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Sprite.h"
#include "engine/render/BrushStroke.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/RenderTexture.h"

using namespace rt;
using ve::BlendFactor;
using ve::BrushStroke;
using ve::Vec2;

namespace {

const ve::BlendFunc kEraser{BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha};

// Every stamp of a finger path given as the touch points of successive moves.
std::vector<Vec2> stampsAlong(const std::vector<Vec2>& touches) {
    std::vector<Vec2> all;
    for (std::size_t i = 1; i < touches.size(); ++i)
        for (Vec2 p : BrushStroke::stampPoints(touches[i], touches[i - 1]))
            all.push_back(p);
    return all;
}

// A red canvas of w x h centred at `centre`.
ve::RefPtr<ve::RenderTexture> redCanvas(int w, int h, Vec2 centre) {
    auto canvas = ve::RenderTexture::create(w, h);
    if (canvas) {
        canvas->setPosition(centre);
        canvas->clear(kRed);
    }
    return canvas;
}

// A 2 x 2 white eraser.
ve::RefPtr<ve::Sprite> eraser() {
    auto brush = ve::Sprite::createWithTexture(solidTexture(2, 2, kWhite, "brush"));
    brush->setBlendFunc(kEraser);
    return brush;
}

} // namespace

TEST(BrushStrokePoints, OneStampPerWholeUnitFromTheNewPointBack) {
    struct Case { Vec2 current, previous; std::size_t stamps; };
    const Case cases[] = {
        {{10, 10}, {10, 10}, 0},      // no move
        {{10, 10}, {10.6f, 10}, 0},   // shorter than a unit: nothing
        {{10, 10}, {13, 14}, 5},      // 5 units
        {{0, 0}, {100, 0}, 100},      // fast
        {{0, 0}, {0, -300.5f}, 300},  // faster, with a fraction left over
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.previous.x << "," << c.previous.y);
        std::vector<Vec2> points = BrushStroke::stampPoints(c.current, c.previous, {5, -60});
        ASSERT_EQ(points.size(), c.stamps);
        if (points.empty())
            continue;
        EXPECT_FLOAT_EQ(points.front().x, c.current.x + 5);
        EXPECT_FLOAT_EQ(points.front().y, c.current.y - 60);
        for (std::size_t i = 1; i < points.size(); ++i)
            EXPECT_NEAR(points[i].distance(points[i - 1]), 1.0f, 1e-3f);
    }
}

TEST(BrushStrokePoints, FastPathsLeaveNoGapBetweenMoves) {
    for (float speed : {100.0f, 300.0f}) {
        SCOPED_TRACE(speed);
        std::vector<Vec2> touches;
        for (int frame = 0; frame <= 6; ++frame) // a zig-zag at `speed` units a frame
            touches.push_back({200 + speed * frame, frame % 2 ? 300.0f : 310.0f});
        std::vector<Vec2> stamps = stampsAlong(touches);
        ASSERT_GE(stamps.size(), static_cast<std::size_t>(6 * speed));
        // Each move's stamps run from its end back to its start; sorted along x, the widest step is
        // where a move's leftover fraction of a unit meets the previous move's first stamp.
        std::sort(stamps.begin(), stamps.end(), [](Vec2 a, Vec2 b) { return a.x < b.x; });
        float widest = 0;
        for (std::size_t i = 1; i < stamps.size(); ++i)
            widest = std::max(widest, stamps[i].distance(stamps[i - 1]));
        EXPECT_LT(widest, 2.0f);
    }
}

TEST(BrushStrokePoints, WithoutACanvasTheBrushStillWalksThePath) {
    auto brush = ve::Sprite::createEmpty({4, 4});
    BrushStroke stroke(nullptr, *brush);
    std::vector<Vec2> seen;
    EXPECT_EQ(stroke.stroke({50, 0}, {0, 0}, {0, 10}, [&](Vec2 at) {
        seen.push_back(brush->getPosition());
        EXPECT_EQ(brush->getPosition(), at);
    }), 50);
    ASSERT_EQ(seen.size(), 50u);
    EXPECT_EQ(stroke.drawnLast(), 0);
    EXPECT_EQ(brush->getPosition(), Vec2(1, 10)) << "left at the last stamp";
}

TEST_F(RendererTest, FastStrokesEraseAnUnbrokenTrailInAScreenCanvas) {
    auto canvas = redCanvas(1024, 768, {512, 384});
    ASSERT_TRUE(canvas);
    auto brush = eraser();
    BrushStroke stroke(canvas.get(), *brush);

    // 300 units a frame, then 100: a 2-unit brush would leave red between stamps if any were skipped.
    const std::vector<Vec2> touches{{100, 200}, {400, 200}, {700, 200}, {800, 200}, {900, 200}};
    for (std::size_t i = 1; i < touches.size(); ++i) {
        stroke.stroke(touches[i], touches[i - 1]);
        EXPECT_EQ(stroke.drawnLast(), static_cast<int>(touches[i].x - touches[i - 1].x));
    }
    ve::Image pixels = canvas->readPixels();
    for (int x = 101; x < 900; ++x)
        ASSERT_TRUE(near(at(pixels, x + 0.5f, 200.5f), kClear)) << "gap at x " << x;
    EXPECT_TRUE(near(at(pixels, 500, 210), kRed));
    EXPECT_TRUE(near(at(pixels, 95, 200.5f), kRed)) << "nothing before the first touch";
}

TEST_F(RendererTest, StrokeLandsUnderTheFingerOfACanvasOffTheOrigin) {
    // A 128 x 128 canvas centred at (84, 84): its pixels start at (20, 20) of the parent's space.
    auto canvas = redCanvas(128, 128, {84, 84});
    ASSERT_TRUE(canvas);
    auto brush = eraser();
    BrushStroke stroke(canvas.get(), *brush);
    stroke.stroke({50, 40}, {40, 40});

    ve::Image pixels = canvas->readPixels();
    EXPECT_TRUE(near(at(pixels, 45 - 20, 40.5f - 20), kClear));
    EXPECT_TRUE(near(at(pixels, 45, 40.5f), kRed)) << "the parent's point used as a canvas pixel";
}

TEST_F(RendererTest, StrokeIntoACanvasAlreadyOpenLeavesItOpen) {
    auto canvas = ve::RenderTexture::create(32, 32);
    ASSERT_TRUE(canvas);
    canvas->setPosition(16, 16);
    ASSERT_TRUE(canvas->beginWithClear(kRed));
    auto brush = eraser();
    BrushStroke stroke(canvas.get(), *brush);
    EXPECT_EQ(stroke.stroke({20, 10}, {10, 10}), 10);
    EXPECT_TRUE(canvas->isDrawing());
    canvas->end();
    EXPECT_TRUE(near(at(canvas->readPixels(), 15, 10.5f), kClear));
}
