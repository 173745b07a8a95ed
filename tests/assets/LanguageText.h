/*
 * Turns asset files into strings, strings into code points, and code points into scripts.
 * mainScript runs decodeUtf8 and then scriptOf on each code point, while readFile stands apart and
 * hands back raw bytes. The functions are inline, so several test sources can include them.
 */
#pragma once

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

// Small text helpers for the asset tests: whole-file reads, UTF-8 decoding and a script classifier.
namespace assettest {

// On failure `out` is left as it was. An empty file is a success and gives an empty string.
inline bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    out = buffer.str();
    return true;
}

// Malformed bytes decode as kBadByte, past the last code point, so no font ever covers them.
inline constexpr char32_t kBadByte = 0x110000;

inline std::vector<char32_t> decodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        // Continuation bytes that follow the lead: 110xxxxx has 1, 1110xxxx has 2, 11110xxx has 3.
        // Anything else from 0x80 up cannot start a character and gives -1.
        int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
        // Also catches a sequence cut off by the end of the text, which keeps text[i + k] below in
        // range. The added 1 lets a plain ASCII byte through in the last position.
        if (extra < 0 || i + extra >= text.size() + (extra == 0)) {
            out.push_back(kBadByte);
            ++i;
            continue;
        }
        // The shifted mask keeps the lead's payload bits. For C3 A9: 0xC3 & 0x1F = 3, then (3 <<
        // 6) | 0x29 = 0xE9.
        char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char next = static_cast<unsigned char>(text[i + k]);
            ok = ok && (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        out.push_back(ok ? cp : kBadByte);
        // After a bad sequence only the lead is skipped, so "\xC3" followed by "A" gives kBadByte
        // and then 'A'.
        i += ok ? extra + 1 : 1;
    }
    return out;
}

enum class Script { Other, Latin, Cyrillic, Greek, Arabic, Hebrew, Devanagari, Bengali, Gurmukhi, Tamil,
                    Telugu, Kannada, Georgian, Thai, Cjk, Hangul };

inline Script scriptOf(char32_t cp) {
    struct Range { char32_t first, last; Script script; };
    static const Range ranges[] = {
        {'A', 'Z', Script::Latin},        {'a', 'z', Script::Latin},        {0x00C0, 0x024F, Script::Latin},
        {0x1E00, 0x1EFF, Script::Latin},  {0x0370, 0x03FF, Script::Greek},  {0x0400, 0x052F, Script::Cyrillic},
        {0x0590, 0x05FF, Script::Hebrew}, {0x0600, 0x06FF, Script::Arabic}, {0x0900, 0x097F, Script::Devanagari},
        {0x0980, 0x09FF, Script::Bengali}, {0x0A00, 0x0A7F, Script::Gurmukhi}, {0x0B80, 0x0BFF, Script::Tamil},
        {0x0C00, 0x0C7F, Script::Telugu}, {0x0C80, 0x0CFF, Script::Kannada}, {0x0E00, 0x0E7F, Script::Thai},
        {0x10A0, 0x10FF, Script::Georgian}, {0x3040, 0x30FF, Script::Cjk},  {0x4E00, 0x9FFF, Script::Cjk},
        {0xAC00, 0xD7AF, Script::Hangul},
    };
    // The ranges are inclusive and do not overlap, so their order does not affect the result.
    // Digits, spaces and kBadByte fall outside them.
    for (const Range& r : ranges)
        if (cp >= r.first && cp <= r.last)
            return r.script;
    return Script::Other;
}

// The one script of the text's letters; Other when there are none, or when scripts are mixed.
inline Script mainScript(std::string_view text) {
    Script found = Script::Other;
    for (char32_t cp : decodeUtf8(text)) {
        Script s = scriptOf(cp);
        if (s == Script::Other)
            continue;
        // A Latin letter followed by a Cyrillic one ends here.
        if (found != Script::Other && s != found)
            return Script::Other;
        found = s;
    }
    return found;
}

} // namespace assettest
