#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Geometry.h"

namespace ve {

// A colour with float channels 0..1, as particle descriptions give them; steps between colours
// stay smooth where bytes would stall.
struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color4F() = default;
    constexpr Color4F(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr explicit Color4F(Color4B c) : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(c.a / 255.f) {}
    constexpr bool operator==(const Color4F&) const = default;

    Color4F clamped() const {
        auto c = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
        return {c(r), c(g), c(b), c(a)};
    }
    // Alpha is scaled by `alphaScale` (the node's opacity as 0..1).
    Color4B toColor4B(float alphaScale = 1) const {
        auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.f)); };
        return {byte(r), byte(g), byte(b), byte(a * alphaScale)};
    }
};

} // namespace ve
