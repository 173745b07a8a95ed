#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/FrameSignature.h"

#include <string>

namespace ve {

class SdlRenderer;

// Draws what the director shows now into the renderer's window target, without presenting it.
class FrameDrawer {
public:
    static void draw(SdlRenderer& renderer, bool debugBoxes);
    // What draw() would put on screen now (see FrameSignature).
    static FrameSignature record(const SdlRenderer& renderer, bool debugBoxes);
    // Redraws only `rects` (design space) over the retained picture; false when there is no
    // retained picture to draw over (then nothing was drawn).
    // `opaqueBase`: where the scene's first quad hides everything under it, so a part there needs
    // no clearing first.
    static bool drawParts(SdlRenderer& renderer, bool debugBoxes, const std::vector<Rect>& rects,
                          const Rect& opaqueBase = Rect());
    // Draws the current frame again and saves it as a PNG (drawing changes no game state).
    static bool screenshot(SdlRenderer& renderer, bool debugBoxes, const std::string& path);
};

} // namespace ve
