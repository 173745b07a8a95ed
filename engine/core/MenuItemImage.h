#pragma once

#include <string>

#include "engine/core/MenuItem.h"

namespace ve {

class Sprite;

// A menu item drawn from pictures: normal, pressed (selected) and disabled (both optional; the
// normal picture stands in). Its size is the normal picture's.
class MenuItemImage : public MenuItem {
public:
    static RefPtr<MenuItemImage> create(const std::string& normal, const std::string& selected, MenuCallback callback) {
        return ve::create<MenuItemImage>(normal, selected, std::string(), std::move(callback));
    }
    static RefPtr<MenuItemImage> create(const std::string& normal, const std::string& selected,
                                        const std::string& disabled, MenuCallback callback) {
        return ve::create<MenuItemImage>(normal, selected, disabled, std::move(callback));
    }
    bool init(const std::string& normal, const std::string& selected, const std::string& disabled, MenuCallback callback);

    void setEnabled(bool enabled) override;
    void selected() override;
    void unselected() override;

    Sprite* getNormalImage() const { return m_normal; }
    Sprite* getSelectedImage() const { return m_selectedImage; }
    Sprite* getDisabledImage() const { return m_disabled; }

private:
    void updateLook();

    Sprite* m_normal = nullptr;
    Sprite* m_selectedImage = nullptr;
    Sprite* m_disabled = nullptr;
};

} // namespace ve
