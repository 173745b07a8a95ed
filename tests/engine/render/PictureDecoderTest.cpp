#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/render/PictureDecoder.h"
#include "tests/support/TestFolder.h"

namespace {

// A w x h picture in `format` whose texel (x, y) has red x, green y, blue 77 and alpha 200 when
// the format has alpha.
std::string writePicture(const TestFolder& folder, const std::string& name, Uint32 format) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, SDL_BITSPERPIXEL(format), format);
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x) {
            const Uint32 texel = SDL_MapRGBA(surface->format, static_cast<Uint8>(x), static_cast<Uint8>(y), 77, 200);
            SDL_memcpy(static_cast<Uint8*>(surface->pixels) + y * surface->pitch + x * surface->format->BytesPerPixel,
                       &texel, surface->format->BytesPerPixel);
        }
    const std::string path = folder.file(name);
    EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
    return path;
}

} // namespace

// What the worker hands over uploads as it is: 24-bit pictures come widened to 32-bit texels, with
// the same colours; pictures with alpha keep it.
TEST(PictureDecoder, HandsOverPicturesInTheLayoutTheyUploadIn) {
    TestFolder folder;
    struct Case {
        const char* name;
        Uint32 written;
        bool opaque;
    };
    const Case cases[] = {
        {"rgb.png", SDL_PIXELFORMAT_RGB24, true},
        {"rgba.png", SDL_PIXELFORMAT_RGBA32, false},
    };
    ve::PictureDecoder decoder;
    std::uint64_t serial = 0;
    for (const Case& c : cases) {
        decoder.request(++serial, writePicture(folder, c.name, c.written));
        std::optional<ve::PictureDecoder::Decoded> read = decoder.claim(serial);
        ASSERT_TRUE(read && read->surface) << c.name;
        SDL_Surface* surface = read->surface;
        EXPECT_EQ(surface->format->BytesPerPixel, 4) << c.name;
        EXPECT_EQ(read->content.opaque, c.opaque) << c.name;
        EXPECT_EQ(surface->format->Amask != 0, !c.opaque) << c.name;
        for (const auto& [x, y] : {std::pair{0, 0}, {63, 0}, {20, 47}}) {
            Uint32 texel = 0;
            SDL_memcpy(&texel, static_cast<Uint8*>(surface->pixels) + y * surface->pitch + x * 4, 4);
            Uint8 r, g, b, a;
            SDL_GetRGBA(texel, surface->format, &r, &g, &b, &a);
            EXPECT_EQ(r, x) << c.name;
            EXPECT_EQ(g, y) << c.name;
            EXPECT_EQ(b, 77) << c.name;
            EXPECT_EQ(a, c.opaque ? 255 : 200) << c.name;
        }
        decoder.release(surface);
    }
}
