#pragma once

#include <string>

// The host's vertical-shrink request: text read as a C integer (leading digits, optional sign,
// no number reads as 0). Out-of-range values are clamped instead of overflowing.
int parseShrinkRequest(const std::string& text);

// Applies a request on the frame loop: sets ScalePixels = n + 1 and IsScaleWithAnimation, logs "%d View Scale".
void applyShrinkRequest(const std::string& text);
