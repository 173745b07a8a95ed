#pragma once

#include <string>

#include "engine/core/Sprite.h"
#include "engine/text/TextRasterizer.h"
#include "engine/text/TextRequest.h"

namespace ve {

// A text node: the text is drawn white into its own texture and tinted by the node's colour, so
// setColor costs no redraw. An outlined label instead draws its colour and the outline's into the
// picture (a tint would darken the outline too), so there setColor redraws. Its content size is the
// box when one is given, else the measured text (grown by the outline on every side).
class Label : public Sprite {
public:
    static RefPtr<Label> create(const std::string& text, const std::string& fontName, float fontSize,
        Size box = {}, TextHAlign hAlign = TextHAlign::Left, TextVAlign vAlign = TextVAlign::Top) {
        return ve::create<Label>(text, fontName, fontSize, box, hAlign, vAlign);
    }

    Label() = default;
    bool init() override { return init("", "Arial", 30, {}, TextHAlign::Left, TextVAlign::Top); }
    bool init(const std::string& text, const std::string& fontName, float fontSize, Size box, TextHAlign hAlign,
        TextVAlign vAlign);

    void setString(const std::string& text);
    const std::string& getString() const { return m_request.text; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return m_request.fontName; }
    void setFontSize(float size);
    float getFontSize() const { return m_request.fontSize; }
    // The wrap box; a zero width turns wrapping off, a zero height fits the text.
    void setDimensions(Size box);
    Size getDimensions() const { return m_request.box; }
    void setHorizontalAlignment(TextHAlign a);
    TextHAlign getHorizontalAlignment() const { return m_request.hAlign; }
    void setVerticalAlignment(TextVAlign a);
    TextVAlign getVerticalAlignment() const { return m_request.vAlign; }

    // A ring of `color`, widthPx wide, around every letter; a width of 0 or less turns it off.
    void enableOutline(Color4B color, int widthPx);
    void disableOutline();
    bool isOutlined() const { return m_request.outlined(); }
    Color4B getOutlineColor() const { return m_request.outlineColor; }
    int getOutlineWidth() const { return m_request.outlineWidth; }

    void setColor(Color3B c) override;
    void draw(RenderSink& sink, const AffineTransform& world, std::uint8_t opacity) override;

    // Labels draw with the shared rasteriser unless given another (which must outlive them).
    void setRasterizer(TextRasterizer* rasterizer);

private:
    void refresh();

    TextRequest m_request;
    TextRasterizer* m_rasterizer = &TextRasterizer::shared();
    RefPtr<Texture> m_labelTexture;
};

} // namespace ve
