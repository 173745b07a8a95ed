#pragma once

#include "engine/core/Layer.h"
#include "engine/core/Ref.h"
#include "engine/render/Scale9Sprite.h"

// A column of cells scrolled vertically inside a fixed rectangle centred on the view's origin.
// Drags move the list, a release keeps it going and slows it one unit per frame, and a list pulled
// past an end eases back. A touch that ends close to where it began taps the cell under it.
class VEScrollView : public ve::Layer {
public:
    // Called on cellTarget with the tapped cell.
    using CellHandler = void (ve::Ref::*)(ve::Node* cell);

    static constexpr float kTapDistance = 10;
    static constexpr float kMinBarLength = 30;
    static constexpr float kShrunkBoxOffset = 60;
    static constexpr float kEase = 0.2f;
    static constexpr float kEaseSnap = 0.1f;

    static ve::RefPtr<VEScrollView> create();
    bool init() override;

    void setViewSize(ve::Size size);
    void addCell(ve::RefPtr<ve::Node> cell);
    void reArrange();
    // Touch input and per-frame scrolling together.
    void setEnabled(bool on);

    // The rectangle that takes touches, in the parent's space.
    ve::Rect viewBox();
    // The rectangle drawing is cut to, in world space.
    ve::Rect clipRect();
    // The largest scroll offset (0 when everything fits).
    float maxOffset() const;

    void handleTouchesBegan(const ve::TouchSet& touches) override;
    void handleTouchesMoved(const ve::TouchSet& touches) override;
    void handleTouchesEnded(const ve::TouchSet& touches) override;
    void handleTouchesCancelled(const ve::TouchSet& touches) override;
    void update(float dt) override;

    ve::Node* container = nullptr;
    ve::Size viewSize;
    ve::Size contentSize;
    bool dragging = false;
    bool enabled = true;
    float speed = 0;
    int direction = 1;
    float overshoot = 0;
    ve::Scale9Sprite* scrollBar = nullptr;
    float barRatio = 0;
    ve::Size barSize;
    bool barAnchoredTop = false;
    ve::Ref* cellTarget = nullptr;
    CellHandler cellHandler = nullptr;

private:
    class ClipEdge;

    void refreshScrollBar();
    void updateScrollBar();
    void endDrag(ve::Touch* touch, bool allowTap);
    bool screenIsShrunk() const;
    ve::Rect localViewRect() const;
    // The drag's finger: moves and ends of other fingers are ignored.
    int m_dragTouch = -1;
};
