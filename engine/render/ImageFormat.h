#pragma once

namespace ve {

enum class ImageFormat { PNG, JPEG };

} // namespace ve
