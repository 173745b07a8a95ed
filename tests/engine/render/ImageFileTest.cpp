#include <gtest/gtest.h>

#include <cstdint>

#include "engine/render/ImageFile.h"
#include "tests/support/TestFolder.h"

namespace {

// Every byte differs from its neighbours, so a row or strip out of place shows.
ve::Image pattern(int w, int h) {
    ve::Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = image.pixel(x, y);
            p[0] = static_cast<std::uint8_t>(x * 7 + y);
            p[1] = static_cast<std::uint8_t>(y * 13);
            p[2] = static_cast<std::uint8_t>((x ^ y) * 3);
            p[3] = static_cast<std::uint8_t>(x < w / 2 ? 255 : (x + y) % 256); // flat and varied alpha
        }
    return image;
}

TEST(ImageFile, PngsReadBackExactlyWhetherWrittenInOneStripOrSeveral) {
    struct Case {
        int width, height;
    };
    // A single row, fewer rows than one strip takes, a screen, an odd height that splits unevenly.
    for (Case c : {Case{5, 1}, Case{64, 100}, Case{1024, 768}, Case{333, 517}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        TestFolder folder;
        const ve::Image image = pattern(c.width, c.height);
        ASSERT_TRUE(ve::ImageFile::save(image, folder.file("p.png")));
        auto back = ve::ImageFile::load(folder.file("p.png"));
        ASSERT_TRUE(back);
        ASSERT_EQ(back->width, c.width);
        ASSERT_EQ(back->height, c.height);
        EXPECT_TRUE(back->rgba == image.rgba);
    }
}

TEST(ImageFile, APngOfOneColourIsSmall) {
    ve::Image flat(1024, 768);
    for (std::size_t i = 0; i < flat.rgba.size(); ++i)
        flat.rgba[i] = i % 4 == 3 ? 255 : 40;
    auto bytes = ve::ImageFile::encode(flat, ve::ImageFormat::PNG);
    ASSERT_TRUE(bytes);
    EXPECT_LT(bytes->size(), 64u * 1024) << "compressed, not stored";
}

} // namespace
