/*
 * Builds one fixed scene that puts many of the engine's drawing features side by side, and renders
 * it to an image. Apart from the sprite asked for by a missing name, the pictures are painted in
 * code, pixel by pixel. Each helper adds its own group of nodes to the scene it is given; the
 * canvas helper also draws through the renderer while the scene is still being built. Random
 * numbers are seeded and time moves in fixed steps, so the particle burst does not depend on a
 * clock.
 */
#include "EngineSampleScene.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Random.h"
#include "engine/core/Sprite.h"
#include "engine/core/TextureCache.h"
#include "engine/data/PlistValue.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/ClippingRectNode.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/SdlRenderer.h"
#include "engine/text/FontResolver.h"
#include "engine/text/Label.h"

namespace enginesample {
namespace {

using ve::Color4B;
using ve::RefPtr;
using ve::Texture;
using ve::Vec2;

constexpr const char* kSparkName = "engine_sample_spark";

// Calls colourAt once for each pixel and stores the result as four bytes in the order r, g, b, a.
// The image and the texture are given the same w and h, so a change to one size must reach the
// other.
template <typename Paint>
RefPtr<Texture> paint(const char* name, int w, int h, Paint colourAt) {
    auto image = std::make_shared<ve::Image>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Color4B c = colourAt(x, y);
            std::uint8_t* p = image->pixel(x, y);
            p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a;
        }
    RefPtr<Texture> texture(new Texture(name, ve::Size(float(w), float(h))));
    texture->setPixels(image);
    return texture;
}

// Red, green / blue, white from the top-left: every turn and flip shows as a different corner.
RefPtr<Texture> quadrants() {
    return paint("engine_sample_quadrants", 16, 16, [](int x, int y) -> Color4B {
        if (y < 8) return x < 8 ? Color4B{255, 0, 0, 255} : Color4B{0, 255, 0, 255};
        return x < 8 ? Color4B{0, 0, 255, 255} : Color4B{255, 255, 255, 255};
    });
}

// White, opaque in the middle and fading to the rim.
RefPtr<Texture> softDisc(const char* name, int d) {
    return paint(name, d, d, [d](int x, int y) -> Color4B {
        // The half pixel measures from pixel centres, which keeps the disc symmetrical for an even
        // d: with d = 32, columns 15 and 16 give -0.5 and 0.5.
        float dx = x - d / 2.f + 0.5f, dy = y - d / 2.f + 0.5f;
        float r = std::sqrt(dx * dx + dy * dy) / (d / 2.f);
        // Alpha stays full out to half the radius and then falls in a straight line: r = 0.75
        // gives 0.5, stored as 127. The corners have r above 1, so without the clamp a negative
        // value would be converted to a byte.
        return {255, 255, 255, std::uint8_t(255 * std::clamp(2.f - 2.f * r, 0.f, 1.f))};
    });
}

RefPtr<Texture> solid(const char* name, Color4B c) {
    return paint(name, 4, 4, [c](int, int) { return c; });
}

void addSprites(ve::Node& scene) {
    struct Look { float x; float rotation; float sx, sy; bool flipX, flipY; ve::Color3B colour; std::uint8_t opacity; };
    // All rows share one picture and each changes something different, so a fault points at one
    // feature. The stretched row also flips in x, which brings green to the top left; the tinted
    // row flips in y, which brings blue there.
    const Look looks[] = {
        {kPlainX, 0, kSpriteScale, kSpriteScale, false, false, {255, 255, 255}, 255},
        {kRotatedX, 90, kSpriteScale, kSpriteScale, false, false, {255, 255, 255}, 255},
        {kStretchedX, 0, kSpriteScale * 2, kSpriteScale / 2, true, false, {255, 255, 255}, 255},
        {kTintedX, 0, kSpriteScale, kSpriteScale, false, true, kTint, 255},
        {kFadedX, 0, kSpriteScale, kSpriteScale, false, false, {255, 255, 255}, kFadedOpacity},
    };
    RefPtr<Texture> picture = quadrants();
    for (const Look& l : looks) {
        auto sprite = ve::Sprite::createWithTexture(picture);
        sprite->setPosition(l.x, kSpriteY);
        sprite->setRotation(l.rotation);
        sprite->setScale(l.sx, l.sy);
        sprite->setFlippedX(l.flipX);
        sprite->setFlippedY(l.flipY);
        sprite->setColor(l.colour);
        sprite->setOpacity(l.opacity);
        scene.addChild(sprite);
    }
    // A picture that is not there still takes up room, in magenta.
    auto missing = ve::Sprite::create(kMissingName);
    missing->setPosition(kMissingCentre);
    scene.addChild(missing);
}

void addBurst(ve::Node& scene) {
    // The particle dictionary refers to its picture by name, so the spark has to be in the cache
    // before the system is created. The other painted pictures are handed straight to their
    // sprites and need no entry.
    ve::TextureCache::instance().addTexture(softDisc(kSparkName, 32));
    ve::PlistValue d = ve::PlistValue::makeDictionary();
    // Emission lasts 0.15 s at 500 a second, about 75 particles, which stays under the limit of
    // 80. Raise the rate or the duration and maxParticles has to grow too.
    const std::pair<const char*, ve::PlistValue> keys[] = {
        {"maxParticles", 80}, {"duration", 0.15}, {"emitterType", 0}, {"emissionRate", 500.0},
        {"particleLifespan", 1.2}, {"particleLifespanVariance", 0.2}, {"speed", 160.0}, {"speedVariance", 40.0},
        {"angle", 90.0}, {"angleVariance", 180.0}, {"gravityx", 0.0}, {"gravityy", -120.0},
        {"startParticleSize", 22.0}, {"startParticleSizeVariance", 6.0}, {"finishParticleSize", 8.0},
        {"rotationStart", 0.0}, {"rotationStartVariance", 90.0}, {"rotationEnd", 180.0},
        {"startColorRed", 1.0}, {"startColorGreen", 0.75}, {"startColorBlue", 0.2}, {"startColorAlpha", 1.0},
        {"startColorVarianceGreen", 0.2}, {"finishColorRed", 1.0}, {"finishColorGreen", 0.2},
        {"finishColorBlue", 0.1}, {"finishColorAlpha", 0.3}, {"blendFuncSource", 770}, {"blendFuncDestination", 1},
        {"textureFileName", kSparkName},
    };
    for (const auto& [key, value] : keys)
        d.set(key, value);
    auto burst = ve::ParticleSystem::createWithDictionary(d, "engine sample burst");
    // Static because the burst is given a pointer to it and outlives this function. The
    // constructor runs only on the first call, so setSeed restarts the sequence for each later
    // build in the same process.
    static ve::Random random(7); // one seed: the same burst every run
    random.setSeed(7);
    burst->setRandom(&random);
    burst->setPosition(kBurstCentre);
    scene.addChild(burst, 5);
    // Runs the burst forward by hand in steps of 1/60 s, so the scene is handed over with the
    // particles already in flight.
    for (int i = 0; i < kBurstFrames; ++i)
        burst->update(1.f / 60);
}

void addLabels(ve::Node& scene) {
    for (int i = 0; i < 4; ++i) {
        const bool boxed = i == 0;
        // Only the first label gets a box to be laid out in, with a smaller font to suit; the rest
        // pass an empty size. The second is the one that asks for the bold face.
        auto label = ve::Label::create(kTexts[i], i == 1 ? "Arial Bold" : "Arial", boxed ? 28 : 40,
                                       boxed ? kLatinBox : ve::Size(), ve::TextHAlign::Center, ve::TextVAlign::Center);
        label->setPosition(kLabelX[i], kLabelY);
        label->setColor(i % 2 ? ve::Color3B{255, 255, 255} : ve::Color3B{255, 240, 150});
        scene.addChild(label);
    }
}

void addCanvas(ve::Node& scene, ve::SdlRenderer& renderer) {
    auto canvas = ve::RenderTexture::create(int(kCanvasRect.size.width), int(kCanvasRect.size.height));
    canvas->setPosition(kCanvasRect.midX(), kCanvasRect.midY());
    scene.addChild(canvas);
    canvas->clear(kCanvasFill);
    auto brush = ve::Sprite::createWithTexture(softDisc("engine_sample_brush", 40));
    // A source factor of Zero means the brush adds nothing of its own. What remains is the old
    // pixel times one minus the brush's colour, or one minus its alpha: an alpha of 0.75 leaves a
    // quarter.
    const ve::BlendFunc erasers[2] = {{ve::BlendFactor::Zero, ve::BlendFactor::OneMinusSrcColor},
                                      {ve::BlendFactor::Zero, ve::BlendFactor::OneMinusSrcAlpha}};
    const float centres[2] = {kColourEraseX, kAlphaEraseX};
    // If drawing into the canvas cannot start, the cleared canvas stays in the scene but the
    // strokes and the thumbnail are left out.
    if (!canvas->begin(&renderer))
        return;
    for (int e = 0; e < 2; ++e) {
        brush->setBlendFunc(erasers[e]);
        // The dab at the end of the previous pass left the brush grey, so white has to be set
        // again for each stroke.
        brush->setColor({255, 255, 255});
        // 81 stamps, 2 apart, with a brush 40 wide: they overlap heavily and read as one wavy
        // stroke.
        for (float dx = -80; dx <= 80; dx += 2) {
            brush->setPosition(centres[e] + dx, kStrokeY + 18 * std::sin(dx / 25));
            canvas->draw(*brush);
        }
        // Grey: the colour eraser takes half the colour away, the alpha eraser all of it.
        brush->setColor({kDabGrey, kDabGrey, kDabGrey});
        brush->setPosition(centres[e], kDabY);
        canvas->draw(*brush);
    }
    canvas->end();
    // Shows the canvas's own texture a second time, at another scale, after end() has closed the
    // drawing.
    auto thumb = ve::Sprite::createWithTexture(RefPtr<Texture>(canvas->getTexture()));
    thumb->setScale(kThumbScale);
    thumb->setPosition(kThumbCentre);
    scene.addChild(thumb);
}

void addBarAndPanel(ve::Node& scene) {
    auto frame = paint("engine_sample_frame", 24, 24, [](int x, int y) -> Color4B {
        bool rim = x < 6 || y < 6 || x >= 18 || y >= 18;
        return rim ? Color4B{40, 150, 80, 255} : Color4B{245, 245, 235, 255};
    });
    // The inner rectangle matches the painted rim: it starts at 6 and ends at 6 + 12 = 18, where
    // the rim begins again. Change the rim's width and these numbers must follow.
    auto panel = ve::Scale9Sprite::createWithTexture(frame, ve::Rect(6, 6, 12, 12));
    panel->setContentSize(kPanelRect.size);
    panel->setPosition(kPanelRect.midX(), kPanelRect.midY());
    scene.addChild(panel);

    auto track = ve::Sprite::createWithTexture(solid("engine_sample_track", {70, 70, 80, 255}));
    track->setScale(kBarRect.size.width / 4, kBarRect.size.height / 4);
    track->setPosition(kBarRect.midX(), kBarRect.midY());
    scene.addChild(track);
    auto fill = paint("engine_sample_bar", 64, 4, [](int x, int) -> Color4B {
        // Runs from (220, 40) at x = 0 to (31, 229) at x = 63. Both sums fit in a byte up to x =
        // 71, so a wider picture needs a gentler slope.
        return {std::uint8_t(220 - 3 * x), std::uint8_t(40 + 3 * x), 40, 255};
    });
    auto bar = ve::ProgressTimer::create(ve::Sprite::createWithTexture(fill));
    bar->setMidpoint(Vec2(0, 0.5f));
    bar->setBarChangeRate(Vec2(1, 0));
    bar->setPercentage(50);
    // Divided by the fill picture's own 64 by 4, where the track uses 4 by 4, so both cover the
    // same rectangle.
    bar->setScale(kBarRect.size.width / 64, kBarRect.size.height / 4);
    bar->setPosition(kBarRect.midX(), kBarRect.midY());
    scene.addChild(bar);
}

void addList(ve::Node& scene) {
    // The clip rectangle is in the node's own coordinates and so starts at zero; setPosition then
    // moves window and rows together.
    auto list = ve::ClippingRectNode::create(ve::Rect(ve::Vec2(), kListWindow.size));
    list->setPosition(kListWindow.origin);
    scene.addChild(list);
    auto rowPicture = solid("engine_sample_row", {255, 255, 255, 255});
    for (int row = 0; row < kListRows; ++row) {
        auto item = ve::Sprite::createWithTexture(rowPicture);
        item->setAnchorPoint(Vec2(0, 0));
        item->setScale(kListWindow.size.width / 4, kRowHeight / 4);
        // Row 0 starts kListScroll before the window's origin and each later row is one height
        // plus one gap further on. Rows that stick out are left for the clip to cut.
        item->setPosition(0, row * (kRowHeight + kRowGap) - kListScroll);
        const Color4B c = kRowColours[row % 2];
        item->setColor({c.r, c.g, c.b});
        list->addChild(item);
    }
}

} // namespace

RefPtr<ve::Node> build(ve::SdlRenderer& renderer, const std::string& fontFolder) {
    // Done before any label is made, so that fonts are looked up with this folder in place. The
    // resolver is shared, so the setting outlasts this call; an empty folder name clears the list.
    ve::FontResolver::shared().setSearchPaths(fontFolder.empty() ? std::vector<std::string>{}
                                                                 : std::vector<std::string>{fontFolder});
    auto scene = ve::Node::create();
    addSprites(*scene);
    addLabels(*scene);
    addCanvas(*scene, renderer);
    addBarAndPanel(*scene);
    addList(*scene);
    addBurst(*scene);
    return scene;
}

ve::Image render(ve::SdlRenderer& renderer, const std::string& fontFolder) {
    // Building comes before beginFrame because addCanvas uses the same renderer to draw into its
    // own target. The pixels are read only once the whole scene has been visited.
    RefPtr<ve::Node> scene = build(renderer, fontFolder);
    renderer.beginFrame(kBackground);
    scene->visit(renderer);
    return renderer.readPixels();
}

} // namespace enginesample
