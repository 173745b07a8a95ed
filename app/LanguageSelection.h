#pragma once

#include <string>
#include <vector>

#include "app/VEScrollView.h"
#include "engine/core/Layer.h"
#include "engine/core/Ref.h"
#include "engine/core/Sprite.h"

// The language chooser: a pop-up with one row per language (flag, code, name) in a scrolling list.
// A tapped row stores the pick and shows a fresh main screen; the close button just closes.
class LanguageSelection : public ve::Layer {
public:
    static constexpr int kBackdropTag = 1000;
    static constexpr int kCloseTag = 1001;
    static constexpr int kCellTagBase = 10000;
    static constexpr float kOpenDelay = 0.2f;

    static ve::RefPtr<LanguageSelection> create();
    // Every picture the chooser shows, for a screen that opens it to have them ready.
    static std::vector<std::string> pictures();
    bool init() override;

    void scrollTouchHandler(ve::Node* cell);
    void OpenScreen();

    void handleTouchesEnded(const ve::TouchSet& touches) override;
    // A language was picked and the fresh main screen is on its way: nothing may close the chooser now.
    bool picked() const { return m_picked; }

    ve::Sprite* backdrop = nullptr;
    ve::Sprite* closeButton = nullptr;
    VEScrollView* scrollView = nullptr;

private:
    void addLanguageCells();
    void close();
    // Set by a pick: the chooser is on its way out, so a close must not cancel the new main screen.
    bool m_picked = false;
};
