/*
 * Fixes the scene at 1024 x 768, with its position ignoring the centred anchor.
 */
#include "engine/core/Scene.h"

namespace ve {

Scene::Scene() {
    setContentSize(Size(1024, 768));
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setIgnoreAnchorPointForPosition(true);
}

} // namespace ve
