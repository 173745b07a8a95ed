/*
 * Draws a small scene through PictureCapture, loads the file it wrote and compares single pixels
 * to tell which nodes were in the picture. The scene is a full-screen room with a button on top,
 * so the colour at the button's centre shows whether the button was drawn. Scene y runs upwards
 * and picture rows run downwards, so the button at y 700 is looked up in row 768 - 700 = 68.
 * save() gives its result on return, while saveSoon() answers during a later director update, so
 * those tests have to advance frames before reading the answer.
 */
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/Globals.h"
#include "app/ViewShrink.h"
#include "engine/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Image.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture.h"
#include "engine/data/FileUtils.h"
#include "engine/render/ImageFile.h"
#include "engine/render/SdlRenderer.h"
#include "screens/PictureCapture.h"
#include "tests/support/FreshEngine.h"
#include "tests/support/TestFolder.h"

namespace {

// The two colours differ by at least 50 in each of red, green and blue, far more than the
// tolerance in is(), so one cannot pass for the other.
constexpr ve::Color4B kRoom{40, 160, 90, 255};
constexpr ve::Color4B kButton{230, 40, 40, 255};

// Builds the sprite from pixels in memory, so the expected colours don't depend on an asset. The
// caller has to hold the returned reference until a parent takes the sprite.
ve::RefPtr<ve::Sprite> solid(const char* name, int w, int h, ve::Color4B c) {
    auto image = std::make_shared<ve::Image>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = image->pixel(x, y);
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    ve::RefPtr<ve::Texture> texture(new ve::Texture(name, ve::Size(float(w), float(h))));
    texture->setPixels(image);
    auto sprite = ve::Sprite::createWithTexture(texture);
    sprite->setName(name);
    return sprite;
}

// Allows a difference of 3 per colour channel, so a red of 38 matches 40 but 44 does not. Alpha
// has to be exactly 255, which makes a see-through pixel fail whatever its colour.
bool is(const std::uint8_t* px, ve::Color4B c) {
    return std::abs(px[0] - c.r) <= 3 && std::abs(px[1] - c.g) <= 3 && std::abs(px[2] - c.b) <= 3 && px[3] == 255;
}

// A scene with one screen layer taking part in the shrink: a room filling the screen and a button on it.
class PictureCaptureTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::freshEngine(VELMORA_TEST_ASSET_DIR, [] { return ve::Director::instance().getGameTime(); });
        // Saved pictures land in the writable path, so pointing it at the test's own folder lets
        // the tests load them from there and count leftovers.
        ve::FileUtils::instance().setWritablePath(folder.path());
        renderer = ve::SdlRenderer::createHeadless(1024, 768);
        ASSERT_TRUE(renderer);
        auto scene = ve::Scene::create();
        auto layer = ve::Layer::create();
        // screen and button are plain pointers. The scene tree owns the nodes, so both are valid
        // only until TearDown releases the engine.
        screen = layer.get();
        scene->addChild(layer);
        auto room = solid("room", 1024, 768, kRoom);
        room->setPosition(512, 384);
        screen->addChild(room);
        auto made = solid("button", 60, 60, kButton);
        button = made.get();
        button->setPosition(900, 700);
        screen->addChild(made, 10);
        ve::Director::instance().runWithScene(scene);
    }
    void TearDown() override {
        // ScalePixels is a global that outlives the test, so the shrink some tests request is
        // undone here for the next one.
        ScalePixels = 100;
        screen = nullptr;
        testsupport::releaseEngine();
        renderer.reset();
    }
    ve::Scene* scene() { return ve::Director::instance().getRunningScene(); }

    TestFolder folder;
    std::unique_ptr<ve::SdlRenderer> renderer;
    ve::Layer* screen = nullptr;
    ve::Sprite* button = nullptr;
};

TEST_F(PictureCaptureTest, UnderTheHostsShrinkThePictureIsFullHeightAndTheShrinkComesBack) {
    // The sign of the request does not affect the size: -50 gives a scale of 0.5 and 60 gives 0.6.
    for (int request : {-50, 60}) {
        SCOPED_TRACE(request);
        ScalePixels = request;
        ViewShrink::attach(*screen);
        ASSERT_NEAR(screen->getScaleY(), std::abs(request) / 100.0f, 1e-4);
        ASSERT_TRUE(PictureCapture::save(*scene(), {button}, "Image_Save.png"));
        EXPECT_NEAR(screen->getScaleY(), std::abs(request) / 100.0f, 1e-4);
        EXPECT_TRUE(button->isVisible());

        auto picture = ve::ImageFile::load(folder.file("Image_Save.png"));
        ASSERT_TRUE(picture);
        ASSERT_EQ(picture->height, 768);
        // Column 100 is well clear of the button, which spans 870 to 930. Rows 1 and 766 lie near
        // the two edges: had the shrink stayed on, at 0.5 the room would be 384 rows high and
        // could not cover both.
        for (int y : {1, 200, 384, 600, 766})
            EXPECT_TRUE(is(picture->pixel(100, y), kRoom)) << "row " << y;
        EXPECT_TRUE(is(picture->pixel(900, 768 - 700), kRoom)) << "the hidden button is left out";
    }
}

TEST_F(PictureCaptureTest, ShownNodesAreDrawnAndANodeHiddenBeforeStaysHidden) {
    ASSERT_TRUE(PictureCapture::save(*scene(), {}, "Image_Save.png"));
    auto picture = ve::ImageFile::load(folder.file("Image_Save.png"));
    ASSERT_TRUE(picture);
    EXPECT_TRUE(is(picture->pixel(900, 768 - 700), kButton));

    // Saving has to put back the visibility it found. Simply showing each listed node afterwards
    // would reveal this one.
    button->setVisible(false);
    ASSERT_TRUE(PictureCapture::save(*scene(), {button}, "Image_Save.png"));
    EXPECT_FALSE(button->isVisible());
}

TEST_F(PictureCaptureTest, AFailedWriteSaysSoKeepsNothingHalfWrittenAndRestoresTheScreen) {
    ScalePixels = -50;
    ViewShrink::attach(*screen);
    std::filesystem::create_directory(folder.file("Image_Save.png")); // nothing can be renamed over a folder
    // The log is read from its present end, so lines from earlier tests are not counted.
    std::size_t cursor = ve::Log::count();
    EXPECT_FALSE(PictureCapture::save(*scene(), {button}, "Image_Save.png", "nothing shared"));
    int said = 0;
    for (const std::string& line : ve::Log::linesSince(cursor))
        said += line.find("\"Image_Save.png\" could not be drawn or saved; nothing shared") != std::string::npos;
    EXPECT_EQ(said, 1);
    EXPECT_TRUE(button->isVisible());
    EXPECT_NEAR(screen->getScaleY(), 0.5f, 1e-4);
    // Only regular files are counted. The folder standing in the picture's place is not one, so
    // any count above zero is a leftover from the failed write.
    int files = 0;
    for (auto& entry : std::filesystem::directory_iterator(folder.path()))
        files += entry.is_regular_file();
    EXPECT_EQ(files, 0) << "no temporary file left behind";
}

// What a saveSoon answered, and when.
struct Answer {
    // record() captures this, so an Answer has to stay in place and outlive the callback. calls is
    // a counter and not a flag so that a second answer would be noticed.
    int calls = 0;
    bool saved = false;
    ve::Image image;
    PictureCapture::Done record() {
        return [this](bool ok, ve::Image written) {
            ++calls;
            saved = ok;
            image = std::move(written);
        };
    }
};

TEST_F(PictureCaptureTest, ASaveSoonIsAnsweredInTheFollowingUpdateWithTheFileCompleteAndThePixels) {
    Answer answer;
    PictureCapture::saveSoon(*screen, *scene(), {button}, "Image_Save.png", "nothing shared", answer.record());
    // The drawing is done inside the call, with the button hidden for just that long, so the
    // player never sees it vanish while the file is being written.
    EXPECT_TRUE(button->isVisible()) << "shown again at once";
    EXPECT_EQ(answer.calls, 0) << "answered in an update, the same one in every run";
    ve::Director::instance().advanceFrames(1);
    ASSERT_EQ(answer.calls, 1);
    EXPECT_TRUE(answer.saved);
    ASSERT_EQ(answer.image.width, 1024);
    EXPECT_TRUE(is(answer.image.pixel(900, 768 - 700), kRoom)) << "drawn with the button hidden";
    auto picture = ve::ImageFile::load(folder.file("Image_Save.png"));
    ASSERT_TRUE(picture);
    EXPECT_TRUE(is(picture->pixel(900, 768 - 700), kRoom));
    // Further updates must not deliver the same answer again.
    ve::Director::instance().advanceFrames(3);
    EXPECT_EQ(answer.calls, 1);
}

TEST_F(PictureCaptureTest, OfTwoSavesToOneFileTheLaterStaysAndBothAreAnswered) {
    Answer first, second;
    // The first picture contains the button and the second hides it, so the colour at the button's
    // centre tells which of the two ended up in the file.
    PictureCapture::saveSoon(*screen, *scene(), {}, "Image_Save.png", "nothing shared", first.record());
    PictureCapture::saveSoon(*screen, *scene(), {button}, "Image_Save.png", "nothing shared", second.record());
    ve::Director::instance().advanceFrames(1);
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 1);
    auto picture = ve::ImageFile::load(folder.file("Image_Save.png"));
    ASSERT_TRUE(picture);
    EXPECT_TRUE(is(picture->pixel(900, 768 - 700), kRoom)) << "the second picture, without the button";
}

TEST_F(PictureCaptureTest, AFailedSaveSoonSaysSoOnceAndAnswersWithNoPixels) {
    // A folder under the picture's name makes the final write fail, as in the test of save()
    // above.
    std::filesystem::create_directory(folder.file("Image_Save.png"));
    std::size_t cursor = ve::Log::count();
    Answer answer;
    PictureCapture::saveSoon(*screen, *scene(), {button}, "Image_Save.png", "nothing shared", answer.record());
    ve::Director::instance().advanceFrames(1);
    ASSERT_EQ(answer.calls, 1);
    EXPECT_FALSE(answer.saved);
    EXPECT_TRUE(answer.image.empty());
    int said = 0;
    for (const std::string& line : ve::Log::linesSince(cursor))
        said += line.find("\"Image_Save.png\" could not be drawn or saved; nothing shared") != std::string::npos;
    EXPECT_EQ(said, 1);
    int files = 0;
    for (auto& entry : std::filesystem::directory_iterator(folder.path()))
        files += entry.is_regular_file();
    EXPECT_EQ(files, 0) << "no temporary file left behind";
}

TEST_F(PictureCaptureTest, WhenTheOwnerLeavesFirstNothingIsCalledAndThePictureIsStillWritten) {
    Answer answer;
    {
        // The owner is held by this block and by the screen. Once it is removed and the block
        // ends, neither keeps it alive, and its pending answer must go with it.
        auto owner = ve::Node::create();
        screen->addChild(owner);
        PictureCapture::saveSoon(*owner, *scene(), {}, "Image_Save.png", "nothing shared", answer.record());
        owner->removeFromParent();
    }
    // One update is enough to deliver an answer to an owner that is still there, so two show that
    // this one was dropped and not merely late.
    ve::Director::instance().advanceFrames(2);
    EXPECT_EQ(answer.calls, 0);
    // Written on the worker: a fresh save behind it in the queue is answered only after it.
    Answer behind;
    // Uses another file name so that it cannot overwrite the picture being checked.
    PictureCapture::saveSoon(*screen, *scene(), {}, "Other.png", "nothing shared", behind.record());
    ve::Director::instance().advanceFrames(1);
    ASSERT_EQ(behind.calls, 1);
    auto picture = ve::ImageFile::load(folder.file("Image_Save.png"));
    ASSERT_TRUE(picture);
    // Nothing was hidden for this save, so the button's colour is expected here.
    EXPECT_TRUE(is(picture->pixel(900, 768 - 700), kButton));
}

} // namespace
