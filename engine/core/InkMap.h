#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Geometry.h"

namespace ve {

// Where a picture has ink, read once from its pixels when it is loaded. Drawing keeps to it: the
// empty margins of a picture cost nothing, and neither do the empty stretches inside the box of a
// big one (between the letters of a word, round scattered glitter), which software GL would
// otherwise blend pixel by pixel.
struct InkMap {
    bool known = false;
    Rect uv{0, 0, 1, 1}; // round every texel with any alpha, a texel of margin each side; empty: no ink
    bool opaque = false; // every texel opaque
    // Rectangles inside `uv` that hold all its ink (texture coordinates, v down), each a run of
    // whole cells; null where drawing the box whole costs about as much.
    std::shared_ptr<const std::vector<Rect>> pieces;

    // Measured on software GL, drawing real pictures whole and in pieces: a piece costs a few
    // microseconds of its own, so cells of 16 texels lost as often as they won and 64 left too
    // much empty space in; pieces that keep more than 80 % of the box did not pay.
    static constexpr int kCell = 32;
    static constexpr int kMinCells = 4; // a box fewer cells wide or high is drawn whole
    static constexpr float kMaxShare = 0.8f;
    static constexpr std::size_t kMaxPieces = 64;

    // `alpha` points at the first texel's alpha, `step` bytes from one texel's to the next and
    // `pitch` from one row's to the next.
    static InkMap measure(const std::uint8_t* alpha, int width, int height, std::ptrdiff_t pitch, int step);
};

} // namespace ve
