/*
 * Checks the ring drawn around text, from single pixels up to the label that shows them. The tests
 * compare results for the same text with an outline width of 0 and with a larger one, so a
 * difference in size, position or colour can be put down to the ring. The rasterizer's draw count
 * shows when a picture is drawn anew and when it comes from the cache. The label test is one
 * sequence on a single label, so its steps rely on the colour, opacity and outline left by the
 * ones before.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/RenderSink.h"
#include "engine/text/Label.h"
#include "engine/text/TextRasterizer.h"

namespace {

constexpr ve::Color4B kFill{255, 255, 0, 255};
constexpr ve::Color4B kRing{90, 30, 110, 255};

// An empty box lets the text set its own size; a box makes the picture that size, with the text
// aligned inside.
ve::TextRequest request(std::string text, float size, int outline, ve::Size box = {},
    ve::TextHAlign h = ve::TextHAlign::Left, ve::TextVAlign v = ve::TextVAlign::Top) {
    ve::TextRequest r;
    r.text = std::move(text);
    r.fontName = "Arial";
    r.fontSize = size;
    r.color = kFill;
    r.outlineWidth = outline;
    r.outlineColor = kRing;
    r.box = box;
    r.hAlign = h;
    r.vAlign = v;
    return r;
}

// Distance from (x, y) to the nearest pixel with any ink, or a large number past `radius`.
float inkDistance(const ve::Image& img, int x, int y, int radius) {
    float best = 1e9f;
    // Searches a square, so a pixel in a corner may be reported although it is farther than the
    // radius; for radius 9 that is up to about 12.7.
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            int px = x + dx, py = y + dy;
            if (px < 0 || py < 0 || px >= img.width || py >= img.height || img.pixel(px, py)[3] == 0)
                continue;
            best = std::min(best, std::sqrt(static_cast<float>(dx * dx + dy * dy)));
        }
    return best;
}

// Compares red, green and blue only; callers check alpha on their own.
bool sameColour(const std::uint8_t* p, ve::Color4B c) { return p[0] == c.r && p[1] == c.g && p[2] == c.b; }

// Takes the place of a renderer and keeps the first corner's colour of each quad, so a test can
// read the tint a label is drawn with.
struct RecordingSink : ve::RenderSink {
    std::vector<ve::Color4B> colours;
    void drawQuad(ve::Texture*, const ve::Vertex (&corners)[4], ve::BlendFunc) override {
        colours.push_back(corners[0].color);
    }
    void pushClip(const ve::Rect&) override {}
    void popClip() override {}
};

TEST(TextOutline, RingsTheLettersOutsideAndKeepsTheFillInsideInEveryScript) {
    ve::TextRasterizer tr;
    const int w = 6;
    const char* texts[] = {
        "Oslo",        // Latin
        "سلام",        // Arabic: joined, right to left
        "ओम",          // Devanagari
        "O ओ عربي",    // Latin font with fallback fonts in one line, mixed directions
    };
    for (const char* text : texts) {
        // Centred in one roomy box both place the letters alike, and neither cuts off ink the other shows.
        ve::Size box = tr.layout(request(text, 90, w)).contentSize;
        auto plain = tr.rasterize(request(text, 90, 0, box, ve::TextHAlign::Center, ve::TextVAlign::Center));
        auto ringed = tr.rasterize(request(text, 90, w, box, ve::TextHAlign::Center, ve::TextVAlign::Center));
        ASSERT_FALSE(plain->empty()) << text;
        ASSERT_EQ(ringed->width, plain->width) << text;
        ASSERT_EQ(ringed->height, plain->height) << text;
        int inside = 0, nearOutside = 0, far = 0;
        for (int y = 0; y < ringed->height; ++y)
            for (int x = 0; x < ringed->width; ++x) {
                const std::uint8_t* p = ringed->pixel(x, y);
                const std::uint8_t plainAlpha = plain->pixel(x, y)[3];
                // Fully covered pixels must keep the pure fill, so the ring may not cover any part
                // of the letters' body.
                if (plainAlpha == 255) {
                    ++inside;
                    ASSERT_TRUE(sameColour(p, kFill) && p[3] == 255)
                        << text << " fill lost at " << x << "," << y << ": " << int(p[0]) << "," << int(p[1]) << ","
                        << int(p[2]) << " a" << int(p[3]);
                    continue;
                }
                if (plainAlpha > 0)
                    continue; // the letters' soft edge mixes both colours
                // Looks 9 px out, past the 8 px limit used below, so finding nothing there proves
                // the pixel is far enough away to be clear.
                float d = inkDistance(*plain, x, y, w + 3);
                // With w = 6 the ring is checked from 1.5 to 4.5 px out and emptiness beyond 8 px.
                // The bands between are left alone, since edges are soft there.
                if (d >= 1.5f && d <= w - 1.5f) {
                    ++nearOutside;
                    ASSERT_TRUE(sameColour(p, kRing) && p[3] >= 230)
                        << text << " no ring at " << x << "," << y << " (" << d << " px out): " << int(p[0]) << ","
                        << int(p[1]) << "," << int(p[2]) << " a" << int(p[3]);
                } else if (d > w + 2) {
                    ++far;
                    ASSERT_EQ(p[3], 0) << text << " ink " << d << " px from the letters at " << x << "," << y;
                }
            }
        // Guards against an empty check: with no pixel in a band, the assertions above would not
        // have run.
        EXPECT_GT(inside, 500) << text;
        EXPECT_GT(nearOutside, 300) << text;
        EXPECT_GT(far, 500) << text;
    }
}

TEST(TextOutline, MeasuredTextGrowsByTheRingAndBoxedTextMakesRoomInsideTheBox) {
    ve::TextRasterizer tr;
    const char* texts[] = {"Ostra", "سلام", "हिन्दी", "Ostra\nMelindra"};
    for (const char* text : texts)
        for (int w : {1, 4, 10}) {
            ve::Size plain = tr.layout(request(text, 70, 0)).contentSize;
            ve::Size ringed = tr.layout(request(text, 70, w)).contentSize;
            // The ring adds w on each side of the whole block, not of each line: w = 4 adds 8 to
            // the width and 8 to the height, also for the two-line text.
            EXPECT_EQ(ringed, ve::Size(plain.width + 2 * w, plain.height + 2 * w)) << text << " w" << w;
        }

    // In a box the size stays the box's; the text moves in from the edges it is aligned to.
    const ve::Size box{650, 100};
    // Being a compile-time constant, w may stand in braces for the float fields below; a plain int
    // variable would be a narrowing conversion there.
    const int w = 4;
    struct Case {
        ve::TextHAlign h;
        ve::TextVAlign v;
        float dx, dy; // how far the outlined text sits from the plain one
    };
    const Case cases[] = {
        {ve::TextHAlign::Left, ve::TextVAlign::Top, w, w},
        {ve::TextHAlign::Center, ve::TextVAlign::Center, 0, 0},
        {ve::TextHAlign::Right, ve::TextVAlign::Bottom, -w, -w},
    };
    // Left and top text moves 4 px inward, right and bottom text 4 px back, and centred text
    // stays, as both sides give way equally.
    for (const auto& c : cases) {
        ve::TextLayout plain = tr.layout(request("Ostra", 70, 0, box, c.h, c.v));
        ve::TextLayout ringed = tr.layout(request("Ostra", 70, w, box, c.h, c.v));
        EXPECT_EQ(ringed.contentSize, box);
        ASSERT_EQ(ringed.glyphCount(), plain.glyphCount());
        EXPECT_NEAR(ringed.lines[0].glyphs[0].x - plain.lines[0].glyphs[0].x, c.dx, 0.01) << int(c.h);
        EXPECT_NEAR(ringed.lines[0].baseline - plain.lines[0].baseline, c.dy, 0.01) << int(c.v);
    }
    // Wrapping leaves room for the ring: text that just fits a box plain wraps once outlined.
    float lineWidth = tr.layout(request("Ostra Melindra", 30, 0)).lines[0].width;
    // Leaves between 1 and 2 px to spare, less than the 6 px that a ring of width 3 takes from the
    // line.
    ve::Size tight{std::ceil(lineWidth) + 1, 0};
    EXPECT_EQ(tr.layout(request("Ostra Melindra", 30, 0, tight)).lines.size(), 1u);
    EXPECT_EQ(tr.layout(request("Ostra Melindra", 30, 3, tight)).lines.size(), 2u);
}

TEST(TextOutline, TheCacheTellsOutlinedAndPlainApart) {
    ve::TextRasterizer tr;
    auto plain = tr.rasterize(request("Ostra", 40, 0));
    auto ringed = tr.rasterize(request("Ostra", 40, 4));
    EXPECT_NE(plain.get(), ringed.get());
    EXPECT_EQ(tr.drawCount(), 2u);
    EXPECT_EQ(tr.rasterize(request("Ostra", 40, 4)).get(), ringed.get());
    EXPECT_EQ(tr.drawCount(), 2u);

    ve::TextRequest wider = request("Ostra", 40, 5);
    ve::TextRequest otherColour = request("Ostra", 40, 4);
    otherColour.outlineColor = {0, 0, 0, 255};
    // Width and ring colour are both part of what tells pictures apart, so each change costs one
    // draw and the count goes from 2 to 4.
    for (const auto& r : {wider, otherColour})
        EXPECT_NE(tr.rasterize(r).get(), ringed.get());
    EXPECT_EQ(tr.drawCount(), 4u);

    // Without a width the outline colour changes nothing.
    ve::TextRequest unused = request("Ostra", 40, 0);
    unused.outlineColor = {1, 2, 3, 255};
    EXPECT_EQ(tr.rasterize(unused).get(), plain.get());
    EXPECT_EQ(tr.drawCount(), 4u);
}

TEST(TextOutline, AnOutlinedLabelCarriesBothColoursAndTurnsBackIntoAPlainOne) {
    ve::TextRasterizer tr;
    auto label = ve::Label::create("Ostra", "Arial", 70);
    label->setRasterizer(&tr);
    label->setColor({255, 255, 0});
    const ve::Size plainSize = label->getContentSize();
    // Kept for the end of the test, when the outline is off again and the pixels must match these.
    auto plainPixels = label->getTexture()->pixels();

    label->enableOutline(kRing, 4);
    EXPECT_TRUE(label->isOutlined());
    EXPECT_EQ(label->getContentSize(), ve::Size(plainSize.width + 8, plainSize.height + 8));
    EXPECT_EQ(label->getTexture()->size(), label->getContentSize());
    auto ringed = label->getTexture()->pixels();
    int fill = 0, ring = 0;
    for (int y = 0; y < ringed->height; ++y)
        for (int x = 0; x < ringed->width; ++x) {
            const auto* p = ringed->pixel(x, y);
            // Only fully opaque pixels in the exact colour count, which leaves out the blended
            // edges and makes the totals comparable after recolouring.
            fill += p[3] == 255 && sameColour(p, kFill);
            ring += p[3] == 255 && sameColour(p, kRing);
        }
    EXPECT_GT(fill, 300);
    EXPECT_GT(ring, 300);
    // The picture holds the colours, so the node colour must not tint it again.
    RecordingSink sink;
    label->setOpacity(200);
    label->visit(sink);
    ASSERT_EQ(sink.colours.size(), 1u);
    EXPECT_EQ(sink.colours[0], (ve::Color4B{255, 255, 255, 200}));

    // A new colour now redraws the fill; the ring stays.
    std::size_t draws = tr.drawCount();
    label->setColor({255, 255, 255});
    EXPECT_EQ(tr.drawCount(), draws + 1);
    EXPECT_EQ(label->getColor(), (ve::Color3B{255, 255, 255}));
    int white = 0, stillRing = 0;
    const auto* recoloured = label->getTexture()->pixels().get();
    for (std::size_t i = 0; i < recoloured->rgba.size(); i += 4) {
        const auto* p = &recoloured->rgba[i];
        white += p[3] == 255 && sameColour(p, {255, 255, 255, 255});
        stillRing += p[3] == 255 && sameColour(p, kRing);
    }
    // The shapes are the same and only the fill colour differs, so the counts must match exactly.
    EXPECT_EQ(white, fill);
    EXPECT_EQ(stillRing, ring);

    // Off again: the old white picture, tinted by the node colour as before.
    label->setColor({255, 255, 0});
    label->disableOutline();
    EXPECT_FALSE(label->isOutlined());
    EXPECT_EQ(label->getContentSize(), plainSize);
    // A new rasterizer has nothing cached and draws the reference itself. The request leaves font
    // and colour at their defaults, so the check also needs those to give the label's plain
    // picture.
    ve::TextRasterizer fresh;
    ve::TextRequest plainRequest;
    plainRequest.text = "Ostra";
    plainRequest.fontSize = 70;
    EXPECT_EQ(label->getTexture()->pixels()->rgba, fresh.rasterize(plainRequest)->rgba);
    EXPECT_EQ(label->getTexture()->pixels()->rgba, plainPixels->rgba);
    sink.colours.clear();
    label->visit(sink);
    ASSERT_EQ(sink.colours.size(), 1u);
    EXPECT_EQ(sink.colours[0], (ve::Color4B{255, 255, 0, 200}));

    // A width of zero is the same as turning it off.
    label->enableOutline(kRing, 0);
    EXPECT_FALSE(label->isOutlined());
    EXPECT_EQ(label->getContentSize(), plainSize);
}

} // namespace
