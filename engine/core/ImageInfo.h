#pragma once

#include <optional>
#include <string>

#include "engine/core/Geometry.h"

namespace ve {

// Pixel size of a PNG (from its IHDR chunk) or JPEG (from its SOF marker) without decoding it.
// Nothing for a missing, unknown or damaged file.
class ImageInfo {
public:
    static std::optional<Size> readSize(const std::string& path);
    static std::optional<Size> readSizeFromBytes(const unsigned char* data, std::size_t length);
};

} // namespace ve
