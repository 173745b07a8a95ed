/*
 * Checks how text is laid out and drawn: shaping, direction, font choice, wrapping, alignment,
 * measured size, colour, caching and bad input. The tests start from one helper's request, Arial
 * at 30 px, and each has its own rasterizer, so cached pictures and draw counts do not carry over.
 * Layout checks use a glyph's byte offset to tie it back to the source text and its x to tell
 * where it is drawn; other checks scan the finished picture for ink. The log is shared, so the
 * bad-input test notes its position before drawing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "engine/Log.h"
#include "engine/text/FontFace.h"
#include "engine/text/TextRasterizer.h"

namespace {

// Bounds of the inked pixels, both ends inclusive. The start values let the first pixel replace
// all four; until then maxX is -1, any() is false and the midpoints mean nothing.
struct Ink {
    int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
    bool any() const { return maxX >= 0; }
    float midX() const { return (minX + maxX) / 2.0f; }
    float midY() const { return (minY + maxY) / 2.0f; }
};

Ink inkOf(const ve::Image& img) {
    Ink ink;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (img.pixel(x, y)[3] > 64) {
                ink.minX = std::min(ink.minX, x);
                ink.maxX = std::max(ink.maxX, x);
                ink.minY = std::min(ink.minY, y);
                ink.maxY = std::max(ink.maxY, y);
            }
    return ink;
}

ve::TextRequest request(std::string text, ve::Size box = {}, ve::TextHAlign h = ve::TextHAlign::Left,
    ve::TextVAlign v = ve::TextVAlign::Top) {
    ve::TextRequest r;
    r.text = std::move(text);
    r.fontName = "Arial";
    r.fontSize = 30;
    r.box = box;
    r.hAlign = h;
    r.vAlign = v;
    return r;
}

// Finds the first glyph that starts at a byte of the text, or null when none does, as when shaping
// has merged that character into another cluster. The pointer goes into the layout, which must
// outlive it.
const ve::TextLayout::Glyph* glyphAt(const ve::TextLayout& lay, std::size_t byteOffset) {
    for (const auto& l : lay.lines)
        for (const auto& g : l.glyphs)
            if (g.byteOffset == byteOffset)
                return &g;
    return nullptr;
}

TEST(TextRasterizer, ArabicIsJoinedAndLaidRightToLeft) {
    ve::TextRasterizer tr;
    const std::string word = "عربي"; // ع ر ب ي, two bytes each
    ve::TextLayout joined = tr.layout(request(word));
    ASSERT_EQ(joined.lines.size(), 1u);
    ASSERT_EQ(joined.glyphCount(), 4u);
    EXPECT_TRUE(joined.lines[0].rightToLeft);
    EXPECT_NE(joined.lines[0].glyphs[0].face->path().find("NotoSansArabic"), std::string::npos);
    // A letter laid out alone takes its isolated form, so a different glyph id in the word shows
    // that it was joined. At i = 2, substr(4, 2) is ب: it starts a new joined group, since ر does
    // not connect forward, and still changes its form.
    for (std::size_t i = 0; i < 4; ++i) {
        ve::TextLayout alone = tr.layout(request(word.substr(i * 2, 2)));
        ASSERT_EQ(alone.glyphCount(), 1u);
        const auto* g = glyphAt(joined, i * 2);
        ASSERT_NE(g, nullptr) << i;
        EXPECT_NE(g->glyphId, alone.lines[0].glyphs[0].glyphId) << "letter " << i << " kept its isolated form";
    }
    // The first letter in reading order is drawn rightmost, the last leftmost.
    const auto& glyphs = joined.lines[0].glyphs;
    // Glyphs are stored from left to right, so the last letter, at byte 6, comes first and the
    // first letter, at byte 0, comes last.
    EXPECT_EQ(glyphs.back().byteOffset, 0u);
    EXPECT_EQ(glyphs.front().byteOffset, 6u);
    for (std::size_t i = 1; i < glyphs.size(); ++i)
        EXPECT_GT(glyphs[i].x, glyphs[i - 1].x);
}

TEST(TextRasterizer, MixedDirectionsKeepEachRunInItsOwnOrder) {
    ve::TextRasterizer tr;
    struct Case {
        std::string text;
        bool rtl;               // paragraph direction, from the first strong letter
        std::size_t leftByte;   // byte offset of the char drawn leftmost
    };
    // Arabic letters take two bytes: in "عربي abc" the word fills bytes 0 to 7, the space is byte
    // 8 and "a" is byte 9.
    const Case cases[] = {
        {"abc عربي", false, 0},      // Latin first: Latin on the left
        {"عربي abc", true, 9},       // Arabic first: "abc" sits on the left, its "a" leftmost
        {"123 عربي", true, 4},       // digits alone do not set the direction
    };
    for (const auto& c : cases) {
        ve::TextLayout lay = tr.layout(request(c.text));
        ASSERT_EQ(lay.lines.size(), 1u) << c.text;
        EXPECT_EQ(lay.lines[0].rightToLeft, c.rtl) << c.text;
        const auto& gs = lay.lines[0].glyphs;
        auto leftmost = std::min_element(gs.begin(), gs.end(), [](auto& a, auto& b) { return a.x < b.x; });
        // True only for text that begins with "123", which has its own expected offsets. The
        // Arabic word starts at byte 4, so its last letter is at 4 + 3 * 2 = 10.
        if (c.text.rfind("123", 0) == 0) {
            // Arabic paragraph: the Arabic word is on the left, its last letter leftmost; digits on the right.
            EXPECT_EQ(leftmost->byteOffset, 10u) << c.text;
            EXPECT_EQ(gs.back().byteOffset, 2u) << c.text; // "1","2","3" keep left-to-right order
            continue;
        }
        EXPECT_EQ(leftmost->byteOffset, c.leftByte) << c.text;
        EXPECT_EQ(lay.missingGlyphCount(), 0u) << c.text;
    }
}

TEST(TextRasterizer, DevanagariFormsConjunctsAndReordersTheVowelSign) {
    ve::TextRasterizer tr;
    // ह ि न ् द ी : the half-form of न joins द, and ि is drawn before ह.
    ve::TextLayout lay = tr.layout(request("हिन्दी"));
    ASSERT_EQ(lay.lines.size(), 1u);
    EXPECT_EQ(lay.missingGlyphCount(), 0u);
    // Six characters go in, but न and the sign after it become one half-form, which leaves fewer
    // than six glyphs.
    EXPECT_LT(lay.glyphCount(), 6u);
    EXPECT_EQ(lay.lines[0].glyphs.front().byteOffset, 0u); // the ह+ि cluster comes first
}

TEST(TextRasterizer, SpacesAndMarksStayInTheRunAroundThem) {
    ve::TextRasterizer tr;
    struct Case {
        const char* text;
        const char* font;
    };
    const Case cases[] = {
        {"عربي عربي", "NotoSansArabic-Regular.ttf"},
        {"हिन्दी हिन्दी", "NotoSansDevanagari-Regular.ttf"},
        {"ไทย ไทย", "NotoSansThai-Regular.ttf"},
    };
    for (const auto& c : cases) {
        ve::TextLayout lay = tr.layout(request(c.text));
        ASSERT_EQ(lay.lines.size(), 1u);
        // The space is checked too: another font may well have one, but switching to it would
        // split the run.
        for (const auto& g : lay.lines[0].glyphs)
            EXPECT_EQ(std::filesystem::path(g.face->path()).filename(), c.font) << c.text << " at " << g.byteOffset;
    }
}

TEST(TextRasterizer, ScriptsInOneLabelUseFontsThatCoverThem) {
    ve::TextRasterizer tr;
    ve::TextLayout lay = tr.layout(request("Hi 日本 ไทย"));
    EXPECT_EQ(lay.missingGlyphCount(), 0u);
    std::set<std::string> files;
    for (const auto& g : lay.lines.at(0).glyphs)
        files.insert(std::filesystem::path(g.face->path()).filename().string());
    EXPECT_TRUE(files.count("LiberationSans-Regular.ttf"));
    EXPECT_TRUE(files.count("wqy-microhei.ttc"));
    EXPECT_TRUE(files.count("NotoSansThai-Regular.ttf"));
}

TEST(TextRasterizer, LatinWrapsToMoreLinesAsTheBoxNarrows) {
    ve::TextRasterizer tr;
    const std::string text = "The quick brown fox jumps over the lazy dog";
    // Widest first: the loop relies on this order to ask for more lines at each step.
    const float widths[] = {2000, 400, 250, 150, 90};
    std::size_t previous = 0;
    for (float w : widths) {
        ve::TextLayout lay = tr.layout(request(text, {w, 0}));
        EXPECT_GE(lay.lines.size(), previous) << w;
        if (w < 2000) {
            EXPECT_GT(lay.lines.size(), previous) << w;
        }
        previous = lay.lines.size();
        for (const auto& l : lay.lines) {
            EXPECT_LE(l.width, w) << w; // every word fits these boxes
            // so lines break between words, never inside one
            ASSERT_FALSE(l.glyphs.empty()) << w;
            // The text is ASCII, so one byte is one character: "quick" starts at 4 with a space at
            // 3. A line that kept the space at its break would fail here too, as the byte after
            // that space is a letter.
            std::size_t first = l.glyphs.front().byteOffset, last = l.glyphs.back().byteOffset;
            EXPECT_TRUE(first == 0 || text[first - 1] == ' ') << w << " line starts mid-word at " << first;
            EXPECT_TRUE(last + 1 == text.size() || text[last + 1] == ' ') << w << " line ends mid-word at " << last;
        }
        // Lines are stacked: each baseline below the one before.
        for (std::size_t i = 1; i < lay.lines.size(); ++i)
            EXPECT_GT(lay.lines[i].baseline, lay.lines[i - 1].baseline);
        EXPECT_EQ(lay.contentSize.width, w);
        auto img = tr.rasterize(request(text, {w, 0}));
        EXPECT_EQ(img->height, static_cast<int>(lay.contentSize.height));
    }
    EXPECT_EQ(tr.layout(request(text, {2000, 0})).lines.size(), 1u);
    // No letters are lost or repeated at the breaks; only the spaces there go.
    auto letters = [&](const ve::TextLayout& lay) {
        std::multiset<std::size_t> out;
        for (const auto& l : lay.lines)
            for (const auto& g : l.glyphs)
                if (text[g.byteOffset] != ' ')
                    out.insert(g.byteOffset);
        return out;
    };
    EXPECT_EQ(letters(tr.layout(request(text, {150, 0}))), letters(tr.layout(request(text))));
}

TEST(TextRasterizer, WordsWiderThanTheBoxAreCutAndCjkWrapsBetweenCharacters) {
    ve::TextRasterizer tr;
    ve::TextLayout longWord = tr.layout(request("Pneumonoultramicroscopic", {120, 0}));
    EXPECT_GT(longWord.lines.size(), 1u);
    for (const auto& l : longWord.lines) {
        EXPECT_FALSE(l.glyphs.empty());
        EXPECT_LE(l.width, 120.0f);
    }
    // There are no spaces here, so a break drops nothing and all 12 characters remain. At about 30
    // px each, three fit into 100 px, which makes some four lines.
    ve::TextLayout han = tr.layout(request("日本語日本語日本語日本語", {100, 0}));
    EXPECT_GT(han.lines.size(), 2u);
    EXPECT_EQ(han.glyphCount(), 12u);
}

TEST(TextRasterizer, AlignmentMovesInkInsideTheBox) {
    ve::TextRasterizer tr;
    const ve::Size box{400, 200};
    struct Case {
        ve::TextHAlign h;
        ve::TextVAlign v;
        float wantX; // where the ink's middle should be
        float wantY;
    };
    // The corner cases carry -1 because they are judged by the ink's edges; only the centred case
    // reads wantX and wantY, the middle of the 400 by 200 box.
    const Case cases[] = {
        {ve::TextHAlign::Left, ve::TextVAlign::Top, -1, -1},
        {ve::TextHAlign::Center, ve::TextVAlign::Center, 200, 100},
        {ve::TextHAlign::Right, ve::TextVAlign::Bottom, -1, -1},
    };
    for (const auto& c : cases) {
        auto img = tr.rasterize(request("Hello", box, c.h, c.v));
        ASSERT_EQ(img->width, 400);
        ASSERT_EQ(img->height, 200);
        Ink ink = inkOf(*img);
        ASSERT_TRUE(ink.any());
        if (c.h == ve::TextHAlign::Left) {
            EXPECT_LT(ink.minX, 6);
            EXPECT_LT(ink.maxY, 40);
        } else if (c.h == ve::TextHAlign::Right) {
            EXPECT_GT(ink.maxX, 392);
            EXPECT_GT(ink.minY, 160);
        } else {
            EXPECT_NEAR(ink.midX(), c.wantX, 4);
            // A line's height includes room below the baseline that "Hello" leaves empty, so its
            // ink need not sit in the exact middle and gets more leeway than in x.
            EXPECT_NEAR(ink.midY(), c.wantY, 8);
        }
    }
    // Each line of a wrapped paragraph is aligned on its own.
    auto img = tr.rasterize(request("wide line here\nab", {400, 0}, ve::TextHAlign::Right));
    ve::TextLayout lay = tr.layout(request("wide line here\nab", {400, 0}, ve::TextHAlign::Right));
    ASSERT_EQ(lay.lines.size(), 2u);
    // The right edge is the last glyph's x plus its advance, not the end of its ink, so it lands
    // on 400 whatever the letter.
    EXPECT_NEAR(lay.lines[1].glyphs.back().x + lay.lines[1].glyphs.back().advance, 400, 0.5);
    EXPECT_GT(lay.lines[1].glyphs.front().x, lay.lines[0].glyphs.front().x + 100);
}

TEST(TextRasterizer, ContentSizeIsTheBoxOrTheMeasuredText) {
    ve::TextRasterizer tr;
    ve::TextLayout lay = tr.layout(request("Hello"));
    ASSERT_EQ(lay.lines.size(), 1u);
    ve::FontFace* f = lay.lines[0].glyphs[0].face;
    EXPECT_EQ(lay.contentSize.width, std::ceil(lay.lines[0].width));
    EXPECT_EQ(lay.contentSize.height, std::ceil(f->ascent() + f->descent()));
    EXPECT_GT(lay.contentSize.width, 60);  // five letters at 30 px
    EXPECT_LT(lay.contentSize.width, 90);
    auto img = tr.rasterize(request("Hello"));
    EXPECT_EQ(img->width, static_cast<int>(lay.contentSize.width));
    EXPECT_EQ(img->height, static_cast<int>(lay.contentSize.height));
    ve::TextLayout twoLines = tr.layout(request("Hello\nWorld"));
    EXPECT_EQ(twoLines.lines.size(), 2u);
    // Rounding up makes the doubled height inexact: a 34.1 px line counts as 35 and doubles to 70,
    // while two such lines, 68.2 px, round to 69.
    EXPECT_NEAR(twoLines.contentSize.height, 2 * lay.contentSize.height, 2);
    EXPECT_EQ(tr.layout(request("Hello", {650, 100})).contentSize, ve::Size(650, 100));
    EXPECT_TRUE(tr.rasterize(request(""))->empty());
}

TEST(TextRasterizer, PixelsCarryTheColourAndCoverageInAlpha) {
    ve::TextRasterizer tr;
    ve::TextRequest r = request("Ig");
    r.color = {255, 255, 0, 255};
    auto img = tr.rasterize(r);
    int solid = 0, clear = 0;
    for (int y = 0; y < img->height; ++y)
        for (int x = 0; x < img->width; ++x) {
            const auto* p = img->pixel(x, y);
            // The colour is the same in every pixel, even fully clear ones; only alpha says how
            // much of a pixel the letters cover.
            EXPECT_EQ(p[0], 255);
            EXPECT_EQ(p[1], 255);
            EXPECT_EQ(p[2], 0);
            solid += p[3] == 255;
            clear += p[3] == 0;
        }
    EXPECT_GT(solid, 20);
    EXPECT_GT(clear, 20);
}

TEST(TextRasterizer, TheSameRequestIsDrawnOnce) {
    ve::TextRasterizer tr;
    ve::TextRequest r = request("Ostra");
    auto first = tr.rasterize(r);
    auto second = tr.rasterize(r);
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(tr.drawCount(), 1u);
    struct Change {
        const char* what;
        void (*apply)(ve::TextRequest&);
    };
    const Change changes[] = {
        {"text", [](ve::TextRequest& q) { q.text = "Ostrb"; }},
        {"font", [](ve::TextRequest& q) { q.fontName = "Arial Bold"; }},
        {"size", [](ve::TextRequest& q) { q.fontSize = 31; }},
        {"colour", [](ve::TextRequest& q) { q.color = {0, 0, 0, 255}; }},
        {"box", [](ve::TextRequest& q) { q.box = {200, 50}; }},
        {"alignment", [](ve::TextRequest& q) { q.box = {200, 50}; q.hAlign = ve::TextHAlign::Right; }},
    };
    std::size_t draws = 1;
    for (const auto& c : changes) {
        // Starts from the first request again, so changes do not pile up. The alignment entry sets
        // the box too, so that it differs from the box entry, already drawn, by alignment alone.
        ve::TextRequest q = r;
        c.apply(q);
        auto img = tr.rasterize(q);
        EXPECT_NE(img.get(), first.get()) << c.what;
        EXPECT_EQ(tr.drawCount(), ++draws) << c.what;
    }
}

TEST(TextRasterizer, BadInputIsLoggedAndStillDrawn) {
    ve::TextRasterizer tr;
    // The log may already hold lines from earlier work, so the position is saved first and only
    // later lines are counted.
    std::size_t cursor = ve::Log::count();
    // The literal is split because a hex escape takes every hex digit that follows: unsplit, \xfe
    // would swallow "cd" as well.
    ve::TextRequest r = request("ab\xff\xfe" "cd");
    auto img = tr.rasterize(r);
    EXPECT_TRUE(inkOf(*img).any());
    auto lines = ve::Log::linesSince(cursor);
    // Two bad bytes stand in the text, but the whole request gives one message.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("UTF-8"), std::string::npos) << lines[0];

    r = request("Hello");
    r.fontName = "No Such Font Anywhere";
    img = tr.rasterize(r);
    EXPECT_TRUE(inkOf(*img).any());
    EXPECT_TRUE(ve::Log::contains("No Such Font Anywhere"));

    // The unknown font name is still set here; a size of 0 gives an empty picture all the same.
    r.fontSize = 0;
    EXPECT_TRUE(tr.rasterize(r)->empty());
}

} // namespace
