#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

struct FT_FaceRec_;
struct FT_LibraryRec_;
struct FT_StrokerRec_;
struct hb_font_t;

namespace ve {

// One font file opened at one pixel size, with its HarfBuzz font and rendered glyphs.
class FontFace {
public:
    struct Glyph {
        int left = 0; // from the pen position to the bitmap's left edge
        int top = 0;  // from the baseline up to the bitmap's top row
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> coverage; // width * height, 0..255
    };

    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // Null (with one log line) when the file cannot be opened as a font.
    static std::unique_ptr<FontFace> open(FT_LibraryRec_* library, const std::string& path, float pixelSize);

    const std::string& path() const { return m_path; }
    float pixelSize() const { return m_pixelSize; }
    bool hasGlyph(char32_t codepoint) const;
    float ascent() const { return m_ascent; }
    float descent() const { return m_descent; } // positive, below the baseline
    hb_font_t* hbFont() const { return m_hbFont; }

    // The anti-aliased bitmap of a glyph id; an empty glyph for ids the font cannot draw.
    const Glyph& glyph(unsigned glyphId);
    // The glyph grown by widthPx on every side (its shape stroked round), placed like glyph(); empty
    // for ids the font cannot draw or that have no outline (bitmap glyphs).
    const Glyph& outlineGlyph(unsigned glyphId, int widthPx);

private:
    FontFace() = default;

    std::string m_path;
    float m_pixelSize = 0;
    FT_LibraryRec_* m_library = nullptr;
    FT_FaceRec_* m_face = nullptr;
    FT_StrokerRec_* m_stroker = nullptr;
    int m_strokerWidth = 0;
    hb_font_t* m_hbFont = nullptr;
    float m_ascent = 0;
    float m_descent = 0;
    std::unordered_map<unsigned, Glyph> m_glyphs;
    std::map<std::pair<unsigned, int>, Glyph> m_outlines; // by glyph id and width
};

} // namespace ve
