#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/Geometry.h"

namespace ve {

// Where the design space sits in a window of another shape: as large as fits, centred, the rest
// left as bars, so nothing is stretched and a tap lands where it is drawn.
struct Letterbox {
    int x = 0, y = 0;          // top-left corner of the picture in window units (y down)
    int width = 0, height = 0; // the picture's size in window units
    float scale = 1;           // window units per design unit

    static Letterbox fit(Size design, int windowWidth, int windowHeight) {
        Letterbox box;
        if (design.width <= 0 || design.height <= 0 || windowWidth <= 0 || windowHeight <= 0)
            return box;
        box.scale = std::min(windowWidth / design.width, windowHeight / design.height);
        box.width = std::min(windowWidth, static_cast<int>(std::lround(design.width * box.scale)));
        box.height = std::min(windowHeight, static_cast<int>(std::lround(design.height * box.scale)));
        box.x = (windowWidth - box.width) / 2;
        box.y = (windowHeight - box.height) / 2;
        return box;
    }

    // A window point (y down) in design space (y up); points on the bars land outside the design.
    Vec2 toDesign(Size design, float wx, float wy) const {
        if (width <= 0 || height <= 0)
            return {0, 0};
        return {(wx - x) * design.width / width, design.height - (wy - y) * design.height / height};
    }
};

} // namespace ve
