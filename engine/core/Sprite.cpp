/*
 * Draws a rectangle of a texture as one quad tinted with the node's colour. File names go through
 * the texture cache, and each texture change ends in the RefPtr overload, which resets rectangle
 * and content size. At draw time the rectangle gives the texture coordinates and the content box
 * gives the corners.
 */
#include "engine/core/Sprite.h"

#include "engine/core/TextureCache.h"

namespace ve {

namespace {
// getTextureName returns a reference, so the name for no texture must outlive the call.
const std::string kNoName;
}

Sprite::Sprite() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

RefPtr<Sprite> Sprite::createEmpty(Size size) {
    RefPtr<Sprite> sprite = create();
    sprite->setContentSize(size);
    return sprite;
}

bool Sprite::init(const std::string& fileName) {
    setTexture(fileName);
    return true;
}

bool Sprite::init(const std::string& fileName, const Rect& rect) {
    setTexture(fileName);
    // Must follow setTexture, which would overwrite the rectangle with the whole picture.
    setTextureRect(rect);
    return true;
}

bool Sprite::init(RefPtr<Texture> texture) {
    setTexture(std::move(texture));
    return true;
}

void Sprite::setTexture(const std::string& fileName) { setTexture(TextureCache::instance().addImage(fileName)); }

void Sprite::setTexture(RefPtr<Texture> texture) {
    m_texture = std::move(texture);
    Size size = m_texture ? m_texture->size() : Size();
    m_rect = Rect(Vec2(), size);
    setContentSize(size);
}

const std::string& Sprite::getTextureName() const { return m_texture ? m_texture->name() : kNoName; }

void Sprite::setTextureRect(const Rect& rect) {
    m_rect = rect;
    setContentSize(rect.size);
}

void Sprite::draw(RenderSink& sink, const AffineTransform& world, std::uint8_t opacity) {
    if (!m_texture)
        return;
    // The quad takes the content size, not the rectangle's, so a setContentSize after the texture
    // is set stretches the picture.
    const Size& box = getContentSize();
    Size tex = m_texture->size();
    float u0 = 0, u1 = 1, vTop = 0, vBottom = 1;
    // With a 256-wide texture, a rectangle from x 64 to 96 gives u0 = 0.25 and u1 = 0.375. The
    // check avoids dividing by zero.
    if (tex.width > 0 && tex.height > 0) {
        u0 = m_rect.minX() / tex.width;
        u1 = m_rect.maxX() / tex.width;
        vTop = m_rect.minY() / tex.height;
        vBottom = m_rect.maxY() / tex.height;
    }
    // Flipping swaps only texture coordinates, so the corners stay in place.
    if (m_flipX)
        std::swap(u0, u1);
    if (m_flipY)
        std::swap(vTop, vBottom);
    const Color3B& c = getColor();
    Color4B color{c.r, c.g, c.b, opacity};
    // world.apply on the four corners, with the products by zero left out (every sprite, every frame).
    const float ax = world.a * box.width, bx = world.b * box.width, cy = world.c * box.height, dy = world.d * box.height;
    const Vec2 bl(world.tx, world.ty);
    const Vec2 br(ax + world.tx, bx + world.ty);
    const Vec2 tl(cy + world.tx, dy + world.ty);
    const Vec2 tr(ax + cy + world.tx, bx + dy + world.ty);
    const Vertex corners[4] = {
        {bl.x, bl.y, u0, vBottom, color},
        {br.x, br.y, u1, vBottom, color},
        {tl.x, tl.y, u0, vTop, color},
        {tr.x, tr.y, u1, vTop, color},
    };
    sink.drawQuad(m_texture.get(), corners, m_blend);
}

} // namespace ve
