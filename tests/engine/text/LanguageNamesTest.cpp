/*
 * Checks that the 55 language names a chooser lists can be drawn, each by the font file meant for
 * its script. One table drives both tests. The first lays out and rasterizes every name in the
 * regular and the bold font and looks at the glyphs, their font files and the ink. The second
 * paints codes and names into a two-column sheet, counts dark pixels per row, saves the sheet as
 * PNG and loads it again; the counts read the shared sheet, so all painting has to come first.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>

#include "engine/text/FontFace.h"
#include "engine/text/TextRasterizer.h"

namespace {

struct Language {
    const char* code;
    const char* name;     // in its own script
    const char* fontFile; // the file that must draw it
};

// Ids 0-54 in code order, as the language chooser lists them.
const Language kLanguages[] = {
    {"ad", "Адыгабзэ", "LiberationSans-Regular.ttf"},
    {"af", "Afrikaans", "LiberationSans-Regular.ttf"},
    {"ar", "العربية", "NotoSansArabic-Regular.ttf"},
    {"be", "Беларуская", "LiberationSans-Regular.ttf"},
    {"bg", "Български", "LiberationSans-Regular.ttf"},
    {"bn", "বাংলা", "NotoSansBengali-Regular.ttf"},
    {"bs", "Bosanski", "LiberationSans-Regular.ttf"},
    {"ca", "Català", "LiberationSans-Regular.ttf"},
    {"cs", "Čeština", "LiberationSans-Regular.ttf"},
    {"da", "Dansk", "LiberationSans-Regular.ttf"},
    {"de", "Deutsch", "LiberationSans-Regular.ttf"},
    {"el", "Ελληνικά", "LiberationSans-Regular.ttf"},
    {"em", "English (UK)", "LiberationSans-Regular.ttf"},
    {"en", "English", "LiberationSans-Regular.ttf"},
    {"eo", "Esperanto", "LiberationSans-Regular.ttf"},
    {"es", "Español", "LiberationSans-Regular.ttf"},
    {"et", "Eesti", "LiberationSans-Regular.ttf"},
    {"fa", "فارسی", "NotoSansArabic-Regular.ttf"},
    {"fi", "Suomi", "LiberationSans-Regular.ttf"},
    {"fr", "Français", "LiberationSans-Regular.ttf"},
    {"he", "עברית", "LiberationSans-Regular.ttf"},
    {"hi", "हिन्दी", "NotoSansDevanagari-Regular.ttf"},
    {"hr", "Hrvatski", "LiberationSans-Regular.ttf"},
    {"hu", "Magyar", "LiberationSans-Regular.ttf"},
    {"id", "Bahasa Indonesia", "LiberationSans-Regular.ttf"},
    {"it", "Italiano", "LiberationSans-Regular.ttf"},
    {"ja", "日本語", "wqy-microhei.ttc"},
    {"ka", "ქართული", "NotoSansGeorgian-Regular.ttf"},
    {"kn", "ಕನ್ನಡ", "NotoSansKannada-Regular.ttf"},
    {"ko", "한국어", "wqy-microhei.ttc"},
    {"lt", "Lietuvių", "LiberationSans-Regular.ttf"},
    {"lv", "Latviešu", "LiberationSans-Regular.ttf"},
    {"mk", "Македонски", "LiberationSans-Regular.ttf"},
    {"mr", "मराठी", "NotoSansDevanagari-Regular.ttf"},
    {"nl", "Nederlands", "LiberationSans-Regular.ttf"},
    {"no", "Norsk", "LiberationSans-Regular.ttf"},
    {"pa", "ਪੰਜਾਬੀ", "NotoSansGurmukhi-Regular.ttf"},
    {"pl", "Polski", "LiberationSans-Regular.ttf"},
    {"pt", "Português", "LiberationSans-Regular.ttf"},
    {"px", "Português (Brasil)", "LiberationSans-Regular.ttf"},
    {"ro", "Română", "LiberationSans-Regular.ttf"},
    {"ru", "Русский", "LiberationSans-Regular.ttf"},
    {"sk", "Slovenčina", "LiberationSans-Regular.ttf"},
    {"sl", "Slovenščina", "LiberationSans-Regular.ttf"},
    {"sq", "Shqip", "LiberationSans-Regular.ttf"},
    {"sr", "Српски", "LiberationSans-Regular.ttf"},
    {"sv", "Svenska", "LiberationSans-Regular.ttf"},
    {"ta", "தமிழ்", "NotoSansTamil-Regular.ttf"},
    {"te", "తెలుగు", "NotoSansTelugu-Regular.ttf"},
    {"th", "ภาษาไทย", "NotoSansThai-Regular.ttf"},
    {"tr", "Türkçe", "LiberationSans-Regular.ttf"},
    {"uk", "Українська", "LiberationSans-Regular.ttf"},
    {"ur", "اردو", "NotoSansArabic-Regular.ttf"},
    {"vi", "Tiếng Việt", "LiberationSans-Regular.ttf"},
    {"zh", "中文", "wqy-microhei.ttc"},
};
// The sheet below has 2 columns of 28 rows, so 56 cells for 55 entries; a 57th language would fall
// outside it unless the row count grows.
static_assert(std::size(kLanguages) == 55);

ve::TextRequest chooserLabel(const char* text, const char* font, float size = 30) {
    ve::TextRequest r;
    r.text = text;
    r.fontName = font;
    r.fontSize = size;
    r.color = {0, 0, 0, 255};
    return r;
}

// Counts pixels more than half covered, alpha above 128, so faint edges alone do not pass for a
// drawn name.
int inkPixels(const ve::Image& img) {
    int n = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            n += img.pixel(x, y)[3] > 128;
    return n;
}

// Every name shapes with real glyphs from the font meant for its script, in both chooser fonts.
TEST(LanguageNames, EveryNameIsDrawnWithoutMissingGlyphs) {
    ve::TextRasterizer tr;
    for (const char* font : {"Arial", "Arial Bold"}) {
        for (const auto& lang : kLanguages) {
            ve::TextRequest r = chooserLabel(lang.name, font);
            ve::TextLayout lay = tr.layout(r);
            // The checks below read lines[0], so a layout without a line must stop the test here.
            ASSERT_EQ(lay.lines.size(), 1u) << lang.code;
            EXPECT_GT(lay.glyphCount(), 0u) << lang.code;
            EXPECT_EQ(lay.missingGlyphCount(), 0u) << lang.code << " in " << font;
            std::string want = lang.fontFile;
            // The bold files differ only in the suffix: NotoSansThai-Regular.ttf becomes
            // NotoSansThai-Bold.ttf. The .ttc serves both fonts and has no "-Regular" in its name,
            // so find would return npos and replace would throw.
            if (std::string(font) == "Arial Bold" && want != "wqy-microhei.ttc")
                want.replace(want.find("-Regular"), 8, "-Bold");
            // byteOffset points into the UTF-8 name and tells which character a glyph came from;
            // glyphs that start at a space or an opening bracket may come from another font.
            for (const auto& g : lay.lines[0].glyphs)
                if (lang.name[g.byteOffset] != ' ' && lang.name[g.byteOffset] != '(') {
                    EXPECT_EQ(std::filesystem::path(g.face->path()).filename(), want) << lang.code << " in " << font;
                }
            auto img = tr.rasterize(r);
            EXPECT_FALSE(img->empty()) << lang.code;
            EXPECT_GT(inkPixels(*img), 30) << lang.code << " in " << font;
        }
    }
}

// Draws the chooser's rows (code in bold, name) into one picture so a person can look at every script:
// to the build folder, or to VELMORA_TEXT_SHEET=<file.png> (size from VELMORA_TEXT_SHEET_SIZE) when set.
// Every row's code and name must leave ink in their own part of the row, and the file must read back whole.
TEST(LanguageNames, SheetShowsEveryCodeAndNameInItsRow) {
    const char* asked = std::getenv("VELMORA_TEXT_SHEET");
    const std::string out = asked ? asked : VELMORA_BINARY_DIR "/language-names-sheet.png";
    ve::TextRasterizer tr;
    const char* sizeText = std::getenv("VELMORA_TEXT_SHEET_SIZE");
    const float size = sizeText ? std::strtof(sizeText, nullptr) : 30;
    // At the default size of 30 a row is 48 px high and a column 510 px wide, which makes the
    // sheet 1020 by 1344 px.
    const int rowH = static_cast<int>(size * 1.6f), colW = static_cast<int>(size * 17), rows = 28;
    ve::Image sheet(2 * colW, rowH * rows);
    // White and fully opaque; blit writes only three channels, so alpha stays 255 in the saved
    // picture.
    for (auto& b : sheet.rgba)
        b = 255;
    auto blit = [&](const ve::Image& img, int x0, int y0) {
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                int sx = x0 + x, sy = y0 + y;
                // A label taller than its row gets a negative offset and may reach over the
                // sheet's edge, so pixels outside are skipped.
                if (sx < 0 || sy < 0 || sx >= sheet.width || sy >= sheet.height)
                    continue;
                const auto* s = img.pixel(x, y);
                auto* d = sheet.pixel(sx, sy);
                // Blends the label over the sheet by its alpha: black at alpha 128 on white gives
                // (0 * 128 + 255 * 127) / 255 = 127.
                for (int k = 0; k < 3; ++k)
                    d[k] = static_cast<std::uint8_t>((s[k] * s[3] + d[k] * (255 - s[3])) / 255);
            }
    };
    for (std::size_t i = 0; i < std::size(kLanguages); ++i) {
        // Entries fill the first column, then the second: entry 30 is row 2 of column 1, so y is
        // 96 and x0 is 510 at the default size.
        int y = static_cast<int>(i) % rows * rowH, x0 = static_cast<int>(i) / rows * colW;
        auto code = tr.rasterize(chooserLabel(kLanguages[i].code, "Arial Bold", size));
        auto name = tr.rasterize(chooserLabel(kLanguages[i].name, "Arial", size));
        // The code is centred a ninth into the column (56 of 510 px) and the name four sevenths in
        // (291 px), on either side of the quarter mark (127 px) where the counts below split the
        // row.
        blit(*code, x0 + colW / 9 - code->width / 2, y + (rowH - code->height) / 2);
        blit(*name, x0 + colW * 4 / 7 - name->width / 2, y + (rowH - name->height) / 2);
        for (int x = x0; x < x0 + colW; ++x) {
            sheet.pixel(x, y)[1] = 200; // row rule
            sheet.pixel(x, y)[2] = 200;
        }
    }
    // Dark pixels (the text is black on white; the rules are pale) in a part of one row.
    auto darkIn = [&](int x0, int x1, int y0) {
        int n = 0;
        // Starts one pixel down to leave out the rule at the row's top.
        for (int y = y0 + 1; y < y0 + rowH; ++y)
            for (int x = x0; x < x1; ++x) {
                const auto* p = sheet.pixel(x, y);
                n += p[0] + p[1] + p[2] < 3 * 128;
            }
        return n;
    };
    for (std::size_t i = 0; i < std::size(kLanguages); ++i) {
        int y = static_cast<int>(i) % rows * rowH, x0 = static_cast<int>(i) / rows * colW;
        EXPECT_GT(darkIn(x0, x0 + colW / 4, y), 10) << kLanguages[i].code << ": no code in its row";
        EXPECT_GT(darkIn(x0 + colW / 4, x0 + colW, y), 30) << kLanguages[i].code << ": no name in its row";
    }
    // The surface borrows the sheet's pixels without copying, so the sheet must outlive it.
    // ABGR8888 names a packed 32-bit value, which on a little-endian machine lies in memory as R,
    // G, B, A, the order of rgba.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(sheet.rgba.data(), sheet.width, sheet.height, 32,
        sheet.width * 4, SDL_PIXELFORMAT_ABGR8888);
    ASSERT_NE(s, nullptr) << SDL_GetError();
    EXPECT_EQ(IMG_SavePNG(s, out.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
    SDL_Surface* back = IMG_Load(out.c_str());
    ASSERT_NE(back, nullptr) << IMG_GetError();
    EXPECT_EQ(back->w, sheet.width);
    EXPECT_EQ(back->h, sheet.height);
    SDL_FreeSurface(back);
}

} // namespace
