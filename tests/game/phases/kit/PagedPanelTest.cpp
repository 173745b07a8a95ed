/*
 * Drives PagedPanel, which shows one page of one tab at a time and keeps the other thumbs
 * collapsed to nothing. build() lays out tabs, thumbs and arrows in the state the panel expects at
 * the start, then hands them over. The tests turn pages, switch tabs and read the result through
 * shown(), which lets game time run before it looks. The last test swaps in menu items, where
 * being collapsed must also mean taking no tap.
 */
#include <memory>
#include <string>
#include <vector>

#include "KitFixture.h"
#include "engine/core/MenuItemImage.h"
#include "phases/kit/PagedPanel.h"

namespace {

using kittest::KitTest;

const PanelRow kRow{.dimmedOpacity = 150,
                    .arrowPress = {.peak = 0.95f, .upTime = 0.3f, .downTime = 0.3f, .eased = false},
                    .tabPress = {.peak = 0.95f, .upTime = 0.3f, .downTime = 0.3f, .eased = false},
                    .tabOnPicture = "p5_panelbuttonOn.png",
                    .tabOffPicture = "p5_panelbuttonoff.png",
                    .tabShowsAtOnce = false};

// Pages of `size` over `count` items, as the decoration panels lay them out.
std::vector<std::vector<int>> pagesOf(int count, int size) {
    // Items are numbered from 1 and the last page takes what is left: 10 items by 3 give {1,2,3},
    // {4,5,6}, {7,8,9}, {10}. A count of 0 gives no pages.
    std::vector<std::vector<int>> pages;
    for (int i = 1; i <= count; ++i) {
        // True at i = 1, so there is a page before back() is first used; with size 3 it is true
        // again at 4, 7 and 10.
        if ((i - 1) % size == 0)
            pages.emplace_back();
        pages.back().push_back(i);
    }
    return pages;
}

class PagedPanelTest : public KitTest {
protected:
    // `tabs` tabs of `count` thumbs each, in pages of `size`; the first page of tab 0 on show.
    void build(int tabs, int count, int size, const PanelRow& row = kRow) {
        auto layer = ve::Layer::create();
        panelLayer = layer.get();
        stage()->addChild(layer);
        rows.clear();
        // Each tab keeps a pointer to its entry in `rows`. Without the reserve, a later push_back
        // could move the entries and leave the earlier tabs pointing at freed memory.
        rows.reserve(static_cast<std::size_t>(tabs));
        std::vector<PagedPanel::Tab> built;
        for (int t = 0; t < tabs; ++t) {
            // Width and height grow to different sizes, so a test can tell that the row's scale
            // was used and not a plain 1.
            rows.push_back({.pages = pagesOf(count, size), .grownScale = {1.0f, 0.9f}});
            PagedPanel::Tab tab{box(*panelLayer, "tab", {100, 100.0f * t}, {40, 40}), nullptr, {}, &rows.back()};
            for (int i = 1; i <= count; ++i) {
                ve::Sprite* thumb = box(*panelLayer, "thumb", {200, 50.0f * i}, {30, 30});
                // Only the first page of tab 0 stays grown, to match the page and tab the panel
                // starts on.
                if (t != 0 || i > size)
                    PagedPanel::collapse(thumb, 1.0f);
                tab.items.push_back(thumb);
            }
            built.push_back(tab);
        }
        up = box(*panelLayer, "up", {300, 600}, {30, 30});
        down = box(*panelLayer, "down", {300, 100}, {30, 30});
        // The panel opens on the first page, where there is nothing above to turn to.
        up->setOpacity(row.dimmedOpacity);
        // A copy of the tabs, but with the same sprite pointers, so shown() sees what the panel
        // does to the thumbs.
        tabsOf = built;
        panel = std::make_unique<PagedPanel>(row, built, up, down);
    }

    // Indices (from 1) of the tab's thumbs that can be seen, once any growing is over.
    std::vector<int> shown(int tab) {
        // This moves game time, so callers also use it as a wait: 0.6 s covers an arrow's whole
        // press, 0.3 s up and 0.3 s down, before the next turn.
        seconds(0.6f);
        std::vector<int> out;
        for (std::size_t i = 0; i < tabsOf[static_cast<std::size_t>(tab)].items.size(); ++i)
            if (tabsOf[static_cast<std::size_t>(tab)].items[i]->getScaleX() > 0)
                out.push_back(static_cast<int>(i) + 1);
        return out;
    }

    ve::Layer* panelLayer = nullptr;
    std::vector<PanelTabRow> rows;
    std::vector<PagedPanel::Tab> tabsOf;
    ve::Sprite* up = nullptr;
    ve::Sprite* down = nullptr;
    std::unique_ptr<PagedPanel> panel;
};

TEST_F(PagedPanelTest, PagingPastEitherEndDoesNothingAndTheArrowsDimOnlyAtTheEnds) {
    struct Case {
        const char* panel;
        int tabs, count, size;
    };
    // The wardrobe's flowers (a last page of one), the dress panel and the pony's panel.
    for (const Case c : {Case{"wardrobe flowers", 3, 10, 3}, Case{"dress panel", 2, 10, 5}, Case{"pony panel", 3, 12, 4}}) {
        SCOPED_TRACE(c.panel);
        build(c.tabs, c.count, c.size);
        const std::vector<std::vector<int>> pages = pagesOf(c.count, c.size);
        // Index of the last page: 3 for ten by three, 1 for ten by five, 2 for twelve by four.
        const int last = static_cast<int>(pages.size()) - 1;
        EXPECT_FALSE(panel->turnPage(false)) << "up from the first page";
        EXPECT_EQ(shown(0), pages[0]);
        for (int p = 1; p <= last; ++p) {
            ASSERT_TRUE(panel->turnPage(true));
            EXPECT_EQ(panel->page(), p);
            EXPECT_EQ(shown(0), pages[static_cast<std::size_t>(p)]);
            EXPECT_EQ(up->getOpacity(), 255);
            // On a middle page both arrows are bright; the down arrow dims on the very turn that
            // reaches the last page.
            EXPECT_EQ(down->getOpacity(), p == last ? kRow.dimmedOpacity : 255);
        }
        // Past the last page: the dimmed arrow does nothing, and nothing changes.
        EXPECT_FALSE(panel->turnPage(true));
        down->setOpacity(255); // even a bright arrow has no page to go to
        EXPECT_FALSE(panel->turnPage(true));
        EXPECT_EQ(panel->page(), last);
        EXPECT_EQ(shown(0), pages[static_cast<std::size_t>(last)]);
        for (int p = last - 1; p >= 0; --p) {
            ASSERT_TRUE(panel->turnPage(false));
            EXPECT_EQ(shown(0), pages[static_cast<std::size_t>(p)]);
        }
        EXPECT_EQ(up->getOpacity(), kRow.dimmedOpacity);
        EXPECT_EQ(down->getOpacity(), 255);
        // The arrows dipped once per turn with the page sound.
        EXPECT_EQ(static_cast<int>(plays("Other button.mp3").size()), 2 * last);
        // The next case counts sounds from zero and builds its own layer, so the records and the
        // old nodes are cleared here.
        audio->takeRecords();
        stage()->removeAllChildren();
    }
}

TEST_F(PagedPanelTest, ATabSwitchShowsItsFirstPageHidesTheRestAndCannotRepeat) {
    build(3, 12, 4);
    // Leaves tab 0 on its second page, so page() being 0 after the switch shows that the page was
    // reset and not merely untouched.
    ASSERT_TRUE(panel->turnPage(true));
    EXPECT_FALSE(panel->canShow(0));
    EXPECT_FALSE(panel->showTab(0)) << "the tab on show";
    // Three tabs are numbered 0 to 2, so 3 is one past the end and is refused.
    EXPECT_FALSE(panel->showTab(3));
    ASSERT_TRUE(panel->showTab(2));
    EXPECT_EQ(panel->tab(), 2);
    EXPECT_EQ(panel->page(), 0);
    // The wait inside shown() lets the thumbs finish growing; the scale check further down depends
    // on it.
    EXPECT_EQ(shown(2), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(shown(0).empty());
    EXPECT_TRUE(shown(1).empty());
    EXPECT_EQ(up->getOpacity(), kRow.dimmedOpacity);
    EXPECT_EQ(down->getOpacity(), 255);
    EXPECT_EQ(tabsOf[2].items[0]->getScaleY(), 0.9f) << "grown to the row's size";
    EXPECT_EQ(static_cast<ve::Sprite*>(tabsOf[2].button)->getTextureName(), kRow.tabOnPicture);
    EXPECT_EQ(static_cast<ve::Sprite*>(tabsOf[0].button)->getTextureName(), kRow.tabOffPicture);
    // One sound for three calls to showTab(): the two refused ones are silent.
    EXPECT_EQ(plays("tap button.mp3").size(), 1u);
}

TEST_F(PagedPanelTest, CollapsedMenuItemsTakeNoTapAndGrownOnesDo) {
    // The wardrobe's way: menu items, a switch shows the first page at once at full size.
    PanelRow row = kRow;
    row.tabShowsAtOnce = true;
    row.dimmedOpacity = 180;
    // With a count of 0 this makes only the layer, tab buttons and arrows; the item lists and
    // pages stay empty and are filled below.
    build(2, 0, 3, row);
    std::vector<ve::MenuItemImage*> items[2];
    for (int t = 0; t < 2; ++t)
        for (int i = 1; i <= 6; ++i) {
            auto item = ve::MenuItemImage::create("phase3_arrow_1.png", "phase3_arrow_1.png", nullptr);
            panelLayer->addChild(item);
            // Pages hold three, so items 1 to 3 of tab 0 are the only ones left grown.
            if (t == 1 || i > 3)
                PagedPanel::collapse(item.get(), 1.0f);
            tabsOf[static_cast<std::size_t>(t)].items.push_back(item.get());
            items[t].push_back(item.get());
        }
    // The entries are changed in place, so the row pointers held by `tabsOf` still lead to them
    // and now find two pages of three.
    rows[0].pages = rows[1].pages = pagesOf(6, 3);
    // The panel from build() was given tabs without items, so a new one is made from the filled
    // lists.
    panel = std::make_unique<PagedPanel>(row, tabsOf, up, down);

    EXPECT_FALSE(items[0][3]->isEnabled());
    ASSERT_TRUE(panel->turnPage(true));
    EXPECT_FALSE(items[0][0]->isEnabled());
    EXPECT_TRUE(items[0][3]->isEnabled());
    ASSERT_TRUE(panel->showTab(1));
    // No game time passes between the switch and this check, so a thumb that grew over time would
    // fail it.
    EXPECT_EQ(items[1][0]->getScaleX(), 1.0f) << "at once";
    EXPECT_TRUE(items[1][2]->isEnabled());
    EXPECT_FALSE(items[1][3]->isEnabled());
    // Covers both pages of the tab left behind, including the second, which was on show until the
    // switch.
    for (ve::MenuItemImage* item : items[0])
        EXPECT_FALSE(item->isEnabled());
}

} // namespace
