#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Geometry.h"
#include "engine/render/ImageFile.h"

namespace {

// Pixels of about `hair`'s colour in the thumbnail's window where a side tail would hang, right of the face.
int hairBesideTheFace(const ve::Image& thumb, ve::Color4B hair) {
    // The thumb's head: centre (w / 2, 0.37 h), radius w / 4; a tail reaches out to 1.9 radii.
    const double cx = thumb.width / 2.0, cy = thumb.height * 0.37, r = thumb.width / 4.0;
    int n = 0;
    for (int y = int(cy + r * 0.3); y < int(cy + r * 1.3); ++y)
        for (int x = int(cx + r * 1.3); x < int(cx + r * 1.9); ++x) {
            const std::uint8_t* p = thumb.pixel(x, y);
            n += p[3] > 200 && std::abs(p[0] - hair.r) + std::abs(p[1] - hair.g) + std::abs(p[2] - hair.b) < 150;
        }
    return n;
}

TEST(HairThumb, AThumbShowsASideTailOnlyWhenTheWornStyleHasOne) {
    const struct {
        const char* thumb;
        ve::Color4B hair;
        bool tail; // as the worn hairback of the style
    } cases[] = {{"phase3_panel_hair01.png", {255, 204, 77, 255}, false}, // long
                 {"phase3_panel_hair04.png", {176, 140, 255, 255}, false}, // buns
                 {"phase3_panel_hair05.png", {232, 85, 58, 255}, true},    // pony
                 {"phase3_panel_hair06.png", {90, 58, 208, 255}, false}};  // bob
    for (const auto& c : cases) {
        SCOPED_TRACE(c.thumb);
        std::optional<ve::Image> thumb = ve::ImageFile::load(std::string(VELMORA_TEST_ASSET_DIR) + "/" + c.thumb);
        ASSERT_TRUE(thumb);
        const int n = hairBesideTheFace(*thumb, c.hair);
        if (c.tail)
            EXPECT_GT(n, 40);
        else
            EXPECT_LT(n, 5);
    }
}

} // namespace
