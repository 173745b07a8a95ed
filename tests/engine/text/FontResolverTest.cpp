/*
 * Checks how font names and scripts lead to font files on disk, and how single characters are
 * assigned to a script. The tests use real files, so the Liberation, Noto and WenQuanYi fonts they
 * name have to be installed where the resolver looks. Each test makes its own resolver, so search
 * paths set in one don't reach another. The log is shared, so the missing font test counts from a
 * cursor.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "engine/text/FontResolver.h"

namespace {

// Drops the folder, since the place where fonts are installed differs between machines.
std::string fileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

TEST(FontResolver, GameFontNamesMapToLiberationSans) {
    ve::FontResolver r;
    struct Case {
        const char* name;
        const char* file;
    };
    // Family names are translated to a file, with the bold word choosing the bold cut, while names
    // that already are file names come back under the same name.
    const Case cases[] = {
        {"Arial", "LiberationSans-Regular.ttf"},
        {"Arial Bold", "LiberationSans-Bold.ttf"},
        {"NotoSansThai-Regular.ttf", "NotoSansThai-Regular.ttf"},
        {"wqy-microhei.ttc", "wqy-microhei.ttc"},
    };
    for (const auto& c : cases) {
        std::string path = r.resolve(c.name);
        EXPECT_EQ(fileName(path), c.file) << c.name;
        EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
    }
}

TEST(FontResolver, CallerFoldersAreSearchedBeforeSystemFolders) {
    auto dir = std::filesystem::temp_directory_path() / "velmora_font_resolver_test";
    // An existing folder is accepted here and the copies below overwrite, so leftovers of an
    // interrupted run do no harm.
    std::filesystem::create_directories(dir);
    ve::FontResolver r;
    // The bold file is stored under the regular file's name. The checks compare paths, so its
    // contents don't matter. The source has to be resolved before the search paths are set, while
    // the answer still comes from the system.
    std::filesystem::copy_file(r.resolve("Arial Bold"), dir / "LiberationSans-Regular.ttf",
        std::filesystem::copy_options::overwrite_existing);

    // Asking for Thai before and after setSearchPaths also shows that an earlier answer isn't kept
    // once the paths change.
    auto systemThai = r.fallbacks(ve::TextScript::Thai, false);
    ASSERT_FALSE(systemThai.empty());
    std::filesystem::copy_file(systemThai.front(), dir / "NotoSansThai-Regular.ttf",
        std::filesystem::copy_options::overwrite_existing);

    // The first folder doesn't exist. The search has to pass over it and go on to the second.
    r.setSearchPaths({(dir / "missing").string(), dir.string()});
    EXPECT_EQ(r.resolve("Arial"), (dir / "LiberationSans-Regular.ttf").string());
    EXPECT_EQ(r.fallbacks(ve::TextScript::Thai, false).front(), (dir / "NotoSansThai-Regular.ttf").string());
    // Files the caller's folder lacks still come from the system.
    EXPECT_EQ(fileName(r.resolve("Arial Bold")), "LiberationSans-Bold.ttf");
    // rfind with position 0 returns 0 only if the path starts with the folder, so this says that
    // the file lies elsewhere.
    EXPECT_NE(r.resolve("Arial Bold").rfind(dir.string(), 0), 0u);
    std::filesystem::remove_all(dir);
}

TEST(FontResolver, MissingFontLogsOnceAndFallsBackToAnExistingFile) {
    ve::FontResolver r;
    std::size_t cursor = ve::Log::count();
    std::string first = r.resolve("Comic Sans Nowhere");
    std::string again = r.resolve("Comic Sans Nowhere");
    auto lines = ve::Log::linesSince(cursor);
    // Exactly one line for two lookups: the second has to stay silent and still return the same
    // path. Any other line logged in between would fail this too.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Comic Sans Nowhere"), std::string::npos) << lines[0];
    EXPECT_TRUE(std::filesystem::is_regular_file(first)) << first;
    EXPECT_EQ(first, again);
    // A missing bold name falls back to a bold file.
    EXPECT_EQ(fileName(r.resolve("Nowhere Bold")), "LiberationSans-Bold.ttf");
}

TEST(FontResolver, FallbacksFollowTheScript) {
    ve::FontResolver r;
    struct Case {
        ve::TextScript script;
        bool bold;
        const char* file; // "" when the primary font is meant to cover the script
    };
    // Just the first entry of each list is compared, so further fallbacks may follow it. Han has
    // one file for both weights.
    const Case cases[] = {
        {ve::TextScript::Arabic, false, "NotoSansArabic-Regular.ttf"},
        {ve::TextScript::Arabic, true, "NotoSansArabic-Bold.ttf"},
        {ve::TextScript::Hebrew, false, "NotoSansHebrew-Regular.ttf"},
        {ve::TextScript::Devanagari, false, "NotoSansDevanagari-Regular.ttf"},
        {ve::TextScript::Bengali, true, "NotoSansBengali-Bold.ttf"},
        {ve::TextScript::Gurmukhi, false, "NotoSansGurmukhi-Regular.ttf"},
        {ve::TextScript::Tamil, false, "NotoSansTamil-Regular.ttf"},
        {ve::TextScript::Telugu, false, "NotoSansTelugu-Regular.ttf"},
        {ve::TextScript::Kannada, false, "NotoSansKannada-Regular.ttf"},
        {ve::TextScript::Georgian, false, "NotoSansGeorgian-Regular.ttf"},
        {ve::TextScript::Thai, true, "NotoSansThai-Bold.ttf"},
        {ve::TextScript::Han, false, "wqy-microhei.ttc"},
        {ve::TextScript::Han, true, "wqy-microhei.ttc"}, // no bold cut: the regular one
        {ve::TextScript::Latin, false, ""},
    };
    for (const auto& c : cases) {
        auto list = r.fallbacks(c.script, c.bold);
        if (*c.file == '\0') {
            EXPECT_TRUE(list.empty()) << ve::scriptName(c.script);
            continue;
        }
        // Stops the test on an empty list, because front() below needs at least one entry.
        ASSERT_FALSE(list.empty()) << ve::scriptName(c.script);
        EXPECT_EQ(fileName(list.front()), c.file) << ve::scriptName(c.script) << (c.bold ? " bold" : "");
    }
}

TEST(FontResolver, ScriptsOfCharacters) {
    struct Case {
        char32_t c;
        ve::TextScript script;
    };
    // Japanese kana and Korean hangul count as Han here, next to the ideographs. The space, the
    // digit and the combining acute accent U+0301 belong to no single script and count as Common.
    const Case cases[] = {
        {U'a', ve::TextScript::Latin}, {U'é', ve::TextScript::Latin}, {U'Ж', ve::TextScript::Cyrillic},
        {U'λ', ve::TextScript::Greek}, {U'ע', ve::TextScript::Hebrew}, {U'ع', ve::TextScript::Arabic},
        {U'ह', ve::TextScript::Devanagari}, {U'ক', ve::TextScript::Bengali}, {U'ਪ', ve::TextScript::Gurmukhi},
        {U'த', ve::TextScript::Tamil}, {U'త', ve::TextScript::Telugu}, {U'ಕ', ve::TextScript::Kannada},
        {U'ქ', ve::TextScript::Georgian}, {U'ไ', ve::TextScript::Thai}, {U'日', ve::TextScript::Han},
        {U'ご', ve::TextScript::Han}, {U'한', ve::TextScript::Han}, {U' ', ve::TextScript::Common},
        {U'7', ve::TextScript::Common}, {0x0301, ve::TextScript::Common},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ve::scriptOfCodepoint(c.c), c.script) << static_cast<unsigned>(c.c);
}

} // namespace
