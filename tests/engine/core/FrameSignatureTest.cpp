/*
 * Checks that two recorded frames can be compared by value and by the areas where they differ, and
 * that quads can be cut to the inked part of their picture. Frames are built by drawing quads into
 * a signature, which acts as a render sink; the damage between two of them is then probed with
 * points and a total area. Trimming is checked on positions and texture coordinates together.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/FrameSignature.h"
#include "engine/core/Texture.h"

namespace {

using ve::FrameSignature;
using ve::Rect;

// Corners go bottom-left, bottom-right, top-left, top-right, with v at 1 along the bottom edge
// because v runs down the picture.
void quad(ve::RenderSink& sink, ve::Texture* texture, const Rect& r, ve::Color4B colour = {}) {
    const ve::Vertex corners[4] = {{r.minX(), r.minY(), 0, 1, colour},
                                   {r.maxX(), r.minY(), 1, 1, colour},
                                   {r.minX(), r.maxY(), 0, 0, colour},
                                   {r.maxX(), r.maxY(), 1, 0, colour}};
    sink.drawQuad(texture, corners, ve::BlendFunc::alphaBlend());
}

// Right and top edges are excluded, so a point on an edge shared by two rectangles belongs to one
// of them.
bool covers(const std::vector<Rect>& rects, float x, float y) {
    for (const Rect& r : rects)
        if (x >= r.minX() && x < r.maxX() && y >= r.minY() && y < r.maxY())
            return true;
    return false;
}

// Overlaps are counted twice, which can only make the upper limit harder to meet.
float area(const std::vector<Rect>& rects) {
    float a = 0;
    for (const Rect& r : rects)
        a += r.size.width * r.size.height;
    return a;
}

const ve::Size kScreen{1024, 768};

TEST(FrameSignature, DamageIsWhereTheFramesDiffer) {
    auto background = ve::RefPtr<ve::Texture>(new ve::Texture("bg", {1024, 768}));
    auto star = ve::RefPtr<ve::Texture>(new ve::Texture("star", {40, 40}));
    auto draw = [&](std::vector<Rect> stars, ve::Color4B tint = {}) {
        FrameSignature frame;
        quad(frame, background.get(), Rect(0, 0, 1024, 768));
        for (const Rect& r : stars)
            quad(frame, star.get(), r, tint);
        return frame;
    };
    const Rect a(100, 100, 40, 40), b(600, 500, 40, 40), far(2000, 100, 40, 40);
    struct Case {
        const char* name;
        FrameSignature before, after;
        std::vector<ve::Vec2> changed, unchanged;
        float maxArea;
    };
    // A star born or gone shifts the draw position of the star after it, from third quad to fourth
    // or second, yet (620, 520) must stay undamaged, so comparing quads by index would fail. A
    // star covers 40 * 40 = 1600; a limit such as 4 * 32 * 32 = 4096 leaves room for coarser
    // rectangles but not for a full-screen repaint.
    const Case cases[] = {
        {"the same frame", draw({a, b}), draw({a, b}), {}, {{120, 120}, {620, 520}}, 0},
        {"one star moved", draw({a, b}), draw({Rect(300, 100, 40, 40), b}), {{120, 120}, {320, 120}},
         {{620, 520}, {500, 400}}, 4 * 64 * 64},
        {"a star born between the others", draw({a, b}), draw({a, Rect(400, 300, 40, 40), b}), {{420, 320}},
         {{120, 120}, {620, 520}}, 4 * 32 * 32},
        {"a star gone", draw({a, b}), draw({b}), {{120, 120}}, {{620, 520}}, 4 * 32 * 32},
        {"changed only off screen", draw({a, far}), draw({a, Rect(2100, 100, 40, 40)}), {}, {{120, 120}}, 0},
        {"one star's tint", draw({a, b}), draw({a, b}, {255, 0, 0, 255}), {{120, 120}, {620, 520}}, {{500, 400}},
         12 * 32 * 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Rect> damage = FrameSignature::damage(c.before, c.after, kScreen);
        EXPECT_EQ(damage.empty(), c.changed.empty());
        // The off-screen move changes the value yet causes no damage, so unequal values do not
        // imply that something must be redrawn.
        EXPECT_EQ(c.before.value() == c.after.value(), std::string(c.name) == "the same frame");
        for (ve::Vec2 p : c.changed)
            EXPECT_TRUE(covers(damage, p.x, p.y)) << p.x << ", " << p.y;
        for (ve::Vec2 p : c.unchanged)
            EXPECT_FALSE(covers(damage, p.x, p.y)) << p.x << ", " << p.y;
        EXPECT_LE(area(damage), c.maxArea);
    }
}

TEST(FrameSignature, AnEditedPictureChangesTheFrame) {
    auto canvas = ve::RefPtr<ve::Texture>(new ve::Texture("canvas", {100, 100}));
    FrameSignature before;
    quad(before, canvas.get(), Rect(10, 10, 100, 100));
    // Texture, place and colour are the same in both frames, so only this mark can tell them
    // apart. The first signature must keep the state it saw when drawn.
    canvas->markContentChanged();
    FrameSignature after;
    quad(after, canvas.get(), Rect(10, 10, 100, 100));
    EXPECT_NE(before.value(), after.value());
    EXPECT_TRUE(covers(FrameSignature::damage(before, after, kScreen), 50, 50));
}

TEST(FrameSignature, SnappingKeepsASlowDriftStillUntilItCrossesAWholeUnit) {
    auto bg = ve::RefPtr<ve::Texture>(new ve::Texture("bg", {100, 100}));
    auto at = [&](float x, bool snap) {
        FrameSignature frame(snap);
        quad(frame, bg.get(), Rect(x, 0, 100, 100));
        return frame.value();
    };
    // 10.0 and 10.3 both snap to 10 while 10.6 snaps to 11, so the change falls at the half, not
    // at the whole unit.
    EXPECT_EQ(at(10.0f, true), at(10.3f, true));
    EXPECT_NE(at(10.3f, true), at(10.6f, true));
    EXPECT_NE(at(10.0f, false), at(10.3f, false));
}

TEST(TrimToContent, CutsAQuadToItsInkAndKeepsTheMapping) {
    struct Case {
        const char* name;
        ve::Vertex corners[4];
        Rect uvBox;
        bool visible;
        // These are corners 0 and 3 by index, not by screen position: in the flipped case corner 0
        // lies on the right, at 100 - 100 * 0.25 = 75.
        ve::Vec2 bottomLeft, topRight; // of the trimmed quad
    };
    const ve::Color4B w{};
    // In the upright case u from 0.25 to 0.75 gives x from 25 to 75, and v from 0.5 to 0.75 gives
    // y from 100 * (1 - 0.75) = 25 to 50.
    const Case cases[] = {
        {"upright", {{0, 0, 0, 1, w}, {100, 0, 1, 1, w}, {0, 100, 0, 0, w}, {100, 100, 1, 0, w}},
         Rect(0.25f, 0.5f, 0.5f, 0.25f), true, {25, 25}, {75, 50}},
        {"flipped across", {{100, 0, 0, 1, w}, {0, 0, 1, 1, w}, {100, 100, 0, 0, w}, {0, 100, 1, 0, w}},
         Rect(0.25f, 0.5f, 0.5f, 0.25f), true, {75, 25}, {25, 50}},
        {"turned a quarter", {{0, 0, 0, 1, w}, {0, -100, 1, 1, w}, {100, 0, 0, 0, w}, {100, -100, 1, 0, w}},
         Rect(0, 0, 0.5f, 1), true, {0, 0}, {100, -50}},
        {"no ink", {{0, 0, 0, 1, w}, {100, 0, 1, 1, w}, {0, 100, 0, 0, w}, {100, 100, 1, 0, w}}, Rect(), false, {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The trim edits the corners in place, so it works on a copy of the const case.
        ve::Vertex v[4] = {c.corners[0], c.corners[1], c.corners[2], c.corners[3]};
        ASSERT_EQ(ve::trimToContent(v, c.uvBox), c.visible);
        if (!c.visible)
            continue;
        EXPECT_NEAR(v[0].x, c.bottomLeft.x, 1e-3);
        EXPECT_NEAR(v[0].y, c.bottomLeft.y, 1e-3);
        EXPECT_NEAR(v[3].x, c.topRight.x, 1e-3);
        EXPECT_NEAR(v[3].y, c.topRight.y, 1e-3);
        EXPECT_NEAR(v[0].u, c.uvBox.minX(), 1e-4);
        EXPECT_NEAR(v[3].u, c.uvBox.maxX(), 1e-4);
        EXPECT_NEAR(v[0].v, c.uvBox.maxY(), 1e-4);
        EXPECT_NEAR(v[3].v, c.uvBox.minY(), 1e-4);
    }
}

TEST(TrimToContent, LeavesQuadsItCannotCutSafely) {
    ve::Vertex shaded[4] = {{0, 0, 0, 1, {255, 0, 0, 255}}, {100, 0, 1, 1, {0, 255, 0, 255}},
                            {0, 100, 0, 0, {0, 0, 255, 255}}, {100, 100, 1, 0, {}}};
    ve::Vertex before[4] = {shaded[0], shaded[1], shaded[2], shaded[3]};
    EXPECT_TRUE(ve::trimToContent(shaded, Rect(0.25f, 0.25f, 0.5f, 0.5f)));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(shaded[i].x, before[i].x) << "colours would be wrong inside a cut quad";
}

} // namespace
