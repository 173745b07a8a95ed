/*
 * Converts pictures between RGBA pixels in memory and PNG or JPEG data through SDL_image. encode()
 * gives the library a hand-made SDL stream whose callbacks fill a byte vector, and save() passes
 * the finished bytes to an atomic file write, so a failed encoding does not touch the target.
 * load() decodes any format the library reads and converts it to RGBA.
 */
#include "engine/render/ImageFile.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>

#include "engine/Log.h"
#include "engine/data/FileUtils.h"

namespace ve {
namespace {

// An SDL stream that appends to a byte vector, so encoders write to memory.
struct VectorStream {
    // Borrowed from encode(), whose local vector has to outlive the stream.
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
    // Only positions before the start are refused. One past the end is allowed, and the next write
    // grows the vector to reach it.
    if (base + offset < 0)
        return -1;
    s->position = static_cast<std::size_t>(base + offset);
    return static_cast<Sint64>(s->position);
}

size_t streamRead(SDL_RWops*, void*, size_t, size_t) { return 0; }

size_t streamWrite(SDL_RWops* ops, const void* data, size_t size, size_t count) {
    auto* s = static_cast<VectorStream*>(ops->hidden.unknown.data1);
    const std::size_t n = size * count;
    // Grows only when the write passes the end: 4 bytes at position 10 of a 12-byte vector make it
    // 14, while a write after seeking back overwrites in place.
    if (s->position + n > s->bytes->size())
        s->bytes->resize(s->position + n);
    std::memcpy(s->bytes->data() + s->position, data, n);
    s->position += n;
    return count;
}

// Frees only the stream object; the bytes belong to encode() and are still needed.
int streamClose(SDL_RWops* ops) {
    SDL_FreeRW(ops);
    return 0;
}

} // namespace

std::optional<std::vector<std::uint8_t>> ImageFile::encode(const Image& image, ImageFormat format) {
    // Four bytes per pixel, so a 2x3 image needs at least 24. The cast comes first so the product
    // is not computed in int.
    if (image.empty() || image.rgba.size() < static_cast<std::size_t>(image.width) * image.height * 4) {
        ve::log("ImageFile: no pixels to encode");
        return std::nullopt;
    }
    // The surface uses the image's pixels without copying them, so the image has to stay alive
    // until the surface is freed.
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
    // Stays -1 when no stream could be allocated, which leads to the failure branch below.
    int rc = -1;
    if (ops) {
        ops->size = streamSize;
        ops->seek = streamSeek;
        ops->read = streamRead;
        ops->write = streamWrite;
        ops->close = streamClose;
        ops->hidden.unknown.data1 = &stream;
        rc = format == ImageFormat::PNG ? IMG_SavePNG_RW(surface, ops, 1) : IMG_SaveJPG_RW(surface, ops, 1, 90);
    }
    SDL_FreeSurface(surface);
    if (rc != 0 || bytes.empty()) {
        ve::log("ImageFile: cannot encode %s: %s", format == ImageFormat::PNG ? "PNG" : "JPEG", IMG_GetError());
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
    // Copied row by row because a surface's pitch may be larger than width * 4, and the padding
    // must not end up in the image.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image.pixel(0, y), static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

} // namespace ve
