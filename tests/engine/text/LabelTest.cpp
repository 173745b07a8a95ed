/*
 * Checks that a label turns its text into a picture of the right size and draws it as one tinted
 * quad. Labels are made through the fixture, which hands them a shared rasterizer, and are then
 * visited with a sink that records quads instead of drawing them. Redraws are detected by the
 * texture's pixel version and the rasterizer's draw count, so a test notes both before a change
 * and compares afterwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/RenderSink.h"
#include "engine/text/Label.h"

namespace {

// Stands in for a renderer. Clips are ignored because the tests look at quads alone.
struct RecordingSink : ve::RenderSink {
    struct Quad {
        ve::Texture* texture;
        ve::Vertex corners[4];
    };
    std::vector<Quad> quads;
    void drawQuad(ve::Texture* texture, const ve::Vertex (&corners)[4], ve::BlendFunc) override {
        Quad q{texture, {}};
        // The corners are copied because the array belongs to the caller and need not outlast the
        // call. The texture is kept as a plain pointer, so a recorded quad is valid as long as its
        // label's texture lives.
        std::copy(std::begin(corners), std::end(corners), q.corners);
        quads.push_back(q);
    }
    void pushClip(const ve::Rect&) override {}
    void popClip() override {}
};

class LabelTest : public ::testing::Test {
protected:
    // Labels keep a pointer to this, so it has to outlive them. They are locals of the test
    // bodies, which end before the fixture is destroyed.
    ve::TextRasterizer rasterizer;

    ve::RefPtr<ve::Label> make(const std::string& text, ve::Size box = {}) {
        auto label = ve::Label::create(text, "Arial", 30, box);
        label->setRasterizer(&rasterizer);
        return label;
    }
};

TEST_F(LabelTest, ShowsItsTextCentredOnItsPosition) {
    auto label = make("English");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getAnchorPoint(), ve::Vec2(0.5f, 0.5f));
    // The same text, font and size are laid out directly, which gives the expected size without
    // fixed numbers that depend on the font file.
    ve::TextRequest r;
    r.text = "English";
    r.fontName = "Arial";
    r.fontSize = 30;
    EXPECT_EQ(label->getContentSize(), rasterizer.layout(r).contentSize);
    ve::Texture* tex = label->getTexture();
    ASSERT_NE(tex, nullptr);
    ASSERT_TRUE(tex->pixels());
    EXPECT_EQ(tex->size(), label->getContentSize());

    label->setPosition(ve::Vec2(300, 200));
    RecordingSink sink;
    label->visit(sink);
    ASSERT_EQ(sink.quads.size(), 1u);
    EXPECT_EQ(sink.quads[0].texture, tex);
    const ve::Size s = label->getContentSize();
    // Corner 0 is the lower left one. With the anchor in the middle it lies half the size below
    // and left of (300, 200).
    EXPECT_NEAR(sink.quads[0].corners[0].x, 300 - s.width / 2, 0.01);
    EXPECT_NEAR(sink.quads[0].corners[0].y, 200 - s.height / 2, 0.01);
}

TEST_F(LabelTest, ChangesRedrawOnlyWhenTheyChangeThePicture) {
    auto label = make("Ostra");
    ve::Texture* tex = label->getTexture();
    std::uint32_t version = tex->pixelsVersion();
    // Kept as plain numbers, because the label's size changes with the calls below.
    float width = label->getContentSize().width, height = label->getContentSize().height;

    label->setString("Ostra");
    EXPECT_EQ(tex->pixelsVersion(), version);

    label->setString("Ostra Melindra");
    EXPECT_GT(tex->pixelsVersion(), version);
    EXPECT_GT(label->getContentSize().width, width);
    EXPECT_EQ(label->getString(), "Ostra Melindra");

    label->setFontSize(70);
    // Going from size 30 to 70 is a factor of 2.33, so the height should more than double.
    EXPECT_GT(label->getContentSize().height, height * 2);
    EXPECT_EQ(tex->size(), label->getContentSize());

    // Colour is a tint on a white picture: no redraw, and it reaches the drawn corners.
    std::size_t draws = rasterizer.drawCount();
    // The version is read again, since the new string and font size have both raised it.
    version = tex->pixelsVersion();
    label->setColor({255, 255, 0});
    EXPECT_EQ(rasterizer.drawCount(), draws);
    EXPECT_EQ(tex->pixelsVersion(), version);
    const auto* px = tex->pixels()->pixel(0, 0);
    // Even a corner pixel is full white, so multiplying by the tint gives the pure colour.
    EXPECT_EQ(px[0] + px[1] + px[2], 3 * 255);
    RecordingSink sink;
    label->visit(sink);
    ASSERT_EQ(sink.quads.size(), 1u);
    EXPECT_EQ(sink.quads[0].corners[0].color, (ve::Color4B{255, 255, 0, 255}));
}

TEST_F(LabelTest, ABoxFixesTheSizeAndWraps) {
    auto label = make("Ostra Melindra Pandrisk Ostra Melindra Pandrisk", {650, 100});
    EXPECT_EQ(label->getContentSize(), ve::Size(650, 100));
    EXPECT_EQ(label->getTexture()->pixels()->width, 650);
    // A height of 0 leaves the label free to grow downwards, while the width of 200 forces
    // wrapping.
    label->setDimensions({200, 0});
    EXPECT_EQ(label->getContentSize().width, 200);
    EXPECT_GT(label->getContentSize().height, 100); // several lines of 30 px text
    // Without a box the text returns to one line: wider than 600, and under 40 high at font size
    // 30.
    label->setDimensions({});
    EXPECT_GT(label->getContentSize().width, 600);
    EXPECT_LT(label->getContentSize().height, 40);
}

TEST_F(LabelTest, EmptyTextAndBadFontsStillMakeALabel) {
    auto empty = make("");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->getContentSize(), ve::Size());
    RecordingSink sink;
    empty->visit(sink); // a zero-sized quad at most, never a crash
    // A label that began empty has to gain a picture and a size once it gets text.
    empty->setString("x");
    EXPECT_GT(empty->getContentSize().width, 0);

    // Created directly because make() is fixed to Arial. A width above 40 shows that a fallback
    // font drew the word.
    auto label = ve::Label::create("Hello", "Missing Font Name", 30);
    label->setRasterizer(&rasterizer);
    EXPECT_GT(label->getContentSize().width, 40);
}

} // namespace
