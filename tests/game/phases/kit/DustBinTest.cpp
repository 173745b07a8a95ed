/*
 * Exercises a DustBin built from two part boxes, one target box and a row of shown and hidden
 * places. The fixture hides the bin first, so each test starts from an idle bin below the screen
 * and calls show() before using it. The tests follow showing and hiding, the overlap check of
 * takes(), and throwAway(), which lowers the bin and lets the item drop. Game time moves only
 * through seconds().
 */
#include "KitFixture.h"
#include "phases/kit/DustBin.h"

namespace {

using kittest::KitTest;
using ve::Vec2;

class DustBinTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        ve::Node* root = addNode();
        parts = {box(*root, "dustbinParts[0]", {0, 0}, {120, 120}, 6), box(*root, "dustbinParts[1]", {0, 0}, {120, 120}, 7)};
        target = box(*root, "dustbinTarget", {0, 0}, {40, 40}, 7);
        shape = box(*root, "shape", {556, 143}, {60, 60}, 7);
        bin = std::make_unique<DustBin>(parts, target,
                                        DustBinRow{.partsShown = {852, 100}, .partsHidden = {852, -100},
                                                   .targetShown = {860, 128}, .targetHidden = {860, -128}});
        bin->hide();
        // The hide() above leaves the bin busy for a moment; 0.5 s outlasts that, so isBusy() is
        // false when a test begins.
        seconds(0.5f);
    }
    std::vector<ve::Node*> parts;
    ve::Sprite* target = nullptr;
    ve::Sprite* shape = nullptr;
    std::unique_ptr<DustBin> bin;
};

TEST_F(DustBinTest, ShowingAndHidingPlaceTheBinAtOnceAndKeepItBusyAMoment) {
    EXPECT_FALSE(bin->isBusy());
    bin->show();
    EXPECT_EQ(parts[0]->getPosition(), Vec2(852, 100));
    EXPECT_EQ(target->getPosition(), Vec2(860, 128));
    EXPECT_TRUE(bin->isBusy());
    seconds(0.25f);
    EXPECT_FALSE(bin->isBusy());
    bin->hide();
    EXPECT_EQ(parts[1]->getPosition(), Vec2(852, -100));
    seconds(0.3f);
    EXPECT_TRUE(bin->isBusy()) << "0.4 s after a hide";
    // 0.3 + 0.15 = 0.45 s after the hide, just past the 0.4 s it stays busy. A show is shorter: it
    // is over within 0.25 s.
    seconds(0.15f);
    EXPECT_FALSE(bin->isBusy());
}

TEST_F(DustBinTest, OnlyAnItemOverTheTargetIsTaken) {
    bin->show();
    shape->setPosition(860 - 49, 128); // boxes 30 + 20 wide: they meet within 50
    EXPECT_TRUE(bin->takes(*shape));
    shape->setPosition(860 - 51, 128);
    EXPECT_FALSE(bin->takes(*shape));
    bin->hide();
    shape->setPosition(860, 128);
    EXPECT_FALSE(bin->takes(*shape)) << "a hidden bin is off the screen";
}

TEST_F(DustBinTest, AThrownItemFallsInDisappearsAndWaitsAtItsRest) {
    bin->show();
    shape->setPosition(860, 128);
    bool fell = false;
    bin->throwAway(*shape, {596, 143}, [&] { fell = true; });
    EXPECT_EQ(plays("put in dust bin.mp3").size(), 1u);
    EXPECT_EQ(parts[0]->getPosition(), Vec2(852, -100)) << "the bin goes down at once";
    seconds(0.15f);
    EXPECT_TRUE(shape->isVisible());
    EXPECT_LT(shape->getPositionY(), 128);
    // 0.35 s in all since the throw, by which time the fall is over: the callback has run and the
    // hidden shape stands at the rest given to throwAway().
    seconds(0.2f);
    EXPECT_TRUE(fell);
    EXPECT_FALSE(shape->isVisible());
    EXPECT_EQ(shape->getPosition(), Vec2(596, 143));
}

} // namespace
