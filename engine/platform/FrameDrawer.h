#pragma once

#include <cstdint>

#include <string>

namespace ve {

class SdlRenderer;

// Draws what the director shows now into the renderer's window target, without presenting it.
class FrameDrawer {
public:
    static void draw(SdlRenderer& renderer, bool debugBoxes);
    // The fingerprint of what draw() would put on screen now (see FrameSignature).
    static std::uint64_t signature(const SdlRenderer& renderer, bool debugBoxes);
    // Draws the current frame again and saves it as a PNG (drawing changes no game state).
    static bool screenshot(SdlRenderer& renderer, bool debugBoxes, const std::string& path);
};

} // namespace ve
