/*
 * Checks the property list reader and the value type it returns. XML text goes in through
 * readString or, by way of the file search path, readFile, and comes out as a tree of PlistValue
 * that is walked with chained lookups. Lookups that miss give an empty value and typed getters
 * fall back to a default, so callers need no checks along the way. Rejected input gives an empty
 * dictionary plus one log line naming the source, which the tests count from a log cursor.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/data/FileUtils.h"
#include "engine/data/PropertyList.h"
#include "tests/support/TestFolder.h"

namespace {

// Holds ten top-level keys and several awkward spots: a numeric character reference, a string of
// one space, text beyond ASCII, base64 broken over two lines, empty containers and a CDATA
// section.
const char* kSample = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>Name</key>
  <array>
    <string>English</string>
    <string>Fran&#231;ais</string>
    <string> </string>
    <string>日本語</string>
  </array>
  <key>maxParticles</key><integer>-120</integer>
  <key>duration</key><real>-1.5</real>
  <key>looks</key><true/>
  <key>hidden</key><false/>
  <key>when</key><date>2024-01-02T03:04:05Z</date>
  <key>blob</key><data>
    aGVs
    bG8=
  </data>
  <key>nested</key>
  <dict>
    <key>deeper</key>
    <array><dict><key>x</key><real>2.25</real></dict><array/></array>
    <key>empty</key><dict/>
  </dict>
  <key>asText</key><string>42</string>
  <key>cdata</key><string><![CDATA[a < b]]></string>
</dict>
</plist>)";

} // namespace

TEST(PropertyList, ReadsEveryTypeAndNesting) {
    std::size_t cursor = ve::Log::count();
    ve::PlistValue root = ve::PropertyList::readString(kSample);
    EXPECT_TRUE(ve::Log::linesSince(cursor).empty());
    ASSERT_TRUE(root.isDictionary());
    EXPECT_EQ(root.size(), 10u);

    EXPECT_EQ(root["Name"].asArray().size(), 4u);
    // Character 231 is the bytes c3 a7 in UTF-8. The literal is split because the "a" of "ais" is
    // a hex digit and would otherwise be taken into the escape.
    EXPECT_EQ(root["Name"].asArray()[1].asString(), "Fran\xc3\xa7" "ais");
    // A string made of one space must survive, so whitespace cannot simply be dropped by the XML
    // parser.
    EXPECT_EQ(root["Name"][2].asString(), " ");
    EXPECT_EQ(root["Name"][3].asString(), "日本語");

    EXPECT_EQ(root["maxParticles"].type(), ve::PlistValue::Type::Integer);
    EXPECT_EQ(root.getInt("maxParticles"), -120);
    EXPECT_FLOAT_EQ(root.getFloat("maxParticles"), -120.0f);
    EXPECT_EQ(root["duration"].type(), ve::PlistValue::Type::Real);
    EXPECT_DOUBLE_EQ(root.getDouble("duration"), -1.5);
    // -1.5 is cut toward zero, giving -1 rather than -2.
    EXPECT_EQ(root.getInt("duration"), -1);
    EXPECT_TRUE(root.getBool("looks"));
    // The default is the opposite of the stored value, so a key that was not read would show.
    EXPECT_FALSE(root.getBool("hidden", true));
    EXPECT_EQ(root.getString("when"), "2024-01-02T03:04:05Z");
    // The line break and indentation inside the element are removed, but the base64 text itself is
    // not decoded. Dates likewise stay plain text.
    EXPECT_EQ(root.getString("blob"), "aGVsbG8=");
    // Unlike the key-value store, a property list value does turn numeric text into a number.
    EXPECT_EQ(root.getInt("asText"), 42);
    EXPECT_EQ(root.getString("cdata"), "a < b");

    EXPECT_DOUBLE_EQ(root["nested"]["deeper"][0]["x"].asDouble(), 2.25);
    EXPECT_TRUE(root["nested"]["deeper"][1].isArray());
    EXPECT_TRUE(root["nested"]["empty"].isDictionary());
    EXPECT_EQ(root["nested"]["empty"].size(), 0u);
}

// Covers lookups that go wrong on a good document: absent keys, an index just past the end, a
// negative one, and access to a value of another type.
TEST(PropertyList, MissingKeysWrongTypesAndBadIndexesGiveDefaults) {
    ve::PlistValue root = ve::PropertyList::readString(kSample);
    EXPECT_EQ(root.getInt("nope", 7), 7);
    EXPECT_FLOAT_EQ(root.getFloat("nope", 2.5f), 2.5f);
    EXPECT_EQ(root.getString("nope", "key"), "key");
    EXPECT_TRUE(root.getBool("nope", true));
    EXPECT_FALSE(root.contains("nope"));
    EXPECT_TRUE(root["Name"][4].isNone());
    EXPECT_TRUE(root["Name"][-1].isNone());
    // The first lookup already misses, and the following ones run on the empty value it returned.
    // Long chains therefore need no test at each step.
    EXPECT_TRUE(root["Name"][99]["deeper"][0].isNone());
    EXPECT_TRUE(root["maxParticles"]["x"].isNone());
    EXPECT_TRUE(root["looks"].asArray().empty());
    // The key exists but holds an array, which has no integer form, so the default applies just as
    // for a missing key.
    EXPECT_EQ(root["nested"].getInt("deeper", 3), 3);
    EXPECT_EQ(root["Name"].asString("fallback"), "fallback");
    EXPECT_EQ(root["Name"][0].asInt(5), 5);
}

TEST(PropertyList, RepeatedKeyKeepsItsLastValue) {
    auto root = ve::PropertyList::readString(
        "<plist><dict><key>a</key><integer>1</integer><key>a</key><integer>2</integer></dict></plist>");
    EXPECT_EQ(root.size(), 1u);
    EXPECT_EQ(root.getInt("a"), 2);
}

// Cutting the number to fit its element name would give 0. The reader keeps 0.5 instead.
TEST(PropertyList, FractionWrittenAsIntegerIsKept) {
    auto root = ve::PropertyList::readString("<plist><dict><key>a</key><integer>0.5</integer></dict></plist>");
    EXPECT_FLOAT_EQ(root.getFloat("a"), 0.5f);
}

// Each text breaks one rule, from syntax through structure to the content of a number. The result
// must be usable as a dictionary in all of them, so callers can go straight to their defaults.
TEST(PropertyList, MalformedInputGivesAnEmptyDictionaryAndOneLogLine) {
    const char* cases[] = {
        "",
        "not xml at all",
        "<plist><dict><key>a</key><string>x</string>",             // unclosed
        "<dict><key>a</key><true/></dict>",                        // no <plist>
        "<plist></plist>",
        "<plist><dict><key>a</key></dict></plist>",                 // key without value
        "<plist><dict><key>a</key><key>b</key><true/></dict></plist>",
        "<plist><dict><string>x</string></dict></plist>",           // value without key
        "<plist><dict><key>a</key><integer>12abc</integer></dict></plist>",
        "<plist><dict><key>a</key><real></real></dict></plist>",
        "<plist><array><float>1</float></array></plist>",           // unknown element
        "<plist><array><array><dict><key>k</key><widget/></dict></array></array></plist>",
    };
    for (const char* xml : cases) {
        std::size_t cursor = ve::Log::count();
        // The second argument is the name that the log line has to mention, since a string has no
        // file name of its own.
        auto root = ve::PropertyList::readString(xml, "broken.plist");
        EXPECT_TRUE(root.isDictionary()) << xml;
        // Nothing read before the fault is kept. In the last case the unknown element is three
        // containers deep, and still the whole document is dropped.
        EXPECT_EQ(root.size(), 0u) << xml;
        auto lines = ve::Log::linesSince(cursor);
        ASSERT_EQ(lines.size(), 1u) << xml;
        EXPECT_NE(lines[0].find("broken.plist"), std::string::npos) << lines[0];
    }
}

// The 2000 opening and closing tags balance, so depth is the sole reason to refuse. A reader that
// recursed without a limit could run out of stack here.
TEST(PropertyList, DeepNestingIsRefusedWithoutCrashing) {
    std::string xml = "<plist>";
    for (int i = 0; i < 2000; ++i)
        xml += "<array>";
    for (int i = 0; i < 2000; ++i)
        xml += "</array>";
    xml += "</plist>";
    std::size_t cursor = ve::Log::count();
    auto root = ve::PropertyList::readString(xml, "deep.plist");
    EXPECT_EQ(root.size(), 0u);
    EXPECT_EQ(ve::Log::linesSince(cursor).size(), 1u);
}

TEST(PropertyList, ReadFileGoesThroughTheSearchPath) {
    TestFolder folder;
    folder.write("LanguageName.plist", kSample);
    folder.write("bad.plist", "<plist><dict><key>a</key></dict></plist>");
    ve::FileUtils::resetInstance();
    ve::FileUtils::instance().setSearchPaths({folder.path()});

    std::size_t cursor = ve::Log::count();
    EXPECT_EQ(ve::PropertyList::readFile("LanguageName.plist")["Name"][0].asString(), "English");
    EXPECT_TRUE(ve::Log::linesSince(cursor).empty());

    // The cursor is not set again between the two names, so expecting one line each time relies on
    // linesSince moving it past the lines already returned.
    for (const char* name : {"missing.plist", "bad.plist"}) {
        auto root = ve::PropertyList::readFile(name);
        EXPECT_TRUE(root.isDictionary());
        EXPECT_EQ(root.size(), 0u);
        auto lines = ve::Log::linesSince(cursor);
        ASSERT_EQ(lines.size(), 1u) << name;
        EXPECT_NE(lines[0].find(name), std::string::npos) << lines[0];
    }
    ve::FileUtils::resetInstance();
}

// Setting an existing key replaces its value, and appending to a dictionary converts it to an
// array.
TEST(PlistValue, BuildsDictionariesAndArraysInOrder) {
    ve::PlistValue v;
    v.set("b", 1);
    v.set("a", "two");
    v.set("b", 3.5);
    v.append(true); // turns it into an array
    EXPECT_TRUE(v.isArray());
    ve::PlistValue d;
    d.set("z", 1);
    d.set("y", 2);
    ASSERT_EQ(d.asDictionary().size(), 2u);
    // "z" comes before "y", so entries keep the order of insertion and are not sorted.
    EXPECT_EQ(d.asDictionary()[0].first, "z");
    EXPECT_EQ(d.asDictionary()[1].first, "y");
}

// Out-of-range numbers stop at the nearest int limit: 2 to the power 40 is 1099511627776 and reads
// as 2147483647. Text that is not a number gives the default 9.
TEST(PlistValue, ConversionsAreSafeAtTheEdges) {
    struct Case {
        ve::PlistValue value;
        int asInt;
        bool asBool;
        std::string asString;
    };
    // The texts of the two large doubles have 17 significant digits, enough to read back exactly
    // the same double. " 7 " parses as 7, though its text keeps the spaces.
    const Case cases[] = {
        {ve::PlistValue(1e300), 2147483647, true, "1.0000000000000001e+300"},
        {ve::PlistValue(-1e300), -2147483647 - 1, true, "-1.0000000000000001e+300"},
        {ve::PlistValue(std::int64_t(1) << 40), 2147483647, true, "1099511627776"},
        {ve::PlistValue(true), 1, true, "true"},
        {ve::PlistValue("NO"), 9, false, "NO"},
        {ve::PlistValue(" 7 "), 7, true, " 7 "},
        {ve::PlistValue("x7"), 9, false, "x7"},
        {ve::PlistValue(), 9, false, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.asInt(9), c.asInt) << c.asString;
        EXPECT_EQ(c.value.asBool(false), c.asBool) << c.asString;
        EXPECT_EQ(c.value.asString(), c.asString);
    }
}
