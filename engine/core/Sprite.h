#pragma once

#include <string>

#include "engine/core/Node.h"
#include "engine/core/RenderSink.h"
#include "engine/core/Texture.h"

namespace ve {

// A picture on screen. Its content size is the picture's size (or the texture rectangle's), known
// from the texture cache without any renderer. A missing picture gives the magenta placeholder.
class Sprite : public Node {
public:
    static RefPtr<Sprite> create(const std::string& fileName) { return ve::create<Sprite>(fileName); }
    static RefPtr<Sprite> create(const std::string& fileName, const Rect& rect) { return ve::create<Sprite>(fileName, rect); }
    static RefPtr<Sprite> createWithTexture(RefPtr<Texture> texture) { return ve::create<Sprite>(std::move(texture)); }
    // No picture: draws nothing, but carries actions and children and has the given size.
    static RefPtr<Sprite> create() { return ve::create<Sprite>(); }
    static RefPtr<Sprite> createEmpty(Size size);

    Sprite();
    bool init() override { return true; }
    bool init(const std::string& fileName);
    bool init(const std::string& fileName, const Rect& rect);
    bool init(RefPtr<Texture> texture);

    // Texture swap; the content size follows the new picture.
    void setTexture(const std::string& fileName);
    void setTexture(RefPtr<Texture> texture);
    Texture* getTexture() const { return m_texture.get(); }
    // The file name of the picture shown ("" for an empty sprite).
    const std::string& getTextureName() const;

    // The part of the picture shown, in the picture's pixels (origin top-left); sets the content size.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return m_rect; }

    void setFlippedX(bool flip) { m_flipX = flip; }
    void setFlippedY(bool flip) { m_flipY = flip; }
    bool isFlippedX() const { return m_flipX; }
    bool isFlippedY() const { return m_flipY; }

    void setBlendFunc(BlendFunc blend) { m_blend = blend; }
    BlendFunc getBlendFunc() const { return m_blend; }

    void draw(RenderSink& sink, const AffineTransform& world, std::uint8_t opacity) override;

private:
    RefPtr<Texture> m_texture;
    Rect m_rect;
    bool m_flipX = false, m_flipY = false;
    BlendFunc m_blend;
};

} // namespace ve
