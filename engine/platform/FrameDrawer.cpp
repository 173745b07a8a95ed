#include "engine/platform/FrameDrawer.h"

#include "engine/Log.h"
#include "engine/core/Director.h"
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

bool FrameDrawer::screenshot(SdlRenderer& renderer, bool debugBoxes, const std::string& path) {
    draw(renderer, debugBoxes);
    if (!renderer.saveScreenshot(path)) {
        ve::log("screenshot: cannot write %s", path.c_str());
        return false;
    }
    return true;
}

} // namespace ve
