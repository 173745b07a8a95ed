#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Geometry.h"
#include "engine/render/ImageFile.h"

namespace {

ve::Image flagOf(int languageId) {
    std::optional<ve::Image> flag = ve::ImageFile::load(std::string(VELMORA_TEST_ASSET_DIR) + "/FlagNo_" +
                                                       std::to_string(languageId + 1) + ".png");
    EXPECT_TRUE(flag) << languageId;
    return flag ? *flag : ve::Image(1, 1);
}

// Within the flags' gloss, which lightens their top.
bool near(const std::uint8_t* p, ve::Color4B c) {
    return std::abs(p[0] - c.r) + std::abs(p[1] - c.g) + std::abs(p[2] - c.b) < 130;
}

TEST(FlagPicture, MexicanSpanishAndAdygheShowTheirOwnFlags) {
    // Mexican Spanish (12): green, white and red from left to right, not the stars and stripes.
    const ve::Image em = flagOf(12);
    const int mid = em.height / 2;
    EXPECT_TRUE(near(em.pixel(em.width / 6, mid), {0, 105, 71, 255}));
    EXPECT_TRUE(near(em.pixel(em.width / 2, em.height / 6), {255, 255, 255, 255}));
    EXPECT_TRUE(near(em.pixel(em.width * 5 / 6, mid), {207, 18, 48, 255}));
    // Adyghe (0): Adygea's green field all round, not Andorra's blue, yellow and red.
    const ve::Image ad = flagOf(0);
    for (int x : {ad.width / 8, ad.width * 7 / 8})
        for (int y : {ad.height / 6, ad.height * 5 / 6})
            EXPECT_TRUE(near(ad.pixel(x, y), {0, 153, 82, 255})) << x << "," << y;
}

} // namespace
