#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Image.h"
#include "engine/platform/PictureSizes.h"
#include "engine/render/ImageFile.h"
#include "tests/support/TestFolder.h"

namespace {

void writePng(const TestFolder& folder, const std::string& name, int width, int height) {
    std::filesystem::create_directories(std::filesystem::path(folder.file(name)).parent_path());
    ASSERT_TRUE(ve::ImageFile::save(ve::Image(width, height), folder.file(name)));
}

// The start of a baseline JPEG: SOI, then a frame header of 40 x 24.
std::string jpegHeader() {
    const unsigned char bytes[] = {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x11, 0x08, 0x00, 0x18, 0x00, 0x28,
                                   0x03, 0x01, 0x22, 0x00, 0x02, 0x11, 0x01, 0x03, 0x11, 0x01};
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

} // namespace

TEST(PictureSizes, ReadsEveryPictureOfTheFoldersTheFirstFolderWinning) {
    TestFolder first, second;
    writePng(first, "a.png", 3, 2);
    writePng(first, "sub/c.png", 5, 5);
    first.write("photo.JPG", jpegHeader());
    first.write("broken.png", "not a picture at all");
    first.write("notes.txt", "\x89PNG");
    writePng(second, "a.png", 7, 7);
    writePng(second, "d.png", 4, 6);

    ve::PictureSizes sizes({first.path(), first.path() + "/no-such-folder", second.path()});
    sizes.waitUntilRead();
    struct Case {
        const char* name;
        float width, height; // 0: not known
    };
    const Case cases[] = {
        {"a.png", 3, 2},       // the second folder's 7 x 7 is never found by this name
        {"sub/c.png", 5, 5},   // named as FileUtils is asked for it
        {"photo.JPG", 40, 24}, // any case of the extension
        {"d.png", 4, 6},       // only in the second folder
        {"broken.png", 0, 0},  // left for the caller to read and report
        {"notes.txt", 0, 0},
        {"missing.png", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<ve::Size> size = sizes.find(c.name);
        if (c.width == 0) {
            EXPECT_FALSE(size);
            continue;
        }
        ASSERT_TRUE(size);
        EXPECT_EQ(size->width, c.width);
        EXPECT_EQ(size->height, c.height);
    }
    EXPECT_EQ(sizes.folders().size(), 3u);
}

TEST(PictureSizes, AnswersFromWhatItReadWithoutTouchingTheFileAgain) {
    TestFolder folder;
    writePng(folder, "a.png", 9, 4);
    ve::PictureSizes sizes({folder.path()});
    sizes.waitUntilRead();
    std::filesystem::remove(folder.file("a.png"));
    ASSERT_TRUE(sizes.find("a.png"));
    EXPECT_EQ(sizes.find("a.png")->width, 9);
}

TEST(PictureSizes, WhileStillReadingItAnswersRightOrNotAtAllAndCanBeLetGo) {
    TestFolder folder;
    constexpr int kPictures = 150;
    for (int i = 0; i < kPictures; ++i)
        writePng(folder, "p" + std::to_string(i) + ".png", i + 1, 1);
    ve::PictureSizes sizes({folder.path()});
    for (int i = 0; i < kPictures; ++i)
        if (std::optional<ve::Size> size = sizes.find("p" + std::to_string(i) + ".png"))
            ASSERT_EQ(size->width, i + 1) << i;
    // Let go of at once, most likely mid-way: its worker stops between files.
    std::make_unique<ve::PictureSizes>(std::vector<std::string>{folder.path()}).reset();
    sizes.waitUntilRead();
    for (int i = 0; i < kPictures; ++i)
        ASSERT_TRUE(sizes.find("p" + std::to_string(i) + ".png")) << i;
}
