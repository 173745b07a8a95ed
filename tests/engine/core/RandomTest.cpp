/*
 * Checks that a seed fixes the whole stream and that draws spread evenly over small ranges, using
 * wide tolerances on fixed seeds so that the outcome is the same in each run.
 */
#include <array>
#include <set>

#include <gtest/gtest.h>

#include "engine/core/Random.h"

using ve::Random;

TEST(Random, SameSeedSameStreamOtherSeedOtherStream) {
    Random a(42), b(42), c(43);
    std::set<std::uint32_t> seen;
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        std::uint32_t x = a.next();
        ASSERT_EQ(x, b.next());
        differs |= x != c.next();
        seen.insert(x);
    }
    EXPECT_TRUE(differs);
    EXPECT_GT(seen.size(), 995u); // no short cycles
    // Reseeding after 1000 draws must drop the old state completely, so the next value equals the
    // first one of a new generator.
    a.setSeed(42);
    Random fresh(42);
    EXPECT_EQ(a.next(), fresh.next());
}

TEST(Random, ModuloChoicesAreEven) {
    Random r(7);
    std::array<int, 3> counts{};
    // 300000 draws over 3 choices give 100000 each; the tolerance n / 100 is 3000, or 3%.
    const int n = 300000;
    for (int i = 0; i < n; ++i)
        ++counts[r.next() % 3];
    for (int c : counts)
        EXPECT_NEAR(c, n / 3, n / 100);
    std::array<int, 10> below{};
    for (int i = 0; i < 100000; ++i) {
        std::uint32_t v = r.nextBelow(10);
        ASSERT_LT(v, 10u);
        ++below[v];
    }
    for (int c : below)
        EXPECT_NEAR(c, 10000, 500);
    EXPECT_EQ(r.nextBelow(0), 0u);
    // Top bits move too (a weak generator's high bits repeat).
    std::set<std::uint32_t> tops;
    for (int i = 0; i < 64; ++i)
        tops.insert(r.next() >> 28);
    EXPECT_GT(tops.size(), 10u);
}
