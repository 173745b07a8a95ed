/*
 * Turns a text request into a picture: the request becomes a string key, and on a cache miss the
 * shaper places the glyphs and one of two painters stamps their bitmaps into a new image. Plain
 * text needs one coverage pass straight into alpha, while outlined text gathers two masks and
 * mixes them afterwards. The map and the order queue hold the same keys and must change together.
 */
#include "engine/text/TextRasterizer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ve {

namespace {
// Enough for every label on a screen plus the language chooser's 110.
constexpr std::size_t kCacheLimit = 256;
} // namespace

// Members are built in declaration order, so m_fonts exists before the shaper receives it. The
// resolver is kept by reference and must outlive this object.
TextRasterizer::TextRasterizer(FontResolver& resolver) : m_resolver(resolver), m_shaper(resolver, m_fonts) {}

TextRasterizer& TextRasterizer::shared() {
    static TextRasterizer rasterizer;
    return rasterizer;
}

// Any new request field that changes the look must be added here, or a picture drawn for other
// settings would be returned.
std::string TextRasterizer::keyOf(const TextRequest& r) {
    std::string key = r.fontName;
    key += '\x1f';
    // Sizes are keyed in 64ths of a pixel: 30 gives 1920, and 30.005 rounds to 1920 too, so both
    // share one picture.
    key += std::to_string(std::lround(r.fontSize * 64.0f)) + ',' + std::to_string(r.color.r) + ',' +
           std::to_string(r.color.g) + ',' + std::to_string(r.color.b) + ',' + std::to_string(r.color.a) + ',' +
           std::to_string(r.box.width) + ',' + std::to_string(r.box.height) + ',' +
           std::to_string(static_cast<int>(r.hAlign)) + ',' + std::to_string(static_cast<int>(r.vAlign));
    // Without an outline its colour has no effect, so requests differing only there share an
    // entry.
    if (r.outlined())
        key += ",o" + std::to_string(r.outlineWidth) + ',' + std::to_string(r.outlineColor.r) + ',' +
               std::to_string(r.outlineColor.g) + ',' + std::to_string(r.outlineColor.b) + ',' +
               std::to_string(r.outlineColor.a);
    key += '\x1f';
    // The text goes last, so whatever characters it holds cannot be mistaken for another field.
    key += r.text;
    return key;
}

TextLayout TextRasterizer::layout(const TextRequest& request) { return m_shaper.layout(request); }

void TextRasterizer::clearCache() {
    m_cache.clear();
    m_cacheOrder.clear();
}

std::size_t TextRasterizer::cachedBytes() const {
    std::size_t bytes = 0;
    for (const auto& [key, image] : m_cache)
        bytes += image->rgba.size();
    return bytes;
}

std::shared_ptr<const Image> TextRasterizer::rasterize(const TextRequest& request) {
    std::string key = keyOf(request);
    auto it = m_cache.find(key);
    // A hit does not move the key in the queue, so eviction follows the order of drawing, not of
    // last use.
    if (it != m_cache.end())
        return it->second;

    TextLayout lay = m_shaper.layout(request);
    // Rounded up so that a width of 10.2 gets 11 columns and the last partial one is not cut off.
    int w = static_cast<int>(std::ceil(lay.contentSize.width));
    int h = static_cast<int>(std::ceil(lay.contentSize.height));
    auto image = std::make_shared<Image>(std::max(w, 0), std::max(h, 0));
    if (request.outlined())
        drawOutlined(lay, request, *image);
    else
        draw(lay, request.color, *image);
    ++m_drawCount;

    // Dropping the oldest entry first keeps the cache at 256 or fewer. A caller still holding the
    // evicted picture keeps it alive through its shared pointer.
    if (m_cache.size() >= kCacheLimit) {
        m_cache.erase(m_cacheOrder.front());
        m_cacheOrder.pop_front();
    }
    m_cache.emplace(key, image);
    m_cacheOrder.push_back(key);
    return image;
}

namespace {

// Blends one glyph's coverage (scaled by alpha 0..255) over an 8-bit channel laid out with `stride`
// bytes per pixel, clipped to the image.
void stampCoverage(std::uint8_t* channel, int stride, int width, int height, const TextLayout::Glyph& g,
                   const FontFace::Glyph& bm, unsigned alpha) {
    int ox = static_cast<int>(std::lround(g.x)) + bm.left;
    // Rows count downwards while bm.top counts up from the baseline, hence the subtraction:
    // baseline 20 and top 15 start at row 5.
    int oy = static_cast<int>(std::lround(g.y)) - bm.top;
    for (int y = 0; y < bm.height; ++y) {
        int py = oy + y;
        if (py < 0 || py >= height)
            continue;
        for (int x = 0; x < bm.width; ++x) {
            int px = ox + x;
            if (px < 0 || px >= width)
                continue;
            unsigned c = bm.coverage[static_cast<std::size_t>(y) * bm.width + x] * alpha / 255u;
            if (c == 0)
                continue;
            std::uint8_t& d = channel[(static_cast<std::size_t>(py) * width + px) * stride];
            // Overlapping glyphs add up without passing 255: 100 over 100 gives 100 + 100 * 155 /
            // 255 = 160.
            d = static_cast<std::uint8_t>(c + d * (255u - c) / 255u);
        }
    }
}

} // namespace

// Only the alpha bytes are blended, starting from what the image already holds there, so it must
// arrive with alpha at zero.
void TextRasterizer::draw(const TextLayout& layout, Color4B color, Image& image) {
    if (image.empty())
        return;
    // The colour everywhere keeps filtered edges from darkening; coverage goes into alpha.
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        image.rgba[i] = color.r;
        image.rgba[i + 1] = color.g;
        image.rgba[i + 2] = color.b;
    }
    for (const auto& line : layout.lines)
        for (const auto& g : line.glyphs)
            if (g.face)
                stampCoverage(image.rgba.data() + 3, 4, image.width, image.height, g, g.face->glyph(g.glyphId),
                              color.a);
}

void TextRasterizer::drawOutlined(const TextLayout& layout, const TextRequest& request, Image& image) {
    if (image.empty())
        return;
    const std::size_t n = static_cast<std::size_t>(image.width) * image.height;
    // Separate masks keep every ring beneath every letter; stamped glyph by glyph into one
    // picture, a ring would cover the edge of the letter before it.
    std::vector<std::uint8_t> ring(n, 0), fill(n, 0);
    auto stamp = [&](std::vector<std::uint8_t>& cover, const TextLayout::Glyph& g, const FontFace::Glyph& bm) {
        stampCoverage(cover.data(), 1, image.width, image.height, g, bm, 255);
    };
    for (const auto& line : layout.lines)
        for (const auto& g : line.glyphs) {
            if (!g.face)
                continue;
            stamp(ring, g, g.face->outlineGlyph(g.glyphId, request.outlineWidth));
            stamp(fill, g, g.face->glyph(g.glyphId));
        }
    // The letters over their ring, each in its own colour; clear pixels take the ring's colour so
    // filtered edges fade towards it rather than towards black.
    const Color4B fc = request.color, oc = request.outlineColor;
    for (std::size_t i = 0; i < n; ++i) {
        // The ring shows only where the letter lets it through. With both colours opaque, fill 51
        // and ring 255 give af = 0.2 and ao = 0.8, so a = 1. The larger mask is used for ao, so
        // the outline colour also backs letters that have no ring bitmap.
        float af = fill[i] / 255.0f * fc.a / 255.0f;
        float ao = std::max(ring[i], fill[i]) / 255.0f * oc.a / 255.0f * (1.0f - af);
        float a = af + ao;
        std::uint8_t* p = image.rgba.data() + i * 4;
        if (a <= 0.0f) {
            p[0] = oc.r;
            p[1] = oc.g;
            p[2] = oc.b;
            p[3] = 0;
            continue;
        }
        // Dividing by a stores the colour unweighted by alpha; the branch above has already taken
        // the zero case. Where only the ring covers a pixel, this yields exactly the outline
        // colour, however faint the coverage.
        p[0] = static_cast<std::uint8_t>(std::lround((fc.r * af + oc.r * ao) / a));
        p[1] = static_cast<std::uint8_t>(std::lround((fc.g * af + oc.g * ao) / a));
        p[2] = static_cast<std::uint8_t>(std::lround((fc.b * af + oc.b * ao) / a));
        p[3] = static_cast<std::uint8_t>(std::lround(a * 255.0f));
    }
}

} // namespace ve
