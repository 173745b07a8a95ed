#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/RenderSink.h"
#include "engine/render/BrushStroke.h"
#include "engine/render/RenderTexture.h"

namespace ve {
class Node;
class Sprite;
} // namespace ve

// One erase-to-reveal canvas of a phase: where it lies and how its brush erases.
struct RevealRow {
    const char* name = nullptr;       // the canvas node's name, e.g. "stitchCanvas"
    ve::Vec2 position{512, 384};      // centre, in the parent's space
    ve::Size size{1024, 768};
    int z = 0;
    ve::BlendFunc eraser{ve::BlendFactor::Zero, ve::BlendFactor::OneMinusSrcAlpha};
    ve::Vec2 stampOffset{};           // from the finger to each stamp
};

// A "before" picture drawn once into a canvas over the "after" picture, rubbed away by a brush along
// the finger's path; hidden checkpoints under the picture measure how much has been rubbed. Without
// a renderer (headless --no-render) nothing is drawn but the checkpoints still count.
class RevealCanvas {
public:
    // Called once per checkpoint, the first time the brush touches it.
    using HitCallback = std::function<void(int index)>;

    // Makes the canvas under `parent` and gives `brush` the row's eraser blend.
    RevealCanvas(ve::Node& parent, ve::Sprite& brush, const RevealRow& row);

    // Draws the cover into the canvas by each node's own transform (cleared first unless asked not to).
    // False when the canvas cannot be drawn.
    bool drawCover(const std::vector<ve::Node*>& nodes, bool clearFirst = true);
    // A transparent canvas (the cover is gone).
    void clear();

    // Checkpoints are compared with the brush in screen space, so they may live under any parent.
    void setCheckpoints(std::vector<ve::Node*> checkpoints);
    void onCheckpoint(HitCallback callback) { m_onHit = std::move(callback); }
    void resetHits();

    // Stamps the brush from `previous` to `current` (the finger, in the canvas's parent space) and
    // marks every checkpoint any stamp touches. Returns how many checkpoints this rub hit first.
    int rub(ve::Vec2 current, ve::Vec2 previous);

    int checkpointCount() const { return static_cast<int>(m_checkpoints.size()); }
    int hitCount() const { return m_hitCount; }
    bool isHit(int index) const;
    // Hits among checkpoints first .. first + count - 1 (a phase's side A and side B).
    int hitsIn(int first, int count) const;
    // Every checkpoint hit; false while there are none.
    bool isComplete() const { return !m_checkpoints.empty() && m_hitCount == checkpointCount(); }

    ve::RenderTexture* canvas() const { return m_canvas; }
    ve::Sprite& brush() const { return m_brush; }
    // False headless without a renderer, or when the canvas could not be made.
    bool canDraw();

private:
    void markHits();

    ve::RenderTexture* m_canvas = nullptr;
    ve::Sprite& m_brush;
    std::string m_name;
    ve::Vec2 m_stampOffset;
    std::vector<ve::Node*> m_checkpoints;
    std::vector<bool> m_hit;
    std::vector<ve::Rect> m_boxes; // of the checkpoints, during a rub
    int m_hitCount = 0;
    HitCallback m_onHit;
    bool m_toldCannotDraw = false;
};
