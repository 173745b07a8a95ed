/*
 * Picks a font file by script and draws one line of text with it. HarfBuzz turns the string into
 * positioned glyphs at a fixed pixel size, and cairo then scales, centres, outlines and fills them
 * as a single path.
 */
#include "Text.h"

#include "Draw.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <cstdio>
#include <vector>

namespace assetgen
{

// An unrecognised script falls through to Noto Sans, and "cjk" uses the same file whether bold or
// not.
std::string fontFor(const std::string& script, bool bold)
{
    const std::string noto = "/usr/share/fonts/truetype/noto/";
    if (script == "arabic")
        return noto + (bold ? "NotoSansArabic-Bold.ttf" : "NotoSansArabic-Regular.ttf");
    if (script == "devanagari")
        return noto + (bold ? "NotoSansDevanagari-Bold.ttf" : "NotoSansDevanagari-Regular.ttf");
    if (script == "cjk")
        return "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    return noto + (bold ? "NotoSans-Bold.ttf" : "NotoSans-Regular.ttf");
}

bool drawText(cairo_t* cr, const std::string& utf8, const std::string& fontFile, double size, double cx, double cy,
              double maxWidth, Rgb fill, Rgb outline, double outlineWidth)
{
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0)
        return false;
    FT_Face face = nullptr;
    if (FT_New_Face(lib, fontFile.c_str(), 0, &face) != 0)
    {
        std::fprintf(stderr, "assetgen: cannot load font %s\n", fontFile.c_str());
        FT_Done_FreeType(lib);
        return false;
    }
    const int pixel = 64;
    // The size must be set before the HarfBuzz font is created, since that takes its scale from
    // the face.
    FT_Set_Pixel_Sizes(face, 0, pixel);
    hb_font_t* font = hb_ft_font_create_referenced(face);
    hb_buffer_t* buf = hb_buffer_create();
    hb_buffer_add_utf8(buf, utf8.c_str(), -1, 0, -1);
    hb_buffer_guess_segment_properties(buf);
    hb_shape(font, buf, nullptr, 0);
    unsigned count = 0;
    hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &count);
    hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &count);

    std::vector<cairo_glyph_t> glyphs(count);
    double x = 0;
    for (unsigned k = 0; k < count; ++k)
    {
        // After shaping, codepoint holds a glyph index of this face rather than a Unicode value,
        // so cairo has to draw with the same face.
        glyphs[k].index = info[k].codepoint;
        glyphs[k].x = x + pos[k].x_offset / 64.0;
        // Positions are in 1/64 px, and HarfBuzz's y points up while cairo's points down.
        glyphs[k].y = -pos[k].y_offset / 64.0;
        x += pos[k].x_advance / 64.0;
    }
    double scale = size / pixel;
    // With size 32 the scale is 0.5, so a 600 unit line is 300 wide; a maxWidth of 240 lowers the
    // scale to 0.4. Zero or less means no limit.
    if (maxWidth > 0 && x * scale > maxWidth)
        scale = maxWidth / x;

    cairo_font_face_t* cface = cairo_ft_font_face_create_for_ft_face(face, 0);
    cairo_save(cr);
    cairo_set_font_face(cr, cface);
    cairo_set_font_size(cr, pixel);
    const double ascent = face->size->metrics.ascender / 64.0, descent = -face->size->metrics.descender / 64.0;
    // Moves the baseline below cy, because ascent exceeds descent: 68 and 20 at scale 0.5 give
    // 10.8.
    cairo_translate(cr, cx - x * scale / 2, cy + (ascent - descent) * scale / 2 * 0.9);
    cairo_scale(cr, scale, scale);
    cairo_glyph_path(cr, glyphs.data(), static_cast<int>(glyphs.size()));
    if (outlineWidth > 0)
    {
        setRgb(cr, outline);
        // The stroke is scaled along with the glyphs, so dividing keeps the width in the caller's
        // units.
        cairo_set_line_width(cr, outlineWidth / scale);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // Keeps the path for the fill, which then covers the inner half of the stroke.
        cairo_stroke_preserve(cr);
    }
    cairo_pattern_t* g = cairo_pattern_create_linear(0, -ascent, 0, descent);
    const Rgb top = lighter(fill, 0.5);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, fill.r, fill.g, fill.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
    cairo_font_face_destroy(cface);

    hb_buffer_destroy(buf);
    hb_font_destroy(font);
    // The cairo face references the FT face; cairo keeps it alive until the surface is written.
    return true;
}

} // namespace assetgen
