// Shaped text on a picture (harfbuzz + FreeType), so titles come out right in any script.
#pragma once

#include "Params.h"

#include <cairo.h>
#include <string>

namespace assetgen
{

// Font file able to draw the text's script ("latin", "arabic", "devanagari", "cjk").
std::string fontFor(const std::string& script, bool bold = true);

// Draws utf8 centred at (cx, cy), shrunk to maxWidth, filled with fill and outlined in outline.
// Returns false (and draws nothing) when the font cannot be loaded.
bool drawText(cairo_t* cr, const std::string& utf8, const std::string& fontFile, double size, double cx, double cy,
              double maxWidth, Rgb fill, Rgb outline, double outlineWidth);

} // namespace assetgen
