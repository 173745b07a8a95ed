#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Image.h"
#include "engine/core/RenderSink.h"
#include "engine/core/Texture.h"
#include "engine/render/SdlRenderer.h"

namespace rt {

inline constexpr ve::Color4B kRed{255, 0, 0, 255};
inline constexpr ve::Color4B kGreen{0, 255, 0, 255};
inline constexpr ve::Color4B kBlue{0, 0, 255, 255};
inline constexpr ve::Color4B kWhite{255, 255, 255, 255};
inline constexpr ve::Color4B kBlack{0, 0, 0, 255};
inline constexpr ve::Color4B kMagenta{255, 0, 255, 255};
inline constexpr ve::Color4B kClear{0, 0, 0, 0};

// The pixel under a design-space point of a target `image` that is `designW` x `designH` units.
inline ve::Color4B at(const ve::Image& image, float x, float y, float designW = 0, float designH = 0) {
    if (designW <= 0) designW = static_cast<float>(image.width);
    if (designH <= 0) designH = static_cast<float>(image.height);
    int px = static_cast<int>(std::floor(x * image.width / designW));
    int py = static_cast<int>(std::floor((designH - y) * image.height / designH));
    if (px < 0 || py < 0 || px >= image.width || py >= image.height)
        return {1, 2, 3, 4}; // outside: matches no test colour
    const std::uint8_t* p = image.pixel(px, py);
    return {p[0], p[1], p[2], p[3]};
}

// Drivers may round blending a little differently: compare channel by channel with a margin.
inline ::testing::AssertionResult near(ve::Color4B actual, ve::Color4B expected, int tolerance = 6) {
    auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
        off(actual.a, expected.a))
        return ::testing::AssertionFailure()
               << "got (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b) << "," << int(actual.a)
               << ") expected (" << int(expected.r) << "," << int(expected.g) << "," << int(expected.b) << ","
               << int(expected.a) << ")";
    return ::testing::AssertionSuccess();
}

// Corners of `local` (a w x h picture rectangle) put through `t`, as a sprite would emit them.
inline void quad(ve::Vertex (&out)[4], const ve::Rect& local, const ve::AffineTransform& t,
                 ve::Color4B color = {255, 255, 255, 255}, bool flipX = false, bool flipY = false) {
    float u0 = flipX ? 1.f : 0.f, u1 = 1.f - u0;
    float vTop = flipY ? 1.f : 0.f, vBottom = 1.f - vTop;
    const ve::Vec2 p[4] = {t.apply(ve::Vec2(local.minX(), local.minY())), t.apply(ve::Vec2(local.maxX(), local.minY())),
                           t.apply(ve::Vec2(local.minX(), local.maxY())), t.apply(ve::Vec2(local.maxX(), local.maxY()))};
    const float u[4] = {u0, u1, u0, u1};
    const float v[4] = {vBottom, vBottom, vTop, vTop};
    for (int i = 0; i < 4; ++i)
        out[i] = {p[i].x, p[i].y, u[i], v[i], color};
}

inline void drawRect(ve::RenderSink& sink, ve::Texture* texture, const ve::Rect& rect,
                     ve::BlendFunc blend = ve::BlendFunc::alphaBlend(), ve::Color4B color = {255, 255, 255, 255}) {
    ve::Vertex corners[4];
    quad(corners, ve::Rect(0, 0, rect.size.width, rect.size.height),
         ve::AffineTransform{1, 0, 0, 1, rect.minX(), rect.minY()}, color);
    sink.drawQuad(texture, corners, blend);
}

// A texture made in memory: w x h of one colour.
inline ve::RefPtr<ve::Texture> solidTexture(int w, int h, ve::Color4B c, const std::string& name = "solid") {
    auto image = std::make_shared<ve::Image>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = image->pixel(x, y);
            p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a;
        }
    ve::RefPtr<ve::Texture> texture(new ve::Texture(name, ve::Size(float(w), float(h))));
    texture->setPixels(image);
    return texture;
}

// 16 x 16 with four quadrants: top-left red, top-right green, bottom-left blue, bottom-right white.
inline ve::RefPtr<ve::Texture> quadrantTexture() {
    auto image = std::make_shared<ve::Image>(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            ve::Color4B c = y < 8 ? (x < 8 ? kRed : kGreen) : (x < 8 ? kBlue : kWhite);
            std::uint8_t* p = image->pixel(x, y);
            p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a;
        }
    ve::RefPtr<ve::Texture> texture(new ve::Texture("quadrants", ve::Size(16, 16)));
    texture->setPixels(image);
    return texture;
}

// A fresh headless renderer per test, its frame begun on black.
class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = ve::SdlRenderer::createHeadless(1024, 768);
        ASSERT_TRUE(renderer) << "no headless renderer";
        renderer->beginFrame(kBlack);
    }
    void TearDown() override { renderer.reset(); }

    std::unique_ptr<ve::SdlRenderer> renderer;
};

} // namespace rt
