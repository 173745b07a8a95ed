/*
 * Draws a cropped part of a sprite's picture whose size follows a percentage. The setters clamp
 * and store their values, visibleFraction() turns them into one rectangle of fractions, and draw()
 * uses it both for the quad's corners and for its texture coordinates, so the picture is cut, not
 * squeezed. The sprite serves as a source of picture, flips, colour, opacity and blend; its own
 * position and scale are not read here.
 */
#include "engine/render/ProgressTimer.h"

#include <algorithm>

#include "engine/Log.h"

namespace ve {

namespace {
float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
} // namespace

bool ProgressTimer::init(RefPtr<Sprite> sprite) {
    if (!sprite) {
        ve::log("ProgressTimer: no sprite to show");
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setSprite(std::move(sprite));
    return true;
}

// A null sprite is ignored and the current one stays. The content size is copied at this moment,
// and draw() scales by that copy.
void ProgressTimer::setSprite(RefPtr<Sprite> sprite) {
    if (!sprite)
        return;
    m_sprite = std::move(sprite);
    setContentSize(m_sprite->getContentSize());
}

void ProgressTimer::setMidpoint(Vec2 midpoint) { m_midpoint = {clamp01(midpoint.x), clamp01(midpoint.y)}; }

void ProgressTimer::setBarChangeRate(Vec2 rate) { m_rate = {clamp01(rate.x), clamp01(rate.y)}; }

void ProgressTimer::setPercentage(float percent) { m_percentage = std::clamp(percent, 0.0f, 100.0f); }

Rect ProgressTimer::visibleFraction() const {
    const float done = m_percentage / 100.0f;
    // An axis that does not change stays whole; one that changes shows `done` of itself around the mid-point.
    const Vec2 extent(1.0f - m_rate.x + m_rate.x * done, 1.0f - m_rate.y + m_rate.y * done);
    // The hidden part, 1 - extent, is shared out around the mid-point. At 25% with rate (1, 0)
    // extent.x is 0.25, so a mid-point of 0 gives lo.x 0, 0.5 gives 0.375 and 1 gives 0.75; the
    // rectangle stays inside 0..1.
    const Vec2 lo(m_midpoint.x * (1.0f - extent.x), m_midpoint.y * (1.0f - extent.y));
    return Rect(lo, Size(extent.x, extent.y));
}

void ProgressTimer::draw(RenderSink& sink, const AffineTransform& world, std::uint8_t opacity) {
    // Zero draws nothing even with a rate of (0, 0), where both axes would otherwise stay whole.
    if (!m_sprite || m_percentage <= 0)
        return;
    const Rect f = visibleFraction();
    if (f.size.width <= 0 || f.size.height <= 0)
        return;
    Texture* texture = m_sprite->getTexture();
    const Size size = getContentSize();

    // Texture coordinates of the sprite's rectangle (picture pixels, origin top-left); flips swap the ends.
    float u0 = 0, u1 = 1, vTop = 0, vBottom = 1;
    if (texture && texture->size().width > 0 && texture->size().height > 0) {
        const Rect& r = m_sprite->getTextureRect();
        u0 = r.minX() / texture->size().width;
        u1 = r.maxX() / texture->size().width;
        vTop = r.minY() / texture->size().height;
        vBottom = r.maxY() / texture->size().height;
    }
    if (m_sprite->isFlippedX())
        std::swap(u0, u1);
    if (m_sprite->isFlippedY())
        std::swap(vTop, vBottom);
    auto u = [&](float fx) { return u0 + (u1 - u0) * fx; };
    // fy grows upwards while v grows downwards: with vTop 0.2 and vBottom 0.6, fy 0.25 gives 0.5.
    auto v = [&](float fy) { return vBottom + (vTop - vBottom) * fy; };

    const Color3B c = m_sprite->getColor();
    const auto alpha = static_cast<std::uint8_t>(static_cast<unsigned>(opacity) * m_sprite->getOpacity() / 255u);
    const Color4B color{c.r, c.g, c.b, alpha};
    const float x0 = f.minX(), x1 = f.maxX(), y0 = f.minY(), y1 = f.maxY();
    const Vec2 p[4] = {world.apply(Vec2(x0 * size.width, y0 * size.height)),
                       world.apply(Vec2(x1 * size.width, y0 * size.height)),
                       world.apply(Vec2(x0 * size.width, y1 * size.height)),
                       world.apply(Vec2(x1 * size.width, y1 * size.height))};
    const Vertex corners[4] = {{p[0].x, p[0].y, u(x0), v(y0), color},
                               {p[1].x, p[1].y, u(x1), v(y0), color},
                               {p[2].x, p[2].y, u(x0), v(y1), color},
                               {p[3].x, p[3].y, u(x1), v(y1), color}};
    sink.drawQuad(texture, corners, m_sprite->getBlendFunc());
}

} // namespace ve
