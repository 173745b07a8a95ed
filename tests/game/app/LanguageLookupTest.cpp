/*
 * Checks how a text is looked up: which language id is chosen, and what comes back when the text
 * file cannot supply an entry. A stored pick is tried first, then the device language, and the
 * chosen id is written to the global LanguageID. The parsed file is kept between lookups, so a
 * test that rewrites it midway has to call the reload function. A lookup that finds nothing usable
 * returns the key itself.
 */
#include <cstdlib>
#include <filesystem>

#include "app/AppDelegate.h"
#include "tests/game/app/LanguageTestFixture.h"

namespace {

using langtest::LanguageTest;
using langtest::numbered;
using langtest::plistOfArrays;

class LanguageLookup : public LanguageTest {
protected:
    void SetUp() override {
        LanguageTest::SetUp();
        // Each text ends in its own index, so the answer shows which id was used. "Short" stops
        // after 20 entries, fewer than there are languages.
        folder.write("MultiLanguage.plist", plistOfArrays({
            {"Ostra", numbered("Ostra-", kLanguageCount)},
            {"Short", numbered("Short-", 20)},
        }));
    }
};

TEST_F(LanguageLookup, DeviceLanguageChoosesTheTextWithoutAStoredPick) {
    struct Case {
        const char* device;
        int id;
    } cases[] = {{"fr", 19}, {"hr", 22}, {"lv", 31}, {"th", 49}, {"xx", 13}, {"", 13}, {"FR", 13}, {"ad", 0}, {"zh", 54}};
    for (const auto& c : cases) {
        setDevice(c.device);
        // No language has the id -7, so the check below proves that the lookup itself set the
        // global.
        LanguageID = -7;
        EXPECT_EQ(TevMultiLanguageString("Ostra"), "Ostra-" + std::to_string(c.id)) << c.device;
        EXPECT_EQ(LanguageID, c.id) << c.device;
    }
}

TEST_F(LanguageLookup, WithoutAGameTheLocaleIsTheDeviceLanguage) {
    // -1 stands for no device language being set, which makes the lookup turn to the locale.
    setDeviceLanguageID(-1);
    const char* saved = std::getenv("LC_ALL");
    // Copied because the pointer from getenv may no longer be good once setenv has changed the
    // variable.
    std::string keep = saved ? saved : "";
    setenv("LC_ALL", "lv_LV.UTF-8", 1);
    EXPECT_EQ(deviceLanguageID(), 31);
    EXPECT_EQ(TevMultiLanguageString("Ostra"), "Ostra-31");
    // A variable that was unset must be unset again; setting it to an empty string would not be
    // the same state.
    if (saved)
        setenv("LC_ALL", keep.c_str(), 1);
    else
        unsetenv("LC_ALL");
}

TEST_F(LanguageLookup, AStoredPickWinsOverTheDevice) {
    setDevice("fr");
    ve::KeyValueStore& store = ve::KeyValueStore::instance();
    store.setBool("IsLocalAppLanguage", true);
    store.setInt("MyMultiLanguageID", 41);
    EXPECT_EQ(TevMultiLanguageString("Ostra"), "Ostra-41");
    EXPECT_EQ(LanguageID, 41);
    // The flag alone decides: an id without it is ignored.
    store.setBool("IsLocalAppLanguage", false);
    // 41 is still in the store here, yet the answer is 19, the id for "fr".
    EXPECT_EQ(TevMultiLanguageString("Ostra"), "Ostra-19");
}

TEST_F(LanguageLookup, ADamagedStoredIdCountsAsNoPick) {
    setDevice("th");
    ve::KeyValueStore& store = ve::KeyValueStore::instance();
    store.setBool("IsLocalAppLanguage", true);
    // -1 first: it must be logged even as the first damaged id a process sees.
    for (int bad : {-1, 55, 100000}) {
        ve::Log::clear();
        store.setInt("MyMultiLanguageID", bad);
        EXPECT_EQ(TevMultiLanguageString("Ostra"), "Ostra-49") << bad;
        // The second lookup must give the same text without a second log line, which the count of
        // 1 below checks.
        EXPECT_EQ(TevMultiLanguageString("Ostra"), "Ostra-49") << bad;
        EXPECT_EQ(LanguageID, 49);
        EXPECT_EQ(logLinesContaining("\"MyMultiLanguageID\" " + std::to_string(bad)), 1) << bad;
    }
    // 54 is the last valid id, next to the refused 55, so this fixes the upper edge of the range.
    store.setInt("MyMultiLanguageID", 54);
    EXPECT_EQ(TevMultiLanguageString("Ostra"), "Ostra-54");
}

TEST_F(LanguageLookup, UnusableEntriesGiveTheKeyAndOneLogLinePerKey) {
    // "Ostra" lacks a text only for English; "Melindra" is no list; "Short" has two entries.
    std::string xml = "<plist><dict><key>Ostra</key><array>";
    // Only index 13 holds a number instead of a text, so the array has its full length and fails
    // for English alone.
    for (int i = 0; i < kLanguageCount; ++i)
        xml += i == 13 ? "<integer>5</integer>" : "<string>t</string>";
    folder.write("MultiLanguage.plist", xml + "</array><key>Melindra</key><string>one</string>"
        "<key>Short</key><array><string>a</string><string>b</string></array></dict></plist>");
    // Without this the lookups could still answer from an earlier reading of the file.
    TevMultiLanguageStringReload();
    setDevice("en");
    for (const char* key : {"Ostra", "Melindra", "Short", "Missing"}) {
        // Three lookups of the same key must leave one log line, so a broken entry cannot flood
        // the log.
        for (int round = 0; round < 3; ++round)
            EXPECT_EQ(TevMultiLanguageString(key), key);
        EXPECT_EQ(logLinesContaining(std::string("key \"") + key + "\""), 1) << key;
    }
    // An entry the short array does have still comes out as the key: the array is unusable as a whole.
    setDevice("ad");
    EXPECT_EQ(TevMultiLanguageString("Short"), "Short");
    // One bad entry does not spoil a full-length array: index 0 still has its text, unlike in
    // "Short".
    EXPECT_EQ(TevMultiLanguageString("Ostra"), "t");
}

TEST_F(LanguageLookup, AMissingFileGivesTheKey) {
    std::filesystem::remove(folder.file("MultiLanguage.plist"));
    EXPECT_EQ(TevMultiLanguageString("Ostra"), "Ostra");
    EXPECT_EQ(TevMultiLanguageString("Melindra"), "Melindra");
    EXPECT_EQ(logLinesContaining("MultiLanguage.plist"), 3); // the reader's line, then one per key
}

TEST_F(LanguageLookup, TheFileIsReadOnceAndKept) {
    EXPECT_EQ(TevMultiLanguageString("Ostra"), "Ostra-13");
    // Changes the file behind the kept copy. "New-" may appear only after the reload, and seeing
    // it earlier would mean the file was read again.
    folder.write("MultiLanguage.plist", plistOfArrays({{"Ostra", numbered("New-", kLanguageCount)}}));
    EXPECT_EQ(TevMultiLanguageString("Ostra"), "Ostra-13");
    EXPECT_EQ(TevMultiLanguageString("Short"), "Short");
    TevMultiLanguageStringReload();
    EXPECT_EQ(TevMultiLanguageString("Ostra"), "New-13");
}

} // namespace
