#pragma once

#include <functional>

#include "engine/core/Node.h"

namespace ve {

class MenuItem;
using MenuCallback = std::function<void(MenuItem*)>;

// A tappable node inside a Menu. The callback fires when a touch that began on the item ends on it.
class MenuItem : public Node {
public:
    MenuItem();

    void setCallback(MenuCallback callback) { m_callback = std::move(callback); }
    virtual void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    bool isSelected() const { return m_selected; }

    // Pressed look on and off.
    virtual void selected() { m_selected = true; }
    virtual void unselected() { m_selected = false; }
    virtual void activate();

private:
    MenuCallback m_callback;
    bool m_enabled = true;
    bool m_selected = false;
};

} // namespace ve
