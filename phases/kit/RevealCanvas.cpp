/*
 * Rubs a drawn cover away with a brush and counts the checkpoints the brush has met. drawCover()
 * fills the canvas, setCheckpoints() starts a fresh hit list, and rub() stamps along the finger's
 * path with markHits() as the callback for the stamps. Drawing and counting are kept apart, so a
 * canvas that cannot be drawn does not stop the progress.
 */
#include "phases/kit/RevealCanvas.h"

#include "engine/Log.h"
#include "engine/core/Sprite.h"
#include "engine/render/SdlRenderer.h"
#include "phases/kit/ScreenBox.h"

RevealCanvas::RevealCanvas(ve::Node& parent, ve::Sprite& brush, const RevealRow& row)
    : m_brush(brush), m_name(row.name ? row.name : "revealCanvas"), m_stampOffset(row.stampOffset) {
    // With the default eraser the canvas keeps its colour times one minus the brush's alpha: alpha
    // 1 wipes a pixel, alpha 0.25 leaves 75 percent.
    m_brush.setBlendFunc(row.eraser);
    auto canvas = ve::RenderTexture::create(static_cast<int>(row.size.width), static_cast<int>(row.size.height));
    if (!canvas)
        return;
    // A plain pointer that owns nothing: the parent keeps the node, so m_canvas is good only while
    // the canvas lives there.
    m_canvas = canvas.get();
    m_canvas->setName(m_name);
    m_canvas->setPosition(row.position);
    parent.addChild(canvas, row.z);
}

bool RevealCanvas::canDraw() {
    if (m_canvas && ve::SdlRenderer::active())
        return true;
    // Once per canvas: a rub on every move would flood the log.
    if (!m_toldCannotDraw) {
        m_toldCannotDraw = true;
        ve::log("RevealCanvas: %s cannot be drawn; progress by its checkpoints only", m_name.c_str());
    }
    return false;
}

bool RevealCanvas::drawCover(const std::vector<ve::Node*>& nodes, bool clearFirst) {
    if (!canDraw())
        return false;
    const bool opened = clearFirst ? m_canvas->beginWithClear({0, 0, 0, 0}) : m_canvas->begin();
    if (!opened)
        return false;
    for (ve::Node* node : nodes)
        if (node)
            m_canvas->draw(*node);
    m_canvas->end();
    return true;
}

void RevealCanvas::clear() {
    if (canDraw())
        m_canvas->clear({0, 0, 0, 0});
}

void RevealCanvas::setCheckpoints(std::vector<ve::Node*> checkpoints) {
    m_checkpoints = std::move(checkpoints);
    // Sizes m_hit to the new list, since isHit() and markHits() index it by checkpoint.
    resetHits();
}

void RevealCanvas::resetHits() {
    m_hit.assign(m_checkpoints.size(), false);
    m_hitCount = 0;
}

bool RevealCanvas::isHit(int index) const {
    return index >= 0 && index < checkpointCount() && m_hit[static_cast<std::size_t>(index)];
}

int RevealCanvas::hitsIn(int first, int count) const {
    int hits = 0;
    // Indices out of range count as not hit: hitsIn(4, 4) over six checkpoints looks at 4 to 7,
    // and 6 and 7 add nothing.
    for (int i = first; i < first + count; ++i)
        hits += isHit(i) ? 1 : 0;
    return hits;
}

int RevealCanvas::rub(ve::Vec2 current, ve::Vec2 previous) {
    const int before = m_hitCount;
    // Checkpoints stand still during a rub: their boxes are taken once, not per stamp.
    m_boxes.clear();
    // A null checkpoint still gets an empty box, which keeps m_boxes in step with m_checkpoints.
    for (ve::Node* checkpoint : m_checkpoints)
        m_boxes.push_back(checkpoint ? ScreenBox::of(*checkpoint) : ve::Rect());
    ve::BrushStroke stroke(canDraw() ? m_canvas : nullptr, m_brush);
    // Every stamp counts, so a fast swipe over a checkpoint hits it as the trail shows.
    stroke.stroke(current, previous, m_stampOffset, [this](ve::Vec2) { markHits(); });
    return m_hitCount - before;
}

void RevealCanvas::markHits() {
    if (m_hitCount == checkpointCount())
        return;
    const ve::Rect brushBox = ScreenBox::of(m_brush);
    for (std::size_t i = 0; i < m_checkpoints.size(); ++i) {
        if (m_hit[i] || !m_checkpoints[i] || !m_boxes[i].intersectsRect(brushBox))
            continue;
        // Marked and counted before the callback, so isHit() and hitCount() already include this
        // one when it runs.
        m_hit[i] = true;
        ++m_hitCount;
        if (m_onHit)
            m_onHit(static_cast<int>(i));
    }
}
