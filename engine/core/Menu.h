#pragma once

#include <vector>

#include "engine/core/Layer.h"

namespace ve {

class MenuItem;

// Holds menu items. Claims a touch that begins on one of its enabled, visible items (box test in the
// menu's space), shows the item pressed while the finger is on it and activates it when the touch
// ends on it. A hidden or disabled menu claims nothing.
class Menu : public Layer {
public:
    template <typename... T>
    static RefPtr<Menu> create(const RefPtr<T>&... items) {
        return ve::create<Menu>(std::vector<MenuItem*>{items.get()...});
    }
    static RefPtr<Menu> createWithItems(const std::vector<MenuItem*>& items) { return ve::create<Menu>(items); }
    bool init(const std::vector<MenuItem*>& items);
    bool init() override { return init(std::vector<MenuItem*>{}); }

    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

    bool dispatchTouchBegan(Touch* touch) override;
    void dispatchTouchMoved(Touch* touch) override;
    void dispatchTouchEnded(Touch* touch) override;
    void dispatchTouchCancelled(Touch* touch) override;

private:
    MenuItem* itemAt(Vec2 worldPoint);
    bool shownOnScreen() const;

    bool m_enabled = true;
    RefPtr<MenuItem> m_pressed;
    int m_pressedTouch = -1;
};

} // namespace ve
