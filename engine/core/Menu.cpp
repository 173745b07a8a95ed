/*
 * Follows one finger at a time through a press. Began stores the item under the touch together
 * with the touch id; moved, ended and cancelled ignore other ids and act on that stored pair,
 * which ended and cancelled reset. Hit tests use the menu's own space.
 */
#include "engine/core/Menu.h"

#include "engine/core/MenuItem.h"

namespace ve {

bool Menu::init(const std::vector<MenuItem*>& items) {
    setTouchEnabled(true);
    for (MenuItem* item : items)
        if (item)
            addChild(item);
    return true;
}

bool Menu::shownOnScreen() const {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible())
            return false;
    return true;
}

MenuItem* Menu::itemAt(Vec2 worldPoint) {
    Vec2 local = convertToNodeSpace(worldPoint);
    const auto& children = getChildren();
    // Topmost item first, as drawn.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled())
            continue;
        // An item collapsed to no width or height is gone from the screen, edges or not.
        Rect box = item->boundingBox();
        if (box.size.width > 0 && box.size.height > 0 && box.containsPoint(local))
            return item;
    }
    return nullptr;
}

bool Menu::dispatchTouchBegan(Touch* touch) {
    // While one press is in progress further touches are refused, so a second finger cannot
    // replace the stored item.
    if (!m_enabled || m_pressed || !shownOnScreen())
        return false;
    MenuItem* item = itemAt(touch->getLocation());
    if (!item)
        return false;
    m_pressed = item;
    m_pressedTouch = touch->getId();
    item->selected();
    return true;
}

void Menu::dispatchTouchMoved(Touch* touch) {
    if (!m_pressed || touch->getId() != m_pressedTouch)
        return;
    if (itemAt(touch->getLocation()) == m_pressed.get())
        m_pressed->selected();
    else
        m_pressed->unselected();
}

void Menu::dispatchTouchEnded(Touch* touch) {
    if (!m_pressed || touch->getId() != m_pressedTouch)
        return;
    // The press is cleared before activate() runs, because the callback may come back into this
    // menu; the local reference keeps the item alive until then.
    RefPtr<MenuItem> item = std::move(m_pressed);
    m_pressed = nullptr;
    m_pressedTouch = -1;
    item->unselected();
    // The menu may have been disabled during the press, so the flag is tested again; itemAt()
    // likewise passes over an item hidden or disabled since.
    if (m_enabled && itemAt(touch->getLocation()) == item.get())
        item->activate();
}

void Menu::dispatchTouchCancelled(Touch* touch) {
    if (!m_pressed || touch->getId() != m_pressedTouch)
        return;
    m_pressed->unselected();
    m_pressed = nullptr;
    m_pressedTouch = -1;
}

} // namespace ve
