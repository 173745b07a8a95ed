#include "engine/render/ImageFile.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <png.h>

#include <cstring>

#include "engine/Log.h"
#include "engine/data/FileUtils.h"

namespace ve {
namespace {

// An SDL stream that appends to a byte vector, so encoders write to memory.
struct VectorStream {
    std::vector<std::uint8_t>* bytes;
    std::size_t position;
};

Sint64 streamSize(SDL_RWops* ops) {
    return static_cast<Sint64>(static_cast<VectorStream*>(ops->hidden.unknown.data1)->bytes->size());
}

Sint64 streamSeek(SDL_RWops* ops, Sint64 offset, int whence) {
    auto* s = static_cast<VectorStream*>(ops->hidden.unknown.data1);
    Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? static_cast<Sint64>(s->position)
                                                                     : static_cast<Sint64>(s->bytes->size());
    if (base + offset < 0)
        return -1;
    s->position = static_cast<std::size_t>(base + offset);
    return static_cast<Sint64>(s->position);
}

size_t streamRead(SDL_RWops*, void*, size_t, size_t) { return 0; }

size_t streamWrite(SDL_RWops* ops, const void* data, size_t size, size_t count) {
    auto* s = static_cast<VectorStream*>(ops->hidden.unknown.data1);
    const std::size_t n = size * count;
    if (s->position + n > s->bytes->size())
        s->bytes->resize(s->position + n);
    std::memcpy(s->bytes->data() + s->position, data, n);
    s->position += n;
    return count;
}

int streamClose(SDL_RWops* ops) {
    SDL_FreeRW(ops);
    return 0;
}

void appendPngBytes(png_structp png, png_bytep data, png_size_t size) {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    bytes->insert(bytes->end(), data, data + size);
}

void flushNothing(png_structp) {}

// The fastest zlib level with no row filter: a 1024 x 768 screen in about a fifth of the time of the
// default (it is written while the player waits for the frame), for a file about an eighth bigger.
bool encodePng(const Image& image, std::vector<std::uint8_t>& bytes) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) { // libpng's way of reporting an error
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &bytes, appendPngBytes, flushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y)
        png_write_row(png, image.pixel(0, y));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

std::optional<std::vector<std::uint8_t>> ImageFile::encode(const Image& image, ImageFormat format) {
    if (image.empty() || image.rgba.size() < static_cast<std::size_t>(image.width) * image.height * 4) {
        ve::log("ImageFile: no pixels to encode");
        return std::nullopt;
    }
    if (format == ImageFormat::PNG) {
        std::vector<std::uint8_t> bytes;
        if (!encodePng(image, bytes) || bytes.empty()) {
            ve::log("ImageFile: cannot encode PNG");
            return std::nullopt;
        }
        return bytes;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()),
                                                              image.width, image.height, 32, image.width * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        ve::log("ImageFile: cannot encode: %s", SDL_GetError());
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    VectorStream stream{&bytes, 0};
    SDL_RWops* ops = SDL_AllocRW();
    int rc = -1;
    if (ops) {
        ops->size = streamSize;
        ops->seek = streamSeek;
        ops->read = streamRead;
        ops->write = streamWrite;
        ops->close = streamClose;
        ops->hidden.unknown.data1 = &stream;
        rc = IMG_SaveJPG_RW(surface, ops, 1, 90);
    }
    SDL_FreeSurface(surface);
    if (rc != 0 || bytes.empty()) {
        ve::log("ImageFile: cannot encode JPEG: %s", IMG_GetError());
        return std::nullopt;
    }
    return bytes;
}

bool ImageFile::save(const Image& image, const std::string& path, ImageFormat format) {
    auto bytes = encode(image, format);
    if (!bytes) {
        ve::log("ImageFile: %s not saved", path.c_str());
        return false;
    }
    return FileUtils::writeFileAtomically(path, *bytes);
}

std::optional<Image> ImageFile::load(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        ve::log("ImageFile: cannot read %s: %s", path.c_str(), IMG_GetError());
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        ve::log("ImageFile: cannot convert %s: %s", path.c_str(), SDL_GetError());
        return std::nullopt;
    }
    Image image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image.pixel(0, y), static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

} // namespace ve
