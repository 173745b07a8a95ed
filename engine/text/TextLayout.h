#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Geometry.h"

namespace ve {

class FontFace;

// Shaped, ordered and placed text, in pixels with y down from the picture's top edge.
struct TextLayout {
    struct Glyph {
        unsigned glyphId = 0;    // 0 is the font's "missing glyph" box
        std::size_t byteOffset = 0; // where its cluster starts in the UTF-8 text
        float x = 0;             // pen position on the baseline
        float y = 0;
        float advance = 0;
        FontFace* face = nullptr;
    };
    struct Line {
        std::vector<Glyph> glyphs; // left to right as drawn
        float width = 0;
        float baseline = 0;
        bool rightToLeft = false;  // the paragraph's direction
    };

    std::vector<Line> lines;
    Size contentSize;

    std::size_t glyphCount() const {
        std::size_t n = 0;
        for (const auto& l : lines)
            n += l.glyphs.size();
        return n;
    }
    std::size_t missingGlyphCount() const {
        std::size_t n = 0;
        for (const auto& l : lines)
            for (const auto& g : l.glyphs)
                n += g.glyphId == 0 ? 1 : 0;
        return n;
    }
};

} // namespace ve
