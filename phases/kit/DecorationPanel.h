#pragma once

#include <array>
#include <functional>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Sprite.h"
#include "phases/kit/DustBin.h"
#include "phases/kit/Flyer.h"
#include "phases/kit/PagedPanel.h"
#include "phases/kit/PinchPanel.h"

// The side panel both decoration phases slide in: its picture, caps, tab and arrow look.
// Positions of its content are in the panel's own unscaled space.
struct DecorationPanelLook {
    const char* panelPicture;
    ve::Vec2 offAt;  // parked left of the screen until the panel comes in
    float onX;       // where it slides to
    float scale;
    float slideTime;
    const char* capPicture; // printf pattern, caps from 1
    std::vector<ve::Vec2> capsAt;
    const char* upPicture;
    ve::Vec2 upAt;
    const char* downPicture;
    ve::Vec2 downAt;
    int perPage;
    // How the tabs and arrows answer (the kit's paged panel): their dip, sounds, the grow time.
    PanelRow paging;
};

// One tab: its button, its thumbs and the item they put on.
struct DecorationTabRow {
    const char* thumbsName; // node names: "shapeThumbs[0]" is item 1
    ve::Vec2 tabAt;
    const char* iconPicture;
    const char* thumbPicture; // printf pattern, items from 1
    std::vector<ve::Vec2> thumbsAt; // one place per item; the item count is its length
    float thumbScale;  // the size a thumb grows to
    bool shownAtStart; // its first page is on show before any tab is tapped
    // The worn item and the copy that flies onto it.
    const char* wornName;
    const char* flyerName;
    const char* wornPicture; // printf pattern, items from 1
    ve::Vec2 wornAt;
    ve::Vec2 wornScale; // also the flyer's
    int wornZ;
    FlightRow flight; // its target is the worn item's place
    int flyerZ;
    const char* sparkleSound; // when the item lands
    bool adjustable;          // dragged, turned and resized on the pinch panel, binned in the dust bin
};

// The pinch panel's pictures; it waits at its row's hidden x.
struct DecorationPinchLook {
    const char* panelPicture;
    float y;
    int z;
    const char* previewPicture; // the first preview; the phase swaps in the worn item's thumb
    ve::Vec2 previewAt;
    float previewScale;
    const char* buttonPicture; // printf pattern, buttons from 1
    std::array<ve::Vec2, 4> buttonsAt;
    PinchRow row;
};

// The dust bin's pictures; it waits at its row's hidden places.
struct DecorationBinLook {
    const char* partPicture; // printf pattern, parts from 1
    std::vector<int> partZ;  // one per part
    const char* targetPicture;
    int targetZ;
    DustBinRow row;
};

// Builds the panel of tabs, pages of thumbs and up/down arrows (run by the kit's PagedPanel), the
// worn items with their flyers (the kit's Flyer), the pinch panel and the dust bin. Nodes are added to the given parent and named after the members; the phase keeps
// the gates and decides when each operation may run. Tabs and items count from 1.
class DecorationPanel {
public:
    void build(ve::Node& parent, const DecorationPanelLook& look, const std::vector<DecorationTabRow>& tabs,
               int panelZ);
    // The pinch panel (`pinchPanel`, `pinchPreview`, `pinchButtons[b]`) and the dust bin
    // (`dustbinParts[i]`, `dustbinTarget`) on `parent`, run by the kit's PinchPanel and DustBin.
    void buildPinch(ve::Node& parent, const DecorationPinchLook& look);
    void buildDustBin(ve::Node& parent, const DecorationBinLook& look);

    // Tab 1 lights up and the panel slides in.
    void slideIn();
    // The tapped tab lights up with a dip, back to the first page of its thumbs.
    void selectTab(int tab);
    // One page on or back within the current tab; false at the ends (nothing changes).
    bool pageDown();
    bool pageUp();
    // Every thumb of every tab collapses to no width (collapsed thumbs take no tap).
    void resetAllThumbs();

    // Hits, in the parent's space; 0 when nothing live is there.
    int tabAt(ve::Vec2 point) const;
    int thumbAt(int tab, ve::Vec2 point) const;
    bool downAt(ve::Vec2 point) const;
    bool upAt(ve::Vec2 point) const;

    // A copy of the item flies from `from` (parent space) onto the worn item; `onLanded` then puts
    // it on (the phase's ChangeAllObject, which calls putOn), or the phase's own timer does.
    void fly(int tab, int item, ve::Vec2 from, std::function<void()> onLanded = {});
    // The worn item shows `item`; the flyer is parked, even if its flight had not quite ended.
    void putOn(int tab, int item);
    void takeOff(int tab);
    bool flying(int tab) const;

    // What a tap on a thumb does to a tab's choice, whose state the phase keeps: `worn` (the item on,
    // 0 for none), `apply` (the next tap puts an item on) and `counted` (the tab has counted towards
    // the end). Another item always goes on; the worn one's thumb takes it off, then puts it back.
    struct Choice {
        bool putOn;      // fly the item on; false: take the worn one off
        bool firstOfTab; // the tab's first choice, counted once
    };
    static Choice choose(int item, int& worn, bool& apply, bool& counted);

    int tabCount() const { return static_cast<int>(m_tabs.size()); }
    int itemCount(int tab) const;
    int lastPage(int tab) const;
    int currentTab() const { return m_paged ? m_paged->tab() + 1 : 1; }
    int page() const { return m_paged ? m_paged->page() : 0; }
    const DecorationTabRow& tabRow(int tab) const { return m_tabs[static_cast<std::size_t>(tab - 1)]; }
    ve::Sprite* worn(int tab) const;
    ve::Sprite* flyer(int tab) const;
    ve::Sprite* thumb(int tab, int item) const;

    ve::Sprite* toolPanel = nullptr;
    std::vector<ve::Sprite*> panelCaps;
    std::vector<ve::Sprite*> tabButtons;
    std::vector<ve::Sprite*> tabIcons;
    std::vector<std::vector<ve::Sprite*>> thumbs; // per tab, per item
    ve::Sprite* upButton = nullptr;
    ve::Sprite* downButton = nullptr;
    std::vector<ve::Sprite*> wornItems;
    std::vector<ve::Sprite*> flyers;
    ve::Sprite* pinchPanel = nullptr;
    ve::Sprite* pinchPreview = nullptr;
    std::array<ve::Sprite*, 4> pinchButtons{};
    std::vector<ve::Sprite*> dustbinParts;
    ve::Sprite* dustbinTarget = nullptr;
    std::unique_ptr<PinchPanel> pinch;
    std::unique_ptr<DustBin> bin;

private:
    ve::Vec2 toPanel(ve::Vec2 point) const;
    bool liveArrow(const ve::Sprite* arrow, bool down, ve::Vec2 point) const;

    // The kit's pieces keep references to their rows: these live as long as the panel.
    DecorationPanelLook m_look{};
    std::vector<DecorationTabRow> m_tabs;
    std::vector<PanelTabRow> m_pages;
    std::vector<std::unique_ptr<FlightRow>> m_flights;
    std::unique_ptr<PagedPanel> m_paged;
    std::vector<std::unique_ptr<Flyer>> m_flyers;
};
