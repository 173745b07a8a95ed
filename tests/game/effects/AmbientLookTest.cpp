// The room shine and the map's steam drawn headless over their own backgrounds; their shapes and colours are measured.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "EffectsFixture.h"
#include "engine/core/RenderSink.h"
#include "engine/data/FileUtils.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/PlatformSetup.h"
#include "engine/render/SdlRenderer.h"

namespace {

using effectstest::EffectsTest;

// Fills the whole 1024 x 768 frame with one known colour, so a pixel that differs from it was
// touched by the emitter.
class Backdrop : public ve::Node {
public:
    explicit Backdrop(ve::Color4B colour) : m_colour(colour) { setContentSize({1024, 768}); }
    void draw(ve::RenderSink& sink, const ve::AffineTransform& world, std::uint8_t) override {
        sink.drawSolidRect(world, getContentSize(), m_colour);
    }

private:
    ve::Color4B m_colour;
};

// What an emitter left on its backdrop: the pixels it changed, their box and mean colour.
struct Trace {
    // The box starts inside out, minimum above maximum, so the first changed pixel sets all four
    // sides. If nothing changed it stays that way, which is why the tests assert on changed before
    // they use the box.
    int changed = 0;
    int nearWhite = 0;
    int minX = 1 << 20, maxX = -1, minY = 1 << 20, maxY = -1;
    double r = 0, g = 0, b = 0;
};

class AmbientLookTest : public EffectsTest {
protected:
    // Runs the emitter for the given game time, draws a single frame of the result and measures
    // that frame against the backdrop. The picture is also saved under /tmp for a person to look
    // at. On a missing file or renderer it records a failure and returns an empty Trace, whose
    // changed count of 0 then stops the caller at its first assertion.
    Trace draw(const char* plist, ve::Color4B backdrop, float seconds) {
        Trace t;
        for (const char* name : {plist, "particle_star.png", "particle_dot.png"})
            if (!ve::FileUtils::instance().isFileExist(name)) {
                ADD_FAILURE() << name << " is not in " << VELMORA_TEST_ASSET_DIR;
                return t;
            }
        auto renderer = ve::SdlRenderer::createHeadless(1024, 768);
        if (!renderer) {
            ADD_FAILURE() << "no headless renderer";
            return t;
        }
        ve::PlatformSetup::wireFiles(renderer.get());
        // Added before the emitter and at the same default depth, so the particles are drawn over
        // it.
        stage()->addChild(ve::RefPtr<Backdrop>(new Backdrop(backdrop)));
        auto emitter = ve::ParticleSystem::create(plist);
        emitter->setPosition(512, 300);
        stage()->addChild(emitter);
        director().advanceSeconds(seconds);
        renderer->beginFrame({0, 0, 0, 255});
        director().drawScene(*renderer);
        renderer->flush();
        const ve::Image frame = renderer->readPixels();
        renderer->saveScreenshot(std::string("/tmp/velmora_") + plist + ".png");
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x) {
                const std::uint8_t* p = frame.pixel(x, y);
                // Sum of the three channel differences. On the grass colour (110, 200, 95) a pixel
                // of (120, 210, 104) gives 10 + 10 + 9 = 29 and is taken as background; one step
                // more counts as changed.
                const int diff = std::abs(p[0] - backdrop.r) + std::abs(p[1] - backdrop.g) + std::abs(p[2] - backdrop.b);
                if (diff < 30)
                    continue;
                ++t.changed;
                t.nearWhite += p[0] > 235 && p[1] > 235 && p[2] > 235;
                t.minX = std::min(t.minX, x), t.maxX = std::max(t.maxX, x);
                t.minY = std::min(t.minY, y), t.maxY = std::max(t.maxY, y);
                t.r += p[0], t.g += p[1], t.b += p[2];
            }
        // r, g and b hold sums until here and means afterwards; the test avoids a division by zero
        // on an untouched frame.
        if (t.changed) {
            t.r /= t.changed;
            t.g /= t.changed;
            t.b /= t.changed;
        }
        return t;
    }
};

TEST_F(AmbientLookTest, RoomShineTwinklesAsScatteredGoldStarsNotAWhitePuff) {
    const Trace t = draw("shineOnChandelier1.plist", {255, 214, 236, 255}, 4.0f); // the wardrobe's pink wall
    ASSERT_GT(t.changed, 50) << "some stars are out";
    // Integer division: with 59 changed pixels the limit is 5, so at most 4 may be near white.
    EXPECT_LT(t.nearWhite, t.changed / 10) << "overlapping stars burnt into white";
    // The wall's own blue is just 19 below its red (236 against 255), so a faint tint of the wall
    // cannot pass for gold.
    EXPECT_LT(t.b, t.r - 60) << "gold, not grey or white";
    EXPECT_GT(t.maxX - t.minX, 90) << "spread round the point, not heaped on it";
}

TEST_F(AmbientLookTest, MapSteamRisesAsAThinWispNotASmokePuff) {
    const Trace t = draw("steamWave.plist", {110, 200, 95, 255}, 4.0f); // the map's grass
    ASSERT_GT(t.changed, 50) << "the steam shows";
    // Both edges of the box are inside it, hence the + 1. A wisp 40 wide must be at least 61 high,
    // since 40 * 3 / 2 is 60.
    const int width = t.maxX - t.minX + 1, height = t.maxY - t.minY + 1;
    EXPECT_LT(width, 60);
    EXPECT_GT(height, width * 3 / 2) << "it rises";
    // The emitter stands at design height 300, which is about row 468 from the top. Changed pixels
    // may reach down to row 487, a margin of 20 rows for the size of the particles at the source.
    EXPECT_LT(t.maxY, 768 - 300 + 20) << "above its source (image rows grow downwards)";
}

} // namespace
