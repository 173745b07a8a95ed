#pragma once

#include <cstdint>

#include "engine/core/RenderSink.h"

namespace ve {

// Draws into another sink as if a black veil lay over everything: each quad's colour is darkened
// instead. That looks the same for blends whose factors do not depend on a colour (weighted sums of
// colours are darkened alike) and saves blending a veil over every pixel of the screen, which
// software GL pays for in each frame of a fade. Where added light reaches white (a bright sparkle)
// it stays white a little longer into the fade than under a veil; other blends pass unchanged.
class VeiledSink : public RenderSink {
public:
    VeiledSink(RenderSink& target, std::uint8_t veil) : m_target(target), m_keep(static_cast<std::uint8_t>(255 - veil)) {}

    void drawQuad(Texture* texture, const Vertex (&corners)[4], BlendFunc blend) override;
    void pushClip(const Rect& worldRect) override { m_target.pushClip(worldRect); }
    void popClip() override { m_target.popClip(); }
    bool placesNodesOnWholeUnits() const override { return m_target.placesNodesOnWholeUnits(); }

private:
    RenderSink& m_target;
    std::uint8_t m_keep; // of each colour, out of 255
};

} // namespace ve
