#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/FrameSignature.h"

#include <string>

namespace ve {

class SdlRenderer;

// Draws what the director shows now into the renderer's window target, without presenting it.
class FrameDrawer {
public:
    // `hidden`: the frame's first quads that a later one covers (FrameSignature::hiddenQuads), left out.
    static void draw(SdlRenderer& renderer, bool debugBoxes, std::size_t hidden = 0);
    // What draw() would put on screen now (see FrameSignature).
    static FrameSignature record(const SdlRenderer& renderer, bool debugBoxes);
    // Redraws only `rects` (design space) over the retained picture; false when there is no
    // retained picture to draw over (then nothing was drawn).
    // `opaqueBase`: where the scene's first quad hides everything under it, so a part there needs
    // no clearing first.
    static bool drawParts(SdlRenderer& renderer, bool debugBoxes, const std::vector<Rect>& rects,
                          const Rect& opaqueBase = Rect(), std::size_t hidden = 0);
    // Draws the current frame again, as the window does, and saves it as a PNG (drawing changes no
    // game state).
    static bool screenshot(SdlRenderer& renderer, bool debugBoxes, const std::string& path);
};

} // namespace ve
