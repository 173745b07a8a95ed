/*
 * Sends touches through the director's dispatcher to a layer that passes them to its DragHand,
 * then checks where the items end up, which callbacks ran and when the put sound played. An item
 * lands while the finger is still moving, and the lift decides only whether an unplaced one goes
 * home. The tests therefore check drops before the lift and returns after it, mostly with a
 * second's wait for the trip home.
 */
#include <memory>

#include "KitFixture.h"
#include "engine/core/TouchDispatcher.h"
#include "phases/kit/DragHand.h"

namespace {

using kittest::KitTest;
using ve::Vec2;

// A phase layer in miniature: one gate, one hand, touches forwarded as a phase does.
class DragLayer : public ve::Layer {
public:
    // The gate reads touchBusy when it is asked, so a test can flip the flag after the layer is
    // built. It captures this, which ties the hand to this one layer object.
    DragLayer() : hand(*this, [this] { return !touchBusy; }) {}
    void handleTouchesBegan(const ve::TouchSet& t) override { hand.began(*t.front()); }
    void handleTouchesMoved(const ve::TouchSet& t) override { hand.moved(*t.front()); }
    void handleTouchesEnded(const ve::TouchSet& t) override { hand.ended(*t.front()); }
    // A cancel takes the same path as a lift, otherwise the item would stay held with no finger on
    // it.
    void handleTouchesCancelled(const ve::TouchSet& t) override { hand.ended(*t.front()); }

    DragHand hand;
    bool touchBusy = false;
};

class DragHandTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        auto made = ve::create<DragLayer>();
        // A bare pointer: once made goes out of scope, the stage's hold on its child is what keeps
        // the layer alive.
        layer = made.get();
        layer->setTouchEnabled(true);
        stage()->addChild(made);
        target = box(*layer, "bowl", {500, 500}, {40, 40}); // box 480..520
        // The piece rests at (100, 100), 20 x 20, and rides 10 above the finger.
        piece = box(*layer, "piece", {100, 100}, {20, 20}, 3);
        // This piece is item 0 of every test, so items added later count from 1. With the grab
        // offset, a finger at (300, 300) holds it at (300, 310).
        layer->hand.add(DragItem(piece, DragRow{.home = {100, 100}, .grabOffset = {0, 10}, .heldZ = 30},
                                 DropTarget::overlapping(target)));
        layer->hand.onDrop = [this](DragItem&) { ++drops; };
        layer->hand.onHome = [this](DragItem&) { ++homes; };
    }

    ve::TouchDispatcher& touches() { return director().getTouchDispatcher(); }
    // Leaves the finger down on purpose: each test picks how the touch ends and can look at the
    // hold before that. The halfway move also gets a drop test, so a midpoint must not land by
    // accident.
    void drag(int id, Vec2 from, Vec2 to) {
        touches().touchesBegan(id, from);
        touches().touchesMoved(id, (from + to) / 2);
        touches().touchesMoved(id, to);
    }

    DragLayer* layer = nullptr;
    ve::Sprite* target = nullptr;
    ve::Sprite* piece = nullptr;
    int drops = 0;
    int homes = 0;
};

TEST_F(DragHandTest, ADropOnTheTargetPlacesAndJustOutsideGoesHomeWithThePutSound) {
    // A 20-wide piece held at finger x spans x - 10 .. x + 10 and meets the bowl (480..520) from 470.
    struct Case { float fingerX; bool lands; };
    int id = 0;
    // At 469 the piece's right edge is 479, one short of the bowl; at 470 it is 480, and touching
    // edges already count as an overlap.
    for (const Case c : {Case{469, false}, Case{470, true}}) {
        SCOPED_TRACE(c.fingerX);
        // Uses id before drag raises it, so the homes are at y 200 and y 250. The 50 between them
        // keeps a 20-high item clear of the one left from the pass before.
        const Vec2 home{100, 200.0f + 50 * id};
        ve::Sprite* item = box(*layer, "item", home, {20, 20}, 3);
        const int index = layer->hand.add(DragItem(item, DragRow{.home = home, .heldZ = 30}, DropTarget::overlapping(target)));
        drops = homes = 0;
        // Sounds add up over the passes, so each pass compares with its own starting count.
        const std::size_t putsBefore = plays(DragItem::kPutSound).size();

        drag(++id, home, {c.fingerX, 500});
        // Checked before the lift: the move onto the bowl is what places the item.
        EXPECT_EQ(drops, c.lands ? 1 : 0);
        EXPECT_EQ(layer->hand.item(index).isPlaced(), c.lands);
        EXPECT_EQ(item->getZOrder(), 30);
        const double liftedAt = now();
        touches().touchesEnded(id, {c.fingerX, 500});
        seconds(1);
        auto puts = plays(DragItem::kPutSound);
        if (c.lands) {
            EXPECT_EQ(homes, 0);
            EXPECT_EQ(item->getPosition(), Vec2(c.fingerX, 500)) << "stays where it landed";
            EXPECT_EQ(puts.size(), putsBefore);
        } else {
            EXPECT_EQ(homes, 1);
            EXPECT_EQ(item->getPosition(), home);
            EXPECT_EQ(item->getZOrder(), 3) << "its resting z back once home";
            ASSERT_EQ(puts.size(), putsBefore + 1);
            // The put sound is due 0.49 s after the lift, give or take one frame at 60 per second
            // and a little rounding.
            EXPECT_NEAR(puts.back().time - liftedAt, 0.49, 1.0 / 60 + 1e-6);
        }
    }
}

TEST_F(DragHandTest, ABoxTestTargetTakesWhatThePhaseTestAccepts) {
    // The phase's own rule: the item must cover the whole height of a strip 300..320.
    ve::Sprite* item = box(*layer, "tall", {100, 300}, {20, 20}, 3);
    // The item is 20 high, exactly the height of the strip, so only a centre at 310 passes. At 305
    // the box is 295..315 and misses the top; at 315 it is 305..325 and misses the bottom.
    const int index = layer->hand.add(DragItem(item, DragRow{.home = {100, 300}}, DropTarget::boxTest([](const ve::Rect& b) {
        return b.minY() <= 300 && b.maxY() >= 320;
    })));
    struct Case { float fingerY; bool lands; };
    int id = 10;
    // The accepted case comes last because a placed item can no longer be picked up. The 315 case
    // passes through 307.5 on its way, which is refused as well.
    for (const Case c : {Case{305, false}, Case{315, false}, Case{310, true}}) {
        SCOPED_TRACE(c.fingerY);
        drops = 0;
        drag(++id, {100, 300}, {100, c.fingerY});
        EXPECT_EQ(drops, c.lands ? 1 : 0);
        EXPECT_EQ(layer->hand.item(index).isPlaced(), c.lands);
        touches().touchesEnded(id, {100, c.fingerY});
        seconds(1);
    }
    EXPECT_FALSE(DropTarget::boxTest({}).takes(*item, {100, 310})) << "no test takes nothing";
}

TEST_F(DragHandTest, APickUpWhileAGateIsSetIsRefused) {
    // Set before the touch begins, so the moves that follow have no item to carry.
    layer->touchBusy = true;
    drag(1, {100, 100}, {300, 300});
    EXPECT_EQ(layer->hand.held(), nullptr);
    EXPECT_EQ(piece->getPosition(), Vec2(100, 100));
    touches().touchesEnded(1, {300, 300});
    EXPECT_EQ(homes, 0) << "nothing was held, nothing goes home";

    layer->touchBusy = false;
    drag(2, {100, 100}, {300, 300});
    EXPECT_EQ(piece->getPosition(), Vec2(300, 310));
}

TEST_F(DragHandTest, ASecondFingerWhileOneItemIsHeldIsIgnored) {
    ve::Sprite* other = box(*layer, "other", {200, 100}, {20, 20});
    layer->hand.add(DragItem(other, DragRow{.home = {200, 100}}, DropTarget::overlapping(target)));
    // The piece jumps to its grab offset at the touch itself, which is why it is expected at (100,
    // 110) before finger 1 has moved at all.
    touches().touchesBegan(1, {100, 100});
    touches().touchesBegan(2, {200, 100}); // on the other item
    touches().touchesMoved(2, {500, 500}); // right over the bowl
    EXPECT_EQ(layer->hand.heldIndex(), 0);
    EXPECT_EQ(other->getPosition(), Vec2(200, 100));
    EXPECT_EQ(piece->getPosition(), Vec2(100, 110)) << "the second finger does not drag the first item";
    EXPECT_EQ(drops, 0);
    touches().touchesEnded(2, {500, 500});
    EXPECT_EQ(homes, 0) << "lifting the second finger lets nothing go";
    // The hold still belongs to finger 1 after the other finger has come and gone.
    touches().touchesMoved(1, {150, 150});
    EXPECT_EQ(piece->getPosition(), Vec2(150, 160));
}

TEST_F(DragHandTest, ACancelledTouchEndsTheHoldLikeALift) {
    drag(1, {100, 100}, {300, 300});
    touches().touchesCancelled(1, {300, 300});
    // The hold is over at once, while the piece needs the wait below to get home.
    EXPECT_EQ(layer->hand.held(), nullptr);
    seconds(1);
    EXPECT_EQ(homes, 1);
    EXPECT_EQ(piece->getPosition(), Vec2(100, 100));
    EXPECT_EQ(plays(DragItem::kPutSound).size(), 1u);
}

TEST_F(DragHandTest, AHoldWhoseLiftWasLostGoesHomeAtTheNextTouch) {
    drag(1, {100, 100}, {300, 300});
    layer->setTouchEnabled(false); // the phase locks input mid-drag; the lift never reaches it
    touches().touchesEnded(1, {300, 300});
    layer->setTouchEnabled(true);
    // An empty spot, far from the piece: the new touch picks nothing up, it only makes the hand
    // let go of the old hold.
    touches().touchesBegan(2, {600, 600});
    EXPECT_EQ(layer->hand.held(), nullptr);
    // Already counted with no time passed, so on this path onHome does not wait for the piece to
    // arrive; only its position needs the second below.
    EXPECT_EQ(homes, 1);
    seconds(1);
    EXPECT_EQ(piece->getPosition(), Vec2(100, 100));
}

TEST_F(DragHandTest, OnlyAnOpaqueVisibleUnplacedItemIsPicked) {
    struct Case { const char* what; std::uint8_t opacity; bool visible; bool placed; bool picked; };
    // Opacity must be the full 255, as 254 already marks an item as busy. Each refused row breaks
    // just one of the three conditions.
    const Case cases[] = {{"resting", 255, true, false, true},
                          {"busy (254)", 254, true, false, false},
                          {"hidden", 255, false, false, false},
                          {"placed", 255, true, true, false}};
    int id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All three states are set in every pass, so nothing carries over from the row before. The
        // wait at the end lets the picked piece get back under the next touch.
        piece->setOpacity(c.opacity);
        piece->setVisible(c.visible);
        layer->hand.item(0).setPlaced(c.placed);
        touches().touchesBegan(++id, {100, 100});
        EXPECT_EQ(layer->hand.held() != nullptr, c.picked);
        touches().touchesEnded(id, {100, 100});
        seconds(1);
    }
}

TEST_F(DragHandTest, ACarriedCopyTravelsWhileTheRestingOneWaitsSeeThrough) {
    // The knife at rest is touched; the knife in the hand follows and comes back to it.
    ve::Sprite* knife = box(*layer, "knife", {800, 400}, {30, 30});
    ve::Sprite* dragKnife = box(*layer, "dragKnife", {DragItem::kParkedAt, DragItem::kParkedAt}, {30, 30});
    // The empty target means the knife never lands and always flies back. The touch is tested on
    // the resting knife, while the drag moves only the copy, which waits at kParkedAt between
    // holds.
    layer->hand.add(DragItem(knife, DragRow{.homeTime = 0.5f}, DropTarget(), dragKnife));
    drag(1, {800, 400}, {600, 300});
    EXPECT_EQ(layer->hand.heldIndex(), 1);
    // Made see-through but not moved, so it still marks the place the copy flies back to.
    EXPECT_EQ(knife->getOpacity(), 0);
    EXPECT_EQ(knife->getPosition(), Vec2(800, 400));
    EXPECT_EQ(dragKnife->getPosition(), Vec2(600, 300));
    touches().touchesEnded(1, {600, 300});
    // Half of the 0.5 s homeTime. The next wait brings the total to 0.75 s, past the arrival,
    // where the resting knife shows again and the copy is parked.
    seconds(0.25f);
    EXPECT_EQ(knife->getOpacity(), 0) << "still in flight";
    seconds(0.5f);
    EXPECT_EQ(knife->getOpacity(), 255);
    EXPECT_EQ(dragKnife->getPosition(), Vec2(DragItem::kParkedAt, DragItem::kParkedAt));
}

} // namespace
