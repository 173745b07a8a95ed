/*
 * Turns the look and tab tables into sprites and hands them to the helpers that run them: a
 * PagedPanel for tabs and pages, one Flyer per tab, a PinchPanel and a DustBin. build has to run
 * before tabs are selected, pages turned or arrows tested, because those calls go straight to the
 * PagedPanel it creates. The hit tests turn a point into a number counted from 1, choose tells
 * whether the tapped item goes on or comes off, and fly, putOn and takeOff carry that out on the
 * tab's sprites.
 */
#include "phases/kit/DecorationPanel.h"

#include <algorithm>
#include <cstdio>

#include "phases/kit/SceneBuild.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/IntervalActions.h"

namespace {

constexpr ve::Vec2 kParked{10000, 10000};

std::string filled(const char* pattern, int index) { return SceneBuild::picture(pattern, index); }

ve::Sprite* addSprite(ve::Node& parent, const std::string& picture, const std::string& name, ve::Vec2 at, int z) {
    return SceneBuild::addSprite(&parent, name, picture, at, z);
}

} // namespace

void DecorationPanel::build(ve::Node& parent, const DecorationPanelLook& look, const std::vector<DecorationTabRow>& tabs,
                            int panelZ) {
    // The helpers below are given these members, not the arguments. The copy takes only the
    // pointers to picture patterns and names, so those strings must outlive the panel: fly and
    // putOn read them again later.
    m_look = look;
    m_tabs = tabs;
    toolPanel = addSprite(parent, look.panelPicture, "toolPanel", look.offAt, panelZ);
    toolPanel->setScale(look.scale);

    // Pictures are numbered from 1 and node names from 0, so the cap at index 0 is filled with 1.
    for (std::size_t i = 0; i < look.capsAt.size(); ++i)
        panelCaps.push_back(addSprite(*toolPanel, filled(look.capPicture, static_cast<int>(i) + 1),
                                      SceneBuild::indexed("panelCaps", static_cast<int>(i)), look.capsAt[i], 0));
    for (std::size_t t = 0; t < tabs.size(); ++t) {
        // The first tab lights up as the panel slides in.
        ve::Sprite* button = addSprite(*toolPanel, look.paging.tabOffPicture, SceneBuild::indexed("tabButtons", static_cast<int>(t)),
                                       tabs[t].tabAt, 1);
        tabButtons.push_back(button);
        // The icon is a child of the button, so half the button's size puts it in the middle: a
        // 100 by 80 button gives (50, 40).
        const ve::Size size = button->getContentSize();
        tabIcons.push_back(addSprite(*button, tabs[t].iconPicture, SceneBuild::indexed("tabIcons", static_cast<int>(t)),
                                     ve::Vec2(size.width / 2, size.height / 2), 1));
    }
    upButton = addSprite(*toolPanel, look.upPicture, "upButton", look.upAt, 1);
    downButton = addSprite(*toolPanel, look.downPicture, "downButton", look.downAt, 1);
    // The panel starts on its first page, where there is nothing to go up to.
    upButton->setOpacity(look.paging.dimmedOpacity);

    std::vector<PagedPanel::Tab> paged;
    m_pages.reserve(tabs.size());
    for (std::size_t t = 0; t < tabs.size(); ++t) {
        const DecorationTabRow& tab = tabs[t];
        std::vector<ve::Sprite*> row;
        std::vector<ve::Node*> items;
        PanelTabRow pages{.pages = {}, .grownScale = {tab.thumbScale, tab.thumbScale}};
        for (std::size_t i = 0; i < tab.thumbsAt.size(); ++i) {
            const int item = static_cast<int>(i) + 1;
            ve::Sprite* thumb = addSprite(*toolPanel, filled(tab.thumbPicture, item),
                                          SceneBuild::indexed(tab.thumbsName, static_cast<int>(i)), tab.thumbsAt[i], 2);
            // The first tab's first page is on show; its other thumbs are collapsed to no width,
            // the other tabs' thumbs to nothing.
            if (!tab.shownAtStart)
                thumb->setScale(0);
            else if (item <= look.perPage)
                thumb->setScale(tab.thumbScale);
            else
                thumb->setScale(0, 1);
            // Item 1 opens a page whatever the page size, since 0 % perPage is 0, so back() below
            // has a page to fill. With 6 per page, items 1, 7 and 13 open new ones. perPage must
            // not be 0.
            if ((item - 1) % look.perPage == 0)
                pages.pages.emplace_back();
            pages.pages.back().push_back(item);
            row.push_back(thumb);
            items.push_back(thumb);
        }
        thumbs.push_back(row);
        m_pages.push_back(pages);
        paged.push_back({tabButtons[t], tabIcons[t], items, nullptr});

        // Item 1's picture only gives the sprite something to hold; it stays hidden until putOn
        // sets the chosen one.
        ve::Sprite* worn = addSprite(parent, filled(tab.wornPicture, 1), tab.wornName, tab.wornAt, tab.wornZ);
        worn->setScale(tab.wornScale.x, tab.wornScale.y);
        worn->setVisible(false);
        wornItems.push_back(worn);
        ve::Sprite* flyer = addSprite(parent, filled(tab.wornPicture, 1), tab.flyerName, Flyer::kParked, tab.flyerZ);
        flyer->setScale(0);
        flyers.push_back(flyer);
        // The row sits on the heap so that its address stays the same while m_flights grows; the
        // Flyer made below is built on it. Its target is overwritten with wornAt, so whatever
        // target the table gave is ignored.
        m_flights.push_back(std::make_unique<FlightRow>(tab.flight));
        m_flights.back()->target = tab.wornAt;
        m_flyers.push_back(std::make_unique<Flyer>(flyer, *m_flights.back()));
    }
    // Pointers into m_pages are taken only once it is full, because adding a row to a vector can
    // move the ones already there.
    for (std::size_t t = 0; t < paged.size(); ++t)
        paged[t].row = &m_pages[t];
    m_paged = std::make_unique<PagedPanel>(m_look.paging, paged, upButton, downButton);
}

void DecorationPanel::buildPinch(ve::Node& parent, const DecorationPinchLook& look) {
    pinchPanel = addSprite(parent, look.panelPicture, "pinchPanel", ve::Vec2(look.row.hiddenX, look.y), look.z);
    pinchPreview = addSprite(*pinchPanel, look.previewPicture, "pinchPreview", look.previewAt, 1);
    pinchPreview->setScale(look.previewScale);
    // PinchPanel takes an array of plain nodes, so the sprites are collected a second time under
    // their base type.
    std::array<ve::Node*, 4> buttons{};
    for (std::size_t b = 0; b < look.buttonsAt.size(); ++b) {
        pinchButtons[b] = addSprite(*pinchPanel, filled(look.buttonPicture, static_cast<int>(b) + 1),
                                    SceneBuild::indexed("pinchButtons", static_cast<int>(b)), look.buttonsAt[b], 1);
        buttons[b] = pinchButtons[b];
    }
    pinch = std::make_unique<PinchPanel>(pinchPanel, buttons, look.row);
}

void DecorationPanel::buildDustBin(ve::Node& parent, const DecorationBinLook& look) {
    std::vector<ve::Node*> parts;
    // The length of partZ sets how many parts are made; they all start at the same hidden place.
    for (std::size_t i = 0; i < look.partZ.size(); ++i) {
        dustbinParts.push_back(addSprite(parent, filled(look.partPicture, static_cast<int>(i) + 1),
                                         SceneBuild::indexed("dustbinParts", static_cast<int>(i)), look.row.partsHidden,
                                         look.partZ[i]));
        parts.push_back(dustbinParts.back());
    }
    dustbinTarget = addSprite(parent, look.targetPicture, "dustbinTarget", look.row.targetHidden, look.targetZ);
    dustbinTarget->setVisible(false);
    bin = std::make_unique<DustBin>(parts, dustbinTarget, look.row);
}

void DecorationPanel::slideIn() {
    if (!tabButtons.empty())
        tabButtons[0]->setTexture(m_look.paging.tabOnPicture);
    // Only x changes: the current y is passed back in, so the slide is level.
    toolPanel->runAction(ve::MoveTo::create(m_look.slideTime, ve::Vec2(m_look.onX, toolPanel->getPositionY())));
}

// Tabs count from 1 here and from 0 in PagedPanel. The number is not checked, so callers pass one
// that tabAt returned above 0.
void DecorationPanel::selectTab(int tab) { m_paged->showTab(tab - 1); }
bool DecorationPanel::pageDown() { return m_paged->turnPage(true); }
bool DecorationPanel::pageUp() { return m_paged->turnPage(false); }

void DecorationPanel::resetAllThumbs() {
    for (std::vector<ve::Sprite*>& row : thumbs)
        for (ve::Sprite* thumb : row) {
            // A grow action still running would go on changing the scale after the collapse, so it
            // is stopped first.
            thumb->stopAllActions();
            PagedPanel::collapse(thumb, 1.0f);
        }
}

// Goes from the parent's space through world space into the panel's own, which undoes the panel's
// position and scale. The children's bounding boxes are in that space. Before build the point
// comes back unchanged.
ve::Vec2 DecorationPanel::toPanel(ve::Vec2 point) const {
    ve::Node* parent = toolPanel ? toolPanel->getParent() : nullptr;
    if (!parent)
        return point;
    return toolPanel->convertToNodeSpace(parent->convertToWorldSpace(point));
}

int DecorationPanel::tabAt(ve::Vec2 point) const {
    const ve::Vec2 p = toPanel(point);
    for (std::size_t t = 0; t < tabButtons.size(); ++t)
        if (tabButtons[t] && tabButtons[t]->boundingBox().containsPoint(p))
            return static_cast<int>(t) + 1;
    return 0;
}

int DecorationPanel::thumbAt(int tab, ve::Vec2 point) const {
    if (tab < 1 || tab > tabCount())
        return 0;
    const ve::Vec2 p = toPanel(point);
    const std::vector<ve::Sprite*>& row = thumbs[static_cast<std::size_t>(tab - 1)];
    // Thumbs of different pages may share a place; skipping those with no width leaves the page on
    // show to take the tap. A thumb counts as soon as it starts to grow.
    for (std::size_t i = 0; i < row.size(); ++i)
        if (row[i] && row[i]->getScaleX() > 0 && row[i]->boundingBox().containsPoint(p))
            return static_cast<int>(i) + 1;
    return 0;
}

bool DecorationPanel::liveArrow(const ve::Sprite* arrow, bool down, ve::Vec2 point) const {
    // A dimmed arrow, one with no page to go to or one still dipping takes no tap.
    if (!arrow || !m_paged->canTurn(down) || arrow->numberOfRunningActions() > 0)
        return false;
    return const_cast<ve::Sprite*>(arrow)->boundingBox().containsPoint(toPanel(point));
}

bool DecorationPanel::downAt(ve::Vec2 point) const { return liveArrow(downButton, true, point); }
bool DecorationPanel::upAt(ve::Vec2 point) const { return liveArrow(upButton, false, point); }

// With a tab out of range nothing flies and onLanded is dropped, so nothing may depend on it being
// called. The item number is not checked here, unlike in putOn.
void DecorationPanel::fly(int tab, int item, ve::Vec2 from, std::function<void()> onLanded) {
    if (tab < 1 || tab > tabCount())
        return;
    m_flyers[static_cast<std::size_t>(tab - 1)]->fly(filled(tabRow(tab).wornPicture, item), from, std::move(onLanded));
}

void DecorationPanel::putOn(int tab, int item) {
    ve::Sprite* w = worn(tab);
    if (!w || item < 1 || item > itemCount(tab))
        return;
    w->setTexture(filled(tabRow(tab).wornPicture, item));
    w->setVisible(true);
    Flyer& f = *m_flyers[static_cast<std::size_t>(tab - 1)];
    // Stopping the flight before parking keeps a move in progress from pulling the flyer back out
    // of its parking place.
    f.sprite()->stopAllActions();
    f.park();
}

void DecorationPanel::takeOff(int tab) {
    if (ve::Sprite* w = worn(tab))
        w->setVisible(false);
}

// Starting from worn 0, a tap on item 3 gives putOn true, a second tap on 3 false and a third true
// again. A tap on 5 at any point gives true. worn keeps the item's number even while it is off,
// which is how the next tap on it is known to be a repeat.
DecorationPanel::Choice DecorationPanel::choose(int item, int& worn, bool& apply, bool& counted) {
    if (worn != item) {
        apply = true;
        worn = item;
    }
    // The result is read before the two flags change: apply is flipped for the next tap, and
    // counted stays set from here on.
    const Choice choice{apply, !counted};
    counted = true;
    apply = !apply;
    return choice;
}

bool DecorationPanel::flying(int tab) const {
    return tab >= 1 && tab <= tabCount() && m_flyers[static_cast<std::size_t>(tab - 1)]->flying();
}

int DecorationPanel::itemCount(int tab) const {
    if (tab < 1 || tab > tabCount())
        return 0;
    return static_cast<int>(tabRow(tab).thumbsAt.size());
}

// Pages count from 0: 7 items at 6 per page make 2 pages, so the answer is 1. A 0 can mean a
// single page, no items or a tab out of range.
int DecorationPanel::lastPage(int tab) const {
    if (tab < 1 || tab > static_cast<int>(m_pages.size()) || m_pages[static_cast<std::size_t>(tab - 1)].pages.empty())
        return 0;
    return static_cast<int>(m_pages[static_cast<std::size_t>(tab - 1)].pages.size()) - 1;
}

ve::Sprite* DecorationPanel::worn(int tab) const {
    if (tab < 1 || tab > static_cast<int>(wornItems.size()))
        return nullptr;
    return wornItems[static_cast<std::size_t>(tab - 1)];
}

ve::Sprite* DecorationPanel::flyer(int tab) const {
    if (tab < 1 || tab > static_cast<int>(flyers.size()))
        return nullptr;
    return flyers[static_cast<std::size_t>(tab - 1)];
}

// Null for a tab or item out of range, and for any tab before build, when thumbs is still empty.
ve::Sprite* DecorationPanel::thumb(int tab, int item) const {
    if (tab < 1 || tab > static_cast<int>(thumbs.size()))
        return nullptr;
    const std::vector<ve::Sprite*>& row = thumbs[static_cast<std::size_t>(tab - 1)];
    if (item < 1 || item > static_cast<int>(row.size()))
        return nullptr;
    return row[static_cast<std::size_t>(item - 1)];
}
