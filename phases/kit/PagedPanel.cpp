/*
 * Shows one tab's items a page at a time by scaling them between no width and full size. showTab()
 * and turnPage() first ask canShow() or canTurn(), then collapse the old items, bring in the new
 * page and set the arrows' opacity. That opacity is state as well as looks, because canTurn()
 * reads it back to decide whether an arrow answers. Pages count from 0, while the item numbers
 * inside a page count from 1.
 */
#include "phases/kit/PagedPanel.h"

#include "effects/Motions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Sprite.h"

PagedPanel::PagedPanel(const PanelRow& row, std::vector<Tab> tabs, ve::Node* upArrow, ve::Node* downArrow)
    : m_row(row), m_tabs(std::move(tabs)), m_up(upArrow), m_down(downArrow) {}

// Three pages give 2. A tab without a row gives 0 and one with no pages gives -1; either way
// canTurn() finds nowhere to go from page 0.
int PagedPanel::lastPage() const {
    if (m_tab < 0 || m_tab >= static_cast<int>(m_tabs.size()) || !m_tabs[m_tab].row)
        return 0;
    return static_cast<int>(m_tabs[m_tab].row->pages.size()) - 1;
}

// m_tab starts at 0, so a new panel already counts tab 0 as on show and refuses it. The check for
// an empty page list is what lets showTab() call front().
bool PagedPanel::canShow(int tab) const {
    return tab >= 0 && tab < static_cast<int>(m_tabs.size()) && tab != m_tab && m_tabs[tab].row &&
           !m_tabs[tab].row->pages.empty();
}

bool PagedPanel::canTurn(bool down) const {
    ve::Node* arrow = down ? m_down : m_up;
    if (!arrow || arrow->getOpacity() <= m_row.dimmedOpacity)
        return false;
    const int next = m_page + (down ? 1 : -1);
    return next >= 0 && next <= lastPage();
}

void PagedPanel::collapse(ve::Node* item, float scaleY) {
    if (!item)
        return;
    item->setScale(0, scaleY);
    // A box of no width still holds the points on its edge; a collapsed item must not take a tap.
    if (auto* menuItem = dynamic_cast<ve::MenuItem*>(item))
        menuItem->setEnabled(false);
}

// Callers stop the item's actions first. After a collapse the width starts at 0 and the height at
// 1, so the item opens sideways; a menu item is switched on from the start of the growth.
void PagedPanel::grow(ve::Node* item, ve::Vec2 scale) const {
    if (!item)
        return;
    if (auto* menuItem = dynamic_cast<ve::MenuItem*>(item))
        menuItem->setEnabled(true);
    item->runAction(ve::ScaleTo::create(m_row.growTime, scale.x, scale.y));
}

void PagedPanel::press(ve::Node* node, const PanelRow::Press& p) const {
    if (!node)
        return;
    if (p.eased)
        node->runAction(Motions::pop(p.peak, 1.0f, p.upTime, p.downTime));
    else
        node->runAction(ve::Sequence::create(ve::ScaleTo::create(p.upTime, p.peak), ve::ScaleTo::create(p.downTime, 1.0f)));
}

void PagedPanel::setTabPicture(ve::Node* button, const char* picture) const {
    if (auto* item = dynamic_cast<ve::MenuItemImage*>(button)) {
        // Both states get the same picture, so holding the button down does not bring back the old
        // one.
        if (ve::Sprite* normal = item->getNormalImage())
            normal->setTexture(picture);
        if (ve::Sprite* selected = item->getSelectedImage())
            selected->setTexture(picture);
    } else if (auto* sprite = dynamic_cast<ve::Sprite*>(button)) {
        sprite->setTexture(picture);
    }
}

bool PagedPanel::showTab(int tab) {
    if (!canShow(tab))
        return false;
    ve::audio().playEffect(m_row.tabSound);
    press(m_tabs[tab].button, m_row.tabPress);
    press(m_tabs[tab].icon, m_row.tabPress);
    // Set before the arrows are dimmed or lit, because lastPage() works on m_tab.
    m_tab = tab;
    m_page = 0;
    if (m_up)
        m_up->setOpacity(m_row.dimmedOpacity);
    // A tab of one page has nowhere to go down to.
    if (m_down)
        m_down->setOpacity(lastPage() > 0 ? 255 : m_row.dimmedOpacity);

    const std::vector<int>& first = m_tabs[tab].row->pages.front();
    // For a first page of {2, 3, 4} this is 4, so items 1 to 4 show at once. An empty page gives
    // 0, and no item passes the test below.
    const int lastOfFirst = first.empty() ? 0 : first.back();
    for (int t = 0; t < static_cast<int>(m_tabs.size()); ++t)
        for (std::size_t i = 0; i < m_tabs[t].items.size(); ++i) {
            ve::Node* item = m_tabs[t].items[i];
            if (!item)
                continue;
            // A growth still running would widen the item again after the collapse.
            item->stopAllActions();
            // At once: the items up to the end of the first page (one parked before it included).
            if (m_row.tabShowsAtOnce && t == tab && static_cast<int>(i) + 1 <= lastOfFirst) {
                item->setScale(1.0f, 1.0f);
                if (auto* menuItem = dynamic_cast<ve::MenuItem*>(item))
                    menuItem->setEnabled(true);
            } else {
                collapse(item, 1.0f);
            }
        }
    if (!m_row.tabShowsAtOnce)
        for (int index : first)
            grow(m_tabs[tab].items[static_cast<std::size_t>(index - 1)], m_tabs[tab].row->grownScale);
    for (int t = 0; t < static_cast<int>(m_tabs.size()); ++t)
        setTabPicture(m_tabs[t].button, t == tab ? m_row.tabOnPicture : m_row.tabOffPicture);
    return true;
}

bool PagedPanel::turnPage(bool down) {
    if (!canTurn(down))
        return false;
    ve::audio().playEffect(m_row.pageSound);
    press(down ? m_down : m_up, m_row.arrowPress);

    const Tab& shown = m_tabs[m_tab];
    const int last = lastPage();
    // Remembered so that only the arrow at the end just left is lit again. With two pages, going
    // down from 0 to 1 lights the up arrow and dims the down arrow.
    const int from = m_page;
    m_page += down ? 1 : -1;
    for (ve::Node* item : shown.items) {
        if (!item)
            continue;
        item->stopAllActions();
        collapse(item, 1.0f);
    }
    // The page's own items, in both directions.
    for (int index : shown.row->pages[static_cast<std::size_t>(m_page)])
        if (index >= 1 && index <= static_cast<int>(shown.items.size()))
            grow(shown.items[static_cast<std::size_t>(index - 1)], shown.row->grownScale);

    if (m_up && m_page == 0)
        m_up->setOpacity(m_row.dimmedOpacity);
    else if (m_up && from == 0)
        m_up->setOpacity(255);
    if (m_down && m_page == last)
        m_down->setOpacity(m_row.dimmedOpacity);
    else if (m_down && from == last)
        m_down->setOpacity(255);
    return true;
}
