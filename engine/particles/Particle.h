#pragma once

#include "engine/core/Geometry.h"
#include "engine/particles/Color4F.h"

namespace ve {

// One live particle. `pos` is its offset from `startPos`, in the system's own units; `startPos` is
// in world space for free systems and in the system's space otherwise.
struct Particle {
    Vec2 pos;
    Vec2 startPos;

    Color4F color;
    Color4F deltaColor;
    float size = 0;
    float deltaSize = 0;
    float rotation = 0;       // degrees, clockwise
    float deltaRotation = 0;  // degrees per second
    float timeToLive = 0;

    // Gravity mode.
    Vec2 dir;
    float radialAccel = 0;
    float tangentialAccel = 0;

    // Radius mode.
    float angle = 0;            // radians, counter-clockwise from +x
    float angularSpeed = 0;     // radians per second
    float radius = 0;
    float deltaRadius = 0;
};

} // namespace ve
