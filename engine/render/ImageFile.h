#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Image.h"
#include "engine/render/ImageFormat.h"

namespace ve {

// Pictures as files: encoding, decoding, and saving without ever leaving a half-written picture.
class ImageFile {
public:
    static std::optional<std::vector<std::uint8_t>> encode(const Image& image, ImageFormat format);
    // Full path; written beside the target and renamed over it.
    static bool save(const Image& image, const std::string& path, ImageFormat format = ImageFormat::PNG);
    // PNG or JPEG, as RGBA8 rows top to bottom; nothing (and one log line) when it cannot be read.
    static std::optional<Image> load(const std::string& path);
};

} // namespace ve
