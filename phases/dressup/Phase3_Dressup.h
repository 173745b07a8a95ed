/*
 * Declares the state and callbacks of a dressing scene in which dresses, hair and flowers run in
 * parallel: each kind has its own menu, item list, tab flag, worn number, chosen flag and flyer
 * sprite. Click and texture handlers come one per kind, while the private helpers take a
 * DressupCategory and so can serve all three. Paging, flights and the finish buttons are delegated
 * to helper objects that the phase owns through unique_ptr. The sprites, menus and buttons are
 * plain pointers that start null, so none may be used before it has been assigned.
 */
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "phases/dressup/DressupCatalogue.h"
#include "phases/kit/Flyer.h"
#include "phases/kit/PagedPanel.h"
#include "screens/FinishButtons.h"
#include "screens/PhaseFrame.h"

// Phase 3: a sister is dressed from a paged wardrobe of dresses, hair styles and flowers; Done
// sends the wardrobe away and offers a photo, the way home and sharing.
class Phase3_Dressup : public PhaseFrame {
public:
    static constexpr float kEntrySlide = 1.6f;
    static constexpr float kChoiceLock = 0.6f;
    static constexpr float kPagingLock = 1.0f;
    static constexpr float kComplimentLock = 2.1f;
    static constexpr float kDonePulseDelay = 1.0f;
    static constexpr float kSadAfter = 25.0f;
    static constexpr float kHappyFor = 5.0f;

    static ve::RefPtr<ve::Scene> scene() { return phaseScene<Phase3_Dressup>(); }
    static ve::RefPtr<Phase3_Dressup> create() { return ve::create<Phase3_Dressup>(); }

    Phase3_Dressup() : PhaseFrame(3) {}
    bool init() override;
    void handleTouchesBegan(const ve::TouchSet& touches) override;
    void handleTouchesMoved(const ve::TouchSet& touches) override;
    void handleTouchesEnded(const ve::TouchSet& touches) override;

    void Menu_Item_Click(ve::MenuItem* item);
    void Menu_Up_Down_Item_Click(ve::MenuItem* item);
    void Dress_Item_Click(ve::MenuItem* item);
    void Hair_Item_Click(ve::MenuItem* item);
    void Flower_Item_Click(ve::MenuItem* item);
    void Dress_Texture_Change();
    void Hair_Texture_Change();
    void Flower_Texture_Change();
    void Happy_Lips_Expression();
    // The defaulted dt lets the same function be called directly or given an elapsed time by a
    // timer; the other functions with `float dt = 0` follow the same pattern.
    void Normal_Lips_Expression(float dt = 0);
    void Sad_Lips_Expression(float dt = 0);
    void BlinkingEyeExpression(float dt = 0);
    void Character_Breathing();
    void LevelDone(float dt = 0);
    void StartingVocal(float dt = 0);
    void RandomVocal();
    void PalyVocal(float dt = 0);

    void HideOnShare() override;

    // Items of one category, by the catalogue's kind.
    std::vector<ve::MenuItemImage*>& itemsOf(DressupKind kind);
    // Unlike itemsOf, which hands out a reference through which a caller can change the list,
    // these two are const and return plain values.
    int wornOf(DressupKind kind) const;
    bool chosenOf(DressupKind kind) const;

    ve::Sprite* background = nullptr;
    ve::Sprite* wardrobePanel = nullptr;
    ve::Vec2 lastTouch;
    // The empty braces set all three slots to null. Buttons, icons and m_flyers have the same
    // length, so a fourth category would mean widening all of them.
    std::array<ve::MenuItemImage*, 3> categoryButtons{};
    std::array<ve::MenuItemImage*, 3> categoryIcons{};
    std::vector<ve::MenuItemImage*> hairItems;
    std::vector<ve::MenuItemImage*> dressItems;
    std::vector<ve::MenuItemImage*> flowerItems;
    ve::Menu* categoryMenu = nullptr;
    ve::Menu* hairMenu = nullptr;
    ve::Menu* dressMenu = nullptr;
    ve::Menu* flowerMenu = nullptr;
    int currentPage = 0;
    int currentCategory = 0;
    ve::MenuItemImage* upArrow = nullptr;
    ve::MenuItemImage* downArrow = nullptr;
    ve::Menu* arrowMenu = nullptr;
    bool dressTabOpen = false;
    bool hairTabOpen = false;
    bool flowerTabOpen = false;
    bool dressDiffers = false;
    bool flowerDiffers = false;
    bool hairDiffers = false;
    // A worn number starts at 0 while its chosen flag starts false, so 0 alone does not prove that
    // the player picked anything; read it together with the flag.
    int wornDress = 0;
    int wornFlower = 0;
    int wornHair = 0;
    ve::Layer* characterLayer = nullptr;
    ve::Sprite* body = nullptr;
    ve::Sprite* nose = nullptr;
    ve::Sprite* dress = nullptr;
    ve::Sprite* dressFlyer = nullptr;
    ve::Sprite* flower = nullptr;
    ve::Sprite* flowerFlyer = nullptr;
    ve::Sprite* wings = nullptr;
    ve::Sprite* face = nullptr;
    ve::Sprite* eyeWhiteLeft = nullptr;
    ve::Sprite* eyeWhiteRight = nullptr;
    ve::Sprite* eyeBallLeft = nullptr;
    ve::Sprite* eyeBallRight = nullptr;
    ve::Sprite* eyebrow = nullptr;
    ve::Sprite* earLeft = nullptr;
    ve::Sprite* earRight = nullptr;
    ve::Sprite* lips = nullptr;
    ve::Sprite* hair = nullptr;
    ve::Sprite* hairBack = nullptr;
    ve::Sprite* eyeLidLeft = nullptr;
    ve::Sprite* eyeLidRight = nullptr;
    ve::Sprite* shadow = nullptr;
    ve::Sprite* hairFlyer = nullptr;
    // cameraButton comes from the frame.
    ve::Sprite* shareButton = nullptr;
    ve::Sprite* finalHomeButton = nullptr;
    ve::Sprite* doneButton = nullptr;
    bool dressChosen = false;
    bool flowerChosen = false;
    bool hairChosen = false;
    int doneState = 0;

    // How many times the share button wrote the picture; a failed write keeps the count.
    int sharesSaved() const { return m_finish ? m_finish->sharesSaved() : 0; }

private:
    void buildCategoryMenu();
    void buildArrows();
    void buildItems(const DressupCategory& category);
    void buildCharacter();
    void buildButtons();

    // The clicked item is passed only here. putOn gets just the category, so what it puts on has
    // to come from the phase's own state, which must be up to date before the call.
    void chooseItem(const DressupCategory& category, ve::MenuItem* item);
    void putOn(const DressupCategory& category);
    void popItem(ve::Node* node, float step, float end, float hold);
    // The phase's own part of Done: moods, the panels away, the burst and the voices.
    void finishLook();

    // Members are destroyed in reverse order of declaration: the flyers first, then the finish
    // buttons, then the panel, and all of them before the PhaseFrame base.
    std::unique_ptr<PagedPanel> m_panel;
    std::unique_ptr<FinishButtons> m_finish;
    std::array<std::unique_ptr<Flyer>, 3> m_flyers; // by kind
};
