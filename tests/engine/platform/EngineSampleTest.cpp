// The engine sample scene, probed at chosen pixels; enginesample saves the same scene as a PNG.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "EngineSampleScene.h"
#include "engine/Log.h"
#include "engine/core/TextureCache.h"
#include "engine/render/ImageFile.h"
#include "engine/render/SdlRenderer.h"

namespace es = enginesample;
using ve::Color4B;

namespace {

// Design units are pixels here (the headless window is the design size); y counts up from the bottom.
Color4B at(const ve::Image& image, float x, float y) {
    int px = int(std::floor(x)), py = int(std::floor(768 - y));
    if (px < 0 || py < 0 || px >= image.width || py >= image.height)
        return {1, 2, 3, 4};
    const std::uint8_t* p = image.pixel(px, py);
    return {p[0], p[1], p[2], 255};
}

// Drivers round blends a little differently; compare each channel with a margin.
::testing::AssertionResult near(Color4B got, Color4B want, int tolerance = 8) {
    if (std::abs(got.r - want.r) > tolerance || std::abs(got.g - want.g) > tolerance ||
        std::abs(got.b - want.b) > tolerance)
        return ::testing::AssertionFailure() << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b)
                                             << ") want (" << int(want.r) << "," << int(want.g) << ","
                                             << int(want.b) << ")";
    return ::testing::AssertionSuccess();
}

// Pixels in the rectangle that stand out from the background.
int inkIn(const ve::Image& image, ve::Rect r) {
    int count = 0;
    for (float y = r.minY(); y < r.maxY(); ++y)
        for (float x = r.minX(); x < r.maxX(); ++x) {
            Color4B c = at(image, x, y);
            if (std::abs(c.r - es::kBackground.r) + std::abs(c.g - es::kBackground.g) +
                    std::abs(c.b - es::kBackground.b) > 120)
                ++count;
        }
    return count;
}

Color4B mix(Color4B a, Color4B b, float f) { // a * f + b * (1 - f)
    auto m = [f](int x, int y) { return std::uint8_t(std::lround(x * f + y * (1 - f))); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), 255};
}

constexpr Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};

struct Probe {
    const char* what;
    float x, y;
    Color4B want;
};

class EngineSampleTest : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = ve::SdlRenderer::createHeadless(1024, 768);
        ASSERT_TRUE(renderer) << "no headless renderer";
        ve::TextureCache::resetInstance(); // each test sees the missing picture for the first time
        logMark = ve::Log::count();
        image = es::render(*renderer, VELMORA_TEST_ASSET_DIR "/fonts");
        ASSERT_EQ(image.width, 1024);
        ASSERT_EQ(image.height, 768);
    }

    std::unique_ptr<ve::SdlRenderer> renderer;
    std::size_t logMark = 0;
    ve::Image image;
};

TEST_F(EngineSampleTest, ProbesMatchTheScene) {
    // Kept for a person to look at beside the tool's own picture.
    EXPECT_TRUE(ve::ImageFile::save(image, VELMORA_BINARY_DIR "/engine_sample_test.png"));
    const float y = es::kSpriteY, q = es::kSpriteScale * 4; // quadrant centres sit 20 units off the middle
    const Color4B bg = es::kBackground;
    const ve::Vec2 canvas = es::kCanvasRect.origin;
    // A canvas point as drawn by the thumbnail sprite.
    auto thumbAt = [](float cx, float cy) {
        return ve::Vec2(es::kThumbCentre.x + (cx - es::kCanvasRect.size.width / 2) * es::kThumbScale,
                        es::kThumbCentre.y + (cy - es::kCanvasRect.size.height / 2) * es::kThumbScale);
    };
    const Color4B row0 = es::kRowColours[0], row1 = es::kRowColours[1];
    const Probe probes[] = {
        {"plain: top-left", es::kPlainX - q, y + q, kRed},
        {"plain: top-right", es::kPlainX + q, y + q, kGreen},
        {"plain: bottom-left", es::kPlainX - q, y - q, kBlue},
        {"plain: bottom-right", es::kPlainX + q, y - q, kWhite},
        {"plain: nothing past its edge", es::kPlainX + 2 * q + 4, y, bg},
        {"turned a quarter clockwise: top-left", es::kRotatedX - q, y + q, kBlue},
        {"turned: top-right", es::kRotatedX + q, y + q, kRed},
        {"turned: bottom-right", es::kRotatedX + q, y - q, kGreen},
        {"wide, flat, flipped across: top-left", es::kStretchedX - 2 * q, y + q / 4, kGreen},
        {"flipped across: bottom-right", es::kStretchedX + 2 * q, y - q / 4, kBlue},
        {"wide: reaches past a square's edge", es::kStretchedX + 3.5f * q, y + q / 4, kRed},
        {"flat: stops short of a square's edge", es::kStretchedX, y + 1.5f * q, bg},
        {"flipped upside down: top-left", es::kTintedX - q, y + q, kBlue},
        {"flipped upside down: bottom-left", es::kTintedX - q, y - q, kRed},
        {"tinted white, flipped to the top-right", es::kTintedX + q, y + q, {es::kTint.r, es::kTint.g, es::kTint.b, 255}},
        {"tinted green, flipped to the bottom-right", es::kTintedX + q, y - q, {0, 128, 0, 255}},
        {"half opacity over the background: red", es::kFadedX - q, y + q, mix(kRed, bg, 128 / 255.f)},
        {"half opacity: white", es::kFadedX + q, y - q, mix(kWhite, bg, 128 / 255.f)},

        {"canvas: untouched fill", canvas.x + 220, canvas.y + 20, es::kCanvasFill},
        {"colour eraser: stroke is a hole", canvas.x + es::kColourEraseX, canvas.y + es::kStrokeY, bg},
        {"alpha eraser: stroke is a hole", canvas.x + es::kAlphaEraseX, canvas.y + es::kStrokeY, bg},
        // The grey dab takes half the colour and all of the alpha with the colour eraser, so what is left
        // adds to the background; with the alpha eraser it takes everything.
        {"colour eraser: grey dab halves the colour", canvas.x + es::kColourEraseX, canvas.y + es::kDabY,
         {std::uint8_t(bg.r + es::kCanvasFill.r * 127 / 255), std::uint8_t(bg.g + es::kCanvasFill.g * 127 / 255),
          std::uint8_t(bg.b + es::kCanvasFill.b * 127 / 255), 255}},
        {"alpha eraser: grey dab is a hole", canvas.x + es::kAlphaEraseX, canvas.y + es::kDabY, bg},
        // Outside the brush's disc its picture is transparent: neither eraser may touch the canvas there.
        {"colour eraser: transparent brush corner", canvas.x + es::kColourEraseX + 18, canvas.y + es::kDabY + 18,
         es::kCanvasFill},
        {"alpha eraser: transparent brush corner", canvas.x + es::kAlphaEraseX - 18, canvas.y + es::kDabY - 18,
         es::kCanvasFill},

        {"canvas as a sprite: fill", thumbAt(220, 20).x, thumbAt(220, 20).y, es::kCanvasFill},
        // Upside down, the stroke's crest at x 410 would land on fill and the fill below it on the stroke.
        {"canvas as a sprite: stroke crest", thumbAt(410, 138).x, thumbAt(410, 138).y, bg},
        {"canvas as a sprite: fill below the crest", thumbAt(410, 42).x, thumbAt(410, 42).y, es::kCanvasFill},

        {"bar: filled quarter", es::kBarRect.minX() + es::kBarRect.size.width / 4, es::kBarRect.midY(),
         {172, 88, 40, 255}},
        {"bar: just before the middle", es::kBarRect.midX() - 4, es::kBarRect.midY(), {127, 133, 40, 255}},
        {"bar: just past the middle is the track", es::kBarRect.midX() + 4, es::kBarRect.midY(), {70, 70, 80, 255}},
        {"bar: empty quarter", es::kBarRect.maxX() - es::kBarRect.size.width / 4, es::kBarRect.midY(),
         {70, 70, 80, 255}},

        {"nine-slice: bottom-left corner", es::kPanelRect.minX() + 2, es::kPanelRect.minY() + 2, {40, 150, 80, 255}},
        {"nine-slice: top-right corner", es::kPanelRect.maxX() - 2, es::kPanelRect.maxY() - 2, {40, 150, 80, 255}},
        {"nine-slice: left edge keeps its width", es::kPanelRect.minX() + es::kPanelRim - 2, es::kPanelRect.midY(),
         {40, 150, 80, 255}},
        {"nine-slice: middle starts after the rim", es::kPanelRect.minX() + es::kPanelRim + 3, es::kPanelRect.midY(),
         {245, 245, 235, 255}},
        {"nine-slice: bottom edge keeps its height", es::kPanelRect.midX(), es::kPanelRect.minY() + es::kPanelRim - 2,
         {40, 150, 80, 255}},
        {"nine-slice: stretched middle", es::kPanelRect.midX(), es::kPanelRect.midY(), {245, 245, 235, 255}},

        {"list: first row, inside the window", 260, es::kListWindow.minY() + 5, row0},
        {"list: first row cut below the window", 260, es::kListWindow.minY() - 8, bg},
        {"list: second row", 260, es::kListWindow.minY() + 45, row1},
        {"list: gap between rows", 260, es::kListWindow.minY() + 20, bg},
        {"list: fifth row, inside the window", 260, es::kListWindow.maxY() - 5, row0},
        {"list: fifth row cut above the window", 260, es::kListWindow.maxY() + 8, bg},
        {"list: sixth row hidden", 260, es::kListWindow.maxY() + 40, bg},
        {"list: rows cut at the window's right", es::kListWindow.maxX() + 10, es::kListWindow.minY() + 45, bg},

        {"missing picture: magenta", es::kMissingCentre.x, es::kMissingCentre.y, {255, 0, 255, 255}},
        {"missing picture: 64 wide", es::kMissingCentre.x + 30, es::kMissingCentre.y, {255, 0, 255, 255}},
        {"missing picture: no wider", es::kMissingCentre.x + 36, es::kMissingCentre.y, bg},
    };
    for (const Probe& p : probes)
        EXPECT_TRUE(near(at(image, p.x, p.y), p.want)) << p.what << " at (" << p.x << ", " << p.y << ")";
}

TEST_F(EngineSampleTest, LabelsInEveryScriptAreDrawnWithTheirFonts) {
    for (int i = 0; i < 4; ++i) {
        const ve::Rect around(es::kLabelX[i] - 120, es::kLabelY - 40, 240, 80);
        EXPECT_GT(inkIn(image, around), 300) << es::kTexts[i];
    }
    // The boxed Latin label wraps onto two lines, both inside its box.
    const float left = es::kLabelX[0] - es::kLatinBox.width / 2;
    EXPECT_GT(inkIn(image, ve::Rect(left, es::kLabelY + 4, es::kLatinBox.width, 24)), 150) << "first line";
    EXPECT_GT(inkIn(image, ve::Rect(left, es::kLabelY - 28, es::kLatinBox.width, 24)), 150) << "second line";
    EXPECT_EQ(inkIn(image, ve::Rect(left + es::kLatinBox.width, es::kLabelY - 45, 20, 90)), 0) << "past the box";
    // Every script found a font: nothing fell back to a missing file.
    std::size_t cursor = logMark;
    for (const std::string& line : ve::Log::linesSince(cursor))
        EXPECT_EQ(line.find("Font"), std::string::npos) << line;
}

TEST_F(EngineSampleTest, BurstSpreadsAroundItsCentreAndRepeatsExactly) {
    const ve::Vec2 c = es::kBurstCentre;
    const ve::Rect burst(c.x - 100, c.y - 100, 200, 200);
    EXPECT_GT(inkIn(image, burst), 1500);
    // After a third of a second at 120-200 units a second the sparks have left the middle behind.
    EXPECT_LT(inkIn(image, ve::Rect(c.x - 12, c.y - 12, 24, 24)), 24 * 24 / 2);
    EXPECT_EQ(inkIn(image, ve::Rect(c.x + 110, c.y - 100, 40, 200)), 0) << "nothing flies that far yet";

    // The engine's seeded random source makes a second build identical.
    ve::Image again = es::render(*renderer, VELMORA_TEST_ASSET_DIR "/fonts");
    int differing = 0;
    for (float y = burst.minY(); y < burst.maxY(); ++y)
        for (float x = burst.minX(); x < burst.maxX(); ++x)
            differing += at(image, x, y) == at(again, x, y) ? 0 : 1;
    EXPECT_EQ(differing, 0);
}

TEST_F(EngineSampleTest, MissingPictureIsLoggedOnceByName) {
    int mentions = 0;
    std::size_t cursor = logMark;
    for (const std::string& line : ve::Log::linesSince(cursor))
        mentions += line.find(es::kMissingName) != std::string::npos ? 1 : 0;
    EXPECT_EQ(mentions, 1);
}

} // namespace
