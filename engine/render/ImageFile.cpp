/*
 * Encodes an Image as PNG or JPEG bytes and loads picture files back into RGBA pixels. PNG is
 * built here on zlib: the rows are split into strips, deflated on several threads, joined in row
 * order behind one zlib header and checksum, and wrapped in chunks. JPEG goes through SDL_image,
 * which writes into a byte vector by way of the stream callbacks below. Saving encodes in memory
 * first, so a failed encode never reaches the disk.
 */
#include "engine/render/ImageFile.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <thread>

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

// Seeking past the end is allowed: the next write grows the vector and the gap reads as zeros. A
// target before the start returns -1 and leaves the position alone.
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
    // Grows only when the write runs past the end, so an encoder that seeks back overwrites bytes
    // in place.
    if (s->position + n > s->bytes->size())
        s->bytes->resize(s->position + n);
    std::memcpy(s->bytes->data() + s->position, data, n);
    s->position += n;
    return count;
}

// Frees the SDL handle only; the VectorStream and its bytes belong to the caller and are read
// after the close.
int streamClose(SDL_RWops* ops) {
    SDL_FreeRW(ops);
    return 0;
}

void appendBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The length field counts the data alone, while the CRC covers the type letters and the data. The
// start of the type is kept as an index because the inserts may move the vector's storage.
void appendChunk(std::vector<std::uint8_t>& out, const char (&type)[5], const std::uint8_t* data, std::size_t size) {
    appendBigEndian(out, static_cast<std::uint32_t>(size));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    if (size)
        out.insert(out.end(), data, data + size);
    const uLong crc = crc32(0, out.data() + typeAt, static_cast<uInt>(4 + size));
    appendBigEndian(out, static_cast<std::uint32_t>(crc));
}

// One strip of rows, each with its filter byte (none), deflated on its own. A strip that is not the
// last ends on a byte boundary without the final-block bit, so the strips join into one stream.
struct Strip {
    int firstRow = 0, rows = 0;
    std::vector<std::uint8_t> deflated;
    // Adler-32 starts from 1, not 0.
    uLong adler = 1;
    std::size_t rawSize = 0;
    bool ok = false;
};

void deflateStrip(const Image& image, Strip& strip, bool last) {
    const uInt rowBytes = static_cast<uInt>(image.width) * 4;
    // One filter byte is added per row: 1024 pixels make 4097 bytes, so 192 rows make 786,624.
    // encodePng needs this uncompressed length to combine the checksums.
    strip.rawSize = static_cast<std::size_t>(rowBytes + 1) * static_cast<std::size_t>(strip.rows);
    z_stream z{};
    // Negative window bits give raw deflate with no header or trailer of its own, which is what
    // lets encodePng join the strips under a single header. On failure ok stays false.
    if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return;
    // Only the pages written are touched: the compressed strip is a fraction of this.
    strip.deflated.resize(deflateBound(&z, static_cast<uLong>(strip.rawSize)) + 16);
    z.next_out = strip.deflated.data();
    z.avail_out = static_cast<uInt>(strip.deflated.size());
    // Fed a row at a time from the picture itself: copying the rows out first cost as much again.
    static constexpr Bytef kNoFilter = 0;
    int rc = Z_OK;
    for (int y = strip.firstRow; y < strip.firstRow + strip.rows && rc == Z_OK; ++y) {
        const bool lastRow = y + 1 == strip.firstRow + strip.rows;
        auto* row = const_cast<Bytef*>(image.pixel(0, y));
        // The checksum is over the uncompressed stream, so the filter byte counts as well as the
        // pixels.
        strip.adler = adler32(strip.adler, &kNoFilter, 1);
        strip.adler = adler32(strip.adler, row, rowBytes);
        z.next_in = const_cast<Bytef*>(&kNoFilter);
        z.avail_in = 1;
        rc = deflate(&z, Z_NO_FLUSH);
        z.next_in = row;
        z.avail_in = rowBytes;
        if (rc == Z_OK)
            rc = deflate(&z, !lastRow ? Z_NO_FLUSH : last ? Z_FINISH : Z_SYNC_FLUSH);
    }
    // Output space must be left over: with none left, zlib may still hold bytes it could not
    // write, and the strip would be cut short. Only the last strip reaches the end of the stream;
    // the others stop at a flush.
    strip.ok = (last ? rc == Z_STREAM_END : rc == Z_OK) && z.avail_in == 0 && z.avail_out > 0;
    strip.deflated.resize(strip.deflated.size() - z.avail_out);
    deflateEnd(&z);
}

// The fastest zlib level with no row filter (it is written while the player waits for the frame),
// and big pictures in strips deflated side by side: a 1024 x 768 screen took 10-12 ms as one stream.
bool encodePng(const Image& image, std::vector<std::uint8_t>& bytes) {
    constexpr int kRowsPerStripAtLeast = 128;
    const unsigned cores = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
    // A 768-row picture has room for 6 strips but gets 4 at most, fewer on fewer cores; one under
    // 256 rows stays whole. An unknown core count is reported as 0 and becomes 1.
    const int stripCount = std::max(1, std::min(static_cast<int>(cores), image.height / kRowsPerStripAtLeast));
    std::vector<Strip> strips(static_cast<std::size_t>(stripCount));
    for (int i = 0; i < stripCount; ++i) {
        // Taking both edges from the same formula leaves no gap or overlap when the height does
        // not divide evenly: 770 rows in 4 strips start at 0, 192, 385 and 577.
        strips[static_cast<std::size_t>(i)].firstRow = image.height * i / stripCount;
        strips[static_cast<std::size_t>(i)].rows = image.height * (i + 1) / stripCount - image.height * i / stripCount;
    }
    std::vector<std::thread> helpers;
    // Each helper writes only its own strip, and the vector must not be resized while they run.
    // This thread deflates the first strip itself, then joins them all before any result is read.
    for (std::size_t i = 1; i < strips.size(); ++i)
        helpers.emplace_back([&image, &strips, i] { deflateStrip(image, strips[i], i + 1 == strips.size()); });
    deflateStrip(image, strips[0], strips.size() == 1);
    for (std::thread& helper : helpers)
        helper.join();

    std::vector<std::uint8_t> data{0x78, 0x01}; // zlib header: deflate, 32 KiB window, fastest level
    uLong adler = 1;
    for (const Strip& strip : strips) {
        if (!strip.ok)
            return false;
        data.insert(data.end(), strip.deflated.begin(), strip.deflated.end());
        // Combining depends on order and on the uncompressed length of the strip being added, not
        // its deflated size.
        adler = adler32_combine(adler, strip.adler, static_cast<z_off_t>(strip.rawSize));
    }
    appendBigEndian(data, static_cast<std::uint32_t>(adler));

    static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    bytes.assign(std::begin(kSignature), std::end(kSignature));
    std::vector<std::uint8_t> header;
    appendBigEndian(header, static_cast<std::uint32_t>(image.width));
    appendBigEndian(header, static_cast<std::uint32_t>(image.height));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, no filter choice, no interlace
    appendChunk(bytes, "IHDR", header.data(), header.size());
    appendChunk(bytes, "IDAT", data.data(), data.size());
    appendChunk(bytes, "IEND", nullptr, 0);
    return true;
}

} // namespace

std::optional<std::vector<std::uint8_t>> ImageFile::encode(const Image& image, ImageFormat format) {
    // The encoders read width x height x 4 bytes without further checks, so a pixel buffer that is
    // too short is refused here.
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
    // The surface borrows the image's pixels rather than copying them, so freeing it leaves them
    // alone.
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
    // Stays -1 when no stream could be allocated, so that case ends in the failure branch below.
    int rc = -1;
    if (ops) {
        ops->size = streamSize;
        ops->seek = streamSeek;
        ops->read = streamRead;
        ops->write = streamWrite;
        ops->close = streamClose;
        ops->hidden.unknown.data1 = &stream;
        // The 1 has SDL_image close the stream, which calls streamClose, so ops must not be used
        // or freed afterwards; 90 is the JPEG quality.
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
    // Copied row by row because a surface's pitch may be wider than its pixels, while the image is
    // indexed by pixel.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image.pixel(0, y), static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

} // namespace ve
