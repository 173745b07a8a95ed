/*
 * Keeps the text settings of one label in a request and turns a changed request into a picture in
 * the label's own texture. Setters return early when the value is the same; otherwise they store
 * it and call refresh, which asks the rasteriser and passes the pixels on to the sprite. Colour
 * takes two paths: a plain label is white and tinted while drawing, an outlined one has its fill
 * colour in the picture and is drawn through a sink that cancels the tint.
 */
#include "engine/text/Label.h"

namespace ve {

bool Label::init(const std::string& text, const std::string& fontName, float fontSize, Size box, TextHAlign hAlign,
    TextVAlign vAlign) {
    m_request.text = text;
    m_request.fontName = fontName;
    m_request.fontSize = fontSize;
    m_request.color = {255, 255, 255, 255};
    m_request.box = box;
    m_request.hAlign = hAlign;
    m_request.vAlign = vAlign;
    // Must exist before refresh, which compares its pixels with the new picture and fills it.
    m_labelTexture = RefPtr<Texture>(new Texture("label:" + fontName, Size()));
    refresh();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == m_request.text)
        return;
    m_request.text = text;
    refresh();
}

void Label::setFontName(const std::string& fontName) {
    if (fontName == m_request.fontName)
        return;
    m_request.fontName = fontName;
    refresh();
}

void Label::setFontSize(float size) {
    if (size == m_request.fontSize)
        return;
    m_request.fontSize = size;
    refresh();
}

void Label::setDimensions(Size box) {
    if (box == m_request.box)
        return;
    m_request.box = box;
    refresh();
}

void Label::setHorizontalAlignment(TextHAlign a) {
    if (a == m_request.hAlign)
        return;
    m_request.hAlign = a;
    refresh();
}

void Label::setVerticalAlignment(TextVAlign a) {
    if (a == m_request.vAlign)
        return;
    m_request.vAlign = a;
    refresh();
}

void Label::enableOutline(Color4B color, int widthPx) {
    if (widthPx <= 0) {
        disableOutline();
        return;
    }
    if (m_request.outlined() && m_request.outlineWidth == widthPx && m_request.outlineColor == color)
        return;
    m_request.outlineWidth = widthPx;
    m_request.outlineColor = color;
    // The tint no longer shows once there is an outline, so the node's colour moves into the
    // picture. Alpha stays 255 because opacity still arrives at draw time.
    const Color3B& c = getColor();
    m_request.color = {c.r, c.g, c.b, 255};
    refresh();
}

void Label::disableOutline() {
    if (!m_request.outlined())
        return;
    m_request.outlineWidth = 0;
    m_request.outlineColor = TextRequest().outlineColor;
    // Back to white, or the node's tint would be multiplied onto a picture that is already
    // coloured.
    m_request.color = {255, 255, 255, 255};
    refresh();
}

void Label::setColor(Color3B c) {
    Sprite::setColor(c);
    if (!m_request.outlined())
        return;
    Color4B fill{c.r, c.g, c.b, 255};
    if (fill == m_request.color)
        return;
    m_request.color = fill;
    refresh();
}

namespace {

// Passes quads on with white corners (opacity kept): an outlined picture already holds its colours.
class UntintedSink : public RenderSink {
public:
    explicit UntintedSink(RenderSink& inner) : m_inner(inner) {}
    void drawQuad(Texture* texture, const Vertex (&corners)[4], BlendFunc blend) override {
        Vertex white[4];
        for (int i = 0; i < 4; ++i) {
            white[i] = corners[i];
            // White leaves the picture's colours as they are when multiplied; alpha still carries
            // the fade.
            white[i].color = {255, 255, 255, corners[i].color.a};
        }
        m_inner.drawQuad(texture, white, blend);
    }
    void pushClip(const Rect& worldRect) override { m_inner.pushClip(worldRect); }
    void popClip() override { m_inner.popClip(); }

private:
    RenderSink& m_inner;
};

} // namespace

void Label::draw(RenderSink& sink, const AffineTransform& world, std::uint8_t opacity) {
    if (!m_request.outlined()) {
        Sprite::draw(sink, world, opacity);
        return;
    }
    UntintedSink untinted(sink);
    Sprite::draw(untinted, world, opacity);
}

void Label::setRasterizer(TextRasterizer* rasterizer) {
    // Null is ignored, so refresh can use the pointer without a test.
    if (!rasterizer || rasterizer == m_rasterizer)
        return;
    m_rasterizer = rasterizer;
    refresh();
}

void Label::refresh() {
    // A request answered from the cache gives the same pointer, and then the pixels are not set
    // again.
    auto image = m_rasterizer->rasterize(m_request);
    if (m_labelTexture->pixels() != image)
        m_labelTexture->setPixels(image);
    // Re-setting the texture makes the shown rectangle and the content size follow the new picture.
    setTexture(m_labelTexture);
}

} // namespace ve
