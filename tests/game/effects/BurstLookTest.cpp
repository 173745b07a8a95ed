// Both bursts drawn headless into /tmp/velmora_bursts.png for a person to look at; a few pixels are probed.
#include <algorithm>
#include <string>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "EffectsFixture.h"
#include "effects/ParticleSetup.h"
#include "engine/data/FileUtils.h"
#include "engine/platform/PlatformSetup.h"
#include "engine/render/SdlRenderer.h"

namespace {

using effectstest::EffectsTest;

// Mesa keeps allocations for the life of the process and unloading it with the last GL window makes
// the leak checker blame us; one hidden GL window kept until exit keeps the driver loaded.
void keepGlDriverLoaded() {
    [[maybe_unused]] static SDL_Window* const keep = [] {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0
                   ? SDL_CreateWindow("keep-driver", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN)
                   : nullptr;
    }();
}

// Brightest channel sum in a box around a design point of a 1024 x 768 frame.
int brightestAround(const ve::Image& image, int cx, int cy, int half) {
    int best = 0;
    for (int y = cy - half; y <= cy + half; ++y)
        for (int x = cx - half; x <= cx + half; ++x) {
            const int py = 767 - y;
            if (x < 0 || py < 0 || x >= image.width || py >= image.height)
                continue;
            const std::uint8_t* p = image.pixel(x, py);
            best = std::max(best, p[0] + p[1] + p[2]);
        }
    return best;
}

TEST_F(EffectsTest, BothBurstsDrawWhereTheyAreAsked) {
    auto& files = ve::FileUtils::instance();
    for (const char* name : {"PhaseCompleteParticle.plist", "eventPartical1.plist", "particle_star.png", "particle_spark.png"})
        if (!files.isFileExist(name))
            GTEST_SKIP() << name << " is not in " << VELMORA_TEST_ASSET_DIR << " (assets not built)";
    keepGlDriverLoaded();
    auto renderer = ve::SdlRenderer::createHeadless(1024, 768);
    ASSERT_TRUE(renderer) << "no headless renderer";
    ve::PlatformSetup::wireFiles(renderer.get());

    auto layer = ParticleSetup::create();
    stage()->addChild(layer);
    layer->ResetParticle(true, {0, 0}, 0, false);
    layer->ResetParticle(false, {180, 600}, 0, false); // replaces the pending big one
    director().advanceFrames(1);
    layer->ResetParticle(true, {0, 0}, 0, false);
    director().advanceSeconds(0.3f);
    ASSERT_EQ(layer->getChildrenCount(), 2u);

    renderer->beginFrame({0, 0, 0, 255});
    director().drawScene(*renderer);
    renderer->flush();
    const ve::Image frame = renderer->readPixels();
    EXPECT_TRUE(renderer->saveScreenshot("/tmp/velmora_bursts.png"));
    ASSERT_EQ(frame.width, 1024);

    EXPECT_GT(brightestAround(frame, 512, 384, 60), 200) << "big burst in the middle";
    EXPECT_GT(brightestAround(frame, 180, 600, 40), 200) << "small burst where asked";
    EXPECT_EQ(brightestAround(frame, 950, 60, 40), 0) << "a far corner stays black";
}

} // namespace
