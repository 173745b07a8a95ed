#pragma once
// Shared by the renderer's drawing and its picture loading; not part of the engine's surface.
#include <SDL2/SDL.h>

#include <cstdint>

#include "engine/render/SdlRenderer.h"

namespace ve {

// What a ve::Texture's backend handle points at. Owned by the Texture (freed through destroyHandle);
// the renderer only keeps a list so it can let go of them when it goes first.
struct SdlRenderer::GpuTexture {
    SdlRenderer* owner = nullptr;
    SDL_Texture* sdl = nullptr;
    std::uint32_t version = 0;
    bool failed = false;
    bool canvas = false;
    // The part of its picture `sdl` holds; texture coordinates are of the whole picture.
    PictureDecoder::Crop crop;
    // Colour weighted by alpha, for blends that scale the destination by the source colour.
    SDL_Texture* premultiplied = nullptr;
    std::uint32_t premultipliedVersion = 0;
};

inline void destroySdlTexture(SDL_Texture*& texture) {
    if (texture)
        SDL_DestroyTexture(texture);
    texture = nullptr;
}

} // namespace ve
