/*
 * Finds out by trial whether the window's pixels can still be read after a present. Cheap checks
 * of the video driver and the GL renderer name come first, and a failed one answers false before
 * anything is drawn. The trial itself leaves the target, viewport, clip and draw colour changed,
 * so callers must set their own afterwards.
 */
#include "engine/render/SwapProbe.h"

#include <SDL2/SDL.h>

#include <cstring>
#include <string>

#include "engine/Log.h"

namespace ve {
namespace {

constexpr unsigned kGlRenderer = 0x1F01; // GL_RENDERER

std::string glRendererName() {
    using GetString = const unsigned char* (*)(unsigned);
    // Without a current context there is no name to ask for; the empty result matches no software
    // renderer, so the probe answers false.
    if (!SDL_GL_GetCurrentContext())
        return {};
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

bool isSoftwareGl(const std::string& name) {
    for (const char* software : {"llvmpipe", "softpipe", "swrast"})
        if (name.find(software) != std::string::npos)
            return true;
    return false;
}

} // namespace

bool backBufferSurvivesPresent(SDL_Renderer* renderer) {
    const char* video = SDL_GetCurrentVideoDriver();
    if (!renderer || !video || (std::strcmp(video, "x11") != 0 && std::strcmp(video, "offscreen") != 0))
        return false;
    const std::string gl = glRendererName();
    if (!isSoftwareGl(gl))
        return false;
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_RenderSetViewport(renderer, nullptr);
    SDL_RenderSetClipRect(renderer, nullptr);
    // The two frames differ so that a stale buffer shows: if presenting swapped two buffers, the
    // read would find the first frame, 0xFF030000, and not 0xFF000300.
    SDL_SetRenderDrawColor(renderer, 3, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    SDL_SetRenderDrawColor(renderer, 0, 3, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    Uint32 pixel = 0;
    const SDL_Rect corner{0, 0, 1, 1};
    const bool read = SDL_RenderReadPixels(renderer, &corner, SDL_PIXELFORMAT_ARGB8888, &pixel, 4) == 0;
    const bool kept = read && pixel == 0xFF000300u;
    ve::log("SdlRenderer: %s on %s %s the picture between frames", gl.c_str(), video, kept ? "keeps" : "does not keep");
    return kept;
}

} // namespace ve
