#include "engine/platform/FrameDrawer.h"

#include "engine/Log.h"
#include "engine/core/Director.h"
#include "engine/core/FrameSignature.h"
#include "engine/platform/DebugBoxes.h"
#include "engine/render/SdlRenderer.h"

namespace ve {

void FrameDrawer::draw(SdlRenderer& renderer, bool debugBoxes) {
    Director& director = Director::instance();
    renderer.beginFrame();
    director.drawScene(renderer);
    if (debugBoxes)
        if (Scene* scene = director.sceneToDraw())
            DebugBoxes::draw(renderer, *scene);
    renderer.flush();
}

FrameSignature FrameDrawer::record(const SdlRenderer& renderer, bool debugBoxes) {
    Director& director = Director::instance();
    FrameSignature sig(renderer.snapsToWholeUnits());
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
                            const Rect& opaqueBase) {
    if (!renderer.beginPartialFrame())
        return false;
    Director& director = Director::instance();
    const BlendFunc replace{BlendFactor::One, BlendFactor::Zero};
    for (const Rect& rect : rects) {
        renderer.pushClip(rect);
        const bool hidden = rect.minX() >= opaqueBase.minX() && rect.maxX() <= opaqueBase.maxX() &&
                            rect.minY() >= opaqueBase.minY() && rect.maxY() <= opaqueBase.maxY();
        if (!hidden)
            renderer.fillRect(rect, Color4B{0, 0, 0, 255}, replace); // what beginFrame clears to
        director.drawScene(renderer);
        if (debugBoxes)
            if (Scene* scene = director.sceneToDraw())
                DebugBoxes::draw(renderer, *scene);
        renderer.popClip();
    }
    renderer.flush();
    return true;
}

bool FrameDrawer::screenshot(SdlRenderer& renderer, bool debugBoxes, const std::string& path) {
    draw(renderer, debugBoxes);
    if (!renderer.saveScreenshot(path)) {
        ve::log("screenshot: cannot write %s", path.c_str());
        return false;
    }
    return true;
}

} // namespace ve
