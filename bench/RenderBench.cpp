// 10,000 animated sprites drawn headless into a 1024 x 768 canvas: through the engine (tree walk,
// transforms, batching) against the same quads handed to SDL_RenderGeometry in one call.
//   CPU time per frame: the frame is queued and flushed to the driver.
//   Wall time per frame ("Finished"): also waits until the GPU is done, by reading one pixel back.
// On llvmpipe the engine finishes the GPU's work at each target switch (so Mesa keeps no spare scenes
// holding released pictures), which makes its unfinished frame wait as a finished one does: there,
// the Finished pair is the like-for-like figure.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "BenchGpu.h"
#include "engine/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Sprite.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SdlRenderer.h"

namespace {

constexpr int kSprites = 10000;
constexpr float kCanvasW = 1024, kCanvasH = 768;
constexpr float kPi = 3.14159265f;

// Per-sprite animation: a small circle around a home point and a steady spin.
struct Motion {
    float homeX, homeY, phase, spin;
};

struct Pose {
    float x, y, degrees;
};

Pose poseAt(const Motion& m, float t) {
    return {m.homeX + 20 * std::cos(t + m.phase), m.homeY + 20 * std::sin(t + m.phase), m.spin * t};
}

struct World {
    std::unique_ptr<ve::SdlRenderer> renderer;
    ve::RefPtr<ve::RenderTexture> canvas;
    ve::RefPtr<ve::Texture> texture;
    std::vector<Motion> motions;

    World() {
        renderer = headlessRenderer();
        canvas = ve::RenderTexture::create(static_cast<int>(kCanvasW), static_cast<int>(kCanvasH));
        auto image = std::make_shared<ve::Image>(64, 64);
        for (std::size_t i = 0; i < image->rgba.size(); ++i)
            image->rgba[i] = static_cast<std::uint8_t>(i % 4 == 3 ? 255 : (i * 37) & 0xff);
        texture = new ve::Texture("bench", ve::Size(64, 64));
        texture->setPixels(image);
        std::uint32_t seed = 12345;
        auto next = [&seed] { seed = seed * 1664525u + 1013904223u; return (seed >> 8) / float(1 << 24); };
        for (int i = 0; i < kSprites; ++i)
            motions.push_back({next() * kCanvasW, next() * kCanvasH, next() * 2 * kPi, (next() - 0.5f) * 360});
        renderer->prepare(*texture);
        renderer->prepare(*canvas->getTexture());
    }
};

World& world() {
    static World w;
    return w;
}

void engineFrames(benchmark::State& state, bool finish) {
    World& w = world();
    const float side = static_cast<float>(state.range(0));
    auto root = ve::Node::create();
    std::vector<ve::Sprite*> sprites;
    for (int i = 0; i < kSprites; ++i) {
        auto sprite = ve::Sprite::createWithTexture(w.texture);
        sprite->setScale(side / 64);
        sprites.push_back(sprite.get());
        root->addChild(sprite);
    }
    waitForGpu(w.renderer->sdlRenderer()); // the run before must not leave its frames queued for this one
    float t = 0;
    for (auto _ : state) {
        t += 1.0f / 60;
        for (int i = 0; i < kSprites; ++i) {
            Pose p = poseAt(w.motions[i], t);
            sprites[i]->setPosition(p.x, p.y);
            sprites[i]->setRotation(p.degrees);
        }
        w.renderer->resetStats();
        w.canvas->beginWithClear({0, 0, 0, 0}, w.renderer.get());
        w.canvas->draw(*root);
        w.canvas->end();
        SDL_RenderFlush(w.renderer->sdlRenderer());
        if (finish)
            waitForGpu(w.renderer->sdlRenderer());
    }
    state.counters["callsPerFrame"] = w.renderer->stats().drawCalls;
    state.counters["quadsPerFrame"] = w.renderer->stats().quads;
}

void directFrames(benchmark::State& state, bool finish) {
    World& w = world();
    const float half = static_cast<float>(state.range(0)) / 2;
    SDL_Renderer* sdl = w.renderer->sdlRenderer();
    // The texture and canvas the engine made, so both paths draw the very same pictures.
    SDL_Texture* sdlTexture = w.renderer->sdlTextureFor(*w.texture);
    SDL_Texture* target = w.renderer->sdlTextureFor(*w.canvas->getTexture());
    SDL_SetTextureBlendMode(sdlTexture, SDL_BLENDMODE_BLEND);
    std::vector<SDL_Vertex> vertices(kSprites * 4);
    std::vector<int> indices;
    for (int i = 0; i < kSprites; ++i)
        for (int k : {0, 1, 2, 2, 1, 3})
            indices.push_back(i * 4 + k);
    const float cornerX[4] = {-half, half, -half, half}, cornerY[4] = {-half, -half, half, half};
    const float u[4] = {0, 1, 0, 1}, v[4] = {1, 1, 0, 0};
    waitForGpu(sdl);
    float t = 0;
    for (auto _ : state) {
        t += 1.0f / 60;
        for (int i = 0; i < kSprites; ++i) {
            Pose p = poseAt(w.motions[i], t);
            float r = p.degrees * kPi / 180, c = std::cos(r), s = std::sin(r);
            for (int k = 0; k < 4; ++k) {
                SDL_Vertex& out = vertices[i * 4 + k];
                // Clockwise in y-up space, then y flipped for the canvas.
                out.position.x = p.x + c * cornerX[k] + s * cornerY[k];
                out.position.y = kCanvasH - (p.y - s * cornerX[k] + c * cornerY[k]);
                out.color = {255, 255, 255, 255};
                out.tex_coord = {u[k], v[k]};
            }
        }
        SDL_SetRenderTarget(sdl, target);
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 0);
        SDL_RenderClear(sdl);
        SDL_RenderGeometry(sdl, sdlTexture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
        SDL_SetRenderTarget(sdl, nullptr);
        SDL_RenderFlush(sdl);
        if (finish)
            waitForGpu(sdl);
    }
}

void BM_Engine(benchmark::State& state) { engineFrames(state, false); }
void BM_Direct(benchmark::State& state) { directFrames(state, false); }
void BM_EngineFinished(benchmark::State& state) { engineFrames(state, true); }
void BM_DirectFinished(benchmark::State& state) { directFrames(state, true); }

// Engine and direct runs alternate in blocks, so a busy machine slows both alike and their ratio
// holds; compare the two medians of each pair of names.
const bool kRegistered = [] {
    constexpr int kBlocks = 5;
    for (int block = 1; block <= kBlocks; ++block) {
        const std::string tag = "/block:" + std::to_string(block);
        benchmark::RegisterBenchmark(("BM_Engine" + tag).c_str(), BM_Engine)->Arg(8)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_Direct" + tag).c_str(), BM_Direct)->Arg(8)->Unit(benchmark::kMicrosecond);
        for (int side : {8, 64}) {
            benchmark::RegisterBenchmark(("BM_EngineFinished" + tag).c_str(), BM_EngineFinished)
                ->Arg(side)->UseRealTime()->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(("BM_DirectFinished" + tag).c_str(), BM_DirectFinished)
                ->Arg(side)->UseRealTime()->Unit(benchmark::kMicrosecond);
        }
    }
    return true;
}();

} // namespace
