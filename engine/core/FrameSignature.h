#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/RenderSink.h"

namespace ve {

// A fingerprint of everything a frame would draw: each quad's corners, colours, blend and picture
// (with the picture's content version, so an edited canvas or a re-rasterised label counts), and the
// clips. Walking the scene into it costs a fraction of a draw; two frames with the same fingerprint
// put the same pixels on the screen, and comparing two frames' quads tells where they differ.
class FrameSignature : public RenderSink {
public:
    struct Quad {
        std::uint64_t hash = 0;
        Rect box; // design space, cut to the clip it was drawn in
    };

    // Snapping as the renderer that will draw the frame does (see snapToWholeUnits). `screen`: the
    // design size, to find a picture that hides the whole screen (none looked for when empty).
    explicit FrameSignature(bool snap = false, Size screen = Size()) : m_snap(snap), m_screen(screen) {}

    void drawQuad(Texture* texture, const Vertex (&corners)[4], BlendFunc blend) override;
    void pushClip(const Rect& worldRect) override;
    void popClip() override;
    bool placesNodesOnWholeUnits() const override { return m_snap; }

    void add(std::uint64_t value);
    std::uint64_t value() const { return m_hash; }
    const std::vector<Quad>& quads() const { return m_quads; }
    // What the frame's first quad covers with an opaque picture at full opacity, upright and
    // unclipped (a background): nothing under it shows there. Empty when the first quad is not such.
    const Rect& opaqueBase() const { return m_opaqueBase; }
    // How many quads from the frame's start lie wholly under a later one that covers the whole
    // screen opaquely, unclipped (a view laid over another): drawing can leave them out.
    std::size_t hiddenQuads() const { return m_hidden; }

    // Where `after` looks different from `before`, as a few rectangles of whole tiles inside
    // `screen` (empty: nothing on screen changed). A quad that moved counts at both places.
    static std::vector<Rect> damage(const FrameSignature& before, const FrameSignature& after, Size screen);

private:
    std::uint64_t m_hash = 1469598103934665603ull; // FNV-1a offset basis
    std::vector<Quad> m_quads;
    std::vector<Rect> m_clips;
    Rect m_opaqueBase;
    bool m_snap = false;
    Size m_screen;
    std::size_t m_hidden = 0;
};

} // namespace ve
