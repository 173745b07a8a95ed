// One small scene with every drawing feature, saved as build/render_sample.png for a person to look at.
#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/core/Sprite.h"
#include "engine/render/ClippingRectNode.h"
#include "engine/render/ImageFile.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Scale9Sprite.h"

using namespace rt;
using ve::Rect;
using ve::Vec2;

namespace {

// Blends from left to right, so each row holds the same colours. Alpha is set to 255 whatever the
// two colours carry. The blend divides by w - 1, so w has to be at least 2.
ve::RefPtr<ve::Texture> gradient(int w, int h, ve::Color4B from, ve::Color4B to, const char* name) {
    auto image = std::make_shared<ve::Image>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Dividing by w - 1 instead of w makes the last column reach the end colour exactly:
            // with w = 64, x = 63 gives 1.
            float f = float(x) / float(w - 1);
            std::uint8_t* p = image->pixel(x, y);
            p[0] = std::uint8_t(from.r + (to.r - from.r) * f);
            p[1] = std::uint8_t(from.g + (to.g - from.g) * f);
            p[2] = std::uint8_t(from.b + (to.b - from.b) * f);
            p[3] = 255;
        }
    ve::RefPtr<ve::Texture> t(new ve::Texture(name, ve::Size(float(w), float(h))));
    t->setPixels(image);
    return t;
}

// A round brush: opaque in the middle, fading out to the rim.
ve::RefPtr<ve::Texture> roundBrush(int d) {
    auto image = std::make_shared<ve::Image>(d, d);
    for (int y = 0; y < d; ++y)
        for (int x = 0; x < d; ++x) {
            // The half pixel measures from pixel centres, which keeps the brush symmetric: for d =
            // 48 the offsets run from -23.5 to 23.5.
            float dx = x - d / 2.f + 0.5f, dy = y - d / 2.f + 0.5f;
            float r = std::sqrt(dx * dx + dy * dy) / (d / 2.f);
            std::uint8_t* p = image->pixel(x, y);
            p[0] = p[1] = p[2] = 255;
            // Alpha stays full up to a third of the radius, is about 127 at two thirds and reaches
            // 0 at the rim. The corners lie beyond the rim, where the clamp stops a negative value
            // from wrapping into a high alpha.
            p[3] = std::uint8_t(255 * std::clamp(1.5f - 1.5f * r, 0.f, 1.f));
        }
    ve::RefPtr<ve::Texture> t(new ve::Texture("brush", ve::Size(float(d), float(d))));
    t->setPixels(image);
    return t;
}

} // namespace

TEST_F(RendererTest, SampleSceneRendersEveryFeature) {
    auto scene = ve::Node::create();
    auto after = ve::Sprite::createWithTexture(gradient(64, 8, {40, 40, 200, 255}, {240, 200, 40, 255}, "after"));
    after->setAnchorPoint(Vec2(0, 0));
    // Scales of 16 and 96 stretch the 64 x 8 picture to 1024 x 768. With the anchor at its corner
    // it fills the design space from the origin.
    after->setScale(1024.f / 64, 768.f / 8);
    scene->addChild(after);

    // Erase-to-reveal: a grey "before" cover with a wavy stroke rubbed out of it.
    auto cover = ve::RenderTexture::create(1024, 768);
    cover->setPosition(512, 384);
    scene->addChild(cover, 1);
    cover->clear({90, 90, 90, 255});
    auto brush = ve::Sprite::createWithTexture(roundBrush(48));
    // These factors give destination * (1 - brush alpha), so the brush adds no colour of its own.
    // Its opaque middle takes the cover down to nothing, and its faded rim leaves a soft edge.
    brush->setBlendFunc({ve::BlendFactor::Zero, ve::BlendFactor::OneMinusSrcAlpha});
    ASSERT_TRUE(cover->begin());
    for (int i = 0; i <= 500; ++i) {
        // Stamps sit one unit apart in x while the brush is 48 wide, so they overlap into one
        // stroke from x 100 to 600, waving between y 500 and 620.
        brush->setPosition(100 + i, 560 + 60 * std::sin(i / 40.f));
        cover->draw(*brush);
    }
    cover->end();

    // A spinning, tinted, flipped sprite.
    auto spinner = ve::Sprite::createWithTexture(quadrantTexture());
    spinner->setScale(6);
    spinner->setRotation(30);
    spinner->setFlippedX(true);
    spinner->setColor({255, 220, 220});
    spinner->setPosition(800, 560);
    scene->addChild(spinner, 2);

    // Nine-slice panel and a progress bar at 50 % on it.
    auto frameImage = std::make_shared<ve::Image>(24, 24);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            // The 6 pixel rim matches the centre rectangle (6, 6, 12, 12) given to the panel, so
            // the stretched middle holds no rim colour.
            bool rim = x < 6 || y < 6 || x >= 18 || y >= 18;
            std::uint8_t* p = frameImage->pixel(x, y);
            p[0] = rim ? 30 : 250; p[1] = rim ? 120 : 250; p[2] = rim ? 60 : 250; p[3] = 255;
        }
    ve::RefPtr<ve::Texture> frame(new ve::Texture("frame", ve::Size(24, 24)));
    frame->setPixels(frameImage);
    auto panel = ve::Scale9Sprite::createWithTexture(frame, Rect(6, 6, 12, 12));
    panel->setContentSize(ve::Size(600, 120));
    panel->setPosition(512, 330);
    scene->addChild(panel, 3);
    auto bar = ve::ProgressTimer::create(
        ve::Sprite::createWithTexture(gradient(64, 4, {200, 30, 30, 255}, {30, 200, 30, 255}, "bar")));
    // The fill grows from the left edge, and the change rate of (1, 0) ties the percentage to the
    // width alone. Scaled to 560 x 60 around x 512, the bar spans 232 to 792 and half of it ends
    // at 512.
    bar->setMidpoint(Vec2(0, 0.5f));
    bar->setBarChangeRate(Vec2(1, 0));
    bar->setPercentage(50);
    bar->setScale(560.f / 64, 60.f / 4);
    bar->setPosition(512, 330);
    scene->addChild(bar, 4);

    // A clipped list: ten rows, only those inside the window show.
    auto list = ve::ClippingRectNode::create(Rect(0, 0, 300, 130));
    list->setPosition(362, 60);
    scene->addChild(list, 5);
    for (int row = 0; row < 10; ++row) {
        auto item = ve::Sprite::createWithTexture(solidTexture(4, 4, row % 2 ? kWhite : kBlue));
        item->setAnchorPoint(Vec2(0, 0));
        item->setScale(300.f / 4, 40.f / 4);
        // Rows are 40 high and 45 apart, starting below the window. In a window 130 high, rows 2
        // to 5 show at least in part; row 2 spans -10 to 30 and is cut at 0.
        item->setPosition(0, -100 + 45.f * row);
        list->addChild(item);
    }

    renderer->beginFrame(kBlack);
    scene->visit(*renderer);
    ve::Image image = renderer->readPixels();
    // Saving comes before the colour checks, so a wrong colour still leaves a picture to look at.
    ASSERT_TRUE(ve::ImageFile::save(image, VELMORA_BINARY_DIR "/render_sample.png"));

    EXPECT_TRUE(near(at(image, 100, 200), {90, 90, 90, 255})) << "cover stays where nothing was rubbed";
    // x 300 is the stamp with i = 200, so the same sine gives the middle of the stroke there.
    EXPECT_FALSE(near(at(image, 300, 560 + 60 * std::sin(200 / 40.f)), {90, 90, 90, 255}, 30)) << "rubbed out";
    // x 300 is about 0.12 of the way along the bar, so red is near 200 - 170 * 0.12 = 180 and
    // green near 50.
    EXPECT_TRUE(near(at(image, 300, 330), {178, 51, 30, 255}, 30)) << "left half of the bar";
    EXPECT_TRUE(near(at(image, 700, 330), {250, 250, 250, 255})) << "right half: panel middle";
    EXPECT_TRUE(near(at(image, 215, 273), {30, 120, 60, 255})) << "panel corner";
    EXPECT_TRUE(near(at(image, 400, 50), {90, 90, 90, 255})) << "list row below the window is cut";
}
