#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>

#include "app/GameRuntime.h"
#include "app/LanguageSelection.h"
#include "engine/core/Director.h"
#include "engine/data/FileUtils.h"
#include "tests/support/TestFolder.h"
#include "engine/render/ImageFile.h"

namespace {

// The open chooser scrolled to the middle of its list, drawn headless from the built assets.
// Also writes the picture to the build folder for looking at.
TEST(LanguageChooserPicture, ScrolledToTheMiddle) {
    if (!std::filesystem::exists(std::string(VELMORA_TEST_ASSET_DIR) + "/RoundBox.png"))
        GTEST_SKIP() << "no built assets in " << VELMORA_TEST_ASSET_DIR;
    TestFolder data;
    GameOptions options;
    options.headless = true;
    options.language = "en";
    options.dataDir = data.path();
    options.assetDirs = {VELMORA_TEST_ASSET_DIR};
    GameRuntime runtime(options);
    ASSERT_TRUE(runtime.launch());
    // Past the splash first: a scene change would take the chooser away.
    runtime.advanceSeconds(1.0);
    auto chooser = LanguageSelection::create();
    LanguageSelection* raw = chooser.get();
    ve::Director::instance().getRunningScene()->addChild(chooser, 100);
    VEScrollView* list = raw->scrollView;
    const float middle = list->maxOffset() / 2;
    list->container->setPositionY(middle);
    // A finger rests on the list, so the bar is showing.
    ve::TouchDispatcher& touches = ve::Director::instance().getTouchDispatcher();
    touches.touchesBegan(1, ve::Vec2(512, 384));
    runtime.advanceFrames(2);
    EXPECT_TRUE(list->dragging);
    EXPECT_NEAR(list->container->getPositionY(), middle, 0.01);

    std::string shot = std::string(VELMORA_BINARY_DIR) + "/language-chooser-middle.png";
    ASSERT_TRUE(runtime.screenshot(shot));
    auto image = ve::ImageFile::load(shot);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, 1024);
    ASSERT_EQ(image->height, 768);

    // Without the list, everything outside its rectangle must look the same, and the inside not.
    list->setVisible(false);
    std::string bare = data.file("bare.png");
    ASSERT_TRUE(runtime.screenshot(bare));
    auto without = ve::ImageFile::load(bare);
    ASSERT_TRUE(without);
    list->setVisible(true);
    auto samePixel = [&](int x, int yUp) {
        int row = 767 - yUp;
        return std::equal(image->pixel(x, row), image->pixel(x, row) + 4, without->pixel(x, row));
    };
    int insideDiffer = 0, outsideDiffer = 0;
    for (int x = 220; x < 805; x += 5) {
        for (int yUp : {96, 90, 60, 672, 680, 720})
            outsideDiffer += samePixel(x, yUp) ? 0 : 1;
        for (int yUp : {104, 384, 664})
            insideDiffer += samePixel(x, yUp) ? 0 : 1;
    }
    EXPECT_EQ(outsideDiffer, 0);
    EXPECT_GT(insideDiffer, 100);

    // One picture per page of rows, for looking at every name in its script.
    for (int page = 0; list->container->getPositionY() < list->maxOffset(); ++page) {
        list->container->setPositionY(std::min(list->maxOffset(), page * (list->viewSize.height - 40)));
        runtime.advanceFrames(1);
        ASSERT_TRUE(runtime.screenshot(std::string(VELMORA_BINARY_DIR) + "/language-chooser-page-" +
                                       std::to_string(page) + ".png"));
    }
    touches.touchesEnded(1, ve::Vec2(512, 384));
}

} // namespace
