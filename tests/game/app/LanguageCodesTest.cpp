/*
 * Checks that device codes map to language ids, and that unknown, empty, upper-case,
 * region-suffixed or one-letter codes give 13, as "en" does.
 */
#include <gtest/gtest.h>

#include "app/LanguageCodes.h"

TEST(LanguageCodes, MapsDeviceCodesToIds) {
    struct Case {
        const char* code;
        int id;
    } cases[] = {
        {"fr", 19}, {"hr", 22}, {"lv", 31}, {"th", 49}, {"ad", 0}, {"zh", 54}, {"en", 13},
        {"xx", 13}, {"", 13},   {"FR", 13}, {"fr_FR", 13}, {"f", 13},
    };
    for (const auto& c : cases)
        EXPECT_EQ(languageIdForCode(c.code), c.id) << "code: \"" << c.code << "\"";
}
