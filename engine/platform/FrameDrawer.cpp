#include "engine/platform/FrameDrawer.h"

#include "engine/Log.h"
#include "engine/core/Director.h"
#include "engine/core/FrameSignature.h"
#include "engine/platform/DebugBoxes.h"
#include "engine/render/SdlRenderer.h"

namespace ve {
namespace {

// Passes a walk of the scene on to the renderer but the first `skip` quads, which lie under a
// picture that covers the whole screen: software GL would fill every pixel of them for nothing.
class CoveredSink : public RenderSink {
public:
    CoveredSink(RenderSink& target, std::size_t skip) : m_target(target), m_skip(skip) {}
    void drawQuad(Texture* texture, const Vertex (&corners)[4], BlendFunc blend) override {
        // Counted as the frame's fingerprint counts them: it leaves out what changes no pixel.
        if (m_skip > 0 && !leavesPixelsAlone(corners, blend)) {
            --m_skip;
            return;
        }
        m_target.drawQuad(texture, corners, blend);
    }
    void pushClip(const Rect& worldRect) override { m_target.pushClip(worldRect); }
    void popClip() override { m_target.popClip(); }
    bool placesNodesOnWholeUnits() const override { return m_target.placesNodesOnWholeUnits(); }

private:
    RenderSink& m_target;
    std::size_t m_skip;
};

} // namespace

void FrameDrawer::draw(SdlRenderer& renderer, bool debugBoxes, std::size_t hidden) {
    Director& director = Director::instance();
    renderer.beginFrame();
    CoveredSink sink(renderer, hidden);
    director.drawScene(sink);
    if (debugBoxes)
        if (Scene* scene = director.sceneToDraw())
            DebugBoxes::draw(renderer, *scene);
    renderer.flush();
}

FrameSignature FrameDrawer::record(const SdlRenderer& renderer, bool debugBoxes) {
    Director& director = Director::instance();
    FrameSignature sig(renderer.snapsToWholeUnits(), director.getDesignSize());
    director.drawScene(sig);
    if (debugBoxes)
        if (Scene* scene = director.sceneToDraw())
            DebugBoxes::draw(sig, *scene);
    // A new window size draws everything in new places.
    int w = 0, h = 0;
    renderer.outputSize(w, h);
    sig.add((static_cast<std::uint64_t>(w) << 32) | static_cast<std::uint32_t>(h));
    return sig;
}

bool FrameDrawer::drawParts(SdlRenderer& renderer, bool debugBoxes, const std::vector<Rect>& rects,
                            const Rect& opaqueBase, std::size_t hidden) {
    if (!renderer.beginPartialFrame())
        return false;
    Director& director = Director::instance();
    const BlendFunc replace{BlendFactor::One, BlendFactor::Zero};
    for (const Rect& rect : rects) {
        renderer.pushClip(rect);
        const bool underBase = rect.minX() >= opaqueBase.minX() && rect.maxX() <= opaqueBase.maxX() &&
                               rect.minY() >= opaqueBase.minY() && rect.maxY() <= opaqueBase.maxY();
        if (!underBase)
            renderer.fillRect(rect, Color4B{0, 0, 0, 255}, replace); // what beginFrame clears to
        CoveredSink sink(renderer, hidden);
        director.drawScene(sink);
        if (debugBoxes)
            if (Scene* scene = director.sceneToDraw())
                DebugBoxes::draw(renderer, *scene);
        renderer.popClip();
    }
    renderer.flush();
    return true;
}

bool FrameDrawer::screenshot(SdlRenderer& renderer, bool debugBoxes, const std::string& path) {
    // As the window draws it, what a covering view hides left out.
    draw(renderer, debugBoxes, record(renderer, debugBoxes).hiddenQuads());
    if (!renderer.saveScreenshot(path)) {
        ve::log("screenshot: cannot write %s", path.c_str());
        return false;
    }
    return true;
}

} // namespace ve
