/*
 * Builds the in-game menu and moves between neighbouring phases. setSettingPanel() must run first,
 * as it creates the items the other methods park, hide, enable or animate. A tap on previous or
 * next changes the global whichLevel, latches m_leaving, quiets the parent layer and then opens
 * the scene that whichLevel now names. The latch makes further taps and late enable timers do
 * nothing while the old scene fades out.
 */
#include "screens/SettingPanel.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "app/SceneRegistry.h"
#include "effects/Motions.h"
#include "engine/Log.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/ActionEase.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/IntervalActions.h"
#include "screens/PhaseGlobals.h"

namespace {

// Parking moves the items out of reach instead of hiding them, so the menu's own visibility can be
// switched without bringing them back.
constexpr ve::Vec2 kParkedTools{10000000, 10000000};

ve::RefPtr<ve::Action> pulse() { return Motions::pulse(0.9f, 1.0f, 0.3f); }

// A level without a row changes nothing.
void openPhase(int level) {
    if (const PhaseRow* row = phaseRow(level))
        goToScene(row->className, SettingPanel::kFadeTime);
}

} // namespace

ve::RefPtr<SettingPanel> SettingPanel::create() { return ve::create<SettingPanel>(); }

bool SettingPanel::init() {
    if (!ve::Layer::init())
        return false;
    setTouchEnabled(true);
    return true;
}

void SettingPanel::setSettingPanel(bool withPrev, bool withNext, int panelLayout) {
    hasPrev = withPrev;
    hasNext = withNext;
    layout = panelLayout;

    auto onTap = [this](ve::MenuItem* item) { ActionOnSettingPanel(item); };
    std::vector<ve::RefPtr<ve::MenuItemImage>> tools;
    for (int i = 1; i <= 5; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "Setting_%d_1.png", i);
        auto item = ve::MenuItemImage::create(name, name, onTap);
        item->setScale(1, 1);
        // Gives the tags 1000 to 1004. None of them has a case in ActionOnSettingPanel(), so a tap
        // on a tool item ends in its default branch.
        item->setTag(999 + i);
        item->setName("toolItems[" + std::to_string(i - 1) + "]");
        item->setPosition(60, 708);
        toolItems[i - 1] = item.get();
        tools.push_back(item);
    }
    ve::RefPtr<ve::MenuItemImage> prev, next;
    if (hasPrev) {
        prev = ve::MenuItemImage::create("Setting_previous-button.png", "Setting_previous-button.png", onTap);
        prev->setTag(kPrevTag);
        prev->setName("prevButton");
        prev->setScale(1);
        prevButton = prev.get();
    }
    if (hasNext) {
        next = ve::MenuItemImage::create("Setting_next-button.png", "Setting_next-button.png", onTap);
        next->setTag(kNextTag);
        next->setName("nextButton");
        next->setScale(1);
        nextButton = next.get();
    }

    // Menu order: tool items 2, 3, 4, 5, 1, then previous and next.
    std::vector<ve::MenuItem*> items{tools[1].get(), tools[2].get(), tools[3].get(), tools[4].get(), tools[0].get()};
    if (prev)
        items.push_back(prev.get());
    if (next)
        items.push_back(next.get());
    auto built = ve::Menu::createWithItems(items);
    if (!built) {
        ve::log("SettingPanel: menu could not be built");
        return;
    }
    menu = built.get();
    menu->setName("menu");
    // Placed beside the first tool item: with a width of 80 the x is 60 + 80 + 10 = 150. The size
    // is read before hide_buttons() parks that item, though parking would not change the width.
    if (prevButton)
        prevButton->setPosition(60 + toolItems[0]->boundingBox().size.width + 10, 708);
    if (nextButton)
        nextButton->setPosition(964, 708);
    menu->setPosition(0, 0);
    addChild(built);

    // Starts at 1, so the first tool item stays enabled; DisabledPanel() and EnabledPanel() leave
    // it out as well.
    for (int i = 1; i < 5; ++i)
        toolItems[i]->setEnabled(false);
}

void SettingPanel::hide_buttons() {
    for (ve::MenuItemImage* item : toolItems)
        if (item)
            item->setPosition(kParkedTools);
}

void SettingPanel::HideSettingPanel() {
    if (menu)
        menu->setVisible(false);
}

void SettingPanel::ShowSettingPanel() {
    if (menu)
        menu->setVisible(true);
}

void SettingPanel::DisabledPanel() {
    for (int i = 1; i < 5; ++i)
        if (toolItems[i])
            toolItems[i]->setEnabled(false);
    if (prevButton)
        prevButton->setEnabled(false);
    if (nextButton)
        nextButton->setEnabled(false);
}

void SettingPanel::EnabledPanel(float) {
    // Once the scene is on its way out the buttons stay off, so one phase cannot be skipped twice.
    if (m_leaving)
        return;
    for (int i = 1; i < 5; ++i)
        if (toolItems[i])
            toolItems[i]->setEnabled(true);
    if (prevButton)
        prevButton->setEnabled(true);
    if (nextButton)
        nextButton->setEnabled(true);
}

void SettingPanel::OpenSettingPanel() {
    if (!nextButton)
        return;
    nextButton->runAction(pulse());
}

void SettingPanel::OpenSettingPanelWithLevel() {
    // Only layout 0, used by phases 1 and 6, has this drop-down; for the others the call does
    // nothing, not even the click.
    if (layout != 0)
        return;
    ve::audio().playEffect("Other button.mp3");
    DisabledPanel();
    // Removing the old timer first makes a repeated call wait a full second from the latest one
    // before the buttons answer again.
    unschedule("EnabledPanel");
    scheduleOnce([this](float dt) { EnabledPanel(dt); }, 1.0f, "EnabledPanel");
    if (!toolItems[0])
        return;
    const ve::Vec2 first = toolItems[0]->getPosition();
    for (int i = 1; i <= 4; ++i) {
        ve::MenuItemImage* item = toolItems[i];
        item->stopAllActions();
        const float h = item->boundingBox().size.height;
        // Items line up below the first one: at a height of 70 they land 80, 160, 240 and 320
        // units under it.
        item->runAction(Motions::slideIn(1.0f, ve::Vec2(first.x, first.y - static_cast<float>(i) * (h + 10))));
    }
    toolItems[1]->runAction(pulse());
}

// Same body as OpenViewNext(), because the direction has already been applied to whichLevel by the
// time either is called.
void SettingPanel::OpenViewPrev() { openPhase(whichLevel); }

void SettingPanel::OpenViewNext() { openPhase(whichLevel); }

// Dropping the parent's timers also drops its pending re-enablers, which could otherwise switch
// the back key on again during the fade. Only a Layer has a back key, but any Node can have
// timers.
void SettingPanel::leaveParent() {
    if (auto* layer = dynamic_cast<ve::Layer*>(getParent()))
        layer->setBackKeyEnabled(false);
    if (ve::Node* parent = getParent())
        parent->unscheduleAllCallbacks();
}

void SettingPanel::ActionOnSettingPanel(ve::MenuItem* item) {
    // A capture in progress blocks the panel, since changing the scene would pull the camera away.
    if (isCameraOpen || !item || m_leaving)
        return;
    switch (item->getTag()) {
    case kPrevTag:
        // Past the first phase the bound is kept and nothing else happens (the back key stays on).
        if (whichLevel - 1 < 1) {
            whichLevel = 1;
            return;
        }
        // The level must change before OpenViewPrev() reads it: from phase 3 it becomes 2, and
        // phase 2's scene opens.
        --whichLevel;
        m_leaving = true;
        leaveParent();
        item->runAction(ve::Sequence::create(ve::ScaleTo::create(0.1f, 0.9f), ve::ScaleTo::create(0.1f, 1.0f)));
        ve::audio().stopAllEffects();
        ve::audio().playEffect("Other button.mp3");
        ve::log("PREVIOUS");
        DisabledPanel();
        OpenViewPrev();
        break;
    case kNextTag:
        // At phase 6 the level stays at 6 and the method returns before the latch is set, so the
        // panel remains usable.
        if (whichLevel + 1 > 6) {
            whichLevel = 6;
            return;
        }
        ++whichLevel;
        m_leaving = true;
        leaveParent();
        ve::audio().stopAllEffects();
        ve::audio().playEffect("Other button.mp3");
        DisabledPanel();
        ve::log("NEXT");
        OpenViewNext();
        break;
    default:
        break; // the parked tool items
    }
}
