#include <gtest/gtest.h>

#include "engine/History.h"

namespace {

TEST(History, KeepsTheNewestAndCursorsStayRightAcrossDrops) {
    ve::History<int> history(4);
    std::size_t early = 0;
    for (int i = 0; i < 3; ++i)
        history.push(i);
    EXPECT_EQ(history.since(early), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(early, 3u);
    std::size_t never = 0;
    for (int i = 3; i < 10; ++i)
        history.push(i);
    EXPECT_EQ(history.size(), 4u);
    EXPECT_EQ(history.count(), 10u);
    EXPECT_EQ(history.all(), (std::vector<int>{6, 7, 8, 9}));
    // A cursor behind the drops gets what is left; one inside the kept part only what is newer.
    EXPECT_EQ(history.since(early), (std::vector<int>{6, 7, 8, 9}));
    std::size_t inside = 8;
    EXPECT_EQ(history.since(inside), (std::vector<int>{8, 9}));
    EXPECT_EQ(inside, 10u);
    EXPECT_TRUE(history.since(inside).empty());
    EXPECT_EQ(history.since(never).size(), 4u);
}

TEST(History, TakeEmptiesWithoutMovingPositionsBack) {
    ve::History<int> history(100);
    std::size_t cursor = 0;
    history.push(1);
    history.push(2);
    EXPECT_EQ(history.since(cursor), (std::vector<int>{1, 2}));
    history.push(3);
    EXPECT_EQ(history.take(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(history.size(), 0u);
    history.push(4);
    EXPECT_EQ(history.count(), 4u);
    // 3 was taken by someone else before this reader saw it.
    EXPECT_EQ(history.since(cursor), (std::vector<int>{4}));
}

} // namespace
