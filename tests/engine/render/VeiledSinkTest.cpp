/*
 * Draws one stack of overlapping quads twice per veil strength and compares the two pictures
 * channel by channel. The first pass sends each quad through the darkening sink; the second draws
 * straight to the renderer and lays one black rectangle on top. A last check guards against two
 * equally empty pictures passing.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/VeiledSink.h"
#include "engine/render/RenderTestSupport.h"

using namespace rt;
using ve::BlendFactor;
using ve::BlendFunc;
using ve::Color4B;
using ve::Rect;

// Darkening each quad must put the same pixels on screen as a black veil blended over them, for the
// blends the game draws with (where no sum of light reaches white, see VeiledSink).
TEST_F(RendererTest, DarkenedQuadsLookLikeABlackVeilOverThem) {
    ve::RefPtr<ve::Texture> soft = solidTexture(64, 64, Color4B{120, 80, 40, 150}, "soft");
    ve::RefPtr<ve::Texture> opaque = solidTexture(64, 64, Color4B{30, 90, 60, 255}, "opaque");
    struct Layer {
        ve::Texture* texture;
        Rect rect;
        BlendFunc blend;
        Color4B colour;
    };
    // Order matters, since each blend works on what is already below: the additive quad overlaps
    // the first soft one at x 250 to 400, y 150 to 300.
    const Layer layers[] = {
        {opaque.get(), Rect(0, 0, 1024, 768), BlendFunc::alphaBlend(), kWhite},
        {soft.get(), Rect(100, 100, 300, 200), BlendFunc::alphaBlend(), kWhite},
        {soft.get(), Rect(250, 150, 300, 200), BlendFunc::additive(), Color4B{255, 255, 255, 200}},
        {soft.get(), Rect(500, 300, 200, 200), BlendFunc{BlendFactor::One, BlendFactor::OneMinusSrcAlpha}, kWhite},
        {nullptr, Rect(600, 50, 200, 150), BlendFunc::alphaBlend(), Color4B{200, 40, 220, 180}},
    };
    for (const int veil : {40, 128, 230}) {
        ve::Image shots[2];
        for (int n = 0; n < 2; ++n) {
            renderer->beginFrame(kBlack);
            ve::VeiledSink veiled(*renderer, static_cast<std::uint8_t>(veil));
            ve::RenderSink& sink = n == 0 ? static_cast<ve::RenderSink&>(veiled) : *renderer;
            for (const Layer& layer : layers)
                drawRect(sink, layer.texture, layer.rect, layer.blend, layer.colour);
            // Has to come after the last layer, or later quads would escape the veil.
            if (n == 1)
                renderer->fillRect(Rect(0, 0, 1024, 768), Color4B{0, 0, 0, static_cast<std::uint8_t>(veil)});
            renderer->flush();
            shots[n] = renderer->readPixels();
        }
        int worst = 0;
        // Indices 3, 7, 11 and so on are skipped.
        for (std::size_t i = 0; i < shots[0].rgba.size(); ++i)
            if (i % 4 != 3) // the window's alpha is never shown
                worst = std::max(worst, std::abs(shots[0].rgba[i] - shots[1].rgba[i]));
        EXPECT_LE(worst, 3) << "veil " << veil;
        // (200, 150) lies in the first soft quad, (900, 700) on the opaque backdrop alone.
        EXPECT_FALSE(near(at(shots[0], 200, 150), at(shots[0], 900, 700), 2)) << "the layers are on screen";
    }
}
