#pragma once

#include <algorithm>
#include <cmath>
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

// Puts a quad's first corner and its two edges on whole units, keeping it a parallelogram (within
// a unit of where it was). The window draws this way, so a slow drift, turn or growth changes the
// picture only when some corner has moved a whole pixel instead of every frame. An edge shorter
// than a unit keeps its length (a tiny spark must not vanish); other shapes are only moved.
inline void snapToWholeUnits(Vertex (&c)[4]) {
    auto whole = [](float v) { return static_cast<float>(static_cast<long long>(v + (v < 0 ? -0.5f : 0.5f))); };
    const float x0 = whole(c[0].x), y0 = whole(c[0].y);
    float e1x = c[1].x - c[0].x, e1y = c[1].y - c[0].y, e2x = c[2].x - c[0].x, e2y = c[2].y - c[0].y;
    const bool parallelogram = std::fabs(c[3].x - (c[1].x + e2x)) < 1e-3f && std::fabs(c[3].y - (c[1].y + e2y)) < 1e-3f;
    if (parallelogram) {
        if (std::fabs(e1x) + std::fabs(e1y) >= 1) {
            e1x = whole(e1x);
            e1y = whole(e1y);
        }
        if (std::fabs(e2x) + std::fabs(e2y) >= 1) {
            e2x = whole(e2x);
            e2y = whole(e2y);
        }
        c[1].x = x0 + e1x, c[1].y = y0 + e1y;
        c[2].x = x0 + e2x, c[2].y = y0 + e2y;
        c[3].x = x0 + e1x + e2x, c[3].y = y0 + e1y + e2y;
    } else {
        const float dx = x0 - c[0].x, dy = y0 - c[0].y;
        for (int i = 1; i < 4; ++i) {
            c[i].x += dx;
            c[i].y += dy;
        }
    }
    c[0].x = x0;
    c[0].y = y0;
}

// A quad whose corners are all fully transparent, in a blend that weighs the source by its alpha (or
// not at all) and keeps the destination: it cannot change a pixel. Such a quad (a faded-out hint
// arrow still moving, a closed eyelid waiting to blink) is neither drawn nor taken for a change.
inline bool leavesPixelsAlone(const Vertex (&c)[4], BlendFunc blend) {
    const bool sourceByAlpha = blend.src == BlendFactor::SrcAlpha || blend.src == BlendFactor::Zero;
    const bool keepsDestination = blend.dst == BlendFactor::OneMinusSrcAlpha || blend.dst == BlendFactor::One;
    return sourceByAlpha && keepsDestination && c[0].color.a == 0 && c[1].color.a == 0 && c[2].color.a == 0 &&
           c[3].color.a == 0;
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
// Whether trimToContent cuts this quad and its edges run along the axes, so that two cuts of it
// meet exactly: each pixel on their shared edge is drawn by one of them.
bool squareToAxes(const Vertex (&corners)[4]);

// Where the scene graph's walk sends what it draws. The renderer batches quads that share texture
// and blend (see QuadBatcher); tests can record them instead.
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

    // A sink that snaps (the window) also puts each unturned node's origin on a whole unit, so a
    // group that drifts moves all its pictures a pixel at once instead of each at its own moment.
    virtual bool placesNodesOnWholeUnits() const { return false; }
    AffineTransform placeNode(AffineTransform world) const {
        if (world.b == 0 && world.c == 0 && placesNodesOnWholeUnits()) {
            world.tx = std::round(world.tx);
            world.ty = std::round(world.ty);
        }
        return world;
    }
};

} // namespace ve
