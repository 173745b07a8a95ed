// Bars, nine-slices, clipping nodes and canvases as nodes, drawn through the real tree walk.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"
#include "engine/render/ClippingRectNode.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Scale9Sprite.h"

using namespace rt;
using ve::BlendFactor;
using ve::BlendFunc;
using ve::Color4B;
using ve::Rect;
using ve::Vec2;

namespace {

struct Probe {
    Vec2 point; // design space
    Color4B expected;
};

// No design size is passed on, so `at` takes the image's own and one unit is one pixel, for the
// 1024 x 768 window and for a smaller canvas alike.
void expectProbes(const ve::Image& image, const std::vector<Probe>& probes) {
    for (const Probe& p : probes)
        EXPECT_TRUE(near(at(image, p.point.x, p.point.y), p.expected)) << "at " << p.point.x << "," << p.point.y;
}

// The size comes from scaling a 4 x 4 texture, so w = 400 sets a scale of 100. A later setScale on
// the result would replace that and lose the size.
ve::RefPtr<ve::Sprite> solidSprite(float w, float h, Color4B c) {
    auto sprite = ve::Sprite::createWithTexture(solidTexture(4, 4, c));
    sprite->setScale(w / 4, h / 4);
    return sprite;
}

} // namespace

TEST_F(RendererTest, ProgressBarShowsPartOfItsPictureFromTheMidpoint) {
    struct Case {
        const char* name;
        Vec2 midpoint, rate;
        float percent;
        float expectedPercent;
        std::vector<Probe> probes; // the 64 x 64 quadrant picture centred on (232, 232)
    };
    // Drawn at 64 x 64 around (232, 232), the picture covers 200 to 264 on both axes. At 50 % from
    // the left, x 200 to 232 stays, so 216 shows and 248 does not; from the middle, 216 to 248
    // stays, so 226 and 238 show while 212 and 252 do not.
    const Case cases[] = {
        {"from the left at 50 %", {0, 0.5f}, {1, 0}, 50, 50,
         {{{216, 248}, kRed}, {{216, 216}, kBlue}, {{248, 248}, kBlack}, {{248, 216}, kBlack}}},
        {"from the bottom at 50 %", {0.5f, 0}, {0, 1}, 50, 50,
         {{{216, 216}, kBlue}, {{248, 216}, kWhite}, {{216, 248}, kBlack}, {{248, 248}, kBlack}}},
        {"from the middle at 50 %", {0.5f, 0.5f}, {1, 0}, 50, 50,
         {{{226, 248}, kRed}, {{238, 248}, kGreen}, {{212, 248}, kBlack}, {{252, 216}, kBlack}}},
        {"past 100 % is whole", {0, 0.5f}, {1, 0}, 150, 100,
         {{{216, 248}, kRed}, {{248, 248}, kGreen}, {{216, 216}, kBlue}, {{248, 216}, kWhite}}},
        {"0 % is nothing", {0, 0.5f}, {1, 0}, 0, 0, {{{216, 248}, kBlack}, {{248, 216}, kBlack}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto bar = ve::ProgressTimer::create(ve::Sprite::createWithTexture(quadrantTexture()));
        ASSERT_TRUE(bar);
        bar->getSprite()->setScale(4); // a scaled sprite still shows its picture at the bar's size
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        bar->setPercentage(c.percent);
        EXPECT_EQ(bar->getPercentage(), c.expectedPercent);
        bar->setScale(4); // 16 x 16 picture -> 64 x 64
        bar->setPosition(232, 232);
        // Every case starts from black again; otherwise the 0 % case would still find the whole
        // picture drawn by the case before it.
        renderer->beginFrame(kBlack);
        bar->visit(*renderer);
        expectProbes(renderer->readPixels(), c.probes);
    }
}

// Stretching the picture as a whole would fail here: at 200 wide its red third would reach x 166,
// so the grey expected at (130, 195) shows that the corner kept its 10 units.
TEST_F(RendererTest, NineSliceKeepsCornersAndStretchesTheMiddle) {
    // 30 x 30: 10 x 10 corners red, green, blue, white (top-left first); grey edges and middle.
    auto image = std::make_shared<ve::Image>(30, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            Color4B c{128, 128, 128, 255};
            if (y < 10 && x < 10) c = kRed;
            if (y < 10 && x >= 20) c = kGreen;
            if (y >= 20 && x < 10) c = kBlue;
            if (y >= 20 && x >= 20) c = kWhite;
            std::uint8_t* p = image->pixel(x, y);
            p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a;
        }
    ve::RefPtr<ve::Texture> picture(new ve::Texture("nine", ve::Size(30, 30)));
    picture->setPixels(image);
    const Color4B grey{128, 128, 128, 255};

    struct Case {
        const char* name;
        // The stretchable middle, as origin and size within the 30 x 30 picture, which leaves 10
        // units of cap on each side. An empty rectangle selects the same middle here, since a
        // third of 30 is 10.
        Rect insets;
        ve::Size size;
        // Makes the smallest panel big enough to probe: 10 x 10 units at scale 8 cover 100 to 180.
        // Two caps of 10 do not fit into 10, so each gets 5 units, or 40 pixels, and the probes at
        // 110 and 170 land in different corners.
        float scale;
        std::vector<Probe> probes; // node's bottom-left at (100, 100)
    };
    const Case cases[] = {
        {"stretched wide", Rect(10, 10, 10, 10), {200, 100}, 1,
         {{{105, 195}, kRed}, {{130, 195}, grey}, {{295, 195}, kGreen}, {{270, 195}, grey},
          {{105, 105}, kBlue}, {{295, 105}, kWhite}, {{200, 150}, grey}, {{105, 150}, grey}, {{305, 150}, kBlack}}},
        {"zero insets mean the middle third", Rect(), {200, 100}, 1,
         {{{105, 195}, kRed}, {{130, 195}, grey}, {{295, 105}, kWhite}}},
        {"smaller than its caps: corners share the room", Rect(10, 10, 10, 10), {10, 10}, 8,
         {{{110, 170}, kRed}, {{170, 170}, kGreen}, {{110, 110}, kBlue}, {{170, 110}, kWhite}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto panel = ve::Scale9Sprite::createWithTexture(picture, c.insets);
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->getOriginalSize(), ve::Size(30, 30));
        panel->setAnchorPoint(Vec2(0, 0));
        panel->setContentSize(c.size);
        panel->setScale(c.scale);
        panel->setPosition(100, 100);
        renderer->beginFrame(kBlack);
        panel->visit(*renderer);
        expectProbes(renderer->readPixels(), c.probes);
    }
}

TEST_F(RendererTest, ClippingNodeCutsItsChildrenInItsOwnSpace) {
    auto layer = ve::Node::create();
    layer->setScale(2); // the clip follows the node's transform: region (0,0,50,50) at (50,50) -> (100..200)
    auto clip = ve::ClippingRectNode::create(Rect(0, 0, 50, 50));
    clip->setPosition(50, 50);
    layer->addChild(clip);
    // Reaches from -100 to 700 in the window, past the region on all sides, so a black probe next
    // to the region comes from clipping. The clip has to cover this child too, although its order
    // is negative.
    auto behind = solidSprite(400, 400, kBlue);
    behind->setAnchorPoint(Vec2(0, 0));
    behind->setPosition(-100, -100);
    clip->addChild(behind, -1);
    auto front = solidSprite(25, 400, kRed);
    front->setAnchorPoint(Vec2(0, 0));
    front->setPosition(0, -100);
    clip->addChild(front, 3);
    auto sibling = solidSprite(10, 10, kGreen);
    sibling->setAnchorPoint(Vec2(0, 0));
    sibling->setPosition(200, 200); // after the clip node: not cut
    layer->addChild(sibling, 5);
    EXPECT_EQ(clip->getChildrenCount(), 2u); // clipping adds no children of its own

    layer->visit(*renderer);
    expectProbes(renderer->readPixels(), {{{120, 150}, kRed},
                                          {{180, 150}, kBlue},
                                          {{120, 210}, kBlack},
                                          {{90, 150}, kBlack},
                                          {{410, 410}, kGreen}});

    // The two points that were black outside the region now show the sprites, which proves that
    // they had been cut and not merely misplaced.
    clip->setClippingEnabled(false);
    renderer->beginFrame(kBlack);
    layer->visit(*renderer);
    expectProbes(renderer->readPixels(), {{{120, 210}, kRed}, {{90, 150}, kBlue}});
}

TEST_F(RendererTest, NestedClippingNodesIntersect) {
    auto outer = ve::ClippingRectNode::create(Rect(100, 100, 100, 100));
    auto inner = ve::ClippingRectNode::create(Rect(150, 150, 100, 100));
    outer->addChild(inner);
    // Fills the window, so that the clips alone shape the result: 100 to 200 and 150 to 250
    // overlap in 150 to 200. (225, 225) lies in the inner region only and (125, 125) in the outer
    // one only, so both stay black.
    auto fill = solidSprite(1024, 768, kRed);
    fill->setAnchorPoint(Vec2(0, 0));
    inner->addChild(fill);
    outer->visit(*renderer);
    expectProbes(renderer->readPixels(),
                 {{{175, 175}, kRed}, {{125, 125}, kBlack}, {{225, 225}, kBlack}, {{175, 125}, kBlack}});
    EXPECT_FALSE(ve::Log::contains("popClip without pushClip"));
}

TEST_F(RendererTest, SpritesStampedIntoACanvasEraseIt) {
    // The canvas lies in a layer scaled 0.5 about its centre; the brush is placed in the layer's space.
    auto layer = ve::Layer::create();
    layer->setScale(0.5f);
    auto canvas = ve::RenderTexture::create(1024, 768);
    ASSERT_TRUE(canvas);
    // A 1024 x 768 canvas centred here has its bottom-left at the layer's origin, so a brush
    // position in the layer is also the canvas pixel it hits.
    canvas->setPosition(512, 384);
    layer->addChild(canvas, 5);
    auto brush = ve::Sprite::createWithTexture(solidTexture(8, 8, kWhite, "brush"));
    brush->setScale(5); // 40 x 40
    layer->addChild(brush, -1);
    brush->setPosition(-5000, -5000); // parked: the layer never shows it

    auto before = solidSprite(1024, 768, kRed);
    before->setAnchorPoint(Vec2(0, 0));
    canvas->visitInto(*before);

    struct Stamp { BlendFunc blend; Vec2 at; };
    const Stamp stamps[] = {{{BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha}, {200, 200}},
                            {{BlendFactor::Zero, BlendFactor::OneMinusSrcColor}, {600, 200}}};
    ASSERT_TRUE(canvas->begin());
    for (const Stamp& s : stamps) {
        brush->setBlendFunc(s.blend);
        brush->setPosition(s.at);
        // The stamp uses the brush's own position and scale but not the layer's 0.5, or the first
        // hole would be at (356, 292) instead of (200, 200).
        canvas->draw(*brush);
    }
    canvas->end();
    // Left at (600, 200) with its erasing blend, the brush would turn the blue frame black beneath
    // the second hole when the layer is drawn.
    brush->setPosition(-5000, -5000);

    ve::Image pixels = canvas->readPixels();
    expectProbes(pixels, {{{200, 200}, kClear}, {{600, 200}, kClear}, {{400, 200}, kRed}, {{200, 600}, kRed}});

    renderer->beginFrame(kBlue);
    layer->visit(*renderer);
    // Layer point p shows at 0.5 * (p - centre) + centre.
    expectProbes(renderer->readPixels(),
                 {{{356, 292}, kBlue}, {{556, 292}, kBlue}, {{456, 292}, kRed}, {{356, 492}, kRed}});
}

TEST_F(RendererTest, CanvasNodeTakesColourAndOpacityAndSkipsItselfWhileOpen) {
    auto canvas = ve::RenderTexture::create(64, 64);
    canvas->clear(kWhite);
    canvas->setPosition(100, 100);
    canvas->setColor({255, 0, 0});
    canvas->setOpacity(128);
    canvas->visit(*renderer);
    EXPECT_TRUE(near(at(renderer->readPixels(), 100, 100), {128, 0, 0, 255}));

    ASSERT_TRUE(canvas->begin());
    canvas->draw(*canvas); // would read and write the same texture
    canvas->end();
    EXPECT_TRUE(near(at(canvas->readPixels(), 32, 32), kWhite));
}

TEST_F(RendererTest, HalfErasedCanvasBlendsEvenlyWithWhatIsBelow) {
    auto canvas = ve::RenderTexture::create(32, 32);
    canvas->clear({90, 90, 90, 255});
    auto brush = ve::Sprite::createWithTexture(solidTexture(32, 32, {255, 255, 255, 128}, "half"));
    brush->setAnchorPoint(Vec2(0, 0));
    brush->setBlendFunc({BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha});
    // Leaves 90 * 127 / 255 = 45 in the colour and 127 in the alpha. The canvas colour is thus
    // already multiplied by its alpha, and drawing it has to add 45 to the white's remaining 128,
    // about 172. Multiplying by alpha once more would give about 150.
    canvas->visitInto(*brush);
    canvas->setPosition(100, 100);
    renderer->beginFrame(kWhite);
    canvas->visit(*renderer);
    // Half the grey cover over white: neither darker at the soft edge of a stroke nor lighter.
    EXPECT_TRUE(near(at(renderer->readPixels(), 100, 100), {172, 172, 172, 255}, 4));
}
