#pragma once

#include "engine/core/Director.h"
#include "engine/core/Scene.h"

namespace testsupport {

// The running scene's first child that is a T; null when no scene runs or none is one.
template <class T>
T* runningScreen() {
    ve::Scene* scene = ve::Director::instance().getRunningScene();
    if (!scene)
        return nullptr;
    for (ve::Node* child : scene->getChildren())
        if (auto* found = dynamic_cast<T*>(child))
            return found;
    return nullptr;
}

} // namespace testsupport
