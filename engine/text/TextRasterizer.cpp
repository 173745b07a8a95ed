#include "engine/text/TextRasterizer.h"

#include <cmath>

namespace ve {

namespace {
// Enough for every label on a screen plus the language chooser's 110.
constexpr std::size_t kCacheLimit = 256;
} // namespace

TextRasterizer::TextRasterizer(FontResolver& resolver) : m_resolver(resolver), m_shaper(resolver, m_fonts) {}

TextRasterizer& TextRasterizer::shared() {
    static TextRasterizer rasterizer;
    return rasterizer;
}

std::string TextRasterizer::keyOf(const TextRequest& r) {
    std::string key = r.fontName;
    key += '\x1f';
    key += std::to_string(std::lround(r.fontSize * 64.0f)) + ',' + std::to_string(r.color.r) + ',' +
           std::to_string(r.color.g) + ',' + std::to_string(r.color.b) + ',' + std::to_string(r.color.a) + ',' +
           std::to_string(r.box.width) + ',' + std::to_string(r.box.height) + ',' +
           std::to_string(static_cast<int>(r.hAlign)) + ',' + std::to_string(static_cast<int>(r.vAlign));
    key += '\x1f';
    key += r.text;
    return key;
}

TextLayout TextRasterizer::layout(const TextRequest& request) { return m_shaper.layout(request); }

void TextRasterizer::clearCache() {
    m_cache.clear();
    m_cacheOrder.clear();
}

std::shared_ptr<const Image> TextRasterizer::rasterize(const TextRequest& request) {
    std::string key = keyOf(request);
    auto it = m_cache.find(key);
    if (it != m_cache.end())
        return it->second;

    TextLayout lay = m_shaper.layout(request);
    int w = static_cast<int>(std::ceil(lay.contentSize.width));
    int h = static_cast<int>(std::ceil(lay.contentSize.height));
    auto image = std::make_shared<Image>(std::max(w, 0), std::max(h, 0));
    draw(lay, request.color, *image);
    ++m_drawCount;

    if (m_cache.size() >= kCacheLimit) {
        m_cache.erase(m_cacheOrder.front());
        m_cacheOrder.pop_front();
    }
    m_cache.emplace(key, image);
    m_cacheOrder.push_back(key);
    return image;
}

void TextRasterizer::draw(const TextLayout& layout, Color4B color, Image& image) {
    if (image.empty())
        return;
    // The colour everywhere keeps filtered edges from darkening; coverage goes into alpha.
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        image.rgba[i] = color.r;
        image.rgba[i + 1] = color.g;
        image.rgba[i + 2] = color.b;
    }
    for (const auto& line : layout.lines) {
        for (const auto& g : line.glyphs) {
            if (!g.face)
                continue;
            const FontFace::Glyph& bm = g.face->glyph(g.glyphId);
            int ox = static_cast<int>(std::lround(g.x)) + bm.left;
            int oy = static_cast<int>(std::lround(g.y)) - bm.top;
            for (int y = 0; y < bm.height; ++y) {
                int py = oy + y;
                if (py < 0 || py >= image.height)
                    continue;
                for (int x = 0; x < bm.width; ++x) {
                    int px = ox + x;
                    if (px < 0 || px >= image.width)
                        continue;
                    unsigned c = bm.coverage[static_cast<std::size_t>(y) * bm.width + x] * color.a / 255u;
                    if (c == 0)
                        continue;
                    std::uint8_t* p = image.pixel(px, py);
                    p[3] = static_cast<std::uint8_t>(c + p[3] * (255u - c) / 255u);
                }
            }
        }
    }
}

} // namespace ve
