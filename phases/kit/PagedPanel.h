#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Geometry.h"

namespace ve {
class Node;
}

// How a decoration panel answers: its press motions, sounds and how far a dimmed arrow fades.
struct PanelRow {
    // Scale to `peak` in `upTime`, back to 1 in `downTime`; eased back out, or plain.
    struct Press {
        float peak;
        float upTime;
        float downTime;
        bool eased;
    };
    std::uint8_t dimmedOpacity; // an arrow with nowhere to go; at or below it an arrow does nothing
    Press arrowPress;
    Press tabPress; // the tapped tab and its icon
    const char* tabOnPicture;
    const char* tabOffPicture;
    // A tab switch shows its first page at once at full size (the items up to the end of that page);
    // otherwise the first page grows in like a page turn.
    bool tabShowsAtOnce;
    float growTime = 0.5f;
    const char* pageSound = "Other button.mp3";
    const char* tabSound = "tap button.mp3";
};

// One tab of the panel: which items each page shows and the size they grow to.
struct PanelTabRow {
    std::vector<std::vector<int>> pages; // item indices from 1, slot order; items on no page stay hidden
    ve::Vec2 grownScale;                 // a page turned in grows to this
};

// A paged panel of item thumbs under tabs, as the wardrobe and the decoration panels use it: one tab
// on show, its items a page at a time, paged by an up and a down arrow that dim at the ends. Hidden
// items are collapsed to no width and, when they are menu items, switched off so they take no tap.
// The panel keeps no gate: the phase decides when a tap may act (a paging or a choice still running).
class PagedPanel {
public:
    struct Tab {
        ve::Node* button;
        ve::Node* icon;
        std::vector<ve::Node*> items; // item i + 1 at [i]
        const PanelTabRow* row;
    };

    PagedPanel(const PanelRow& row, std::vector<Tab> tabs, ve::Node* upArrow, ve::Node* downArrow);

    int tab() const { return m_tab; }   // from 0
    int page() const { return m_page; } // from 0
    int lastPage() const;
    // A tab that is not on show.
    bool canShow(int tab) const;
    // An arrow that is bright and has a page to go to.
    bool canTurn(bool down) const;

    // Shows `tab` from its first page; false (and nothing happens) when it is on show or unknown.
    bool showTab(int tab);
    // One page down or up; false (and nothing happens) when the arrow is dimmed or at the end.
    bool turnPage(bool down);

    static void collapse(ve::Node* item, float scaleY);

private:
    void grow(ve::Node* item, ve::Vec2 scale) const;
    void press(ve::Node* node, const PanelRow::Press& p) const;
    void setTabPicture(ve::Node* button, const char* picture) const;

    const PanelRow& m_row;
    std::vector<Tab> m_tabs;
    ve::Node* m_up;
    ve::Node* m_down;
    int m_tab = 0;
    int m_page = 0;
};
