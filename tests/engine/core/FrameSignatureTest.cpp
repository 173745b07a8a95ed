/*
 * Records frames as lists of quads and checks what a frame signature says about them: whether two
 * frames are equal, which parts of the screen differ, and how many quads are hidden under a later
 * one. The quad helper feeds a signature as a render sink, and covers and area judge the damage
 * rectangles it returns. The later tests check the geometry helpers that work on four corners, one
 * snapping them to whole units and one cutting them to the inked part of a picture.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include <cmath>
#include <set>

#include "engine/core/FrameSignature.h"
#include "engine/core/InkMap.h"
#include "engine/core/Node.h"
#include "engine/core/Texture.h"

namespace {

using ve::FrameSignature;
using ve::Rect;

// Corners go bottom-left, bottom-right, top-left, top-right. Screen y grows upwards while v grows
// downwards, so the bottom corners carry v = 1.
void quad(ve::RenderSink& sink, ve::Texture* texture, const Rect& r, ve::Color4B colour = {}) {
    const ve::Vertex corners[4] = {{r.minX(), r.minY(), 0, 1, colour},
                                   {r.maxX(), r.minY(), 1, 1, colour},
                                   {r.minX(), r.maxY(), 0, 0, colour},
                                   {r.maxX(), r.maxY(), 1, 0, colour}};
    sink.drawQuad(texture, corners, ve::BlendFunc::alphaBlend());
}

// Left and bottom edges count as inside, right and top edges do not, so a point on the border
// between two touching rectangles belongs to one of them.
bool covers(const std::vector<Rect>& rects, float x, float y) {
    for (const Rect& r : rects)
        if (x >= r.minX() && x < r.maxX() && y >= r.minY() && y < r.maxY())
            return true;
    return false;
}

// Overlapping rectangles are counted twice, so the sum is never less than the area really covered
// and an upper limit on it stays valid.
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
    // Points in changed must lie inside the damage and points in unchanged outside it. maxArea
    // keeps the damage from passing by simply covering too much.
    struct Case {
        const char* name;
        FrameSignature before, after;
        std::vector<ve::Vec2> changed, unchanged;
        float maxArea;
    };
    // The area limits leave room for damage rectangles larger than the pictures: a moved star
    // touches two 40 x 40 squares, 3200 in all, against a limit of 16384. The star at x = 2000
    // lies beyond the 1024-wide screen, so moving it must cause no damage.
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
        // Values and damage are separate answers: in the off-screen case the values differ
        // although the damage is empty.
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
    // Position, size and texture object stay the same, so this mark is the only difference between
    // the two frames. The first frame was recorded before it and must keep the older state.
    canvas->markContentChanged();
    FrameSignature after;
    quad(after, canvas.get(), Rect(10, 10, 100, 100));
    EXPECT_NE(before.value(), after.value());
    EXPECT_TRUE(covers(FrameSignature::damage(before, after, kScreen), 50, 50));
}

// A stroke into a screen-sized canvas redraws round the canvas's ink, not the whole canvas; a clear
// redraws where the ink was.
TEST(FrameSignature, ACanvasCountsOnlyWhereItHasInk) {
    auto canvas = ve::RefPtr<ve::Texture>(new ve::Texture("canvas", {1024, 768}));
    canvas->setRenderTarget(true);
    auto frameOf = [&] {
        FrameSignature frame;
        quad(frame, canvas.get(), Rect(0, 0, 1024, 768));
        return frame;
    };
    canvas->resetContent(false);
    // The box is in shares of the canvas with y down: the stroke at 100 to 150 from the top lies
    // at screen y 618 to 668, hence the 768 - 125 in the checks below.
    canvas->widenContent(Rect(100 / 1024.f, 100 / 768.f, 50 / 1024.f, 50 / 768.f)); // y down from the top
    FrameSignature one = frameOf();
    canvas->widenContent(Rect(200 / 1024.f, 100 / 768.f, 50 / 1024.f, 50 / 768.f));
    canvas->markContentChanged();
    FrameSignature two = frameOf();
    std::vector<Rect> damage = FrameSignature::damage(one, two, kScreen);
    EXPECT_TRUE(covers(damage, 225, 768 - 125)) << "the new stroke";
    EXPECT_FALSE(covers(damage, 800, 200)) << "the empty rest of the canvas";
    // The ink box now spans 150 x 50 units; the limit allows some margin round it but is far below
    // the 1024 x 768 of the canvas.
    EXPECT_LE(area(damage), 256.f * 128.f);

    // The canvas is already empty when the frames are compared, so the damage must come from the
    // ink that frame two recorded when it was drawn.
    canvas->resetContent(false);
    canvas->markContentChanged();
    damage = FrameSignature::damage(two, frameOf(), kScreen);
    EXPECT_TRUE(covers(damage, 125, 768 - 125));
    EXPECT_TRUE(covers(damage, 225, 768 - 125));
    EXPECT_FALSE(covers(damage, 800, 200));
}

// What lies under a later picture that hides the whole screen need not be drawn; only an opaque,
// unclipped, fully shown picture over all of the screen hides it.
TEST(FrameSignature, CountsTheQuadsHiddenUnderALaterPictureCoveringTheScreen) {
    auto opaque = ve::RefPtr<ve::Texture>(new ve::Texture("wall", {1024, 768}));
    ve::InkMap full;
    full.known = true;
    full.opaque = true;
    opaque->setContent(full);
    auto soft = ve::RefPtr<ve::Texture>(new ve::Texture("glass", {1024, 768}));
    full.opaque = false;
    soft->setContent(full);
    auto star = ve::RefPtr<ve::Texture>(new ve::Texture("star", {40, 40}));
    const Rect screen(0, 0, 1024, 768);
    // Whole meets every condition for hiding what lies below; each other value breaks exactly one
    // of them.
    enum Cover { Whole, Short, Faded, SeeThrough, Clipped };
    const struct {
        const char* name;
        Cover cover;
        std::size_t hidden;
    } cases[] = {{"an opaque picture over the whole screen", Whole, 3},
                 {"one a unit short of the right edge", Short, 0},
                 {"one at half opacity", Faded, 0},
                 {"a picture with see-through texels", SeeThrough, 0},
                 {"one under a clip", Clipped, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first argument turns snapping off; the second gives the screen that a covering quad
        // has to fill.
        FrameSignature frame(false, kScreen);
        quad(frame, opaque.get(), screen); // the view below: its background ...
        quad(frame, star.get(), Rect(100, 100, 40, 40));
        quad(frame, star.get(), Rect(600, 500, 40, 40)); // ... and what lies on it
        if (c.cover == Clipped)
            frame.pushClip(Rect(0, 0, 1024, 700));
        quad(frame, c.cover == SeeThrough ? soft.get() : opaque.get(), c.cover == Short ? Rect(0, 0, 1023, 768) : screen,
             c.cover == Faded ? ve::Color4B{255, 255, 255, 128} : ve::Color4B{255, 255, 255, 255});
        if (c.cover == Clipped)
            frame.popClip();
        // Drawn after the cover, so it is not hidden: the expected 3 are the background and the
        // two stars below.
        quad(frame, star.get(), Rect(300, 300, 40, 40)); // the view on top
        EXPECT_EQ(frame.hiddenQuads(), c.hidden);
    }
    FrameSignature sizeless; // no screen given: nothing is looked for
    quad(sizeless, star.get(), Rect(100, 100, 40, 40));
    quad(sizeless, opaque.get(), screen);
    EXPECT_EQ(sizeless.hiddenQuads(), 0u);
}

TEST(FrameSignature, SnappingKeepsASlowDriftStillUntilItCrossesAWholeUnit) {
    auto bg = ve::RefPtr<ve::Texture>(new ve::Texture("bg", {100, 100}));
    auto at = [&](float x, bool snap) {
        FrameSignature frame(snap);
        quad(frame, bg.get(), Rect(x, 0, 100, 100));
        return frame.value();
    };
    // 10.0 and 10.3 both snap to 10, while 10.6 snaps to 11.
    EXPECT_EQ(at(10.0f, true), at(10.3f, true));
    EXPECT_NE(at(10.3f, true), at(10.6f, true));
    EXPECT_NE(at(10.0f, false), at(10.3f, false));
}

// A node that draws its rectangle in one colour.
class Patch : public ve::Node {
public:
    // The opacity argument is ignored and the colour is fixed, so only a change of position can
    // change the frame.
    void draw(ve::RenderSink& sink, const ve::AffineTransform& world, std::uint8_t) override {
        sink.drawSolidRect(world, getContentSize(), {200, 100, 50, 255});
    }
};

TEST(FrameSignature, AGroupDriftingSlowlyMovesAllItsPicturesAtOnce) {
    // Three pictures at odd offsets inside a scaled group, as the sisters are on the title.
    auto group = ve::create<ve::Node>();
    group->setScale(0.8f);
    // Scaled by 0.8, the vertical offsets 0.15, 20.775 and 45.4 add different fractions of a unit.
    // Rounding each part alone would move them at different steps, up to 30 changes instead of 10.
    for (float offset : {0.3f, 41.55f, 90.8f}) {
        auto part = ve::create<Patch>();
        part->setContentSize({50.5f, 70.25f});
        part->setPosition(offset, offset * 0.5f);
        group->addChild(part);
    }
    std::set<std::uint64_t> frames;
    int changes = 0;
    std::uint64_t last = 0;
    for (int step = 0; step <= 60; ++step) { // 10 units, a sixth of a unit a frame
        group->setPosition(200, 300.0f + step / 6.0f);
        FrameSignature frame(true);
        group->visit(frame, ve::AffineTransform::identity(), 255);
        // The first step has no earlier frame to compare with; last still holds its starting 0
        // there.
        changes += step > 0 && frame.value() != last;
        last = frame.value();
    }
    EXPECT_EQ(changes, 10) << "once per whole unit, not once per part per unit";
}

TEST(SnapToWholeUnits, KeepsQuadsParallelogramsWithinAUnit) {
    // Turns a w x h rectangle about its bottom-left corner, which stays at (x, y), and returns the
    // corners in drawQuad's order.
    auto turned = [](float degrees, float w, float h, float x, float y) {
        const float r = degrees * 3.14159265f / 180, c = std::cos(r), s = std::sin(r);
        std::array<ve::Vertex, 4> q{};
        const float lx[4] = {0, w, 0, w}, ly[4] = {0, 0, h, h};
        for (int i = 0; i < 4; ++i)
            q[i] = {x + c * lx[i] - s * ly[i], y + s * lx[i] + c * ly[i], lx[i] / w, 1 - ly[i] / h, {}};
        return q;
    };
    struct Case {
        const char* name;
        std::array<ve::Vertex, 4> quad;
    };
    const Case cases[] = {
        {"upright", turned(0, 100.4f, 50.6f, 10.3f, 20.7f)},
        {"turned", turned(17, 120.2f, 300.7f, 500.45f, 80.15f)},
        {"a spark smaller than a unit", turned(30, 0.4f, 0.4f, 7.6f, 3.2f)},
    };
    for (const Case& c : cases) {
        ve::Vertex q[4] = {c.quad[0], c.quad[1], c.quad[2], c.quad[3]};
        ve::snapToWholeUnits(q);
        for (int i = 0; i < 4; ++i) {
            EXPECT_LE(std::fabs(q[i].x - c.quad[i].x), 1.0f) << c.name << " corner " << i;
            EXPECT_LE(std::fabs(q[i].y - c.quad[i].y), 1.0f) << c.name << " corner " << i;
            EXPECT_EQ(q[i].u, c.quad[i].u) << c.name << ": the picture maps as before";
        }
        // Opposite edges must stay equal after snapping. Rounding four corners independently could
        // bend the quad and distort its picture.
        EXPECT_FLOAT_EQ(q[3].x - q[1].x, q[2].x - q[0].x) << c.name << ": still a parallelogram";
        EXPECT_FLOAT_EQ(q[3].y - q[1].y, q[2].y - q[0].y) << c.name;
        EXPECT_EQ(q[0].x, std::round(q[0].x)) << c.name;
        // Plain rounding would collapse the spark: its bottom corners, (7.6, 3.2) and about (7.95,
        // 3.4), both round to (8, 3). The edge must keep some length.
        EXPECT_GT(std::fabs(q[1].x - q[0].x) + std::fabs(q[1].y - q[0].y), 0.0f) << c.name << ": nothing vanishes";
    }
    // A slow sway (2 degrees over 120 frames) changes the snapped quad only now and then.
    int changes = 0;
    ve::Vertex last[4] = {};
    // Over the whole sway the far end of the 100-unit edge moves about 3.5 units and that of the
    // 300-unit edge about 10.5, so a handful of changes is expected, not one for each of the 120
    // steps.
    for (int step = 0; step <= 120; ++step) {
        auto t = turned(2.0f * step / 120, 100, 300, 900.5f, 0.25f);
        ve::Vertex q[4] = {t[0], t[1], t[2], t[3]};
        ve::snapToWholeUnits(q);
        bool same = true;
        for (int i = 0; i < 4; ++i)
            same = same && q[i].x == last[i].x && q[i].y == last[i].y;
        changes += step > 0 && !same;
        std::copy(q, q + 4, last);
    }
    EXPECT_LT(changes, 30);
    EXPECT_GT(changes, 5) << "it does still turn";
}

TEST(TrimToContent, CutsAQuadToItsInkAndKeepsTheMapping) {
    // bottomLeft and topRight name corners 0 and 3 of the quad, not places on the screen: in the
    // flipped case corner 0 lies to the right. There u = 0.25 is a quarter of the way from x = 100
    // to 0, which gives 75.
    struct Case {
        const char* name;
        ve::Vertex corners[4];
        Rect uvBox;
        bool visible;
        ve::Vec2 bottomLeft, topRight; // of the trimmed quad
    };
    const ve::Color4B w{};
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
        ve::Vertex v[4] = {c.corners[0], c.corners[1], c.corners[2], c.corners[3]};
        // With an empty ink box the function returns false, meaning nothing to draw, and the
        // corners are not looked at further.
        ASSERT_EQ(ve::trimToContent(v, c.uvBox), c.visible);
        if (!c.visible)
            continue;
        EXPECT_NEAR(v[0].x, c.bottomLeft.x, 1e-3);
        EXPECT_NEAR(v[0].y, c.bottomLeft.y, 1e-3);
        EXPECT_NEAR(v[3].x, c.topRight.x, 1e-3);
        EXPECT_NEAR(v[3].y, c.topRight.y, 1e-3);
        // The texture coordinates must shrink with the corners, or the picture would be squeezed
        // into the smaller quad. Corner 0 is at the bottom and so takes the larger v.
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
    // True here means there is something to draw, not that the quad was cut: the four corner
    // colours differ, so the corners must come back unchanged.
    EXPECT_TRUE(ve::trimToContent(shaded, Rect(0.25f, 0.25f, 0.5f, 0.5f)));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(shaded[i].x, before[i].x) << "colours would be wrong inside a cut quad";
}

} // namespace
