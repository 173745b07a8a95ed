/*
 * Checks that the language names, the language codes and the sisters' names can each be drawn by a
 * single shipped font. The fixture loads the fonts through FreeType into one shared list, and the
 * tests ask coveringFont for the first font whose character map holds every code point of a
 * string. The strings come from property lists in the test asset directory and are split into code
 * points by the decoder in LanguageText.h. The last test shows that the check can also fail.
 */
#include <memory>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include "app/LanguageCodes.h"
#include "assets/LanguageText.h"
#include "engine/data/PropertyList.h"

namespace {

// The order matters, because coveringFont returns the first match: plain Latin text must land on
// LiberationSans-Regular.ttf. The "-Regular" and "-Bold" parts of the names are what its style
// filter searches for.
const char* const kShippedFonts[] = {
    "LiberationSans-Regular.ttf",    "LiberationSans-Bold.ttf",     "wqy-microhei.ttc",
    "NotoSansArabic-Regular.ttf",    "NotoSansArabic-Bold.ttf",     "NotoSansHebrew-Regular.ttf",
    "NotoSansHebrew-Bold.ttf",       "NotoSansDevanagari-Regular.ttf", "NotoSansDevanagari-Bold.ttf",
    "NotoSansBengali-Regular.ttf",   "NotoSansBengali-Bold.ttf",    "NotoSansGurmukhi-Regular.ttf",
    "NotoSansGurmukhi-Bold.ttf",     "NotoSansTamil-Regular.ttf",   "NotoSansTamil-Bold.ttf",
    "NotoSansTelugu-Regular.ttf",    "NotoSansTelugu-Bold.ttf",     "NotoSansKannada-Regular.ttf",
    "NotoSansKannada-Bold.ttf",      "NotoSansGeorgian-Regular.ttf", "NotoSansGeorgian-Bold.ttf",
    "NotoSansThai-Regular.ttf",      "NotoSansThai-Bold.ttf",
};

struct Font {
    std::string file;
    FT_Face face = nullptr;
};

// Opens every shipped font once for the whole suite.
class FontCoverage : public testing::Test {
protected:
    static void SetUpTestSuite() {
        FT_Init_FreeType(&s_library);
        for (const char* file : kShippedFonts) {
            Font font{file};
            std::string path = std::string(VELMORA_TEST_ASSET_DIR) + "/fonts/" + file;
            // Index 0 opens the first face of a file, also for a .ttc collection. A font that
            // fails to open stays in the list with a null face, so that EveryShippedFontOpens can
            // report it by name.
            if (FT_New_Face(s_library, path.c_str(), 0, &font.face) != 0)
                font.face = nullptr;
            s_fonts.push_back(font);
        }
    }
    static void TearDownTestSuite() {
        // Faces must go before the library: FT_Done_FreeType frees the faces still open, and a
        // later FT_Done_Face would touch freed memory.
        for (Font& font : s_fonts)
            if (font.face)
                FT_Done_Face(font.face);
        s_fonts.clear();
        FT_Done_FreeType(s_library);
    }

    static bool covers(const Font& font, const std::string& text) {
        if (!font.face)
            return false;
        // FreeType returns glyph index 0 for a character the font lacks, so one such code point
        // rules the whole font out.
        for (char32_t cp : assettest::decodeUtf8(text))
            if (FT_Get_Char_Index(font.face, cp) == 0)
                return false;
        return true;
    }
    // The first shipped font (of the given style, when one is asked for) that draws the whole text.
    static std::string coveringFont(const std::string& text, const std::string& style = "") {
        // A .ttc file passes any style filter, since its name carries no style: with "-Bold",
        // wqy-microhei.ttc is still tried.
        for (const Font& font : s_fonts)
            if ((style.empty() || font.file.find(style) != std::string::npos || font.file.ends_with(".ttc")) &&
                covers(font, text))
                return font.file;
        return {};
    }
    static ve::PlistValue plist(const std::string& name) {
        std::string xml;
        if (!assettest::readFile(std::string(VELMORA_TEST_ASSET_DIR) + "/" + name, xml))
            return {};
        return ve::PropertyList::readString(xml, name);
    }

    // Static because googletest builds a new fixture object for each test, while the open faces
    // must outlive them all.
    static inline FT_Library s_library = nullptr;
    static inline std::vector<Font> s_fonts;
};

TEST_F(FontCoverage, EveryShippedFontOpens) {
    for (const Font& font : s_fonts) {
        // Has to be an ASSERT, as the next check reads through the pointer.
        ASSERT_NE(font.face, nullptr) << font.file;
        EXPECT_GT(font.face->num_glyphs, 100) << font.file;
    }
}

// The chooser draws names with "Arial" and codes with "Arial Bold"; both must find a face.
TEST_F(FontCoverage, EveryLanguageNameAndCodeHasAFont) {
    ve::PlistValue names = plist("LanguageName.plist");
    ASSERT_EQ(names["Name"].size(), static_cast<std::size_t>(kLanguageCount));
    for (int id = 0; id < kLanguageCount; ++id) {
        std::string name = names["Name"][id].asString();
        std::string code = names["LanguageCode"][id].asString();
        EXPECT_FALSE(coveringFont(name, "-Regular").empty()) << "name " << id << ": " << name;
        EXPECT_FALSE(coveringFont(code, "-Bold").empty()) << "code " << id << ": " << code;
    }
}

TEST_F(FontCoverage, EverySisterNameHasAFont) {
    ve::PlistValue sisters = plist("MultiLanguage.plist");
    for (const char* key : {"Ostra", "Melindra", "Pandrisk"}) {
        ASSERT_EQ(sisters[key].size(), static_cast<std::size_t>(kLanguageCount)) << key;
        for (int id = 0; id < kLanguageCount; ++id) {
            std::string text = sisters[key][id].asString();
            EXPECT_FALSE(coveringFont(text).empty()) << key << " " << kLanguageCodes[id] << ": " << text;
        }
    }
}

// Guards the coverage check itself: a letter no shipped font has must be reported uncovered.
TEST_F(FontCoverage, TextNoFontDrawsIsReported) {
    EXPECT_TRUE(coveringFont("\xF0\x93\x80\x80").empty()); // U+13000, an Egyptian hieroglyph
    // The byte decodes to kBadByte, 0x110000, which lies past the last code point.
    EXPECT_TRUE(coveringFont("\xFF").empty());             // not UTF-8
    EXPECT_EQ(coveringFont("Ostra"), "LiberationSans-Regular.ttf");
    EXPECT_EQ(coveringFont("ไทย"), "NotoSansThai-Regular.ttf");
}

} // namespace
