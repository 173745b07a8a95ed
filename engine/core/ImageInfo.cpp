/*
 * Finds a picture's pixel size from its leading bytes alone. readSize loads the start of the file
 * and passes it to readSizeFromBytes, which tells PNG from JPEG by signature and calls the
 * matching parser. Failures come back as nullopt, without a reason.
 */
#include "engine/core/ImageInfo.h"

#include <algorithm>
#include <fstream>
#include <vector>

namespace ve {
namespace {

std::uint32_t be32(const unsigned char* p) {
    // Bytes are widened before shifting, since a byte of 0x80 or more shifted by 24 would not fit
    // a signed int.
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}
std::uint32_t be16(const unsigned char* p) { return (std::uint32_t(p[0]) << 8) | p[1]; }

std::optional<Size> sized(std::uint32_t w, std::uint32_t h) {
    // Zero or absurd sizes mean a broken header.
    if (w == 0 || h == 0 || w > 65535 || h > 65535)
        return std::nullopt;
    return Size(static_cast<float>(w), static_cast<float>(h));
}

std::optional<Size> pngSize(const unsigned char* d, std::size_t n) {
    // An 8-byte signature and a 4-byte chunk length come first, which puts the chunk name at 12,
    // the width at 16 and the height at 20.
    if (n < 24 || d[12] != 'I' || d[13] != 'H' || d[14] != 'D' || d[15] != 'R')
        return std::nullopt;
    return sized(be32(d + 16), be32(d + 20));
}

std::optional<Size> jpegSize(const unsigned char* d, std::size_t n) {
    // Starts behind the two-byte start-of-image marker and hops from segment to segment.
    std::size_t i = 2;
    while (i + 4 <= n) {
        if (d[i] != 0xFF)
            return std::nullopt;
        unsigned char marker = d[i + 1];
        if (marker == 0xFF) { // fill byte
            ++i;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) { // no length
            i += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) // end of image or start of scan before any frame header
            return std::nullopt;
        std::uint32_t length = be16(d + i + 2);
        if (length < 2)
            return std::nullopt;
        // C4, C8 and CC lie in the frame header range but are not frame headers.
        bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (i + 9 > n)
                return std::nullopt;
            // Height is stored before width, after the length and a precision byte.
            return sized(be16(d + i + 7), be16(d + i + 5));
        }
        // The length counts its own two bytes but not the marker: a segment at 2 with length 16
        // leads to 20.
        i += 2 + length;
    }
    return std::nullopt;
}

} // namespace

std::optional<Size> ImageInfo::readSizeFromBytes(const unsigned char* data, std::size_t length) {
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (length >= 8 && std::equal(kPng, kPng + 8, data))
        return pngSize(data, length);
    if (length >= 4 && data[0] == 0xFF && data[1] == 0xD8)
        return jpegSize(data, length);
    return std::nullopt;
}

std::optional<Size> ImageInfo::readSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    // Headers sit near the start; JPEG metadata blocks can push the frame header back, so read more then.
    std::vector<unsigned char> bytes(4096);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    auto got = static_cast<std::size_t>(in.gcount());
    auto size = readSizeFromBytes(bytes.data(), got);
    // A second read only helps if the first filled the buffer and the data may be a JPEG.
    if (size || got < bytes.size() || bytes[0] != 0xFF)
        return size;
    constexpr std::size_t kMaxHeader = 512 * 1024;
    bytes.resize(kMaxHeader);
    in.read(reinterpret_cast<char*>(bytes.data() + got), static_cast<std::streamsize>(kMaxHeader - got));
    got += static_cast<std::size_t>(in.gcount());
    return readSizeFromBytes(bytes.data(), got);
}

} // namespace ve
