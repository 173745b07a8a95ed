/*
 * Scrolls a column of cells by moving one node, container, whose y is the scroll offset: 0 at the
 * top, maxOffset() at the bottom. The touch handlers move it during a drag and record speed;
 * endDrag() splits that into size and direction, and update() then coasts or eases back and places
 * the bar. Layout in reArrange() sets contentSize, which the drag, the coasting and the bar all
 * read. Call setViewSize() before adding cells, or reArrange() after it, since cells hang from the
 * view's top edge.
 */
#include "app/VEScrollView.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/Log.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/RenderSink.h"

// Opens (first) and closes (last) the clip around everything the view draws; sits at the view's origin.
class VEScrollView::ClipEdge : public ve::Node {
public:
    ClipEdge(VEScrollView* owner, ClipEdge* opening) : m_owner(owner), m_opening(opening) {}

    void draw(ve::RenderSink& sink, const ve::AffineTransform& world, std::uint8_t) override {
        if (!m_opening) {
            sink.pushClip(world.apply(m_owner->localViewRect()));
            // Pairs the pop with a push: if the opening edge was not drawn, the closing one leaves
            // the clip stack alone.
            m_pushed = true;
        } else if (m_opening->m_pushed) {
            m_opening->m_pushed = false;
            sink.popClip();
        }
    }

private:
    VEScrollView* m_owner;
    ClipEdge* m_opening; // a sibling, owned by the same view
    bool m_pushed = false;
};

ve::RefPtr<VEScrollView> VEScrollView::create() { return ve::create<VEScrollView>(); }

bool VEScrollView::init() {
    if (!ve::Layer::init())
        return false;
    auto holder = ve::Node::create();
    holder->setName("container");
    container = holder.get();
    addChild(holder, 1);
    ve::RefPtr<ClipEdge> open(new ClipEdge(this, nullptr));
    ve::RefPtr<ClipEdge> close(new ClipEdge(this, open.get()));
    // The extreme z values put the edges around the container (1) and the scroll bar (2), so both
    // are clipped.
    addChild(open, INT_MIN);
    addChild(close, INT_MAX);
    setEnabled(true);
    scheduleUpdate();
    return true;
}

ve::Rect VEScrollView::localViewRect() const {
    return ve::Rect(-viewSize.width / 2, -viewSize.height / 2, viewSize.width, viewSize.height);
}

void VEScrollView::setViewSize(ve::Size size) {
    viewSize = size;
    setContentSize(size);
    container->setPositionY(0);
}

void VEScrollView::addCell(ve::RefPtr<ve::Node> cell) {
    if (!cell)
        return;
    container->addChild(std::move(cell));
    reArrange();
}

void VEScrollView::reArrange() {
    float top = viewSize.height / 2;
    float total = 0;
    // Children in the order added: cells all share z 0, so drawing order is arrival order.
    for (ve::Node* cell : container->getChildren()) {
        // In a view 400 high, cells of 100 and 60 are centred at y 150 and 70. The absolute value
        // lets a flipped cell keep its height.
        float h = std::fabs(cell->getContentSize().height * cell->getScaleY());
        cell->setAnchorPoint(ve::Vec2(0.5f, 0.5f));
        cell->setPosition(0, top - h / 2);
        top -= h;
        total += h;
    }
    contentSize = ve::Size(viewSize.width, std::floor(total));
}

void VEScrollView::setEnabled(bool on) {
    enabled = on;
    setTouchEnabled(on);
}

float VEScrollView::maxOffset() const { return std::max(0.0f, contentSize.height - viewSize.height); }

bool VEScrollView::screenIsShrunk() const {
    // Starts at the parent, so the view's own scale does not count.
    for (const ve::Node* n = getParent(); n; n = n->getParent())
        if (n->getScaleY() != 1.0f)
            return true;
    return false;
}

ve::Rect VEScrollView::viewBox() {
    ve::Rect box = localViewRect();
    box.origin = box.origin + getPosition();
    // Touches come in screen units while the box is in the unshrunk layout; this lifts it toward the finger.
    if (screenIsShrunk())
        box.origin.y += kShrunkBoxOffset;
    return box;
}

ve::Rect VEScrollView::clipRect() { return nodeToWorldTransform().apply(localViewRect()); }

void VEScrollView::handleTouchesBegan(const ve::TouchSet& touches) {
    if (touches.empty() || !touches.front())
        return;
    ve::Touch* touch = touches.front();
    if (!viewBox().containsPoint(touch->getLocation()))
        return;
    dragging = true;
    m_dragTouch = touch->getId();
    // Touching a coasting list stops it.
    speed = 0;
    overshoot = 0;
    refreshScrollBar();
}

void VEScrollView::handleTouchesMoved(const ve::TouchSet& touches) {
    if (!dragging || touches.empty() || !touches.front() || touches.front()->getId() != m_dragTouch)
        return;
    float delta = touches.front()->getDelta().y;
    float y = container->getPositionY();
    if (y < 0)
        overshoot = std::floor(std::fabs(y));
    else if (y > contentSize.height - viewSize.height)
        overshoot = y - (contentSize.height - viewSize.height);
    // Past an end the list lags behind the finger: in a view 400 high, an overshoot of 100 gives 1
    // - 200 / 400 = 0.5, half the finger's movement.
    float factor = overshoot > 0 ? 1 - 2 * overshoot / viewSize.height : 1;
    // Keeps the finger's raw, signed movement, which becomes the coasting speed on release.
    speed = delta;
    container->setPositionY(y + factor * delta);
}

void VEScrollView::handleTouchesEnded(const ve::TouchSet& touches) {
    if (!dragging || touches.empty() || !touches.front() || touches.front()->getId() != m_dragTouch)
        return;
    endDrag(touches.front(), true);
}

void VEScrollView::handleTouchesCancelled(const ve::TouchSet& touches) {
    if (!dragging || touches.empty() || !touches.front() || touches.front()->getId() != m_dragTouch)
        return;
    // A cancelled touch lets the list coast as a normal release does, but can never tap a cell.
    endDrag(touches.front(), false);
}

void VEScrollView::endDrag(ve::Touch* touch, bool allowTap) {
    if (scrollBar)
        scrollBar->runAction(ve::FadeOut::create(1.0f));
    // From here direction holds the sign and speed the size, so update() can count speed down to
    // 0.
    if (speed != 0) {
        direction = speed > 0 ? 1 : -1;
        speed = std::fabs(speed);
    }
    dragging = false;
    m_dragTouch = -1;
    if (!allowTap)
        return;
    ve::Vec2 end = touch->getLocation();
    ve::Vec2 d = end - touch->getStartLocation();
    // Measured from start to end, not along the path: ending 6 across and 8 up is exactly 10 and
    // no longer a tap.
    if (std::hypot(d.x, d.y) >= kTapDistance)
        return;
    // Cell boxes are in the container's space, so the conversion accounts for the scroll offset.
    ve::Vec2 local = container->convertToNodeSpace(end);
    for (ve::Node* cell : container->getChildren()) {
        if (!cell->boundingBox().containsPoint(local))
            continue;
        ve::log("click node %d %p", cell->getTag(), static_cast<void*>(cell));
        if (cellTarget && cellHandler)
            (cellTarget->*cellHandler)(cell);
        // Leaving right after the handler means the loop does not go on over children the handler
        // may have changed.
        return;
    }
}

void VEScrollView::update(float) {
    if (!enabled)
        return;
    if (!dragging) {
        float y = container->getPositionY();
        float max = maxOffset();
        // Covers a fifth of the remaining distance per call: from -50 to -40, then -32. The snap
        // ends it, as fractions alone would only creep closer. Clearing speed stops the coasting
        // at an end.
        auto easeToward = [&](float target) {
            if (std::fabs(target - y) < kEaseSnap)
                y = target;
            else
                y += (target - y) * kEase;
            speed = 0;
        };
        if (y < 0)
            easeToward(0);
        else if (y > max)
            easeToward(max);
        if (speed != 0) {
            // Slows before moving, so a release at speed 4 coasts 3 + 2 + 1 = 6 units.
            speed = std::max(0.0f, speed - 1);
            y += direction * speed;
        }
        container->setPositionY(y);
    }
    updateScrollBar();
}

void VEScrollView::refreshScrollBar() {
    if (contentSize.height <= 0)
        return;
    float ratio = viewSize.height / contentSize.height;
    if (ratio >= 1) {
        if (scrollBar)
            scrollBar->setVisible(false);
        return;
    }
    float exact = viewSize.height * ratio;
    float length = exact < kMinBarLength ? kMinBarLength : std::floor(exact);
    // Bar travel per unit of scroll, corrected when the bar is held at its minimum length. With
    // view 400 and content 8000 the exact length is 20, so the bar gets 30 and the ratio drops
    // from 0.05 to 0.04875; the full scroll of 7600 then moves it about 370, which is 400 - 30.
    barRatio = ratio - (length - std::floor(exact)) / contentSize.height;
    if (!scrollBar) {
        auto bar = ve::Scale9Sprite::create("scrollbar_vertical.png", ve::Rect(5, 5, 1, 1));
        if (!bar) {
            ve::log("VEScrollView: \"scrollbar_vertical.png\" could not be made; no scroll bar");
            return;
        }
        bar->setName("scrollBar");
        bar->setAnchorPoint(ve::Vec2(0.5f, 1));
        // The flag follows the anchor just set, so a bar made past the middle is not placed a length low.
        barAnchoredTop = true;
        scrollBar = bar.get();
        addChild(bar, 2);
    }
    barSize = ve::Size(scrollBar->getContentSize().width, length);
    scrollBar->setContentSize(barSize);
    scrollBar->setVisible(true);
    // Ends the fade that endDrag() started, which would otherwise go on dimming the bar during the
    // new drag.
    if (scrollBar->isRunning()) {
        scrollBar->stopAllActions();
        scrollBar->setOpacity(255);
    }
}

void VEScrollView::updateScrollBar() {
    if (!scrollBar || scrollBar->getOpacity() == 0)
        return;
    float y = container->getPositionY();
    float max = maxOffset();
    float clamped = std::clamp(y, 0.0f, max);
    // The anchor changes sides at the middle so that the squeeze below pulls the bar toward the
    // nearer end. At exactly half neither test holds and the anchor stays.
    if (clamped > max / 2 && barAnchoredTop) {
        barAnchoredTop = false;
        scrollBar->setAnchorPoint(ve::Vec2(0.5f, 0));
    } else if (clamped < max / 2 && !barAnchoredTop) {
        barAnchoredTop = true;
        scrollBar->setAnchorPoint(ve::Vec2(0.5f, 1));
    }
    float top = viewSize.height / 2 - clamped * barRatio;
    // top is the bar's upper edge; with the anchor at the bottom the position has to be one bar
    // length lower.
    scrollBar->setPosition(viewSize.width / 2 - 6, barAnchoredTop ? top : top - barSize.height);
    // Pulling past an end shortens the bar: 100 too far in a view 400 high gives 0.75.
    float scale = 1;
    if (y < 0)
        scale = 1 - std::fabs(y) / viewSize.height;
    else if (y > max)
        scale = 1 - (y - max) / viewSize.height;
    scrollBar->setScaleY(scale);
}
