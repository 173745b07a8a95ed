#pragma once

#include <cstdint>

#include "engine/core/RenderSink.h"

namespace ve {

// A fingerprint of everything a frame would draw: each quad's corners, colours, blend and picture
// (with the picture's content version, so an edited canvas or a re-rasterised label counts), and the
// clips. Walking the scene into it costs a fraction of a draw, and two frames with the same
// fingerprint put the same pixels on the screen.
class FrameSignature : public RenderSink {
public:
    void drawQuad(Texture* texture, const Vertex (&corners)[4], BlendFunc blend) override;
    void pushClip(const Rect& worldRect) override;
    void popClip() override;

    void add(std::uint64_t value);
    std::uint64_t value() const { return m_hash; }
    int quads() const { return m_quads; }

private:
    void addBytes(const void* data, std::size_t size);

    std::uint64_t m_hash = 1469598103934665603ull; // FNV-1a offset basis
    int m_quads = 0;
};

} // namespace ve
