/*
 * Tests JsonValue in both directions: building values and writing them with dump() and quote(),
 * and reading text with parse(). Writing always has to give valid JSON, so bad bytes and infinite
 * numbers are replaced. Reading is strict and returns nothing for text that breaks the rules.
 * Several tests feed what was written back into parse() to show that the two sides agree.
 */
#include <gtest/gtest.h>

#include "app/automation/JsonValue.h"

namespace {

TEST(JsonValue, WritesOneLineWithKeysInOrderAndNumbersShort) {
    JsonValue v = JsonValue::object();
    v.set("b", 1);
    v.set("a", JsonValue::array());
    // A float is written with the digits a float needs, so this gives 0.1 and not the longer
    // decimal it would have as a double.
    v.set("f", 0.1f);
    v.set("d", 1.0 / 3);
    v.set("n", nullptr);
    v.set("t", true);
    v.set("big", 123456789012ull);
    // JSON has no way to write infinity, so null takes its place.
    v.set("inf", 1.0 / 0.0);
    v.set("b", -2); // replaces, keeps its place
    EXPECT_EQ(v.dump(),
              R"({"b": -2, "a": [], "f": 0.1, "d": 0.3333333333333333, "n": null, "t": true, "big": 123456789012, "inf": null})");
}

TEST(JsonValue, EscapesEverythingJsonRequires) {
    struct Case {
        std::string raw;
        std::string quoted;
    };
    const Case cases[] = {
        {"plain", R"("plain")"},
        {"say \"hi\"", R"("say \"hi\"")"},
        {"back\\slash", R"("back\\slash")"},
        {"line\nbreak\ttab\rcr", R"("line\nbreak\ttab\rcr")"},
        {std::string("nul\0x", 5), R"("nul\u0000x")"},
        {"\x01\x1f\x7f", R"("\u0001\u001f\u007f")"},
        {"caf\xc3\xa9 \xe4\xb8\xad", "\"caf\xc3\xa9 \xe4\xb8\xad\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JsonValue::quote(c.raw), c.quoted);
        // Reading the quoted form back must give the same bytes, the zero byte included.
        auto back = JsonValue::parse(c.quoted);
        ASSERT_TRUE(back) << c.quoted;
        EXPECT_EQ(back->asString(), c.raw) << c.quoted;
    }
}

TEST(JsonValue, BytesThatAreNotUtf8AreReplacedOnWritingAndRefusedOnReading) {
    struct Case {
        std::string raw;
        std::string quoted;
    };
    const std::string bad = "\xef\xbf\xbd"; // U+FFFD
    // One U+FFFD stands for each byte that cannot be used, not for each broken sequence: the three
    // bytes of the surrogate give three. The valid character in the last case is kept, and only
    // the byte after it is replaced.
    const Case cases[] = {
        {"\xff\xfe", "\"" + bad + bad + "\""},
        {"caf\xc3", "\"caf" + bad + "\""},                        // cut short
        {"\xc0\xaf", "\"" + bad + bad + "\""},                     // overlong '/'
        {"\xed\xa0\x80", "\"" + bad + bad + bad + "\""},           // a surrogate
        {"\xf4\x90\x80\x80", "\"" + bad + bad + bad + bad + "\""}, // past U+10FFFF
        {"\xe4\xb8\xad\x80", "\"\xe4\xb8\xad" + bad + "\""},    // a stray continuation byte
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JsonValue::quote(c.raw), c.quoted);
        EXPECT_TRUE(JsonValue::parse(c.quoted)) << c.quoted;
        EXPECT_FALSE(JsonValue::parse("\"" + c.raw + "\"")) << "strict readers refuse it too";
    }
}

TEST(JsonValue, ParsesWhatItWritesAndRejectsBrokenText) {
    auto v = JsonValue::parse(R"( {"a": [1, -2.5e2, "x\u00e9\ud83d\ude00"], "b": {"c": null}, "d": false} )");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->dump(), "{\"a\": [1, -250, \"x\xc3\xa9\xf0\x9f\x98\x80\"], \"b\": {\"c\": null}, \"d\": false}");
    EXPECT_EQ((*v)["a"][1].asNumber(), -250);
    // Looking up a key that is not there gives a null value and does not fail.
    EXPECT_TRUE((*v)["missing"].isNull());

    // Among these are half of a surrogate pair alone, a raw tab inside a string, and a complete
    // value followed by more text: parse() has to use up the whole input.
    for (const char* bad : {"", "{", "[1,]", "{\"a\" 1}", "01x", "\"open", "\"\\q\"", "\"\\ud800\"", "tru",
                            "{} {}", "[1] x", "\"tab\there\"", "-", "1."})
        EXPECT_FALSE(JsonValue::parse(bad)) << bad;
    // The brackets are never closed, so the text is wrong in any case; what counts is that parse()
    // returns at this depth.
    EXPECT_FALSE(JsonValue::parse(std::string(10000, '['))) << "deep nesting is refused, not a crash";
}

} // namespace
