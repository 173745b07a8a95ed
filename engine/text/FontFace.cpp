/*
 * Turns a font file at one size into glyph coverage bitmaps with FreeType, and sets up a HarfBuzz
 * font on the same face. glyph() renders the filled letter and outlineGlyph() a grown copy of it,
 * each on first request and into its own cache. Both load through the face's single glyph slot, so
 * results are copied out before the next load overwrites them.
 */
#include "engine/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H
#include <hb-ft.h>
#include <hb.h>

#include <cmath>

#include "engine/Log.h"

namespace ve {

namespace {
// Light hinting keeps glyph shapes and HarfBuzz's advances close to the design.
constexpr FT_Int32 kLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT;

// Packs the rows tightly, since FreeType's rows lie pitch bytes apart: with width 5 and pitch 8,
// row 2 is read at byte 16 and written at 10. A bitmap that is not 8-bit grey leaves the glyph
// empty.
void copyBitmap(const FT_Bitmap& bm, int left, int top, FontFace::Glyph& g) {
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY)
        return;
    g.left = left;
    g.top = top;
    g.width = static_cast<int>(bm.width);
    g.height = static_cast<int>(bm.rows);
    g.coverage.resize(static_cast<std::size_t>(g.width) * g.height);
    for (int y = 0; y < g.height; ++y) {
        const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
        std::copy(row, row + g.width, g.coverage.begin() + static_cast<std::ptrdiff_t>(y) * g.width);
    }
}

} // namespace

std::unique_ptr<FontFace> FontFace::open(FT_LibraryRec_* library, const std::string& path, float pixelSize) {
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0 || !face) {
        ve::log("FontFace: cannot open font file \"%s\"", path.c_str());
        return nullptr;
    }
    // At 72 dpi a point is a pixel, so 24 pixels become 1536 in 1/64 units. A size that rounds to
    // zero or less becomes 64, one pixel.
    auto size26 = static_cast<FT_F26Dot6>(std::lround(pixelSize * 64.0f));
    if (FT_Set_Char_Size(face, 0, size26 > 0 ? size26 : 64, 72, 72) != 0) {
        ve::log("FontFace: font \"%s\" has no size %.1f", path.c_str(), pixelSize);
        FT_Done_Face(face);
        return nullptr;
    }
    std::unique_ptr<FontFace> f(new FontFace());
    f->m_path = path;
    f->m_pixelSize = pixelSize;
    f->m_library = library;
    f->m_face = face;
    // HarfBuzz takes its own reference on the face, so the destructor has to release both.
    f->m_hbFont = hb_ft_font_create_referenced(face);
    hb_ft_font_set_load_flags(f->m_hbFont, kLoadFlags);
    f->m_ascent = static_cast<float>(face->size->metrics.ascender) / 64.0f;
    f->m_descent = -static_cast<float>(face->size->metrics.descender) / 64.0f;
    return f;
}

FontFace::~FontFace() {
    if (m_stroker)
        FT_Stroker_Done(m_stroker);
    if (m_hbFont)
        hb_font_destroy(m_hbFont);
    if (m_face)
        FT_Done_Face(m_face);
}

bool FontFace::hasGlyph(char32_t codepoint) const { return FT_Get_Char_Index(m_face, codepoint) != 0; }

const FontFace::Glyph& FontFace::glyph(unsigned glyphId) {
    auto it = m_glyphs.find(glyphId);
    if (it != m_glyphs.end())
        return it->second;
    // The entry exists before rendering, so a glyph that fails stays cached as empty and is not
    // tried again. Adding entries never moves existing ones, so returned references stay valid
    // while the face lives.
    Glyph& g = m_glyphs[glyphId];
    if (FT_Load_Glyph(m_face, glyphId, kLoadFlags) != 0 || FT_Render_Glyph(m_face->glyph, FT_RENDER_MODE_NORMAL) != 0)
        return g;
    copyBitmap(m_face->glyph->bitmap, m_face->glyph->bitmap_left, m_face->glyph->bitmap_top, g);
    return g;
}

const FontFace::Glyph& FontFace::outlineGlyph(unsigned glyphId, int widthPx) {
    auto key = std::make_pair(glyphId, widthPx);
    auto it = m_outlines.find(key);
    if (it != m_outlines.end())
        return it->second;
    Glyph& g = m_outlines[key];
    if (widthPx <= 0)
        return g;
    if (!m_stroker && FT_Stroker_New(m_library, &m_stroker) != 0) {
        m_stroker = nullptr;
        return g;
    }
    // One stroker serves all widths and is set again only when the width changes. Its radius is in
    // 1/64 pixel, so 2 pixels give 128.
    if (m_strokerWidth != widthPx) {
        // Round caps and joins keep the ring an even thickness around corners and stroke ends.
        FT_Stroker_Set(m_stroker, static_cast<FT_Fixed>(widthPx) * 64, FT_STROKER_LINECAP_ROUND,
            FT_STROKER_LINEJOIN_ROUND, 0);
        m_strokerWidth = widthPx;
    }
    // Same load flags as the fill, so the grown shape sits exactly under the hinted letter.
    if (FT_Load_Glyph(m_face, glyphId, kLoadFlags) != 0 || m_face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return g;
    FT_Glyph shape = nullptr;
    if (FT_Get_Glyph(m_face->glyph, &shape) != 0)
        return g;
    // The outside border alone, filled, is the letter dilated by the stroke width (holes shrink too).
    if (FT_Glyph_StrokeBorder(&shape, m_stroker, 0, 1) == 0 &&
        FT_Glyph_To_Bitmap(&shape, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0) {
        auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(shape);
        copyBitmap(bitmapGlyph->bitmap, bitmapGlyph->left, bitmapGlyph->top, g);
    }
    // Each successful conversion frees the old glyph and puts the new one in shape, while a failed
    // one leaves shape as it was, so there is exactly one glyph to free here.
    FT_Done_Glyph(shape);
    return g;
}

} // namespace ve
