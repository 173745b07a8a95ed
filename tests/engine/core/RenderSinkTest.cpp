#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "engine/core/VeiledSink.h"

namespace {

// Each corner must land where the transform puts the matching corner of the rectangle, in drawQuad's order.
TEST(RenderSinkSolidRect, CornersFollowTheWorldTransformInQuadOrder) {
    struct Case {
        const char* name;
        ve::AffineTransform world;
        ve::Vec2 expected[4]; // bottom-left, bottom-right, top-left, top-right
    };
    // Unequal sides make a swap of width and height show. In the quarter turn the corner (40, 0)
    // becomes (0, 40), and (0, 10) becomes (-10, 0).
    const ve::Size size(40, 10);
    const Case cases[] = {
        {"identity", ve::AffineTransform::identity(), {{0, 0}, {40, 0}, {0, 10}, {40, 10}}},
        {"moved and doubled", {2, 0, 0, 2, 100, 50}, {{100, 50}, {180, 50}, {100, 70}, {180, 70}}},
        {"quarter turn", {0, 1, -1, 0, 0, 0}, {{0, 0}, {0, 40}, {-10, 0}, {-10, 40}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vetest::RecordingSink sink;
        sink.drawSolidRect(c.world, size, ve::Color4B{10, 20, 30, 128});
        ASSERT_EQ(sink.quads.size(), 1u);
        const auto& q = sink.quads[0];
        EXPECT_EQ(q.texture, "");
        EXPECT_EQ(q.blend, ve::BlendFunc::alphaBlend());
        // v runs against y: the two bottom corners carry v = 1 and the two top ones v = 0.
        const float uv[4][2] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(q.corners[i].x, c.expected[i].x) << "corner " << i;
            EXPECT_FLOAT_EQ(q.corners[i].y, c.expected[i].y) << "corner " << i;
            EXPECT_EQ(q.corners[i].u, uv[i][0]);
            EXPECT_EQ(q.corners[i].v, uv[i][1]);
            EXPECT_EQ(q.corners[i].color.a, 128);
            EXPECT_EQ(q.corners[i].color.r, 10);
        }
    }
}

// Under a veil, quads whose blend adds weighted colours are darkened; one that weighs by a colour
// (a colour eraser, a multiply) would not look veiled that way and passes untouched.
TEST(VeiledSink, DarkensQuadsWhoseBlendIsLinearInColourOnly) {
    using ve::BlendFactor;
    struct Case {
        const char* name;
        ve::BlendFunc blend;
        bool darkened;
    };
    const Case cases[] = {
        {"alpha", ve::BlendFunc::alphaBlend(), true},
        {"additive", ve::BlendFunc::additive(), true},
        {"premultiplied", {BlendFactor::One, BlendFactor::OneMinusSrcAlpha}, true},
        {"alpha eraser", {BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha}, true},
        {"colour eraser", {BlendFactor::Zero, BlendFactor::OneMinusSrcColor}, false},
        {"multiply", {BlendFactor::DstColor, BlendFactor::Zero}, false},
    };
    for (const Case& c : cases) {
        vetest::RecordingSink sink;
        ve::VeiledSink veiled(sink, 191); // a quarter of each colour shows
        ve::Vertex corners[4];
        for (ve::Vertex& v : corners)
            v.color = ve::Color4B{200, 100, 40, 180};
        veiled.drawQuad(nullptr, corners, c.blend);
        ASSERT_EQ(sink.quads.size(), 1u) << c.name;
        const ve::Color4B got = sink.quads[0].corners[2].color;
        EXPECT_EQ(got.r, c.darkened ? 50 : 200) << c.name;
        EXPECT_EQ(got.b, c.darkened ? 10 : 40) << c.name;
        EXPECT_EQ(got.a, 180) << c.name;
        EXPECT_EQ(sink.quads[0].blend, c.blend) << c.name;
    }
}

} // namespace
