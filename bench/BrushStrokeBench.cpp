// One finger move that stamps 100 brushes into a 1024 x 768 canvas, against a frame with nothing
// to draw: what rubbing adds to a frame.
//   CPU time: the stamps are queued and flushed to the driver.
//   "Finished" (wall time): also waits until the GPU is done, by reading one pixel back.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <memory>

#include "BenchGpu.h"
#include "engine/Log.h"
#include "engine/core/Sprite.h"
#include "engine/render/BrushStroke.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SdlRenderer.h"

namespace {

struct World {
    std::unique_ptr<ve::SdlRenderer> renderer;
    ve::RefPtr<ve::RenderTexture> canvas;
    ve::RefPtr<ve::Sprite> brush;

    World() {
        renderer = headlessRenderer();
        canvas = ve::RenderTexture::create(1024, 768);
        canvas->setPosition(512, 384);
        canvas->clear({120, 90, 40, 255});
        // A soft round 48 x 48 dab, like the game's erasers.
        auto image = std::make_shared<ve::Image>(48, 48);
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x) {
                const float dx = x - 23.5f, dy = y - 23.5f;
                const float d = std::min(1.0f, (dx * dx + dy * dy) / (24.0f * 24.0f));
                std::uint8_t* p = image->pixel(x, y);
                p[0] = p[1] = p[2] = 255;
                p[3] = static_cast<std::uint8_t>(255 * (1 - d));
            }
        ve::RefPtr<ve::Texture> texture(new ve::Texture("bench brush", ve::Size(48, 48)));
        texture->setPixels(image);
        brush = ve::Sprite::createWithTexture(texture);
        brush->setBlendFunc({ve::BlendFactor::Zero, ve::BlendFactor::OneMinusSrcAlpha});
        renderer->prepare(*texture);
        renderer->prepare(*canvas->getTexture());
    }
};

World& world() {
    static World w;
    return w;
}

void frames(benchmark::State& state, bool stroke, bool finish) {
    World& w = world();
    ve::BrushStroke brushStroke(w.canvas.get(), *w.brush);
    bool right = true;
    int stamps = 0;
    for (auto _ : state) {
        w.renderer->beginFrame();
        if (stroke) { // back and forth along the middle of the canvas, 100 units a move
            const ve::Vec2 from(right ? 400.0f : 500.0f, 384), to(right ? 500.0f : 400.0f, 384);
            stamps = brushStroke.stroke(to, from);
            right = !right;
        }
        SDL_RenderFlush(w.renderer->sdlRenderer());
        if (finish)
            waitForGpu(w.renderer->sdlRenderer());
    }
    state.counters["stampsPerFrame"] = stamps;
}

void BM_IdleFrame(benchmark::State& state) { frames(state, false, false); }
void BM_Stroke100(benchmark::State& state) { frames(state, true, false); }
void BM_IdleFrameFinished(benchmark::State& state) { frames(state, false, true); }
void BM_Stroke100Finished(benchmark::State& state) { frames(state, true, true); }

BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Stroke100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdleFrameFinished)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Stroke100Finished)->UseRealTime()->Unit(benchmark::kMicrosecond);

} // namespace
