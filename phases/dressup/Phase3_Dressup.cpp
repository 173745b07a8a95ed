/*
 * Builds a dress-up scene, with a wardrobe panel beside a character made of layered sprites, and
 * turns taps on wardrobe items into changes of her look. A tap passes through its kind's click
 * handler to chooseItem, which records the item as worn and sends a flyer off; the flyer's
 * callback reaches putOn, which reads that record and repaints the sprite. Dresses, hair and
 * flowers share this path through a table of member pointers. Running actions serve as locks, on
 * the panel for choices and on the background for paging. Once an item of each kind has been
 * chosen, the Done button is set to pulse, and pressing it leads to finishLook.
 */
#include "phases/dressup/Phase3_Dressup.h"

#include "app/Globals.h"
#include "effects/EntryEffects.h"
#include "effects/Motions.h"
#include "effects/ParticleSetup.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/ActionEase.h"
#include "engine/core/Animate.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "screens/PhaseGlobals.h"
#include "screens/SettingPanel.h"

namespace {

// Far outside the scene: nodes put here stay in the tree with their state and only need a new
// position to come back.
constexpr ve::Vec2 kParked{10000, 10000};
constexpr ve::Vec2 kCentre{512, 384};
constexpr ve::Vec2 kPanelAt{140, 384};
constexpr ve::Vec2 kPanelGone{-500, 384};
// These and the arrow places are in the panel's own coordinates, because the menus are its
// children at (0, 0); they move with the panel as it slides.
constexpr ve::Vec2 kCategoryAt[3] = {{130, 562}, {130, 372}, {130, 182}};
constexpr ve::Vec2 kUpArrowAt{285, 625};
constexpr ve::Vec2 kDownArrowAt{285, 100};
// Both arrows share one click handler, which tells them apart by these tags.
constexpr int kUpTag = 101;
constexpr int kDownTag = 102;

constexpr const char* kTap = "tap button.mp3";
constexpr const char* kCompliments[5] = {"aw i love this one.mp3", "beautiful.mp3", "fabulous.mp3", "gorgeous.mp3",
                                         "thats terrific.mp3"};

// The members that belong to one kind of item, so one piece of code serves all three.
struct KindMembers {
    // Pointers to members rather than to objects, so the table holds no scene and each use
    // supplies its own with this->*.
    std::vector<ve::MenuItemImage*> Phase3_Dressup::*items;
    ve::Menu* Phase3_Dressup::*menu;
    // Whether the kind's tab can still be opened; it is false for the one on show.
    bool Phase3_Dressup::*tabOpen;
    // Result of the latest tap: true when it picked another item than the worn one, false when it
    // took the worn one off.
    bool Phase3_Dressup::*differs;
    // Set at the first pick of the kind and kept when the item is taken off again, so it records
    // that a choice was made, not that something is worn.
    bool Phase3_Dressup::*chosen;
    // Index of the worn item, from 1; 0 means the default look.
    int Phase3_Dressup::*worn;
    ve::Sprite* Phase3_Dressup::*part;
    ve::Sprite* Phase3_Dressup::*flyer;
    void (Phase3_Dressup::*click)(ve::MenuItem*);
    void (Phase3_Dressup::*textureChange)();
};

// The rows must stand in the order of the enum, whose values run from 1: Hair is 2 and so reads
// row 1. A new kind needs a row here and a larger table.
const KindMembers& membersOf(DressupKind kind) {
    using P = Phase3_Dressup;
    static const KindMembers table[3] = {
        {&P::dressItems, &P::dressMenu, &P::dressTabOpen, &P::dressDiffers, &P::dressChosen, &P::wornDress, &P::dress,
         &P::dressFlyer, &P::Dress_Item_Click, &P::Dress_Texture_Change},
        {&P::hairItems, &P::hairMenu, &P::hairTabOpen, &P::hairDiffers, &P::hairChosen, &P::wornHair, &P::hair,
         &P::hairFlyer, &P::Hair_Item_Click, &P::Hair_Texture_Change},
        {&P::flowerItems, &P::flowerMenu, &P::flowerTabOpen, &P::flowerDiffers, &P::flowerChosen, &P::wornFlower,
         &P::flower, &P::flowerFlyer, &P::Flower_Item_Click, &P::Flower_Texture_Change},
    };
    return table[static_cast<int>(kind) - 1];
}

// Array position of a kind, for example 2 for Flower, whose value is 3. It is the same order as
// the category buttons, which carry tags 1 to 3.
std::size_t slotOf(DressupKind kind) { return static_cast<std::size_t>(kind) - 1; }

} // namespace

// The order matters: the panel sprite comes first because the menus are added to it, then the
// arrows and items, and only then the PagedPanel, which is handed pointers to all of them. The
// character has to exist before the breathing and blinking start.
bool Phase3_Dressup::init() {
    if (!PhaseFrame::init())
        return false;

    // These flags, the category and the first button's lit picture all describe the same start:
    // the dresses are on show and the other two tabs can be opened.
    dressTabOpen = false;
    hairTabOpen = true;
    flowerTabOpen = true;
    currentCategory = 1;
    // 1 while the three choices are incomplete, 2 once the Done pulse has been scheduled.
    doneState = 1;

    after(1.0f, "StartingVocal", &Phase3_Dressup::StartingVocal);

    if (auto bg = ve::Sprite::create("phase3_bg-ipad.png")) {
        background = bg.get();
        background->setName("background");
        background->setPosition(kCentre);
        addChild(bg);
    }
    if (auto panel = ve::Sprite::create("phase3_panel.png")) {
        wardrobePanel = panel.get();
        wardrobePanel->setName("wardrobePanel");
        wardrobePanel->setPosition(kPanelAt);
        addChild(panel);
        buildCategoryMenu();
        // The slide runs as an action on the panel, so chooseItem ignores taps until it has ended.
        EntryEffects::EntryAction(wardrobePanel, kEntrySlide, 0, FromLeft);
        buildArrows();
        std::vector<PagedPanel::Tab> tabs;
        for (const DressupCategory& c : DressupCatalogue::categories()) {
            buildItems(c);
            const std::size_t i = slotOf(c.kind);
            // Tabs are stored in catalogue order but asked for by buttonTag - 1, so the catalogue
            // must list its categories in tag order. The panel row is passed by address and must
            // stay in place while the tabs are used.
            tabs.push_back({categoryButtons[i], categoryIcons[i], {itemsOf(c.kind).begin(), itemsOf(c.kind).end()}, &c.panel});
        }
        m_panel = std::make_unique<PagedPanel>(DressupCatalogue::wardrobe(), std::move(tabs), upArrow, downArrow);
    }
    for (ve::Vec2 at : {ve::Vec2(512, 384), ve::Vec2(830, 450)}) {
        if (auto shine = ve::ParticleSystem::create("shineOnChandelier1.plist")) {
            shine->setName("shine");
            shine->setPosition(at);
            addChild(shine);
        }
    }
    buildCharacter();
    buildButtons();

    touchInput.clearAfter(0.3f);
    Character_Breathing();
    BlinkingEyeExpression();
    schedule([this](float dt) { BlinkingEyeExpression(dt); }, 2.5f, "BlinkingEyeExpression");
    // Starts the mood chain: she turns sad unless an item put on earlier cancels this timer by its
    // name.
    after(kSadAfter, "Sad_Lips_Expression", &Phase3_Dressup::Sad_Lips_Expression);
    return true;
}

// --- scene build ---

void Phase3_Dressup::buildCategoryMenu() {
    const PanelRow& row = DressupCatalogue::wardrobe();
    std::vector<ve::MenuItem*> entries;
    // Keeps the new nodes alive until the menu is built, as entries holds bare pointers. Without
    // it each node's last reference could go at the end of its loop pass.
    std::vector<ve::RefPtr<ve::MenuItemImage>> keep;
    for (int i = 0; i < 3; ++i) {
        const char* picture = i == 0 ? row.tabOnPicture : row.tabOffPicture;
        auto button = ve::MenuItemImage::create(picture, picture, [this](ve::MenuItem* item) { Menu_Item_Click(item); });
        button->setName("categoryButtons[" + std::to_string(i) + "]");
        // The tag is the DressupKind value, which byButtonTag turns back into a category when the
        // button is tapped.
        button->setTag(i + 1);
        button->setPosition(kCategoryAt[i]);
        categoryButtons[static_cast<std::size_t>(i)] = button.get();
        keep.push_back(button);
    }
    // Icons come after the buttons and are disabled, so a tap on an icon falls through to its button.
    for (int i = 0; i < 3; ++i) {
        const std::string picture = DressupCatalogue::picture("phase3_panel_item_%d.png", i + 1);
        auto icon = ve::MenuItemImage::create(picture, picture, nullptr);
        icon->setName("categoryIcons[" + std::to_string(i) + "]");
        icon->setPosition(kCategoryAt[i]);
        icon->setEnabled(false);
        categoryIcons[static_cast<std::size_t>(i)] = icon.get();
        keep.push_back(icon);
    }
    for (auto& item : keep)
        entries.push_back(item.get());
    auto menu = ve::Menu::createWithItems(entries);
    categoryMenu = menu.get();
    categoryMenu->setName("categoryMenu");
    categoryMenu->setPosition(0, 0);
    wardrobePanel->addChild(menu);
}

void Phase3_Dressup::buildArrows() {
    auto up = ve::MenuItemImage::create("phase3_arrow_1.png", "phase3_arrow_1.png",
                                        [this](ve::MenuItem* item) { Menu_Up_Down_Item_Click(item); });
    auto down = ve::MenuItemImage::create("phase3_arrow_2.png", "phase3_arrow_2.png",
                                          [this](ve::MenuItem* item) { Menu_Up_Down_Item_Click(item); });
    upArrow = up.get();
    downArrow = down.get();
    upArrow->setName("upArrow");
    upArrow->setTag(kUpTag);
    upArrow->setPosition(kUpArrowAt);
    // The scene opens on the first page, where there is nothing further up to turn to.
    upArrow->setOpacity(DressupCatalogue::wardrobe().dimmedOpacity);
    downArrow->setName("downArrow");
    downArrow->setTag(kDownTag);
    downArrow->setPosition(kDownArrowAt);
    auto menu = ve::Menu::create(up, down);
    arrowMenu = menu.get();
    arrowMenu->setName("arrowMenu");
    arrowMenu->setPosition(0, 0);
    wardrobePanel->addChild(menu);
}

void Phase3_Dressup::buildItems(const DressupCategory& c) {
    // A reference to the scene's own vector, so the push_back below fills the member. A second
    // call for the same kind would append duplicates.
    std::vector<ve::MenuItemImage*>& items = itemsOf(c.kind);
    std::vector<ve::MenuItem*> entries;
    std::vector<ve::RefPtr<ve::MenuItemImage>> keep;
    for (int index = 1; index <= c.itemCount; ++index) {
        const std::string picture = DressupCatalogue::picture(c.panelPicture, index);
        // The handler is picked from the table once, while building, and captured by value; the
        // tap then calls it on this scene.
        auto item = ve::MenuItemImage::create(picture, picture, [this, click = membersOf(c.kind).click](ve::MenuItem* tapped) {
            (this->*click)(tapped);
        });
        item->setName(std::string(c.name) + "Items[" + std::to_string(index - 1) + "]");
        // chooseItem subtracts the base again to recover the index: with a base of 200, item 3 has
        // tag 203.
        item->setTag(c.itemTagBase + index);
        // An item listed on no page gets slot -1 and is parked, because -1 must not be used to
        // index kSlotY.
        const int slot = DressupCatalogue::slotOf(c, index);
        if (slot < 0)
            item->setPosition(kParked);
        else
            item->setPosition(DressupCatalogue::kSlotX, DressupCatalogue::kSlotY[slot]);
        // The test lets through page 0 and also -1, the items on no page; those are full size but
        // parked out of sight. All others start collapsed until their tab or page is shown.
        if (c.shownAtStart && DressupCatalogue::pageOf(c, index) <= 0)
            item->setScale(1.0f);
        else
            PagedPanel::collapse(item.get(), c.startCollapsedScaleY);
        items.push_back(item.get());
        keep.push_back(item);
    }
    for (auto& item : keep)
        entries.push_back(item.get());
    auto menu = ve::Menu::createWithItems(entries);
    menu->setName(std::string(c.name) + "Menu");
    menu->setPosition(0, 0);
    // The call and the dot bind tighter than ->*, so the member pointer is fetched from the row
    // first and then applied to this scene.
    this->*membersOf(c.kind).menu = menu.get();
    wardrobePanel->addChild(menu);
}

void Phase3_Dressup::buildCharacter() {
    auto layer = ve::Layer::create();
    characterLayer = layer.get();
    characterLayer->setName("characterLayer");
    characterLayer->setPosition(0, 0);
    // The resting scale. Character_Breathing ends each cycle on these same numbers, so a change
    // here has to be made there too.
    characterLayer->setScale(0.75f, 1.0f);
    addChild(layer);

    // Drawing order is the order of adding: later parts lie on top.
    for (const DressupPart& p : DressupCatalogue::characterParts()) {
        auto sprite = ve::Sprite::create(p.picture);
        // A part whose picture fails to load is skipped and its member is not set here, which is
        // why later code tests the sprites before using them.
        if (!sprite)
            continue;
        sprite->setName(p.name);
        sprite->setPosition(p.at);
        if (p.scale != ve::Vec2(1, 1))
            sprite->setScale(p.scale.x, p.scale.y);
        sprite->setVisible(p.visible);
        characterLayer->addChild(sprite);
        this->*p.member = sprite.get();
    }
    // Each Flyer receives its sprite pointer as it stands now, so this must follow the loop that
    // fills the members.
    for (const DressupCategory& c : DressupCatalogue::categories())
        m_flyers[slotOf(c.kind)] = std::make_unique<Flyer>(this->*membersOf(c.kind).flyer, c.flight);
    if (wings)
        wings->runAction(ve::RepeatForever::create(ve::Animate::create(
            {"dressup_pankh-ani01.png", "dressup_pankh-ani02.png", "dressup_pankh-ani03.png"}, 0.2f)));
}

void Phase3_Dressup::buildButtons() {
    // cameraButton: the frame's, parked until Done.
    auto share = ve::Sprite::create("Setting_5_1.png");
    shareButton = share.get();
    shareButton->setName("shareButton");
    shareButton->setPosition(kParked);
    addChild(share, 40);

    auto home = ve::Sprite::create("Setting_2_1.png");
    finalHomeButton = home.get();
    finalHomeButton->setName("finalHomeButton");
    finalHomeButton->setPosition(kParked);
    addChild(home, 40);

    auto done = ve::Sprite::create("Setting_done-button.png");
    doneButton = done.get();
    doneButton->setName("doneButton");
    doneButton->setPosition(855, 705);
    addChild(done, 40);

    addShareOverlay(wardrobePanel);
    addShareOverlay(doneButton);

    // The buttons are handed over as pointers, so they must all be created before this point.
    m_finish = std::make_unique<FinishButtons>(
        *this, FinishButtons::Nodes{doneButton, finalHomeButton, shareButton, cameraButton}, DressupCatalogue::finish());
    m_finish->keptOutOfShare = {wardrobePanel};
    m_finish->onDone = [this] { finishLook(); };
}

// --- idle animations and moods ---

void Phase3_Dressup::Character_Breathing() {
    if (!characterLayer)
        return;
    // Each half lasts as long as its longer action: 2 s in and 3 s out, a cycle of 5 s. The second
    // half returns to position (0, 0) and scale (0.75, 1), so the loop repeats without a jump.
    auto in = ve::Spawn::create(ve::MoveTo::create(2.0f, ve::Vec2(0, 1)), ve::ScaleTo::create(1.5f, 0.76f, 1.01f));
    auto out = ve::Spawn::create(ve::MoveTo::create(3.0f, ve::Vec2(0, 0)), ve::ScaleTo::create(1.5f, 0.75f, 1.0f));
    characterLayer->runAction(ve::RepeatForever::create(ve::Sequence::create(in, out)));
}

// init calls this directly for the first blink, and the timer repeats it every 2.5 s.
void Phase3_Dressup::BlinkingEyeExpression(float) {
    if (eyeLidLeft)
        eyeLidLeft->runAction(ve::Animate::create({"dressup_eyeani_L3.png", "dressup_eyeani_L1.png"}, 0.1f));
    if (eyeLidRight)
        eyeLidRight->runAction(ve::Animate::create({"dressup_eyeani_R3.png", "dressup_eyeani_R1.png"}, 0.1f));
}

// Cancels both pending lip changes first; otherwise a timer left from an earlier item could wipe
// the smile too soon. putOn then starts the chain afresh.
void Phase3_Dressup::Happy_Lips_Expression() {
    unschedule("Normal_Lips_Expression");
    unschedule("Sad_Lips_Expression");
    if (lips)
        lips->setTexture("dressup_happy.png");
}

// Middle of the chain: happy, normal after kHappyFor, sad after a further kSadAfter. The sad face
// schedules nothing and stays until another item is put on or Done is pressed.
void Phase3_Dressup::Normal_Lips_Expression(float) {
    if (lips)
        lips->setTexture("dressup_normal.png");
    after(kSadAfter, "Sad_Lips_Expression", &Phase3_Dressup::Sad_Lips_Expression);
}

void Phase3_Dressup::Sad_Lips_Expression(float) {
    if (lips)
        lips->setTexture("dressup_sad.png");
}

// --- category switch and paging ---

void Phase3_Dressup::Menu_Item_Click(ve::MenuItem* item) {
    const DressupCategory* c = item ? DressupCatalogue::byButtonTag(item->getTag()) : nullptr;
    // showTab stands last because it makes the switch as well as reporting it, so it must run only
    // for a known category. When it refuses, the flags and page below stay as they were.
    if (!c || !m_panel || !m_panel->showTab(c->buttonTag - 1))
        return;
    // All three flags are read back from the panel rather than toggled, so they cannot drift from
    // the tab actually on show.
    for (const DressupCategory& each : DressupCatalogue::categories())
        this->*membersOf(each.kind).tabOpen = m_panel->canShow(each.buttonTag - 1);
    currentCategory = c->buttonTag;
    currentPage = m_panel->page();
}

void Phase3_Dressup::Menu_Up_Down_Item_Click(ve::MenuItem* item) {
    // The background's running delay is the lock of a paging under way.
    if (!item || !m_panel || !background || background->numberOfRunningActions() > 0)
        return;
    // True means down; any tag other than kDownTag counts as up.
    if (!m_panel->turnPage(item->getTag() == kDownTag))
        return;
    // The lock is taken only after a page has really turned, so a refused press does not hold up
    // the next one.
    background->runAction(ve::DelayTime::create(kPagingLock));
    currentPage = m_panel->page();
}

// --- item choice ---

void Phase3_Dressup::Dress_Item_Click(ve::MenuItem* item) { chooseItem(DressupCatalogue::of(DressupKind::Dress), item); }
void Phase3_Dressup::Hair_Item_Click(ve::MenuItem* item) { chooseItem(DressupCatalogue::of(DressupKind::Hair), item); }
void Phase3_Dressup::Flower_Item_Click(ve::MenuItem* item) {
    chooseItem(DressupCatalogue::of(DressupKind::Flower), item);
}

// The ease wraps the whole sequence, hold included, so step is not the real time of a half. With
// step 0.1 and hold 0.7 the curve is spread over 0.9 s, and its fast start rushes through both
// scalings. Changing the hold therefore changes the speed of the pop.
void Phase3_Dressup::popItem(ve::Node* node, float step, float end, float hold) {
    node->runAction(ve::EaseBackOut::create(ve::Sequence::create(
        ve::ScaleTo::create(step, 1.1f), ve::ScaleTo::create(step, end), ve::DelayTime::create(hold))));
}

// Puts the tapped item on by way of a flight, or takes it off at once if it is the one worn.
// Taking off uses no flyer, burst or change of lips.
void Phase3_Dressup::chooseItem(const DressupCategory& c, ve::MenuItem* item) {
    // The panel's running action is the lock: the entry slide or the delay of the last choice.
    if (!item || !wardrobePanel || wardrobePanel->numberOfRunningActions() > 0)
        return;
    const int index = item->getTag() - c.itemTagBase;
    // Rejects a tag outside this category's range, which would otherwise name a picture that does
    // not belong to it.
    if (index < 1 || index > c.itemCount)
        return;
    const KindMembers& m = membersOf(c.kind);
    // With item 3 worn, tapping 3 takes it off and sets worn to 0; a further tap on 3 differs from
    // 0 and puts it on again.
    this->*m.differs = index != this->*m.worn;
    ve::audio().playEffect(kTap);
    // Taken before the two cases split, so taking an item off also blocks further choices for
    // kChoiceLock.
    wardrobePanel->runAction(ve::DelayTime::create(kChoiceLock));

    if (!(this->*m.differs)) {
        // Clearing the index also tells putOn, should a flight of this kind still land, that there
        // is nothing to put on.
        this->*m.worn = 0;
        popItem(item, c.popStep, 1.0f, 0.7f);
        ve::Sprite* part = this->*m.part;
        if (!part)
            return;
        // Kinds with a default picture fall back to it and stay visible; the others have no bare
        // look, so the sprite is hidden.
        if (c.defaultPicture) {
            part->setTexture(c.defaultPicture);
            if (c.defaultBackPicture && hairBack)
                hairBack->setTexture(c.defaultBackPicture);
        } else {
            part->setVisible(false);
        }
        return;
    }

    // A compliment is skipped, not queued, while an earlier voice line still holds the lock.
    if (!vocalBusy)
        RandomVocal();
    this->*m.chosen = true;
    // Must be set before the flight starts: the landing callback carries no index, and putOn reads
    // it from here.
    this->*m.worn = index;
    popItem(item, c.popStep, c.popEnd, 0.7f);
    // The item's place in the panel, read as a point of the character layer.
    m_flyers[slotOf(c.kind)]->fly(DressupCatalogue::picture(c.flyerPicture, index), item->getPosition(),
                                  [this, change = m.textureChange] { (this->*change)(); },
                                  {DressupCatalogue::picture(c.wornPicture, index),
                                   c.wornBackPicture ? DressupCatalogue::picture(c.wornBackPicture, index) : ""});
}

// --- putting items on ---

void Phase3_Dressup::Dress_Texture_Change() { putOn(DressupCatalogue::of(DressupKind::Dress)); }
void Phase3_Dressup::Hair_Texture_Change() { putOn(DressupCatalogue::of(DressupKind::Hair)); }
void Phase3_Dressup::Flower_Texture_Change() { putOn(DressupCatalogue::of(DressupKind::Flower)); }

// Runs when a flyer lands: bursts particles at the part, shows the worn item, parks the flyer and
// then updates the Done state and the mood.
void Phase3_Dressup::putOn(const DressupCategory& c) {
    ve::Sprite* part = this->*membersOf(c.kind).part;
    if (part && P3_Particle)
        P3_Particle->ResetParticle(false, part->getPosition(), 0.1f, true);
    const int index = wornOf(c.kind);
    // Index 0 means the item was taken off meanwhile; the part then keeps its default look, while
    // the flyer is still parked below.
    if (part && index > 0) {
        part->setTexture(DressupCatalogue::picture(c.wornPicture, index));
        if (c.wornBackPicture && hairBack)
            hairBack->setTexture(DressupCatalogue::picture(c.wornBackPicture, index));
        // Needed for a part that is hidden, as happens when a kind without a default picture is
        // taken off; a new texture alone would not show it.
        part->setVisible(true);
    }
    m_flyers[slotOf(c.kind)]->park();
    // The kinds may be chosen in any order, and the landing that finds all three set schedules the
    // pulse. Moving doneState to 2 keeps later landings from scheduling it again.
    if (dressChosen && flowerChosen && hairChosen && doneState == 1) {
        doneState = 2;
        after(kDonePulseDelay, "LevelDone", &Phase3_Dressup::LevelDone);
    }
    // An item still in flight when Done was pressed lands without turning the lips back from happy.
    if (m_finish && m_finish->finished())
        return;
    Happy_Lips_Expression();
    // Uses the timer name that Happy_Lips_Expression has just cancelled, so each new item restarts
    // the full happy time.
    after(kHappyFor, "Normal_Lips_Expression", &Phase3_Dressup::Normal_Lips_Expression);
}

void Phase3_Dressup::LevelDone(float) {
    if (m_finish)
        m_finish->pulseDone();
}

// --- touches ---

void Phase3_Dressup::handleTouchesBegan(const ve::TouchSet& touches) {
    if (touches.empty() || !touches.front())
        return;
    lastTouch = convertTouchToNodeSpace(touches.front());
    // The home button is tried first, even while the camera is open. A touch it takes, or one made
    // with the camera open, does not reach the final buttons.
    if (handleHomeButton(lastTouch) || isCameraOpen)
        return;
    if (m_finish)
        m_finish->handleTouch(lastTouch);
}

void Phase3_Dressup::handleTouchesMoved(const ve::TouchSet& touches) {
    if (!touches.empty() && touches.front())
        lastTouch = convertTouchToNodeSpace(touches.front());
}

void Phase3_Dressup::handleTouchesEnded(const ve::TouchSet& touches) {
    if (!touches.empty() && touches.front())
        lastTouch = convertTouchToNodeSpace(touches.front());
}

// Reached through onDone. Both mood timers are dropped so the smile stays, and putOn starts no new
// ones once m_finish reports finished.
void Phase3_Dressup::finishLook() {
    unschedule("Normal_Lips_Expression");
    unschedule("Sad_Lips_Expression");
    if (lips)
        lips->setTexture("dressup_happy.png");
    if (settingPanel())
        settingPanel()->setPosition(kParked);
    if (wardrobePanel) {
        // An unfinished entry slide would pull the panel back on screen.
        wardrobePanel->stopAllActions();
        wardrobePanel->setPosition(kPanelGone);
    }
    // Holds back compliments for 5 s, so none is started over the line below or the thanks that
    // begins 2.3 s later.
    vocalBusy.lock(5.0f);
    if (P3_Particle)
        P3_Particle->ResetParticle(true, kCentre, 0.5f, true);
    ve::audio().playEffect("HEY I AM COMPLETELY READY NOW .mp3");
    after(2.3f, "PalyVocal", &Phase3_Dressup::PalyVocal);
}

void Phase3_Dressup::HideOnShare() {
    // The camera is one of the final buttons here: only a capture hides it, and CheckCamera brings it back.
    const bool cameraShown = cameraButton && cameraButton->isVisible();
    // The base method may change the camera's visibility, so the state is read before this call
    // and put back after it.
    PhaseFrame::HideOnShare();
    if (cameraButton)
        cameraButton->setVisible(cameraShown);
}

// --- voice lines ---

void Phase3_Dressup::StartingVocal(float) {
    ve::audio().playEffect("its time to dressup now.mp3");
    ve::audio().playEffect("pannel entry.mp3");
    touchInput.clearAfter(2.1f);
}

void Phase3_Dressup::RandomVocal() {
    // The lock is taken here, together with the sound, so a caller only has to test vocalBusy
    // beforehand.
    vocalBusy.lock(kComplimentLock);
    // The 5 must match the length of kCompliments: a larger number would read past its end, a
    // smaller one would leave lines unheard.
    ve::audio().playEffect(kCompliments[ve::Random::global().next() % 5]);
}

void Phase3_Dressup::PalyVocal(float) { ve::audio().playEffect("thanks for your help.mp3"); }

// --- the kind's members ---

std::vector<ve::MenuItemImage*>& Phase3_Dressup::itemsOf(DressupKind kind) { return this->*membersOf(kind).items; }
int Phase3_Dressup::wornOf(DressupKind kind) const { return this->*membersOf(kind).worn; }
bool Phase3_Dressup::chosenOf(DressupKind kind) const { return this->*membersOf(kind).chosen; }
