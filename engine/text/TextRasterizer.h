#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Image.h"
#include "engine/text/FontCache.h"
#include "engine/text/FontResolver.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextRequest.h"
#include "engine/text/TextShaper.h"

namespace ve {

// Draws text into RGBA pictures (the colour everywhere, coverage in alpha; outlined text carries both
// its colours), remembering recent results.
class TextRasterizer {
public:
    explicit TextRasterizer(FontResolver& resolver = FontResolver::shared());

    // The rasteriser labels use unless given another.
    static TextRasterizer& shared();

    // The picture of `request`: the box's size when one is given, else the measured text's size.
    // The same request again returns the same picture without drawing it again.
    std::shared_ptr<const Image> rasterize(const TextRequest& request);

    // Placed glyphs without drawing them (the size a label would get, tests of shaping).
    TextLayout layout(const TextRequest& request);

    // Pictures actually drawn so far (requests answered from memory do not count).
    std::size_t drawCount() const { return m_drawCount; }
    void clearCache();
    // Bytes of the pictures remembered (each kept until 256 newer ones push it out).
    std::size_t cachedBytes() const;

private:
    static std::string keyOf(const TextRequest& request);
    void draw(const TextLayout& layout, Color4B color, Image& image);
    void drawOutlined(const TextLayout& layout, const TextRequest& request, Image& image);

    FontResolver& m_resolver;
    FontCache m_fonts;
    TextShaper m_shaper;
    std::map<std::string, std::shared_ptr<const Image>> m_cache;
    std::deque<std::string> m_cacheOrder;
    std::size_t m_drawCount = 0;
};

} // namespace ve
