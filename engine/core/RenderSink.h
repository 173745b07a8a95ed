#pragma once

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
