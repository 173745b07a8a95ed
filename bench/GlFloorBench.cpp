// The resident memory of SDL's GL renderer on its own, with none of the game: a hidden window of the
// game's size, one picture drawn in each of SDL's blends, smoothed and sharp, turned a little each
// frame, each frame finished. What the screen bench's --rounds print sits on top of this.
//   bench_GlFloorBench [--size W H] [--frames N]
// On software GL most of it is the driver's: its code compiler's pages and its heap.
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchMemory.h"

namespace {

void report(const char* when) {
    std::printf("%-26s %6.1f MiB resident; %s\n", when, residentMiB(), memoryBreakdown().c_str());
}

} // namespace

int main(int argc, char** argv) {
    int width = 1024, height = 768, frames = 120;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--size" && i + 2 < argc) {
            width = std::atoi(argv[++i]);
            height = std::atoi(argv[++i]);
        } else if (a == "--frames" && i + 1 < argc) {
            frames = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: %s [--size W H] [--frames N]\n", argv[0]);
            return 2;
        }
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    report("started");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "no video: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("floor", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "no renderer: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    std::printf("renderer: %s, %d x %d, %s\n", info.name, width, height, SDL_GetCurrentVideoDriver());
    report("renderer made");

    constexpr int kSide = 256;
    SDL_Texture* picture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kSide, kSide);
    std::vector<Uint32> pixels(kSide * kSide);
    for (int i = 0; i < kSide * kSide; ++i)
        pixels[i] = (static_cast<Uint32>(i % kSide) << 24) | 0x00ff8040u; // alpha ramps across
    SDL_UpdateTexture(picture, nullptr, pixels.data(), kSide * 4);

    const SDL_BlendMode blends[] = {SDL_BLENDMODE_NONE, SDL_BLENDMODE_BLEND, SDL_BLENDMODE_ADD, SDL_BLENDMODE_MOD};
    for (int f = 0; f < frames; ++f) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (int i = 0; i < 8; ++i) {
            SDL_SetTextureBlendMode(picture, blends[i % 4]);
            SDL_SetTextureScaleMode(picture, i < 4 ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
            const SDL_Rect at{i * 90, i * 50, 300, 300};
            SDL_RenderCopyEx(renderer, picture, nullptr, &at, f * 1.5, nullptr, SDL_FLIP_NONE);
            SDL_RenderFlush(renderer); // SDL sets a texture's filter at once, not with the queued draw
        }
        SDL_RenderPresent(renderer);
        // Finished as the game's frames are (a window's swap waits for its picture, the screen bench
        // reads one back): presents left unfinished on the offscreen driver pile up inside the
        // driver, and it keeps what they held (600 frames: 280 MiB).
        Uint32 pixel = 0;
        const SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    }
    report("drawn and finished");
#ifdef __GLIBC__
    malloc_trim(0);
    report("after malloc_trim");
#endif
    SDL_DestroyTexture(picture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
