/*
 * Checks how request text becomes a number and how that number sets the scale globals and the log.
 */
#include <gtest/gtest.h>

#include <climits>

#include "app/Globals.h"
#include "app/ShrinkRequest.h"
#include "engine/Log.h"

// Leading spaces and one sign are accepted, and reading stops at the first non-digit, so "12abc"
// gives 12. Without digits the result is 0, and values beyond the int range stick at its limits.
TEST(ShrinkRequest, ParsesLikeACInteger) {
    struct Case {
        const char* text;
        int expected;
    } cases[] = {
        {"99", 99},          {"-91", -91},        {"+80", 80},         {"  42", 42},
        {"12abc", 12},       {"abc", 0},          {"", 0},             {"-", 0},
        {"--5", 0},          {"9999999999999", INT_MAX},               {"-9999999999999", INT_MIN},
        {"2147483647", INT_MAX},                  {"-2147483648", INT_MIN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseShrinkRequest(c.text), c.expected) << "text: \"" << c.text << "\"";
}

// The largest int plus one is 2147483648, which a float holds but an int would overflow. The log
// shows the number before the addition.
TEST(ShrinkRequest, SetsTheRequestedSizePlusOneAndLogs) {
    struct Case {
        const char* text;
        float scalePixels;
        const char* logLine;
    } cases[] = {
        {"99", 100.0f, "99 View Scale"},
        {"-91", -90.0f, "-91 View Scale"},
        {"abc", 1.0f, "0 View Scale"},
        {"2147483647", 2147483648.0f, "2147483647 View Scale"},
    };
    for (const auto& c : cases) {
        resetGlobals();
        // Taken after the reset, so just the lines of this request are counted.
        std::size_t cursor = ve::Log::count();
        applyShrinkRequest(c.text);
        EXPECT_FLOAT_EQ(ScalePixels, c.scalePixels) << c.text;
        EXPECT_TRUE(IsScaleWithAnimation);
        auto lines = ve::Log::linesSince(cursor);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], c.logLine);
    }
    resetGlobals();
}
