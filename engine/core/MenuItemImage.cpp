/*
 * Keeps up to three pictures as child sprites and shows one at a time. State changes go to the
 * base class first, then updateLook() derives the visible picture from the new state.
 */
#include "engine/core/MenuItemImage.h"

#include "engine/core/Sprite.h"

namespace ve {

bool MenuItemImage::init(const std::string& normal, const std::string& selected, const std::string& disabled,
                         MenuCallback callback) {
    setCallback(std::move(callback));
    auto make = [this](const std::string& name) -> Sprite* {
        if (name.empty())
            return nullptr;
        RefPtr<Sprite> sprite = Sprite::create(name);
        sprite->setAnchorPoint(Vec2(0, 0));
        addChild(sprite);
        // addChild has retained the sprite, so the plain pointer stays valid after the local
        // reference goes.
        return sprite.get();
    };
    m_normal = make(normal);
    m_selectedImage = make(selected);
    m_disabled = make(disabled);
    if (m_normal)
        setContentSize(m_normal->getContentSize());
    updateLook();
    return true;
}

void MenuItemImage::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateLook();
}

void MenuItemImage::selected() {
    MenuItem::selected();
    updateLook();
}

void MenuItemImage::unselected() {
    MenuItem::unselected();
    updateLook();
}

void MenuItemImage::updateLook() {
    // Disabled wins over pressed: an item disabled while selected, with no disabled picture, shows
    // the normal one.
    Sprite* shown = m_normal;
    if (!isEnabled() && m_disabled)
        shown = m_disabled;
    else if (isEnabled() && isSelected() && m_selectedImage)
        shown = m_selectedImage;
    for (Sprite* s : {m_normal, m_selectedImage, m_disabled})
        if (s)
            s->setVisible(s == shown);
}

} // namespace ve
