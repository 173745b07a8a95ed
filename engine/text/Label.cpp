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

void Label::setRasterizer(TextRasterizer* rasterizer) {
    if (!rasterizer || rasterizer == m_rasterizer)
        return;
    m_rasterizer = rasterizer;
    refresh();
}

void Label::refresh() {
    auto image = m_rasterizer->rasterize(m_request);
    if (m_labelTexture->pixels() != image)
        m_labelTexture->setPixels(image);
    // Re-setting the texture makes the shown rectangle and the content size follow the new picture.
    setTexture(m_labelTexture);
}

} // namespace ve
