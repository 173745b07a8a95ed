#pragma once

#include <SDL2/SDL_render.h>

#include <cstddef>
#include <functional>
#include <vector>

namespace ve {

// Gathers quads into batches that share a texture and a blend, one draw call each. Software GL pays
// about 20 microseconds for every change of texture, so a quad may also join an earlier batch still
// open when it overlaps nothing drawn after that batch: quads that share no pixel look the same
// drawn in either order.
class QuadBatcher {
public:
    struct Batch {
        SDL_Texture* texture = nullptr; // null: plain colour
        int mode = 0; // the SDL blend mode its quads ask for
        bool covers = true; // every quad is opaque and covers what is under it: no blending needed
        bool sharp = true; // every quad puts one texel on one pixel: nearest sampling looks the same
        std::vector<SDL_Vertex> vertices; // four a quad
        float minX = 0, minY = 0, maxX = 0, maxY = 0; // round all its quads
        std::size_t quads() const { return vertices.size() / 4; }
    };
    using Emit = std::function<void(const Batch&)>;

    // Open batches at most; with one more needed, the oldest is drawn.
    static constexpr std::size_t kOpen = 8;

    explicit QuadBatcher(Emit emit) : m_emit(std::move(emit)) {}

    // Room for one quad's four corners in the batch it goes to; `box` is round them, in the same units.
    SDL_Vertex* add(SDL_Texture* texture, int mode, bool covers, bool sharp, const SDL_FRect& box);
    // Draws every open batch, in order.
    void flush();
    bool uses(const SDL_Texture* texture) const;

private:
    void emitOldest();

    Emit m_emit;
    std::vector<Batch> m_open; // oldest first
    std::vector<Batch> m_spare; // emptied batches, their arrays kept
};

} // namespace ve
