#pragma once

#include <array>

#include "engine/core/Layer.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"

// The panel every phase lays over its content: previous and next phase buttons at the top, and five
// tool items that each phase parks off screen at once.
class SettingPanel : public ve::Layer {
public:
    static constexpr int kFirstToolTag = 1000;
    static constexpr int kPrevTag = 1005;
    static constexpr int kNextTag = 1006;
    static constexpr float kFadeTime = 1.5f;

    static ve::RefPtr<SettingPanel> create();
    bool init() override;

    void setSettingPanel(bool hasPrev, bool hasNext, int layout);
    void hide_buttons();
    void HideSettingPanel();
    void ShowSettingPanel();
    void DisabledPanel();
    void EnabledPanel(float dt = 0);
    void OpenSettingPanel();
    void OpenSettingPanelWithLevel();
    void OpenViewPrev();
    void OpenViewNext();
    void ActionOnSettingPanel(ve::MenuItem* item);

    std::array<ve::MenuItemImage*, 5> toolItems{};
    ve::MenuItemImage* prevButton = nullptr;
    ve::MenuItemImage* nextButton = nullptr;
    ve::Menu* menu = nullptr;
    bool hasPrev = false;
    bool hasNext = false;
    int layout = 0;

private:
    // Stops the parent phase's timers and turns its back key off before the scene goes.
    void leaveParent();
    bool m_leaving = false;
};
