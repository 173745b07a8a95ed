#include <cmath>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Image.h"
#include "engine/render/ImageFile.h"
#include "phases/makeup/MakeupCatalogue.h"

namespace {

// Alpha of the picture at a point given from its centre, y up (0 outside the picture).
int alphaAt(const ve::Image& image, double x, double y) {
    const int px = static_cast<int>(std::lround(image.width / 2.0 + x));
    const int py = static_cast<int>(std::lround(image.height / 2.0 - y));
    if (px < 0 || py < 0 || px >= image.width || py >= image.height)
        return 0;
    return image.pixel(px, py)[3];
}

// The paint of a held tool lands at its stamp offset in the squeezed character layer, the tool
// itself sits unsqueezed on the scene at its hold offset: on screen the paint is at
// (0.8 stamp.x - hold.x, stamp.y - hold.y) from the tool's centre. The picture's tip must be there:
// ink at that point, none a little further on.
class ToolTip : public ::testing::TestWithParam<int> {};

TEST_P(ToolTip, ThePicturesTipIsWhereItsPaintLands) {
    const MakeupTool* tool = MakeupCatalogue::tool(GetParam());
    ASSERT_NE(tool, nullptr);
    std::optional<ve::Image> image = ve::ImageFile::load(std::string(VELMORA_TEST_ASSET_DIR) + "/" + tool->picture);
    ASSERT_TRUE(image) << tool->picture;
    const double sx = MakeupCatalogue::kCharacterScaleX * tool->stampOffset.x - tool->holdOffset.x;
    const double sy = tool->stampOffset.y - tool->holdOffset.y;
    // Back through the tool's own turn (positive is clockwise on screen).
    const double turn = tool->startRotation * M_PI / 180;
    const double x = std::cos(turn) * sx - std::sin(turn) * sy;
    const double y = std::sin(turn) * sx + std::cos(turn) * sy;
    const double length = std::hypot(x, y);
    int ink = 0;
    for (double back = 0; back <= 6; back += 1)
        ink = std::max(ink, alphaAt(*image, x * (1 - back / length), y * (1 - back / length)));
    EXPECT_GT(ink, 100) << tool->picture << ": no ink at the tip (" << x << ", " << y << ")";
    EXPECT_LT(alphaAt(*image, x * (1 + 14 / length), y * (1 + 14 / length)), 30)
        << tool->picture << ": the tool reaches past where its paint lands";
}

INSTANTIATE_TEST_SUITE_P(MakeupTools, ToolTip, ::testing::Values(3, 4, 5, 6),
                         [](const ::testing::TestParamInfo<int>& info) { return "tool" + std::to_string(info.param); });

} // namespace
