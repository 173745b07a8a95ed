/*
 * Turns a text request into lines of placed glyphs. The text is decoded and split at newlines, and
 * each paragraph is cut into runs of one direction level, script and font. If the box has a width,
 * the whole paragraph is shaped once to measure its characters, line ranges are chosen from those
 * widths, and each range is shaped again as a line of its own. Final positions come last, since
 * alignment needs the size of the whole text. Character indexes count from the start of the
 * decoded text; per-paragraph arrays subtract m_begin.
 */
#include "engine/text/TextShaper.h"

#include <fribidi.h>
#include <hb.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace ve {

namespace {

// For "aé" the offsets are 0, 1 and 3, since the second character takes two bytes.
struct Decoded {
    std::u32string chars;
    std::vector<std::size_t> offsets; // byte offset of each char, plus the text's length at the end
};

Decoded decodeUtf8(const std::string& s) {
    Decoded d;
    bool broken = false;
    std::size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the length; 0 marks a stray continuation byte or an
        // impossible lead. For E2 82 AC the length is 3, and c grows from 0x02 to 0x82 to 0x20AC.
        int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        // Tested before the loop reads on, so a sequence cut off by the end of the text is not
        // read past it.
        bool ok = len > 0 && i + len <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            auto cb = static_cast<unsigned char>(s[i + k]);
            ok = (cb & 0xC0) == 0x80;
            c = (c << 6) | (cb & 0x3F);
        }
        if (ok && (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)))
            ok = false;
        d.offsets.push_back(i);
        if (ok) {
            d.chars.push_back(c);
            i += len;
        } else {
            d.chars.push_back(0xFFFD);
            broken = true;
            // Skips a single byte, so a good character right after the bad one is still found.
            ++i;
        }
    }
    d.offsets.push_back(s.size());
    if (broken)
        ve::log("TextShaper: text \"%.40s\" is not valid UTF-8; bad bytes shown as U+FFFD", s.c_str());
    return d;
}

// Format characters such as joiners count as marks, which keeps them with the character before
// them when fonts are chosen and long words are cut.
bool isMark(char32_t c) {
    switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), c)) {
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_FORMAT: return true;
    default: return false;
    }
}

bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Characters that fonts rarely carry but shaping handles (joiners, selectors, soft hyphen).
bool isIgnorable(char32_t c) {
    return c == 0x00AD || (c >= 0x200B && c <= 0x200F) || (c >= 0x2060 && c <= 0x2064) || (c >= 0xFE00 && c <= 0xFE0F);
}

// Neighbouring characters that can be shaped in one call. A null face means no font was found, and
// the run then yields no glyphs.
struct Run {
    std::size_t begin = 0, end = 0; // chars
    int level = 0;
    hb_script_t script = HB_SCRIPT_COMMON;
    FontFace* face = nullptr;
};

// The two vectors run in parallel: clusters[i] belongs to glyphs[i].
struct ShapedRun {
    std::vector<TextLayout::Glyph> glyphs; // visual order within the run
    std::vector<std::size_t> clusters;    // char index of each glyph's cluster
    float width = 0;
};

// One paragraph without its newline. It refers to the decoded text, which must outlive it, and
// analyse has to run before the other steps, as it fills the levels, the runs and the primary
// font.
class Paragraph {
public:
    Paragraph(const Decoded& text, std::size_t begin, std::size_t end) : m_text(text), m_begin(begin), m_end(end) {}

    void analyse(FontResolver& resolver, FontCache& fonts, const TextRequest& req) {
        std::size_t n = m_end - m_begin;
        m_levels.assign(n, 0);
        m_rtl = false;
        // No font is looked up for an empty paragraph, so primary() stays null and layout falls
        // back to a height taken from the font size.
        if (n == 0)
            return;
        bidi(n);
        assignFonts(resolver, fonts, req);
    }

    bool rightToLeft() const { return m_rtl; }
    bool empty() const { return m_begin == m_end; }

    // Advance of every char from shaping the whole paragraph, for line breaking.
    std::vector<float> advances() {
        // A cluster's advance goes to its first character and the others keep 0. A ligature of two
        // characters therefore counts once, at the first of them.
        std::vector<float> adv(m_end - m_begin, 0.0f);
        for (const Run& r : m_runs) {
            ShapedRun s = shape(r.begin, r.end, r);
            for (std::size_t g = 0; g < s.glyphs.size(); ++g)
                adv[s.clusters[g] - m_begin] += s.glyphs[g].advance;
        }
        return adv;
    }

    // Shapes chars [from, to) of the paragraph as one line, in visual order.
    TextLayout::Line line(std::size_t from, std::size_t to) {
        struct Piece {
            ShapedRun shaped;
            int level;
        };
        std::vector<Piece> pieces;
        for (const Run& r : m_runs) {
            // Clips the run to the line; runs outside the range give b >= e and are skipped.
            std::size_t b = std::max(r.begin, from), e = std::min(r.end, to);
            if (b < e)
                pieces.push_back({shape(b, e, r), r.level});
        }
        // Reverse every stretch of runs at or above each level, from the highest down to the lowest odd one.
        int maxLevel = 0, minOdd = 127;
        for (const auto& p : pieces) {
            maxLevel = std::max(maxLevel, p.level);
            if (p.level % 2)
                minOdd = std::min(minOdd, p.level);
        }
        // For runs A B C D E at levels 0 1 2 1 0, level 2 turns C alone and level 1 turns B C D,
        // giving A D C B E. Glyphs inside a run are already in visual order, so whole pieces move.
        // With no odd level minOdd stays 127 and nothing is turned.
        for (int lv = maxLevel; lv >= minOdd && lv > 0; --lv) {
            for (std::size_t i = 0; i < pieces.size();) {
                if (pieces[i].level < lv) {
                    ++i;
                    continue;
                }
                std::size_t j = i;
                while (j < pieces.size() && pieces[j].level >= lv)
                    ++j;
                std::reverse(pieces.begin() + static_cast<std::ptrdiff_t>(i), pieces.begin() + static_cast<std::ptrdiff_t>(j));
                i = j;
            }
        }
        TextLayout::Line line;
        line.rightToLeft = m_rtl;
        float pen = 0;
        for (auto& p : pieces) {
            for (auto& g : p.shaped.glyphs) {
                // Glyph positions start at 0 in each run, so the widths of the pieces to the left
                // are added.
                g.x += pen;
                line.glyphs.push_back(g);
            }
            pen += p.shaped.width;
        }
        line.width = pen;
        return line;
    }

    FontFace* primary() const { return m_primary; }

private:
    void bidi(std::size_t n) {
        std::vector<FriBidiCharType> types(n);
        std::vector<FriBidiBracketType> brackets(n);
        std::vector<FriBidiLevel> levels(n);
        const auto* chars = reinterpret_cast<const FriBidiChar*>(m_text.chars.data() + m_begin);
        fribidi_get_bidi_types(chars, static_cast<FriBidiStrIndex>(n), types.data());
        fribidi_get_bracket_types(chars, static_cast<FriBidiStrIndex>(n), types.data(), brackets.data());
        FriBidiParType dir = FRIBIDI_PAR_ON; // direction from the first strong character
        if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), static_cast<FriBidiStrIndex>(n), &dir,
                levels.data()) == 0)
            return; // keep everything left to right
        // The call has replaced dir with the direction it resolved.
        m_rtl = FRIBIDI_IS_RTL(dir);
        for (std::size_t i = 0; i < n; ++i)
            m_levels[i] = levels[i];
    }

    void assignFonts(FontResolver& resolver, FontCache& fonts, const TextRequest& req) {
        std::size_t n = m_end - m_begin;
        bool bold = FontResolver::isBold(req.fontName);
        m_primary = fonts.face(resolver.resolve(req.fontName), req.fontSize);

        // Scripts, with spaces, digits and marks taking the script around them.
        std::vector<hb_script_t> hbScripts(n);
        std::vector<TextScript> scripts(n);
        std::vector<bool> common(n);
        for (std::size_t i = 0; i < n; ++i) {
            char32_t c = m_text.chars[m_begin + i];
            hbScripts[i] = hb_unicode_script(hb_unicode_funcs_get_default(), c);
            scripts[i] = scriptOfCodepoint(c);
            common[i] = scripts[i] == TextScript::Common;
        }
        std::size_t firstReal = 0;
        while (firstReal < n && common[firstReal])
            ++firstReal;
        // Goes left to right so that the character before is already settled and a row of neutrals
        // passes one script along. In "12 שלום!" the leading "12 " takes Hebrew from the first
        // letter and "!" takes it from the last. Text of neutrals alone becomes Latin.
        for (std::size_t i = 0; i < n; ++i) {
            if (!common[i])
                continue;
            std::size_t from = i < firstReal ? firstReal : i - 1;
            if (from < n) {
                hbScripts[i] = hbScripts[from];
                scripts[i] = scripts[from];
            } else {
                hbScripts[i] = HB_SCRIPT_LATIN;
                scripts[i] = TextScript::Latin;
            }
        }

        std::vector<FontFace*> faces(n, nullptr);
        // Tries the primary font, then the script's own fallbacks, then every fallback; null when
        // no font has the character.
        auto pick = [&](std::size_t i) -> FontFace* {
            char32_t c = m_text.chars[m_begin + i];
            if (m_primary && m_primary->hasGlyph(c))
                return m_primary;
            for (const auto& path : resolver.fallbacks(scripts[i], bold))
                if (FontFace* f = fonts.face(path, req.fontSize); f && f->hasGlyph(c))
                    return f;
            for (const auto& path : resolver.allFallbacks(bold))
                if (FontFace* f = fonts.face(path, req.fontSize); f && f->hasGlyph(c))
                    return f;
            return nullptr;
        };
        for (std::size_t i = 0; i < n; ++i) {
            char32_t c = m_text.chars[m_begin + i];
            // Neutral characters stay in the font of the text they sit in, so runs are not cut.
            if (common[i] && i > 0 && faces[i - 1] && (faces[i - 1]->hasGlyph(c) || isIgnorable(c) || isMark(c)))
                faces[i] = faces[i - 1];
            else
                faces[i] = pick(i);
        }
        // Leading neutrals join the font of what follows when their own choice was only the default.
        for (std::size_t i = firstReal; i-- > 0;)
            if (i + 1 < n && faces[i + 1] && faces[i + 1]->hasGlyph(m_text.chars[m_begin + i]))
                faces[i] = faces[i + 1];
        // A character no font covers goes to the primary font, which can show its missing glyph
        // box. Without a primary it joins the font before it, and if there is none it stays null.
        for (std::size_t i = 0; i < n; ++i)
            if (!faces[i])
                faces[i] = m_primary ? m_primary : (i > 0 ? faces[i - 1] : nullptr);

        // The runs follow text order and cover the paragraph without gaps, which line() relies on
        // when it clips them.
        m_runs.clear();
        for (std::size_t i = 0; i < n; ++i) {
            std::size_t ci = m_begin + i;
            if (!m_runs.empty()) {
                Run& last = m_runs.back();
                if (last.level == m_levels[i] && last.face == faces[i] && last.script == hbScripts[i]) {
                    last.end = ci + 1;
                    continue;
                }
            }
            m_runs.push_back({ci, ci + 1, m_levels[i], hbScripts[i], faces[i]});
        }
    }

    ShapedRun shape(std::size_t from, std::size_t to, const Run& run) {
        ShapedRun out;
        if (!run.face)
            return out;
        hb_buffer_t* buf = hb_buffer_create();
        const auto* para = reinterpret_cast<const uint32_t*>(m_text.chars.data() + m_begin);
        // The whole paragraph is passed as context while just [from, to) is shaped, so Arabic
        // letters at a run's edge can still take their joined forms.
        hb_buffer_add_utf32(buf, para, static_cast<int>(m_end - m_begin), static_cast<unsigned>(from - m_begin),
            static_cast<int>(to - from));
        // Odd levels run right to left; HarfBuzz then returns the glyphs in the order they are
        // drawn, left to right.
        hb_buffer_set_direction(buf, run.level % 2 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        hb_buffer_set_script(buf, run.script);
        hb_shape(run.face->hbFont(), buf, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &count);
        const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &count);
        float pen = 0;
        for (unsigned g = 0; g < count; ++g) {
            TextLayout::Glyph glyph;
            glyph.glyphId = info[g].codepoint;
            // HarfBuzz counts clusters from the start of the array it was given, which is the
            // paragraph.
            std::size_t ci = m_begin + info[g].cluster;
            glyph.byteOffset = m_text.offsets[ci];
            // Positions are in 1/64 pixel, so 640 is 10 pixels. The y offset below changes sign
            // because HarfBuzz counts upwards and the layout downwards.
            glyph.x = pen + static_cast<float>(pos[g].x_offset) / 64.0f;
            glyph.y = -static_cast<float>(pos[g].y_offset) / 64.0f;
            glyph.advance = static_cast<float>(pos[g].x_advance) / 64.0f;
            glyph.face = run.face;
            pen += glyph.advance;
            out.glyphs.push_back(glyph);
            out.clusters.push_back(ci);
        }
        out.width = pen;
        hb_buffer_destroy(buf);
        return out;
    }

    const Decoded& m_text;
    std::size_t m_begin, m_end;
    std::vector<int> m_levels;
    std::vector<Run> m_runs;
    bool m_rtl = false;
    FontFace* m_primary = nullptr;
};

// Tells whether a line may end between two characters. Text may break after a space or hyphen, but
// not before one on that ground alone. One Han neighbour is enough, so a Latin word can be parted
// from the Chinese text beside it, and Hangul breaks the same way.
bool breaksBetween(char32_t before, char32_t after) {
    if (isSpace(before) || before == U'-')
        return true;
    // Chinese and Japanese wrap between any two characters.
    return !isMark(after) && (scriptOfCodepoint(before) == TextScript::Han || scriptOfCodepoint(after) == TextScript::Han);
}

} // namespace

TextLayout TextShaper::layout(const TextRequest& req) {
    TextLayout out;
    // Nothing can be shaped at such a size; the result has no lines and a zero size, even when a
    // box was given.
    if (req.fontSize <= 0) {
        ve::log("TextShaper: font size %.1f for \"%.40s\" is not positive", req.fontSize, req.text.c_str());
        return out;
    }
    if (req.text.empty()) {
        out.contentSize = req.box;
        return out;
    }
    Decoded text = decodeUtf8(req.text);
    // The outline rings the text on every side, so it is measured and placed as part of the text.
    const float ring = req.outlined() ? static_cast<float>(req.outlineWidth) : 0.0f;
    // Zero means no wrapping, so a box the outline uses up still gets 1: width 10 with an outline
    // of 6 would give -2.
    const float wrapWidth = req.box.width > 0 ? std::max(req.box.width - 2 * ring, 1.0f) : 0;

    struct Metrics {
        float ascent = 0, descent = 0;
    };
    std::vector<Metrics> metrics;

    std::size_t pb = 0;
    const std::size_t n = text.chars.size();
    // Runs once more when pb equals n, so "a\n" gives two lines, the second one empty.
    while (pb <= n) {
        std::size_t pe = pb;
        while (pe < n && text.chars[pe] != U'\n')
            ++pe;
        // Drops the carriage return of a Windows line ending so that it is not shaped.
        std::size_t contentEnd = pe > pb && text.chars[pe - 1] == U'\r' ? pe - 1 : pe;
        Paragraph para(text, pb, contentEnd);
        para.analyse(m_resolver, m_fonts, req);

        // Lines of the paragraph as char ranges.
        std::vector<std::pair<std::size_t, std::size_t>> ranges;
        if (wrapWidth > 0 && !para.empty()) {
            std::vector<float> adv = para.advances();
            std::size_t start = pb;
            while (start < contentEnd) {
                float w = 0;
                std::size_t lastBreak = start, i = start;
                // A break is noted before the width is tested, so one just before the overflowing
                // character counts. Spaces may hang over the edge, and the first character is
                // taken however wide it is. With width 50 and 10 per character, "abc defg"
                // overflows at "e", goes back to the break before "d" and gives "abc" and "defg".
                for (; i < contentEnd; ++i) {
                    if (i > start && breaksBetween(text.chars[i - 1], text.chars[i]))
                        lastBreak = i;
                    w += adv[i - pb];
                    if (w > wrapWidth && i > start && !isSpace(text.chars[i]))
                        break;
                }
                std::size_t end = i;
                // Reaching contentEnd means the rest fits and needs no cut. Otherwise end stays
                // above start, so each pass moves on and the loop ends.
                if (i < contentEnd) {
                    if (lastBreak > start)
                        end = lastBreak;
                    else
                        while (end > start + 1 && isMark(text.chars[end]))
                            --end; // a word wider than the box: cut it, but not inside a cluster
                }
                // Trailing spaces are left out of the line, or they would push centred and
                // right-aligned text aside. A line of spaces alone becomes an empty range and
                // still keeps its height.
                std::size_t shown = end;
                while (shown > start && isSpace(text.chars[shown - 1]))
                    --shown;
                ranges.emplace_back(start, shown);
                start = end;
                while (start < contentEnd && isSpace(text.chars[start]))
                    ++start;
            }
        } else {
            ranges.emplace_back(pb, contentEnd);
        }

        for (auto [from, to] : ranges) {
            TextLayout::Line line = para.line(from, to);
            Metrics m;
            if (FontFace* f = para.primary()) {
                m.ascent = f->ascent();
                m.descent = f->descent();
            } else {
                // For size 30 this gives 24 above the baseline and 6 below.
                m.ascent = req.fontSize * 0.8f;
                m.descent = req.fontSize * 0.2f;
            }
            // Taller fallback fonts make their own line higher. Every glyph here has a face,
            // because shape() returns none for a run without one.
            for (const auto& g : line.glyphs) {
                m.ascent = std::max(m.ascent, g.face->ascent());
                m.descent = std::max(m.descent, g.face->descent());
            }
            out.lines.push_back(std::move(line));
            metrics.push_back(m);
        }
        // Steps over the newline; at the end of the text this makes pb n + 1 and stops the loop.
        pb = pe + 1;
    }

    float textHeight = 0, textWidth = 0;
    for (std::size_t i = 0; i < out.lines.size(); ++i) {
        textHeight += metrics[i].ascent + metrics[i].descent;
        textWidth = std::max(textWidth, out.lines[i].width);
    }
    // A given side of the box wins over the measured one. Without it, a text 57.3 wide with an
    // outline of 2 becomes 58 + 4 = 62.
    out.contentSize = Size(req.box.width > 0 ? req.box.width : std::ceil(textWidth) + 2 * ring,
        req.box.height > 0 ? req.box.height : std::ceil(textHeight) + 2 * ring);
    // Added after the size is set, which already counts the ring, so that the alignment below
    // places text and outline as one block.
    textHeight += 2 * ring;

    // y is the top of the first line, inside the ring. Centred in a height of 100, 36 of text with
    // an outline of 2 makes a block of 40 and starts at 30 + 2 = 32. Text taller than its box gets
    // a negative start when centred.
    float y = ring;
    if (req.vAlign == TextVAlign::Center)
        y = (out.contentSize.height - textHeight) / 2 + ring;
    else if (req.vAlign == TextVAlign::Bottom)
        y = out.contentSize.height - textHeight + ring;
    for (std::size_t i = 0; i < out.lines.size(); ++i) {
        auto& line = out.lines[i];
        // Centring needs no ring term, since the outline adds the same on both sides.
        float x = ring;
        if (req.hAlign == TextHAlign::Center)
            x = (out.contentSize.width - line.width) / 2;
        else if (req.hAlign == TextHAlign::Right)
            x = out.contentSize.width - line.width - ring;
        line.baseline = y + metrics[i].ascent;
        for (auto& g : line.glyphs) {
            // Until here x counted from the line's start and y from its baseline; now both count
            // from the picture's top left corner.
            g.x += x;
            g.y += line.baseline;
        }
        y += metrics[i].ascent + metrics[i].descent;
    }
    return out;
}

} // namespace ve
