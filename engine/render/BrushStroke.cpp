/*
 * Turns one finger move into evenly spaced brush stamps. stroke() takes its points from
 * stampPoints(), shows each to the callback in the parent's space, then draws the brush at the
 * same point in canvas pixels.
 */
#include "engine/render/BrushStroke.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/render/RenderTexture.h"

namespace ve {

std::vector<Vec2> BrushStroke::stampPoints(Vec2 current, Vec2 previous, Vec2 offset) {
    std::vector<Vec2> points;
    const float distance = current.distance(previous);
    // Written as a negation so that NaN is caught too; infinity must not reach the integer cast
    // below.
    if (!(distance >= 1.0f) || !std::isfinite(distance))
        return points;
    const int count = static_cast<int>(std::floor(distance));
    points.reserve(static_cast<std::size_t>(count));
    const Vec2 step = (previous - current) / distance;
    // A move from (6.5, 0) to (10, 0) has length 3.5 and gives three points, at x = 10, 9 and 8.
    for (int i = 0; i < count; ++i)
        points.push_back(current + step * static_cast<float>(i) + offset);
    return points;
}

int BrushStroke::stroke(Vec2 current, Vec2 previous, Vec2 offset, const StampCallback& eachStamp) {
    m_drawnLast = 0;
    const std::vector<Vec2> points = stampPoints(current, previous, offset);
    if (points.empty())
        return 0;
    // A canvas the caller already opened stays open for more drawing.
    bool opened = false;
    bool drawing = false;
    if (m_canvas) {
        drawing = m_canvas->isDrawing();
        if (!drawing)
            drawing = opened = m_canvas->begin();
    }
    // Canvas pixels from the parent's space: the canvas's own placement undone.
    const AffineTransform toCanvas = m_canvas ? m_canvas->parentToNodeTransform() : AffineTransform::identity();
    for (const Vec2& at : points) {
        if (eachStamp) {
            m_brush.setPosition(at);
            eachStamp(at);
        }
        if (drawing) {
            m_brush.setPosition(toCanvas.apply(at));
            m_canvas->draw(m_brush);
            ++m_drawnLast;
        }
    }
    if (opened)
        m_canvas->end();
    // Drawing left the brush in canvas pixels, so it is put back into the parent's space.
    m_brush.setPosition(points.back());
    return static_cast<int>(points.size());
}

} // namespace ve
