#include "engine/core/MenuItem.h"

namespace ve {

MenuItem::MenuItem() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

void MenuItem::activate() {
    if (!m_enabled || !m_callback)
        return;
    // The callback may drop the last owner of this item (or its callback); keep both alive.
    RefPtr<MenuItem> keep(this);
    MenuCallback callback = m_callback;
    callback(this);
}

} // namespace ve
