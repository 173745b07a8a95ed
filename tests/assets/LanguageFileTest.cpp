/*
 * Checks the two language property lists against the language id table. Each array is indexed by
 * language id, so the tests first compare its size with kLanguageCount and then walk the ids.
 * Codes are compared with kLanguageCodes, and the sisters' names are compared by script with the
 * language's own name, using mainScript from LanguageText.h. The last test checks that classifier
 * on known words.
 */
#include <string>

#include <gtest/gtest.h>

#include "app/LanguageCodes.h"
#include "assets/LanguageText.h"
#include "engine/data/PropertyList.h"

namespace {

ve::PlistValue readAssetPlist(const std::string& name) {
    std::string xml;
    if (!assettest::readFile(std::string(VELMORA_TEST_ASSET_DIR) + "/" + name, xml))
        return {};
    return ve::PropertyList::readString(xml, name);
}

// Every array of the file holds one non-empty string per language id.
void expectFullArrays(const ve::PlistValue& root, std::initializer_list<const char*> keys) {
    // A failed ASSERT leaves only this helper and not the calling test, so a caller should do
    // nothing afterwards that relies on it.
    ASSERT_TRUE(root.isDictionary());
    // Together with the per-key checks below, this makes an additional key in the file fail too.
    EXPECT_EQ(root.size(), keys.size());
    for (const char* key : keys) {
        const ve::PlistValue& array = root[key];
        ASSERT_TRUE(array.isArray()) << key;
        ASSERT_EQ(array.size(), static_cast<std::size_t>(kLanguageCount)) << key;
        for (int id = 0; id < kLanguageCount; ++id) {
            EXPECT_TRUE(array[id].isString()) << key << " " << id;
            EXPECT_FALSE(array[id].asString().empty()) << key << " " << id;
        }
    }
}

TEST(LanguageFile, MultiLanguageHasTheThreeSistersForEveryLanguage) {
    expectFullArrays(readAssetPlist("MultiLanguage.plist"), {"Ostra", "Melindra", "Pandrisk"});
}

TEST(LanguageFile, LanguageNameHasNamesAndCodesForEveryLanguage) {
    expectFullArrays(readAssetPlist("LanguageName.plist"), {"Name", "LanguageCode"});
}

// The chooser's rows are in id order, so the shown code must be the table's code at that id.
TEST(LanguageFile, CodesFollowTheLanguageIdTable) {
    // Kept by value, because the list it is taken from is a temporary that ends with this
    // statement.
    ve::PlistValue codes = readAssetPlist("LanguageName.plist")["LanguageCode"];
    ASSERT_EQ(codes.size(), static_cast<std::size_t>(kLanguageCount));
    for (int id = 0; id < kLanguageCount; ++id)
        EXPECT_EQ(codes[id].asString(), kLanguageCodes[id]) << "id " << id;
}

// The sisters' names are transliterated: each is written in the script of its language's own name.
TEST(LanguageFile, SisterNamesUseTheScriptOfTheirLanguage) {
    ve::PlistValue names = readAssetPlist("LanguageName.plist")["Name"];
    ve::PlistValue sisters = readAssetPlist("MultiLanguage.plist");
    ASSERT_EQ(names.size(), static_cast<std::size_t>(kLanguageCount));
    for (int id = 0; id < kLanguageCount; ++id) {
        assettest::Script expected = assettest::mainScript(names[id].asString());
        // Without this check, a name with mixed scripts would give Other, and a sister name that
        // also gives Other would count as a match.
        EXPECT_NE(expected, assettest::Script::Other) << "id " << id;
        for (const char* key : {"Ostra", "Melindra", "Pandrisk"}) {
            std::string text = sisters[key][id].asString();
            EXPECT_EQ(assettest::mainScript(text), expected) << key << " for " << kLanguageCodes[id] << ": " << text;
        }
    }
}

TEST(LanguageFile, ScriptClassifierTellsScriptsApart) {
    struct Case { const char* text; assettest::Script script; };
    // Vietnamese covers the accented letters in 1E00-1EFF as well as a space, which the classifier
    // skips. Katakana and Han both give Cjk, so a language name in one and a sister name in the
    // other still agree.
    const Case cases[] = {
        {"Ostra", assettest::Script::Latin},           {"Tiếng Việt", assettest::Script::Latin},
        {"Остра", assettest::Script::Cyrillic},        {"Όστρα", assettest::Script::Greek},
        {"أوسترا", assettest::Script::Arabic},          {"אוסטרה", assettest::Script::Hebrew},
        {"ओस्त्रा", assettest::Script::Devanagari},     {"ოსტრა", assettest::Script::Georgian},
        {"ออสตรา", assettest::Script::Thai},            {"オストラ", assettest::Script::Cjk},
        {"中文", assettest::Script::Cjk},               {"오스트라", assettest::Script::Hangul},
        {"", assettest::Script::Other},
    };
    for (const Case& c : cases)
        EXPECT_EQ(assettest::mainScript(c.text), c.script) << c.text;
}

} // namespace
