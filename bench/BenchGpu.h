#pragma once

#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "engine/Log.h"
#include "engine/render/SdlRenderer.h"

// A hidden 1024 x 768 renderer on the offscreen driver, the log kept quiet; no bench runs without one.
inline std::unique_ptr<ve::SdlRenderer> headlessRenderer() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ve::Log::setEcho(false);
    auto renderer = ve::SdlRenderer::createHeadless(1024, 768);
    if (!renderer)
        std::abort();
    return renderer;
}

// Waits until the GPU has finished what was queued, by reading one pixel back.
inline void waitForGpu(SDL_Renderer* sdl) {
    SDL_RenderFlush(sdl);
    std::uint8_t pixel[4];
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(sdl, &one, SDL_PIXELFORMAT_RGBA32, pixel, 4);
    benchmark::DoNotOptimize(pixel[0]);
}
