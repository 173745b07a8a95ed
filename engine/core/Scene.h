#pragma once

#include "engine/core/Node.h"

namespace ve {

// The root of what is on screen: a node of the full design size.
class Scene : public Node {
public:
    static RefPtr<Scene> create() { return ve::create<Scene>(); }
    Scene();
    bool init() override { return true; }
};

} // namespace ve
