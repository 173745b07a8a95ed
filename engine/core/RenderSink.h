#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/core/Geometry.h"

namespace ve {

class Texture;

// OpenGL blend factor names, as the game code writes them.
enum class BlendFactor : std::uint16_t {
    Zero = 0,
    One = 1,
    SrcColor = 0x0300,
    OneMinusSrcColor = 0x0301,
    SrcAlpha = 0x0302,
    OneMinusSrcAlpha = 0x0303,
    DstAlpha = 0x0304,
    OneMinusDstAlpha = 0x0305,
    DstColor = 0x0306,
    OneMinusDstColor = 0x0307,
};

struct BlendFunc {
    BlendFactor src = BlendFactor::SrcAlpha;
    BlendFactor dst = BlendFactor::OneMinusSrcAlpha;
    constexpr bool operator==(const BlendFunc&) const = default;

    static constexpr BlendFunc alphaBlend() { return {}; }
    static constexpr BlendFunc additive() { return {BlendFactor::SrcAlpha, BlendFactor::One}; }
};

// One corner of a quad: position in world (design) space, texture coordinate 0..1 (v down), colour.
struct Vertex {
    float x = 0, y = 0;
    float u = 0, v = 0;
    Color4B color;
};

// Moves a quad that is not turned by the fraction that puts its corners on whole units. The
// retained window draws this way, so a slow drift changes the picture only when it has moved a
// whole pixel instead of every frame.
inline void snapToWholeUnits(Vertex (&corners)[4]) {
    const bool upright = corners[0].y == corners[1].y && corners[0].x == corners[2].x &&
                         corners[3].x == corners[1].x && corners[3].y == corners[2].y;
    if (!upright)
        return;
    const float dx = static_cast<float>(static_cast<long long>(corners[0].x + (corners[0].x < 0 ? -0.5f : 0.5f))) - corners[0].x;
    const float dy = static_cast<float>(static_cast<long long>(corners[0].y + (corners[0].y < 0 ? -0.5f : 0.5f))) - corners[0].y;
    for (Vertex& v : corners) {
        v.x += dx;
        v.y += dy;
    }
}

// The axis-aligned box around a quad's corners. Inline: every drawn quad asks for it.
inline Rect quadBounds(const Vertex (&c)[4]) {
    const float minX = std::min(std::min(c[0].x, c[1].x), std::min(c[2].x, c[3].x));
    const float maxX = std::max(std::max(c[0].x, c[1].x), std::max(c[2].x, c[3].x));
    const float minY = std::min(std::min(c[0].y, c[1].y), std::min(c[2].y, c[3].y));
    const float maxY = std::max(std::max(c[0].y, c[1].y), std::max(c[2].y, c[3].y));
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// Cuts an upright-mapped quad (a sprite, turned or not) down to the part whose texture coordinates
// fall inside `uvBox`. False when none of the quad is left; true, possibly unchanged, otherwise.
bool trimToContent(Vertex (&corners)[4], const Rect& uvBox);

// Where the scene graph's walk sends what it draws. The renderer batches consecutive quads that
// share texture and blend; tests can record them instead.
class RenderSink {
public:
    virtual ~RenderSink() = default;

    // Corners in order: bottom-left, bottom-right, top-left, top-right. A null texture is a solid colour.
    virtual void drawQuad(Texture* texture, const Vertex (&corners)[4], BlendFunc blend) = 0;
    // A solid colour over a node's own rectangle, placed by its world transform so it turns and scales with it.
    void drawSolidRect(const AffineTransform& world, Size size, Color4B color) {
        const Vec2 p[4] = {world.apply(Vec2(0, 0)), world.apply(Vec2(size.width, 0)), world.apply(Vec2(0, size.height)),
                           world.apply(Vec2(size.width, size.height))};
        const Vertex corners[4] = {{p[0].x, p[0].y, 0, 1, color}, {p[1].x, p[1].y, 1, 1, color},
                                   {p[2].x, p[2].y, 0, 0, color}, {p[3].x, p[3].y, 1, 0, color}};
        drawQuad(nullptr, corners, BlendFunc::alphaBlend());
    }

    // Everything drawn until the matching popClip is cut to this world-space rectangle (clips nest).
    virtual void pushClip(const Rect& worldRect) = 0;
    virtual void popClip() = 0;
};

} // namespace ve
