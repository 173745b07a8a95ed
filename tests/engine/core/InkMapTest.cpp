/*
 * Builds pictures from alpha functions, measures where they have ink and checks how they are to be
 * drawn. Large, mostly empty pictures must be split into pieces that keep all ink and its
 * neighbouring texels but skip empty stretches; the others must be left whole. Ink here means any
 * alpha above zero, and piece positions are shares of the picture's width and height.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Image.h"
#include "engine/core/InkMap.h"

using ve::Image;
using ve::InkMap;
using ve::Rect;

namespace {

// Starts at the alpha byte of the first pixel. Rows are width * 4 bytes apart and neighbouring
// alphas 4 bytes, so the colour bytes are skipped.
InkMap measure(const Image& image) { return InkMap::measure(image.pixel(0, 0) + 3, image.width, image.height, image.width * 4, 4); }

Image field(int w, int h, const std::function<std::uint8_t(int, int)>& alpha) {
    Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.pixel(x, y)[3] = alpha(x, y);
    return image;
}

// Tests the centre of the texel, hence the added 0.5, so a piece edge running between two texels
// gives a clear answer. The pieces must exist; the caller asserts that first.
bool inPiece(const InkMap& ink, const Image& image, int x, int y) {
    const float u = (x + 0.5f) / image.width, v = (y + 0.5f) / image.height;
    for (const Rect& piece : *ink.pieces)
        if (u > piece.minX() && u < piece.maxX() && v > piece.minY() && v < piece.maxY())
            return true;
    return false;
}

} // namespace

// Pictures drawn in pieces must keep every texel that linear filtering can reach from ink: each
// inked texel and the ring of texels round it.
TEST(InkMap, PiecesHoldAllInkAndTheTexelsRoundItAndLeaveOutEmptyStretches) {
    struct Case {
        const char* name;
        int w, h;
        std::function<std::uint8_t(int, int)> alpha;
        int emptyX, emptyY; // a texel far from any ink, to be left out
    };
    auto blob = [](int x, int y, int cx, int cy, int r) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
    const Case cases[] = {
        {"two blobs in opposite corners", 320, 320,
         [&](int x, int y) -> std::uint8_t {
             // The second blob has alpha 90, so faint ink must be kept just like full ink.
             return blob(x, y, 30, 30, 25) ? 255 : blob(x, y, 290, 290, 25) ? 90 : 0;
         },
         160, 160},
        // Ink in the last texel column of one cell and the first row of another: their neighbours
        // are reached by filtering, so they are drawn too.
        {"single texels on cell edges", 300, 200,
         [](int x, int y) -> std::uint8_t {
             // The inked texels at (0, 0) and (299, 199) sit in the picture's corners, where part
             // of the surrounding ring falls outside.
             return (x == 0 && y == 0) || (x == 299 && y == 199) || (x == 32 && y == 100) || (x == 95 && y == 31) ? 40 : 0;
         },
         200, 60},
        {"a ring with an empty middle", 400, 400,
         [&](int x, int y) -> std::uint8_t { return blob(x, y, 200, 200, 190) && !blob(x, y, 200, 200, 150) ? 200 : 0; },
         200, 200},
    };
    for (const Case& c : cases) {
        const Image image = field(c.w, c.h, c.alpha);
        const InkMap ink = measure(image);
        ASSERT_TRUE(ink.known) << c.name;
        ASSERT_TRUE(ink.pieces) << c.name << ": big and mostly empty, so drawn in pieces";
        int missed = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                if (!image.pixel(x, y)[3])
                    continue;
                // Checks the inked texel and its eight neighbours, leaving out those beyond the
                // picture. A texel near several inked ones may be counted repeatedly, which does
                // no harm as only zero passes.
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx >= 0 && ny >= 0 && nx < c.w && ny < c.h)
                            missed += !inPiece(ink, image, nx, ny);
                    }
            }
        EXPECT_EQ(missed, 0) << c.name;
        EXPECT_FALSE(inPiece(ink, image, c.emptyX, c.emptyY)) << c.name << ": the empty stretch is left out";
        // Adds up the pieces' shares of the picture; together they may take at most kMaxShare of
        // the ink box, otherwise cutting would save too little. The small tolerance absorbs float
        // rounding.
        float drawn = 0;
        for (const Rect& piece : *ink.pieces) {
            drawn += piece.size.width * piece.size.height;
            EXPECT_GE(piece.minX(), ink.uv.minX() - 1e-6f) << c.name << ": pieces stay inside the box";
            EXPECT_LE(piece.maxY(), ink.uv.maxY() + 1e-6f) << c.name;
        }
        EXPECT_LE(drawn, InkMap::kMaxShare * ink.uv.size.width * ink.uv.size.height + 1e-6f) << c.name;
    }
}

TEST(InkMap, PicturesThatGainNothingFromPiecesAreDrawnWhole) {
    struct Case {
        const char* name;
        int w, h;
        std::function<std::uint8_t(int, int)> alpha;
        bool opaque, empty;
    };
    const Case cases[] = {
        {"opaque", 300, 300, [](int, int) -> std::uint8_t { return 255; }, true, false},
        {"no ink at all", 300, 300, [](int, int) -> std::uint8_t { return 0; }, false, true},
        {"too small to cut", 96, 96, [](int x, int y) -> std::uint8_t { return (x < 5 && y < 5) || (x > 90 && y > 90) ? 255 : 0; },
         false, false},
        {"ink in nearly every cell", 320, 320, [](int x, int y) -> std::uint8_t { return x % 20 == 5 && y % 20 == 5 ? 128 : 0; },
         false, false},
    };
    for (const Case& c : cases) {
        const InkMap ink = measure(field(c.w, c.h, c.alpha));
        // A picture without ink still counts as measured: known stays true, and its emptiness
        // shows only in the ink box having no width. Missing pieces alone do not tell an empty
        // picture from one drawn whole.
        EXPECT_TRUE(ink.known) << c.name;
        EXPECT_FALSE(ink.pieces) << c.name;
        EXPECT_EQ(ink.opaque, c.opaque) << c.name;
        EXPECT_EQ(ink.uv.size.width <= 0, c.empty) << c.name;
    }
}
