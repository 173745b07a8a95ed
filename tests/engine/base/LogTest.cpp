/*
 * Checks that ve::log formats printf-style and that linesSince moves its cursor on, so a second
 * read finds nothing new.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"

TEST(Log, KeepsFormattedLinesAndReadsFromACursor) {
    std::size_t cursor = ve::Log::count();
    ve::log("picked %d of %s", 3, "dresses");
    ve::log("second");
    auto lines = ve::Log::linesSince(cursor);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "picked 3 of dresses");
    EXPECT_TRUE(ve::Log::linesSince(cursor).empty());
    EXPECT_TRUE(ve::Log::contains("of dresses"));
}
