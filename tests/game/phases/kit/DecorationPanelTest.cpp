#include "KitFixture.h"
#include "phases/kit/DecorationPanel.h"

namespace {

using kittest::KitTest;
using ve::Vec2;

// Two items a page: a tab of three items has two pages, a tab of two has one. Thumbs are the 40 x 40
// marker picture, one above the other in the panel.
DecorationPanelLook look() {
    return {.panelPicture = "p5_panel.png", .offAt = {-300, 374}, .onX = 95, .scale = 1, .slideTime = 0.3f,
            .capPicture = "p5_wel%d.png", .capsAt = {}, .upPicture = "p5_panelup.png", .upAt = {244, 536},
            .downPicture = "p5_paneldown.png", .downAt = {244, 95}, .perPage = 2,
            .paging = {.dimmedOpacity = 150, .arrowPress = {.peak = 0.95f, .upTime = 0.3f, .downTime = 0.3f, .eased = false},
                       .tabPress = {.peak = 0.95f, .upTime = 0.3f, .downTime = 0.3f, .eased = false},
                       .tabOnPicture = "p5_panelbuttonOn.png", .tabOffPicture = "p5_panelbuttonoff.png",
                       .tabShowsAtOnce = false}};
}

DecorationTabRow tab(const char* name, const char* worn, Vec2 tabAt, int items, bool shown) {
    std::vector<Vec2> at;
    for (int i = 0; i < items; ++i)
        at.push_back({240, static_cast<float>(450 - (i % 2) * 100)});
    return {.thumbsName = name, .tabAt = tabAt, .iconPicture = "CloseNormal.png", .thumbPicture = "CloseNormal.png",
            .thumbsAt = at, .thumbScale = 0.9f, .shownAtStart = shown, .wornName = worn, .flyerName = "flyer",
            .wornPicture = "CloseNormal.png", .wornAt = {600, 300}, .wornScale = {0.8f, 1.0f}, .wornZ = 7,
            .flight = {.target = {}, .flightTime = 0.5f, .scale = 0.8f, .scaleTime = 0}, .flyerZ = 100,
            .sparkleSound = "shapes sparkle.mp3", .adjustable = true};
}

class DecorationPanelTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        layer = ve::Layer::create();
        stage()->addChild(layer);
        panel.build(*layer, look(), {tab("threeThumbs", "worn", {133, 388}, 3, true), tab("twoThumbs", "other", {133, 247}, 2, false)},
                    0);
        panel.slideIn();
        seconds(0.4f);
    }
    // Thumbs that show now, by item from 1.
    std::vector<int> shown(int t) {
        std::vector<int> out;
        for (int i = 1; i <= panel.itemCount(t); ++i)
            if (panel.thumb(t, i)->getScaleX() > 0)
                out.push_back(i);
        return out;
    }
    // A point of the layer over a node of the panel.
    Vec2 over(ve::Node* node) {
        const ve::Rect b = node->boundingBox();
        return layer->convertToNodeSpace(panel.toolPanel->convertToWorldSpace({b.midX(), b.midY()}));
    }

    ve::RefPtr<ve::Layer> layer;
    DecorationPanel panel;
};

TEST_F(DecorationPanelTest, PagesStopAtTheEndsWithTheArrowThereDimmed) {
    EXPECT_EQ(shown(1), (std::vector<int>{1, 2}));
    EXPECT_EQ(panel.upButton->getOpacity(), 150);
    EXPECT_FALSE(panel.pageUp()); // already on the first page
    ASSERT_TRUE(panel.pageDown());
    seconds(0.7f);
    EXPECT_EQ(panel.page(), 1);
    EXPECT_EQ(shown(1), (std::vector<int>{3}));
    EXPECT_EQ(panel.downButton->getOpacity(), 150);
    EXPECT_EQ(panel.upButton->getOpacity(), 255);
    EXPECT_FALSE(panel.downAt(over(panel.downButton))); // dimmed: no tap
    EXPECT_FALSE(panel.pageDown());
    EXPECT_EQ(shown(1), (std::vector<int>{3}));
    EXPECT_TRUE(panel.upAt(over(panel.upButton)));
    ASSERT_TRUE(panel.pageUp());
    EXPECT_FALSE(panel.upAt(over(panel.upButton))); // bouncing, then dimmed
    seconds(0.7f);
    EXPECT_EQ(shown(1), (std::vector<int>{1, 2}));
    EXPECT_EQ(panel.upButton->getOpacity(), 150);
    EXPECT_EQ(panel.downButton->getOpacity(), 255);
}

TEST_F(DecorationPanelTest, ATabSwitchGoesBackToTheFirstPageOfThatTab) {
    ASSERT_TRUE(panel.pageDown());
    seconds(0.7f);
    panel.selectTab(2);
    seconds(0.7f);
    EXPECT_EQ(panel.currentTab(), 2);
    EXPECT_EQ(panel.page(), 0);
    EXPECT_EQ(shown(1), std::vector<int>{});
    EXPECT_EQ(shown(2), (std::vector<int>{1, 2}));
    EXPECT_FLOAT_EQ(panel.thumb(2, 1)->getScaleX(), 0.9f);
    EXPECT_EQ(panel.downButton->getOpacity(), 150); // one page only
    EXPECT_EQ(panel.tabButtons[1]->getTextureName(), "p5_panelbuttonOn.png");
    EXPECT_EQ(panel.tabButtons[0]->getTextureName(), "p5_panelbuttonoff.png");
    EXPECT_EQ(panel.tabAt(over(panel.tabButtons[0])), 1);
}

TEST_F(DecorationPanelTest, OnlyThumbsOnShowTakeATap) {
    // Item 3 shares item 1's place but is collapsed on the first page.
    EXPECT_EQ(panel.thumbAt(1, over(panel.thumb(1, 1))), 1);
    EXPECT_EQ(panel.thumbAt(2, over(panel.thumb(2, 1))), 0);
    ASSERT_TRUE(panel.pageDown());
    EXPECT_EQ(panel.thumbAt(1, over(panel.thumb(1, 1))), 0); // collapsed the moment the page turns
    seconds(0.7f);
    EXPECT_EQ(panel.thumbAt(1, over(panel.thumb(1, 3))), 3);
}

TEST_F(DecorationPanelTest, ALandingBeforeTheFlightEndsLeavesNoCopyBehind) {
    int landed = 0;
    panel.fly(1, 2, {300, 300}, [&] { ++landed; });
    EXPECT_TRUE(panel.flying(1));
    seconds(0.45f);
    EXPECT_EQ(landed, 0);
    panel.putOn(1, 2);
    EXPECT_EQ(panel.flyer(1)->getScaleX(), 0); // parked at once: no copy beside the item
    seconds(0.2f);
    EXPECT_EQ(landed, 0); // and the dropped flight never lands
    EXPECT_FALSE(panel.flying(1));
    EXPECT_TRUE(panel.worn(1)->isVisible());
    panel.takeOff(1);
    EXPECT_FALSE(panel.worn(1)->isVisible());
}

} // namespace

namespace {

// A tab's taps in a row: each one's outcome and the state it leaves.
TEST(DecorationChoice, AnotherItemGoesOnTheWornOnesThumbTakesItOffThenPutsItBack) {
    struct Tap {
        int item;
        bool putOn;
        bool firstOfTab;
        int wornAfter;
    };
    const Tap taps[] = {
        {2, true, true, 2},   // the tab's first choice: on, and counted
        {2, false, false, 2}, // its own thumb again: off
        {2, true, false, 2},  // and once more: back on
        {3, true, false, 3},  // another item: on, whatever was worn
        {1, true, false, 1},
        {1, false, false, 1},
        {3, true, false, 3},  // another item after a take-off: on
    };
    int worn = 0;
    bool apply = false;
    bool counted = false;
    for (const Tap& t : taps) {
        const DecorationPanel::Choice choice = DecorationPanel::choose(t.item, worn, apply, counted);
        EXPECT_EQ(choice.putOn, t.putOn) << "item " << t.item;
        EXPECT_EQ(choice.firstOfTab, t.firstOfTab) << "item " << t.item;
        EXPECT_EQ(worn, t.wornAfter);
        EXPECT_TRUE(counted);
        EXPECT_EQ(apply, !t.putOn) << "the next tap on the same thumb does the other thing";
    }
}

} // namespace
