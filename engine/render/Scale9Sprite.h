#pragma once

#include <string>

#include "engine/core/Node.h"
#include "engine/core/RenderSink.h"
#include "engine/core/Texture.h"

namespace ve {

// A nine-slice picture: the cap insets (x, y, w, h, in the picture's pixels from its top-left) mark the
// stretchable middle; corners keep their size, edges stretch along one axis, the middle along both.
// A zero inset rectangle means the middle third.
class Scale9Sprite : public Node {
public:
    static RefPtr<Scale9Sprite> create(const std::string& fileName, const Rect& capInsets = Rect()) {
        return ve::create<Scale9Sprite>(fileName, capInsets);
    }
    static RefPtr<Scale9Sprite> createWithTexture(RefPtr<Texture> texture, const Rect& capInsets = Rect()) {
        return ve::create<Scale9Sprite>(std::move(texture), capInsets);
    }
    using Node::init;
    bool init(const std::string& fileName, const Rect& capInsets);
    bool init(RefPtr<Texture> texture, const Rect& capInsets);

    Texture* getTexture() const { return m_texture.get(); }
    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return m_insets; }
    // The picture's own size; the content size is what it is stretched to.
    Size getOriginalSize() const { return m_texture ? m_texture->size() : Size(); }
    void setPreferredSize(Size size) { setContentSize(size); }

    void setBlendFunc(BlendFunc blend) { m_blend = blend; }
    BlendFunc getBlendFunc() const { return m_blend; }

    void draw(RenderSink& sink, const AffineTransform& world, std::uint8_t opacity) override;

private:
    RefPtr<Texture> m_texture;
    Rect m_insets;     // as given
    Rect m_middle;     // clamped into the picture, zero replaced by the middle third
    BlendFunc m_blend;
};

} // namespace ve
