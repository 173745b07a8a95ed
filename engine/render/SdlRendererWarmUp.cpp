/*
 * Draws a one-pixel quad in each listed way of drawing, so the driver meets those mixes of
 * texture, filter, blend mode and target here and not during a frame. Small temporary textures
 * take the place of real pictures, and a 4 by 4 canvas that of off-screen targets. Each state is
 * drawn and flushed in turn, then the window is cleared to black and the textures are destroyed.
 * With no states or no SDL renderer, nothing is touched.
 */
#include <SDL2/SDL.h>

#include <chrono>
#include <vector>

#include "engine/Log.h"
#include "engine/render/SdlRenderer.h"

namespace ve {

void SdlRenderer::warmUp(const std::vector<DrawState>& states) {
    if (states.empty() || !m_renderer)
        return;
    const auto start = std::chrono::steady_clock::now();
    flush();
    // Pictures in the two layouts the renderer uploads (opaque ones widened, see PictureDecoder),
    // each in the four shapes: llvmpipe's sampling code differs for power-of-two sides.
    constexpr int kShapes[][2] = {{2, 2}, {3, 2}, {2, 3}, {3, 3}};
    std::vector<SDL_Texture*> opaque, withAlpha;
    for (const auto& [w, h] : kShapes)
        for (auto [list, format] : {std::pair{&opaque, SDL_PIXELFORMAT_RGB888}, std::pair{&withAlpha, SDL_PIXELFORMAT_ABGR8888}}) {
            SDL_Texture* texture = SDL_CreateTexture(m_renderer, format, SDL_TEXTUREACCESS_STATIC, w, h);
            const std::vector<Uint32> texels(static_cast<std::size_t>(w * h), 0x80808080u);
            if (texture && SDL_UpdateTexture(texture, nullptr, texels.data(), w * 4) == 0)
                list->push_back(texture);
            else if (texture)
                SDL_DestroyTexture(texture);
        }
    // May be null when the renderer cannot make target textures; states that draw into it are then
    // skipped and the rest still run.
    SDL_Texture* canvas = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, 4, 4);

    // Two triangles sharing the edge between corners 1 and 2 make up the square.
    static const int kIndices[6] = {0, 1, 2, 1, 3, 2};
    const SDL_Color white{255, 255, 255, 255};
    const SDL_Vertex corner[4] = {{{0, 0}, white, {0, 0}}, {{1, 0}, white, {1, 0}}, {{0, 1}, white, {0, 1}}, {{1, 1}, white, {1, 1}}};
    std::size_t drawn = 0;
    for (const DrawState& state : states) {
        if (state.intoCanvas && !canvas)
            continue;
        SDL_SetRenderTarget(m_renderer, state.intoCanvas ? canvas : nullptr);
        // A covering state ignores its blend value and overwrites what lies below.
        const auto mode = static_cast<SDL_BlendMode>(state.covers ? SDL_BLENDMODE_NONE : blendModeFor(state.blend));
        if (state.picture == DrawState::Picture::None) {
            SDL_SetRenderDrawBlendMode(m_renderer, mode);
            // SDL returns 0 on success, so this adds 1 per quad drawn. A textured state adds one
            // per texture, up to 4: one plain and one opaque state give at most 5.
            drawn += SDL_RenderGeometry(m_renderer, nullptr, corner, 4, kIndices, 6) == 0;
        } else {
            for (SDL_Texture* texture : state.picture == DrawState::Picture::Opaque ? opaque : withAlpha) {
                SDL_SetTextureBlendMode(texture, mode);
                SDL_SetTextureScaleMode(texture, state.sharp ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
                drawn += SDL_RenderGeometry(m_renderer, texture, corner, 4, kIndices, 6) == 0;
                SDL_RenderFlush(m_renderer); // each texture's filter is set when it is drawn
            }
        }
        SDL_RenderFlush(m_renderer);
    }
    // The window must be the target again before the clear, or the black would land in the canvas
    // and leave the test quads in the window's corner.
    SDL_SetRenderTarget(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    SDL_RenderFlush(m_renderer);
    for (SDL_Texture* texture : opaque)
        SDL_DestroyTexture(texture);
    for (SDL_Texture* texture : withAlpha)
        SDL_DestroyTexture(texture);
    if (canvas)
        SDL_DestroyTexture(canvas);
    m_sizeOf = {};
    applyTarget();
    ve::log("SdlRenderer: %zu ways of drawing made ready in %.0f ms", drawn,
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
}

} // namespace ve
