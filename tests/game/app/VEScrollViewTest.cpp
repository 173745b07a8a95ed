/*
 * Drives a scrolling list of cells with scripted touches and single frames, and checks its layout,
 * taps, fling, easing, scroll bar and clipping. The usual list has ten rows of 100 units in a view
 * 568 high, so its offset runs from 0 to 432. Touches act at once, while flings, easing and the
 * bar's fade need frames, so a test that runs no frames sees the pure effect of a drag. The
 * container's y is the offset, and raising it brings lower rows into view.
 */
#include <cmath>
#include <optional>

#include "app/VEScrollView.h"
#include "engine/core/RenderSink.h"
#include "engine/core/Sprite.h"
#include "tests/game/app/LanguageTestFixture.h"

namespace {

constexpr float kCellH = 100;
// Centred at (512, 384), the view covers x 212 to 812 and y 100 to 668 on screen.
constexpr float kViewW = 600, kViewH = 568;
constexpr ve::Vec2 kCentre{512, 384};
constexpr float kViewTop = 384 + kViewH / 2; // 668 on screen

// Takes the list's taps like the chooser does: through an object and a member operation.
class TapProbe : public ve::Ref {
public:
    void onCell(ve::Node* cell) { tapped.push_back(cell->getTag()); }
    std::vector<int> tapped;
};

class ScrollViewTest : public langtest::LanguageTest {
protected:
    void SetUp() override {
        // The base must run first, since it creates the `screen` that the list is added to.
        LanguageTest::SetUp();
        view = makeView(10, screen);
    }

    // Returns a plain pointer; the parent keeps the list alive, so the pointer must not be used
    // once the list is removed. Row i carries tag 100 + i, which is how the tests recognise a
    // tapped row.
    VEScrollView* makeView(int cells, ve::Node* parent) {
        auto v = VEScrollView::create();
        v->setPosition(kCentre);
        v->setViewSize(ve::Size(kViewW, kViewH));
        for (int i = 0; i < cells; ++i) {
            auto cell = ve::Sprite::createEmpty(ve::Size(500, kCellH));
            cell->setTag(100 + i);
            v->addCell(cell);
        }
        v->cellTarget = &probe;
        // The cast turns a TapProbe member into the list's general handler type. It is valid to
        // call just because `cellTarget` really points to a TapProbe.
        v->cellHandler = static_cast<VEScrollView::CellHandler>(&TapProbe::onCell);
        VEScrollView* raw = v.get();
        parent->addChild(v);
        return raw;
    }

    // Screen y of cell i's centre while the list is at offset 0.
    static float cellCentre(int i) { return kViewTop - kCellH / 2 - kCellH * i; }
    float y() const { return view->container->getPositionY(); }
    void frame(int n = 1) { ve::Director::instance().advanceFrames(n); }

    // Drags from the middle of the view by `moves` (each a vertical step) and lets go.
    void drag(std::vector<float> moves) {
        // Steps add up, so {4, 6, 12} sends moves to y 388, 394 and 406 and lifts at 406. The lift
        // adds no movement of its own.
        ve::Vec2 at(kCentre.x, 384);
        std::vector<ve::Vec2> path;
        for (float m : moves)
            path.push_back(at = at + ve::Vec2(0, m));
        touch(ve::Vec2(kCentre.x, 384), path, at);
    }

    TapProbe probe;
    VEScrollView* view = nullptr;
};

TEST_F(ScrollViewTest, CellsStackDownFromTheTopEdgeWithoutGaps) {
    auto v = VEScrollView::create();
    v->setViewSize(ve::Size(kViewW, kViewH));
    // The container's top edge is at 284, half the view height. The first cell is centred at 284 -
    // 50 = 234. The second is 101 * 0.5 = 50.5 tall and starts at 184, so its centre is 158.75.
    // The third starts at 133.5 and is centred at 93.5.
    struct Cell {
        float h, scaleY, centreY;
    } cells[] = {{100, 1, 234}, {101, 0.5f, 158.75f}, {80, 1, 93.5f}};
    for (const auto& c : cells) {
        auto s = ve::Sprite::createEmpty(ve::Size(300, c.h));
        s->setScale(1, c.scaleY);
        // An odd anchor and x are set on purpose: addCell must replace both, or the cells would
        // not line up.
        s->setAnchorPoint(ve::Vec2(0, 0));
        s->setPositionX(55);
        v->addCell(s);
    }
    const auto& children = v->container->getChildren();
    ASSERT_EQ(children.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(children[i]->getPositionY(), cells[i].centreY) << i;
        EXPECT_FLOAT_EQ(children[i]->getPositionX(), 0) << i;
        EXPECT_EQ(children[i]->getAnchorPoint().x, 0.5f);
        EXPECT_EQ(children[i]->getAnchorPoint().y, 0.5f);
    }
    EXPECT_EQ(v->contentSize.height, 230); // 230.5 cut to a whole number
    EXPECT_EQ(v->contentSize.width, kViewW);
}

TEST_F(ScrollViewTest, AShortDragTapsTheCellUnderTheEndPoint) {
    // A tap needs less than 10 units between press and lift, measured diagonally: (7, 7) is about
    // 9.9 and taps, (6, 8) is exactly 10 and does not. A row reaches 50 units from its centre. In
    // the second case the list moves up 9 with the finger, so the lift at +54 is still 45 from the
    // centre of row 2.
    struct Case {
        const char* what;
        float startY;
        std::vector<float> moves; // screen positions of the moves between start and end
        float endY;
        float endDx;
        std::optional<int> tapped;
        float x = kCentre.x; // rows span 262..762 on screen, the view 212..812
    } cases[] = {
        {"still finger", cellCentre(2), {}, cellCentre(2), 0, 102},
        // The list follows the finger, so the row that was touched stays under it.
        {"9 units with moves", cellCentre(2) + 45, {cellCentre(2) + 50, cellCentre(2) + 54}, cellCentre(2) + 54, 0, 102},
        // No move reported: the list stays, and the end point lies on the next row up.
        {"lift 8 units away", cellCentre(2) + 46, {}, cellCentre(2) + 54, 0, 101},
        {"diagonal 9.9", cellCentre(4), {}, cellCentre(4) + 7, 7, 104},
        {"exactly 10", cellCentre(4), {}, cellCentre(4) + 6, 8, std::nullopt},
        {"long drag", cellCentre(3), {cellCentre(3) + 20, cellCentre(3) + 40}, cellCentre(3) + 40, 0, std::nullopt},
        {"beside the rows", cellCentre(1), {}, cellCentre(1), 0, std::nullopt, 790},
    };
    for (const auto& c : cases) {
        // Earlier cases leave the list moved. No frame runs in this loop, so a leftover fling
        // speed cannot move it again.
        view->container->setPositionY(0);
        probe.tapped.clear();
        ve::Log::clear();
        std::vector<ve::Vec2> path;
        for (float m : c.moves)
            path.push_back(ve::Vec2(c.x, m));
        touch(ve::Vec2(c.x, c.startY), path, ve::Vec2(c.x + c.endDx, c.endY));
        if (c.tapped) {
            EXPECT_EQ(probe.tapped, std::vector<int>{*c.tapped}) << c.what;
            EXPECT_EQ(logLinesContaining("click node " + std::to_string(*c.tapped) + " "), 1) << c.what;
        } else {
            EXPECT_TRUE(probe.tapped.empty()) << c.what;
            EXPECT_EQ(logLinesContaining("click node"), 0) << c.what;
        }
        EXPECT_FALSE(view->dragging) << c.what;
    }
}

TEST_F(ScrollViewTest, TapsFollowTheScrollOffsetAndNeedAHandler) {
    view->container->setPositionY(300); // rows 3.. now start at the top
    // At offset 300, row 3 sits where row 0 was, so this touch reports tag 103.
    touch(ve::Vec2(kCentre.x, cellCentre(0)), {}, ve::Vec2(kCentre.x, cellCentre(0)));
    EXPECT_EQ(probe.tapped, std::vector<int>{103});
    view->cellHandler = nullptr;
    touch(ve::Vec2(kCentre.x, cellCentre(1)), {}, ve::Vec2(kCentre.x, cellCentre(1)));
    EXPECT_EQ(probe.tapped, std::vector<int>{103});
    EXPECT_EQ(logLinesContaining("click node 104 "), 1); // still found and logged
}

TEST_F(ScrollViewTest, ATouchThatBeginsOutsideTheBoxIsNotADrag) {
    struct Case {
        // The points lie one unit to either side of an edge, except the plain inside ones at
        // mid-height of the view's sides.
        ve::Vec2 at;
        bool inside;
    } cases[] = {
        {{512, 667}, true}, {{512, 669}, false}, {{213, 384}, true}, {{211, 384}, false},
        {{811, 101}, true}, {{813, 101}, false}, {{512, 99}, false},
    };
    for (const auto& c : cases) {
        ve::TouchDispatcher& touches = ve::Director::instance().getTouchDispatcher();
        touches.touchesBegan(1, c.at);
        EXPECT_EQ(view->dragging, c.inside) << c.at.x << "," << c.at.y;
        touches.touchesMoved(1, c.at + ve::Vec2(0, 50));
        // The 50 unit move shows that `dragging` has a real effect: inside the box the list
        // follows, outside it stays at 0.
        EXPECT_FLOAT_EQ(y(), c.inside ? 50 : 0);
        touches.touchesCancelled(1, c.at);
        view->container->setPositionY(0);
        // Clears the speed the move left behind, so the next case starts from a list at rest.
        view->speed = 0;
    }
}

TEST_F(ScrollViewTest, OnAShrunkScreenTheBoxMovesUpSixtyUnits) {
    // At scale 1 the box covers y 100 to 668. At any other tested scale, even a negative one, it
    // covers 160 to 728 with its height unchanged, so 727 is inside and 159 is not.
    struct Case {
        float screenScaleY;
        float touchY;
        bool inside;
    } cases[] = {
        {1.0f, 667, true}, {1.0f, 700, false}, {1.0f, 101, true}, {1.0f, 150, true},
        {0.9f, 667, true}, {0.9f, 727, true}, {0.9f, 729, false}, {0.9f, 159, false}, {0.9f, 161, true},
        {-0.8f, 727, true}, {-0.8f, 101, false},
    };
    for (const auto& c : cases) {
        screen->setScaleY(c.screenScaleY);
        ve::Rect box = view->viewBox();
        EXPECT_FLOAT_EQ(box.origin.y, c.screenScaleY == 1.0f ? 100 : 160);
        ve::TouchDispatcher& touches = ve::Director::instance().getTouchDispatcher();
        touches.touchesBegan(1, ve::Vec2(512, c.touchY));
        EXPECT_EQ(view->dragging, c.inside) << c.screenScaleY << " at " << c.touchY;
        touches.touchesCancelled(1, ve::Vec2(512, c.touchY));
    }
}

TEST_F(ScrollViewTest, AFlingKeepsGoingAndSlowsOneUnitPerFrame) {
    // Starting at 150 keeps the whole fling, up to 238, away from both ends, where easing would
    // change the numbers.
    view->container->setPositionY(150);
    drag({4, 6, 12}); // the last move sets the speed
    EXPECT_FLOAT_EQ(y(), 172);
    EXPECT_EQ(view->direction, 1);
    EXPECT_FLOAT_EQ(view->speed, 12);
    float expected = 172;
    // The speed drops before the list moves, so a speed of 12 moves it 11, then 10, down to 0: 66
    // units in total.
    for (int step = 11; step >= 0; --step) {
        frame();
        expected += step;
        EXPECT_FLOAT_EQ(y(), expected) << "step " << step;
        EXPECT_FLOAT_EQ(view->speed, step);
    }
    frame(5);
    EXPECT_FLOAT_EQ(y(), 172 + 66);

    // The second drag takes the list from 238 to 228. `speed` holds the size of the last move and
    // `direction` its sign.
    drag({-3, -7});
    EXPECT_EQ(view->direction, -1);
    EXPECT_FLOAT_EQ(view->speed, 7);
    frame();
    EXPECT_FLOAT_EQ(y(), 228 - 6);
    frame();
    EXPECT_FLOAT_EQ(y(), 228 - 6 - 5);
}

TEST_F(ScrollViewTest, PulledPastEitherEndItEasesBack) {
    // The largest offset is content height minus view height, 1000 - 568 = 432.
    const float max = 1000 - kViewH;
    struct Case {
        const char* what;
        float startY;
        std::vector<float> moves;
        float target;
    } cases[] = {
        {"top", 0, {-100}, 0},
        {"bottom", max, {120}, max},
        {"fling through the bottom", max - 5, {20}, max},
    };
    for (const auto& c : cases) {
        view->container->setPositionY(c.startY);
        drag(c.moves);
        // Measured from where the drag really ended, so the check does not depend on how far the
        // list let itself be pulled. From -100 the frames give -80, -64, -51.2 and -40.96.
        float offset = y() - c.target;
        ASSERT_NE(offset, 0) << c.what;
        // Each frame closes a fifth of the gap, the speed is dropped, and the last tenth snaps.
        for (int i = 0; i < 4; ++i) {
            frame();
            offset *= 0.8f;
            EXPECT_NEAR(y() - c.target, offset, 1e-3) << c.what << " frame " << i;
            EXPECT_EQ(view->speed, 0) << c.what;
        }
        // Sixty frames are ample: a gap of 100 falls below a tenth after 31. The snap then makes
        // an exact comparison possible.
        frame(60);
        EXPECT_EQ(y(), c.target) << c.what;
    }
}

TEST_F(ScrollViewTest, DraggingPastAnEndMeetsResistance) {
    drag({-100}); // from offset 0: no resistance yet
    EXPECT_FLOAT_EQ(y(), -100);
    ve::TouchDispatcher& touches = ve::Director::instance().getTouchDispatcher();
    touches.touchesBegan(1, ve::Vec2(512, 384));
    touches.touchesMoved(1, ve::Vec2(512, 334));
    // The overshoot is taken before the move. At 100 the factor is 1 - 200 / 568, about 0.648, so
    // a 50 unit pull moves the list about 32.4, to -132.4.
    EXPECT_FLOAT_EQ(view->overshoot, 100);
    EXPECT_FLOAT_EQ(y(), -100 - 50 * (1 - 200 / kViewH));
    float before = y();
    touches.touchesMoved(1, ve::Vec2(512, 324)); // overshoot is |y| cut to a whole number
    // The second pull starts with an overshoot of 132, not 132.4, and its 10 units move the list
    // about 5.35. No frame runs in between, so easing does not disturb the sums.
    EXPECT_FLOAT_EQ(view->overshoot, std::floor(-before));
    EXPECT_FLOAT_EQ(y(), before - 10 * (1 - 2 * std::floor(-before) / kViewH));
    touches.touchesEnded(1, ve::Vec2(512, 324));
}

TEST_F(ScrollViewTest, DisabledItNeitherTakesTouchesNorMoves) {
    // The list starts past its top end, so a view that still ran its frames would ease back and
    // fail. Once enabled again, it does so.
    view->container->setPositionY(-50);
    view->setEnabled(false);
    drag({30});
    EXPECT_FLOAT_EQ(y(), -50);
    frame(10);
    EXPECT_FLOAT_EQ(y(), -50);
    view->setEnabled(true);
    frame(60);
    EXPECT_EQ(y(), 0);
}

TEST_F(ScrollViewTest, TheScrollBarTracksTheOffset) {
    // The bar does not exist until the first touch creates it.
    EXPECT_EQ(view->scrollBar, nullptr);
    ve::TouchDispatcher& touches = ve::Director::instance().getTouchDispatcher();
    touches.touchesBegan(1, ve::Vec2(512, 384));
    ASSERT_NE(view->scrollBar, nullptr);
    const float ratio = kViewH / 1000;
    const float length = std::floor(kViewH * ratio); // 322
    EXPECT_EQ(view->barSize.height, length);
    EXPECT_EQ(view->scrollBar->getContentSize().height, length);
    // The correction is zero here, because 322 is also the unclamped length. It matters for the
    // minimum length in the next test.
    EXPECT_FLOAT_EQ(view->barRatio, ratio - (length - std::floor(kViewH * ratio)) / 1000);
    EXPECT_EQ(view->scrollBar->getParent(), view);
    EXPECT_EQ(view->scrollBar->getZOrder(), 2);

    const float max = 1000 - kViewH;
    // Beyond an end the bar shrinks by the overshoot's share of the view height: 56.8 / 568 takes
    // off 0.1 and 113.6 / 568 takes off 0.2. The last case checks that the anchor and full scale
    // come back.
    struct Case {
        float offset;
        bool anchoredTop;
        float scaleY;
    } cases[] = {{0, true, 1}, {100, true, 1}, {max * 0.75f, false, 1}, {max, false, 1},
                 {max + 56.8f, false, 0.9f}, {-113.6f, true, 0.8f}, {50, true, 1}};
    for (const auto& c : cases) {
        view->container->setPositionY(c.offset);
        frame();
        // The position uses the offset held within 0 to 432, so past an end the bar stays put and
        // just its scale changes.
        float clamped = std::fmax(0, std::fmin(c.offset, max));
        float top = kViewH / 2 - clamped * view->barRatio;
        ve::Node* bar = view->scrollBar;
        EXPECT_EQ(view->barAnchoredTop, c.anchoredTop) << c.offset;
        EXPECT_EQ(bar->getAnchorPoint().y, c.anchoredTop ? 1.0f : 0.0f) << c.offset;
        EXPECT_FLOAT_EQ(bar->getPositionX(), kViewW / 2 - 6);
        // The expected place is that of the bar's top edge; with the anchor at the bottom the same
        // bar is placed one length lower.
        EXPECT_NEAR(bar->getPositionY(), c.anchoredTop ? top : top - length, 1e-3) << c.offset;
        EXPECT_NEAR(bar->getScaleY(), c.scaleY, 1e-5) << c.offset;
    }
    // At the far end the bar's bottom edge meets the view's bottom edge, short of the length's cut fraction.
    view->container->setPositionY(max);
    frame();
    EXPECT_NEAR(view->scrollBar->boundingBox().minY(), -kViewH / 2, 1.0);

    touches.touchesEnded(1, ve::Vec2(512, 384));
    // Letting go starts a fade: the bar is still partly visible after 30 frames and gone after 61.
    frame(30);
    EXPECT_GT(view->scrollBar->getOpacity(), 0);
    frame(31);
    EXPECT_EQ(view->scrollBar->getOpacity(), 0);
    touches.touchesBegan(1, ve::Vec2(512, 384)); // a new touch shows it again at once
    EXPECT_EQ(view->scrollBar->getOpacity(), 255);
    // The new touch must also stop the fade, or a running action would go on lowering the opacity.
    EXPECT_EQ(view->scrollBar->numberOfRunningActions(), 0);
    touches.touchesEnded(1, ve::Vec2(512, 384));
}

TEST_F(ScrollViewTest, TheScrollBarHasAMinimumLengthAndHidesWhenAllFits) {
    // The list from SetUp is removed so that it does not share the touches with the new one.
    screen->removeChild(view);
    VEScrollView* longList = makeView(200, screen); // 20000 units tall
    ve::TouchDispatcher& touches = ve::Director::instance().getTouchDispatcher();
    touches.touchesBegan(1, ve::Vec2(512, 384));
    touches.touchesEnded(1, ve::Vec2(512, 384));
    ASSERT_NE(longList->scrollBar, nullptr);
    const float ratio = kViewH / 20000;
    EXPECT_EQ(longList->barSize.height, 30);
    // The natural length would be 16, so the bar is 14 units longer than its share. Taking 14 /
    // 20000 off the ratio gives 0.0277, and the full scroll of 19432 then moves the bar about 538
    // units, which is the view height less 30.
    EXPECT_FLOAT_EQ(longList->barRatio, ratio - (30 - std::floor(kViewH * ratio)) / 20000);

    screen->removeChild(longList);
    // Three rows are 300 units tall and fit in 568, so there is no bar, yet the list still accepts
    // a drag.
    VEScrollView* shortList = makeView(3, screen);
    touches.touchesBegan(1, ve::Vec2(512, 384));
    EXPECT_TRUE(shortList->dragging);
    EXPECT_EQ(shortList->scrollBar, nullptr);
    touches.touchesEnded(1, ve::Vec2(512, 384));
}

// Records the clip pushes and pops around the quads of a tree walk.
class ClipRecorder : public ve::RenderSink {
public:
    // Quads and clip changes share one event list, which is what makes their order testable.
    void drawQuad(ve::Texture*, const ve::Vertex (&)[4], ve::BlendFunc) override { events.push_back("quad"); }
    void pushClip(const ve::Rect& r) override {
        clips.push_back(r);
        events.push_back("push");
    }
    void popClip() override { events.push_back("pop"); }
    std::vector<ve::Rect> clips;
    std::vector<std::string> events;
};

TEST_F(ScrollViewTest, DrawingIsClippedToTheViewRectangleOnScreen) {
    // Cells with a solid picture, so every one draws a quad.
    screen->removeChild(view);
    // The clip follows the layer's position and scale. At half height around y 384, the edges 100
    // and 668 move to 242 and 526, which leaves a height of 284.
    struct Case {
        ve::Vec2 screenPos;
        float screenScaleY;
        ve::Rect clip;
    } cases[] = {
        {{0, 0}, 1, {212, 100, 600, 568}},
        {{30, -20}, 1, {242, 80, 600, 568}},
        // Shrunk toward the top: the layer scales around its centre (anchor) here.
        {{0, 0}, 0.5f, {212, 242, 600, 284}},
    };
    for (const auto& c : cases) {
        screen->setPosition(c.screenPos);
        screen->setScaleY(c.screenScaleY);
        VEScrollView* v = makeView(3, screen);
        for (ve::Node* cell : v->container->getChildren())
            static_cast<ve::Sprite*>(cell)->setTexture("any.png");
        ClipRecorder sink;
        ve::Director::instance().getRunningScene()->visit(sink);
        ASSERT_EQ(sink.clips.size(), 1u);
        EXPECT_NEAR(sink.clips[0].origin.x, c.clip.origin.x, 1e-3);
        EXPECT_NEAR(sink.clips[0].origin.y, c.clip.origin.y, 1e-3);
        EXPECT_NEAR(sink.clips[0].size.width, c.clip.size.width, 1e-3);
        EXPECT_NEAR(sink.clips[0].size.height, c.clip.size.height, 1e-3);
        // The order matters: all three rows must be drawn between the push and the pop, or some
        // would escape the clip.
        EXPECT_EQ(sink.events, (std::vector<std::string>{"push", "quad", "quad", "quad", "pop"}));
        // Removed so that the next case again finds one list and one clip.
        screen->removeChild(v);
    }
}

} // namespace
