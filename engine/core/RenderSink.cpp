#include "engine/core/RenderSink.h"

#include <algorithm>
#include <cmath>

namespace ve {
namespace {

// The range of the parameter (0..1 from a to b) where the coordinate lies in [lo, hi].
bool keptRange(float a, float b, float lo, float hi, float& from, float& to) {
    if (a == b) {
        from = 0;
        to = 1;
        return a >= lo && a <= hi;
    }
    float p = (lo - a) / (b - a), q = (hi - a) / (b - a);
    from = std::clamp(std::min(p, q), 0.0f, 1.0f);
    to = std::clamp(std::max(p, q), 0.0f, 1.0f);
    return to > from;
}

// Corners: bottom-left, bottom-right, top-left, top-right. Only quads whose u runs along the
// bottom edge and v up the left edge, with one colour and parallel sides, are cut.
bool cuttable(const Vertex (&c)[4]) {
    const bool upright = c[0].u == c[2].u && c[1].u == c[3].u && c[0].v == c[1].v && c[2].v == c[3].v;
    const bool oneColour = c[0].color == c[1].color && c[0].color == c[2].color && c[0].color == c[3].color;
    const float slackX = c[1].x + c[2].x - c[0].x - c[3].x, slackY = c[1].y + c[2].y - c[0].y - c[3].y;
    return upright && oneColour && std::fabs(slackX) <= 0.01f && std::fabs(slackY) <= 0.01f;
}

} // namespace

bool squareToAxes(const Vertex (&c)[4]) {
    return c[0].y == c[1].y && c[2].y == c[3].y && c[0].x == c[2].x && c[1].x == c[3].x && cuttable(c);
}

bool trimToContent(Vertex (&c)[4], const Rect& uvBox) {
    if (!cuttable(c))
        return true;
    float s0, s1, t0, t1;
    if (!keptRange(c[0].u, c[1].u, uvBox.minX(), uvBox.maxX(), s0, s1) ||
        !keptRange(c[0].v, c[2].v, uvBox.minY(), uvBox.maxY(), t0, t1))
        return false;
    if (s0 == 0 && s1 == 1 && t0 == 0 && t1 == 1)
        return true;
    const Vertex o = c[0];
    const float ex = c[1].x - o.x, ey = c[1].y - o.y, fx = c[2].x - o.x, fy = c[2].y - o.y;
    const float du = c[1].u - o.u, dv = c[2].v - o.v;
    auto at = [&](float s, float t) {
        return Vertex{o.x + s * ex + t * fx, o.y + s * ey + t * fy, o.u + s * du, o.v + t * dv, o.color};
    };
    c[0] = at(s0, t0);
    c[1] = at(s1, t0);
    c[2] = at(s0, t1);
    c[3] = at(s1, t1);
    return true;
}

} // namespace ve
