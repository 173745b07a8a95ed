#pragma once

#include <string>

#include "engine/core/Geometry.h"

namespace ve {

enum class TextHAlign { Left, Center, Right };
enum class TextVAlign { Top, Center, Bottom };

// Everything that decides how a piece of text looks; equal requests give equal pictures.
struct TextRequest {
    std::string text;        // UTF-8, "\n" starts a new line
    std::string fontName = "Arial";
    float fontSize = 30;     // pixels
    Color4B color{255, 255, 255, 255};
    Size box;                // 0 width: no wrapping; 0 height: as tall as the text
    TextHAlign hAlign = TextHAlign::Left;
    TextVAlign vAlign = TextVAlign::Top;
    // A ring of outlineColor this many pixels wide drawn under the letters; 0 draws none.
    int outlineWidth = 0;
    Color4B outlineColor{0, 0, 0, 255};

    bool outlined() const { return outlineWidth > 0; }

    bool operator==(const TextRequest&) const = default;
};

} // namespace ve
