/*
 * Tests how picture sizes are read from file headers and how the texture cache treats files that
 * are good, missing, broken or too large. Small byte builders make headers without any pixel data,
 * which is enough because sprites take their size from the header. Tests of the file path write
 * such headers to a temporary folder, reset the cache, point its resolver at that folder and
 * create sprites. Reset comes first: the reference to the cache and its resolver must belong to
 * the new instance.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "CoreFixture.h"
#include "engine/Log.h"
#include "engine/core/ImageInfo.h"
#include "engine/core/Sprite.h"

using namespace ve;

namespace {

using Bytes = std::vector<unsigned char>;

// Gives 33 bytes: signature, chunk length, chunk name, then both sizes with the high byte first,
// so 1024 becomes 0, 0, 4, 0. The chunk's checksum is left at zero, so these cases pass just as
// long as the reader does not verify it.
Bytes pngHeader(std::uint32_t w, std::uint32_t h) {
    Bytes b = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (std::uint32_t v : {w, h})
        for (int s = 24; s >= 0; s -= 8)
            b.push_back(static_cast<unsigned char>(v >> s));
    b.insert(b.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    return b;
}

// SOI, an APP0 block to skip, a fill byte, then a baseline or progressive frame header.
Bytes jpegHeader(std::uint16_t w, std::uint16_t h, unsigned char sof = 0xC0) {
    Bytes b = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x06, 'J', 'F', 'I', 'F', 0xFF, 0xFF, sof, 0x00, 0x11, 0x08};
    // A JPEG frame header stores height before width, the reverse of PNG; swapping them here would
    // turn 640 x 480 into 480 x 640.
    b.insert(b.end(), {static_cast<unsigned char>(h >> 8), static_cast<unsigned char>(h),
                       static_cast<unsigned char>(w >> 8), static_cast<unsigned char>(w), 3});
    return b;
}

// Adds a folder on disk to the core fixture for the tests that need real files.
class TextureCacheTest : public vetest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // The process id keeps test processes running at the same time from deleting each other's
        // files.
        dir = std::filesystem::temp_directory_path() / ("ve_core_tex_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        CoreTest::TearDown();
    }
    // The stream closes at the end of the call, so the bytes are in the file before a sprite asks
    // for it. Binary mode keeps them unchanged.
    void write(const std::string& name, const Bytes& bytes) {
        std::ofstream out(dir / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::filesystem::path dir;
};

} // namespace

TEST(ImageInfo, ReadsSizesFromHeaders) {
    struct Case {
        const char* name;
        Bytes bytes;
        std::optional<Size> expected;
    };
    Bytes truncatedPng = pngHeader(10, 10);
    // 20 bytes end right after the width, so the height is missing.
    truncatedPng.resize(20);
    Bytes wrongChunk = pngHeader(10, 10);
    // Index 12 is the first letter of the chunk name, after 8 signature and 4 length bytes.
    wrongChunk[12] = 'X';
    // The scan marker comes with no frame header before it, so no size can follow and the search
    // has to end with nothing.
    Bytes jpegNoFrame = {0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x02};
    Bytes jpegCut = jpegHeader(640, 480);
    // Takes off the component count and both width bytes. The height is still there, but half a
    // size must not be reported.
    jpegCut.resize(jpegCut.size() - 3);
    const Case cases[] = {
        {"png", pngHeader(1024, 768), Size(1024, 768)},
        {"png, one pixel", pngHeader(1, 1), Size(1, 1)},
        {"png, zero width", pngHeader(0, 5), std::nullopt},
        {"png, cut short", truncatedPng, std::nullopt},
        {"png, first chunk not IHDR", wrongChunk, std::nullopt},
        {"jpeg baseline", jpegHeader(640, 480), Size(640, 480)},
        {"jpeg progressive", jpegHeader(300, 200, 0xC2), Size(300, 200)},
        {"jpeg, scan before any frame", jpegNoFrame, std::nullopt},
        {"jpeg, frame header cut", jpegCut, std::nullopt},
        {"not a picture", Bytes{'h', 'e', 'l', 'l', 'o', '!', '!', '!', '!'}, std::nullopt},
        {"empty", Bytes{}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ImageInfo::readSizeFromBytes(c.bytes.data(), c.bytes.size()), c.expected);
    }
}

TEST_F(TextureCacheTest, DefaultProviderReadsFilesThroughTheResolver) {
    write("p.png", pngHeader(33, 17));
    write("j.jpg", jpegHeader(40, 30));
    TextureCache::resetInstance();
    TextureCache& cache = TextureCache::instance();
    // The resolver captures the fixture, so it must not be called after the test object is gone.
    cache.setPathResolver([this](const std::string& name) { return (dir / name).string(); });
    RefPtr<Sprite> png = Sprite::create("p.png");
    RefPtr<Sprite> jpg = Sprite::create("j.jpg");
    EXPECT_EQ(png->getContentSize(), Size(33, 17));
    EXPECT_EQ(jpg->getContentSize(), Size(40, 30));
    EXPECT_FALSE(png->getTexture()->isPlaceholder());
    EXPECT_TRUE(cache.missingNames().empty());
}

TEST_F(TextureCacheTest, MissingPictureLogsOnceAndGivesAPlaceholder) {
    // Four bytes of signature: the file exists and opens, but holds no size. It must be treated
    // like a missing one.
    write("broken.png", Bytes{0x89, 'P', 'N', 'G'});
    TextureCache::resetInstance();
    TextureCache& cache = TextureCache::instance();
    cache.setPathResolver([this](const std::string& name) { return (dir / name).string(); });
    // Marks the present end of the log so that earlier lines do not count.
    std::size_t cursor = Log::count();
    RefPtr<Sprite> a = Sprite::create("nowhere.png");
    RefPtr<Sprite> b = Sprite::create("nowhere.png");
    RefPtr<Sprite> c = Sprite::create("broken.png");
    auto lines = Log::linesSince(cursor);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("nowhere.png"), std::string::npos);
    EXPECT_NE(lines[1].find("broken.png"), std::string::npos);
    EXPECT_EQ(cache.missingNames(), (std::vector<std::string>{"nowhere.png", "broken.png"}));
    EXPECT_TRUE(a->getTexture()->isPlaceholder());
    EXPECT_EQ(a->getContentSize(), Size(64, 64));
    // Both sprites share one cached placeholder, so the second request neither loads nor logs
    // again.
    EXPECT_EQ(a->getTexture(), b->getTexture());

    // Dropped and asked for again: still one line per name.
    a = b = c = nullptr;
    // With the sprites gone, the cache can drop the placeholders, and the next request has to try
    // the file anew. The record of missing names must survive this.
    cache.removeUnusedTextures();
    RefPtr<Sprite> again = Sprite::create("nowhere.png");
    // The earlier linesSince call moved the cursor past its two lines, so anything found here
    // would be new.
    EXPECT_TRUE(Log::linesSince(cursor).empty());
    EXPECT_EQ(cache.missingNames().size(), 2u);
}

TEST_F(TextureCacheTest, RemovesOnlyTexturesNoNodeHolds) {
    TextureCache& cache = TextureCache::instance();
    RefPtr<Sprite> kept = Sprite::create("a.png");
    {
        // Both RefPtrs end with this block. "dropped" dies, while "swapped" lives on as a child of
        // "kept" and so still holds frame1.png.
        RefPtr<Sprite> dropped = Sprite::create("b.png");
        RefPtr<Sprite> swapped = Sprite::create("frame0.png");
        swapped->setTexture("frame1.png");
        kept->addChild(swapped);
    }
    // a.png, b.png, frame0.png and frame1.png: changing a sprite's picture does not evict the old
    // one by itself.
    EXPECT_EQ(cache.textureCount(), 4u);
    EXPECT_EQ(cache.removeUnusedTextures(), 2u); // b.png and frame0.png
    // The lookup must not load on demand, or the two null checks below would fail.
    EXPECT_NE(cache.textureForName("a.png"), nullptr);
    EXPECT_NE(cache.textureForName("frame1.png"), nullptr);
    EXPECT_EQ(cache.textureForName("b.png"), nullptr);
    EXPECT_EQ(cache.textureForName("frame0.png"), nullptr);
}

// The limit is 4096 on either side and includes 4096 itself: 10 x 4097 is refused for its height
// alone, 4096 x 4096 is accepted. The check can work from the header, before any pixels are
// needed.
TEST_F(TextureCacheTest, APictureLargerThanTheLimitGetsThePlaceholderAndOneLine) {
    struct Case {
        const char* name;
        Bytes bytes;
        bool refused;
    };
    const Case cases[] = {
        {"Main_bg.png", pngHeader(16384, 16384), true},
        {"tall.png", pngHeader(10, 4097), true},
        {"wide.jpg", jpegHeader(5000, 10), true},
        {"edge.png", pngHeader(4096, 4096), false},
    };
    TextureCache::resetInstance();
    TextureCache& cache = TextureCache::instance();
    cache.setPathResolver([this](const std::string& name) { return (dir / name).string(); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(c.name, c.bytes);
        std::size_t cursor = Log::count();
        RefPtr<Sprite> first = Sprite::create(c.name);
        // The second request for the same name must be served without a second log line.
        RefPtr<Sprite> second = Sprite::create(c.name);
        auto lines = Log::linesSince(cursor);
        EXPECT_EQ(first->getTexture()->isPlaceholder(), c.refused);
        ASSERT_EQ(lines.size(), c.refused ? 1u : 0u);
        if (c.refused) {
            EXPECT_NE(lines[0].find(c.name), std::string::npos) << lines[0];
            EXPECT_NE(lines[0].find("4096"), std::string::npos) << lines[0];
            EXPECT_EQ(first->getContentSize(), Size(64, 64));
        }
    }
    // Refused pictures are listed with the missing ones, in the order of their first request;
    // edge.png is absent.
    EXPECT_EQ(cache.missingNames(), (std::vector<std::string>{"Main_bg.png", "tall.png", "wide.jpg"}));
}
