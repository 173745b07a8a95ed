/*
 * Checks a canvas that a brush rubs away while checkpoints along the path measure progress. rub()
 * takes the new finger point first and the previous one second, stamps the brush along the line
 * between them and returns how many checkpoints were hit for the first time. Progress is counted
 * with or without a renderer; the final test makes a headless one and reads the pixels back.
 */
#include <memory>
#include <vector>

#include "KitFixture.h"
#include "engine/core/Image.h"
#include "engine/core/Layer.h"
#include "engine/core/Texture.h"
#include "engine/render/SdlRenderer.h"
#include "phases/kit/RevealCanvas.h"

namespace {

using kittest::KitTest;
using ve::Vec2;

ve::RefPtr<ve::Texture> solid(int w, int h, ve::Color4B c) {
    auto image = std::make_shared<ve::Image>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Four bytes a pixel, in the order red, green, blue, alpha; the alpha checks below
            // read the fourth.
            std::uint8_t* p = image->pixel(x, y);
            p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a;
        }
    ve::RefPtr<ve::Texture> texture(new ve::Texture("solid", ve::Size(float(w), float(h))));
    texture->setPixels(image);
    return texture;
}

// Alpha of the canvas pixel at design point (x, y), origin bottom-left.
int alphaAt(const ve::Image& image, int x, int y) { return image.pixel(x, image.height - 1 - y)[3]; }

// A screen-sized canvas on a layer, a 10 x 10 brush, three checkpoints along y = 300.
class RevealCanvasTest : public KitTest {
protected:
    // Called by each test rather than from SetUp(), so that the pixel test can create its renderer
    // first.
    void build() {
        layer = addNode();
        // The brush is parked far from the checkpoints, so it touches none before the first rub.
        brush = box(*layer, "eraser", {10000, 10000}, {10, 10}, -40);
        reveal = std::make_unique<RevealCanvas>(*layer, *brush, RevealRow{.name = "dustCanvas", .z = 5});
        for (float x : {200.0f, 400.0f, 600.0f})
            checkpoints.push_back(box(*layer, "checkpoint", {x, 300}, {4, 4}));
        reveal->setCheckpoints(checkpoints);
        // Indices start at 0 and follow the order of the list given to setCheckpoints().
        reveal->onCheckpoint([this](int index) { firstHits.push_back(index); });
    }

    ve::Node* layer = nullptr;
    ve::Sprite* brush = nullptr;
    std::unique_ptr<RevealCanvas> reveal;
    std::vector<ve::Node*> checkpoints;
    std::vector<int> firstHits;
};

TEST_F(RevealCanvasTest, CheckpointsCountOnceHoweverOftenTheyAreRubbed) {
    build();
    EXPECT_EQ(reveal->rub({205, 300}, {195, 300}), 1);
    EXPECT_EQ(reveal->rub({195, 300}, {205, 300}), 0);
    // A slanted stroke over the same spot: x = 200 lies on it at y = 300, yet the checkpoint
    // already counted adds nothing.
    EXPECT_EQ(reveal->rub({210, 302}, {190, 298}), 0);
    EXPECT_EQ(reveal->hitCount(), 1);
    EXPECT_EQ(firstHits, std::vector<int>{0});
    EXPECT_FALSE(reveal->isComplete());
}

TEST_F(RevealCanvasTest, AFastSwipeCountsEveryCheckpointItsTrailCrosses) {
    // One move from 700 to 100: the stamps pass all three; the brush is left at the last stamp (699),
    // on none of them, so a test of where it ends alone would count nothing.
    build();
    EXPECT_EQ(reveal->rub({100, 300}, {700, 300}), 3);
    EXPECT_TRUE(reveal->isComplete());
    EXPECT_EQ(reveal->hitsIn(1, 2), 2);
    EXPECT_EQ(brush->getPosition(), Vec2(699, 300));
}

TEST_F(RevealCanvasTest, TheStampOffsetMovesWhatTheBrushTouches) {
    ve::Node* root = addNode();
    ve::Sprite* eraser = box(*root, "eraser", {10000, 10000}, {10, 10});
    RevealCanvas offset(*root, *eraser, RevealRow{.name = "paintCanvas", .stampOffset = {0, 100}});
    offset.setCheckpoints({box(*root, "checkpoint", {300, 400}, {4, 4})});
    EXPECT_EQ(offset.rub({295, 300}, {305, 300}), 1) << "the stamps land 100 above the finger";
    // Makes the checkpoint countable again; otherwise the 0 below could come from the earlier hit
    // and not from the stamps landing at y = 500.
    offset.resetHits();
    EXPECT_EQ(offset.rub({295, 400}, {305, 400}), 0);
}

TEST_F(RevealCanvasTest, WithoutARendererProgressStillCountsAndTheLogSaysSoOnce) {
    ASSERT_EQ(ve::SdlRenderer::active(), nullptr);
    build();
    EXPECT_FALSE(reveal->drawCover({brush}));
    // Ten joined strokes of 50, from x = 150 to 650, which cross the checkpoints at 200, 400 and
    // 600.
    for (float x = 150; x < 650; x += 50)
        reveal->rub({x + 50, 300}, {x, 300});
    EXPECT_TRUE(reveal->isComplete());
    reveal->clear();
    // drawCover(), ten rubs and clear() all run without a renderer, and together they log a single
    // line.
    EXPECT_EQ(loggedCount("RevealCanvas: dustCanvas cannot be drawn"), 1);
    EXPECT_EQ(loggedCount("has no renderer"), 0) << "the canvas was never opened";
}

TEST_F(RevealCanvasTest, RubbingErasesTheCoverAlongThePathWithThePhasesBlend) {
    auto renderer = ve::SdlRenderer::createHeadless(1024, 768);
    ASSERT_TRUE(renderer);
    build();
    // The brush must be opaque: the blend keeps (1 - source alpha) of the cover, so alpha 255
    // leaves 0.
    brush->setTexture(solid(10, 10, {255, 255, 255, 255}));
    auto cover = ve::Sprite::createWithTexture(solid(400, 200, {200, 150, 90, 255}));
    cover->setPosition(500, 300); // covers 300..700 x 200..400
    ASSERT_TRUE(reveal->drawCover({cover.get()}));
    const ve::BlendFunc eraser{ve::BlendFactor::Zero, ve::BlendFactor::OneMinusSrcAlpha};
    EXPECT_EQ(brush->getBlendFunc(), eraser);
    ASSERT_EQ(alphaAt(reveal->canvas()->readPixels(), 500, 300), 255);

    reveal->rub({560, 300}, {440, 300});
    ve::Image after = reveal->canvas()->readPixels();
    // Both ends and the middle of the stroke from 560 to 440; a gap between stamps would leave
    // cover at one of these points.
    for (int x : {441, 450, 500, 559})
        EXPECT_EQ(alphaAt(after, x, 300), 0) << "x " << x;
    EXPECT_EQ(alphaAt(after, 500, 380), 255) << "away from the path the cover stays";
    // The 10-wide brush reaches 5 past the finger at 560, so 600 is well outside it.
    EXPECT_EQ(alphaAt(after, 600, 300), 255) << "past the finger nothing is erased";
    reveal->clear();
    // This point was still covered after the rub, so the 0 comes from clear() alone.
    EXPECT_EQ(alphaAt(reveal->canvas()->readPixels(), 500, 380), 0);
}

} // namespace
