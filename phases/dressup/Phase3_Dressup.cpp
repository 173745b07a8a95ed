#include "phases/dressup/Phase3_Dressup.h"

#include "app/Globals.h"
#include "app/SceneRegistry.h"
#include "app/demoClass.h"
#include "effects/EntryEffects.h"
#include "effects/ParticleSetup.h"
#include "engine/Log.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/Animate.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Random.h"
#include "engine/data/FileUtils.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "screens/PhaseGlobals.h"
#include "screens/SettingPanel.h"

namespace {

constexpr ve::Vec2 kParked{10000, 10000};
constexpr ve::Vec2 kCentre{512, 384};
constexpr ve::Vec2 kPanelAt{140, 384};
constexpr ve::Vec2 kPanelGone{-500, 384};
constexpr ve::Vec2 kCategoryAt[3] = {{130, 562}, {130, 372}, {130, 182}};
constexpr ve::Vec2 kUpArrowAt{285, 625};
constexpr ve::Vec2 kDownArrowAt{285, 100};
constexpr int kUpTag = 101;
constexpr int kDownTag = 102;
constexpr float kFinalHomeFade = 1.0f;

constexpr const char* kTap = "tap button.mp3";
constexpr const char* kOther = "Other button.mp3";
constexpr const char* kSelected = "phase3_button-select.png";
constexpr const char* kUnselected = "phase3_button.png";
constexpr const char* kCompliments[5] = {"aw i love this one.mp3", "beautiful.mp3", "fabulous.mp3", "gorgeous.mp3",
                                         "thats terrific.mp3"};

ve::RefPtr<ve::FiniteTimeAction> popOf(float up, float down, float upTime, float downTime) {
    return ve::EaseBackOut::create(
        ve::Sequence::create(ve::ScaleTo::create(upTime, up), ve::ScaleTo::create(downTime, down)));
}

} // namespace

bool Phase3_Dressup::init() {
    if (!PhaseFrame::init())
        return false;

    dressTabOpen = false;
    hairTabOpen = true;
    flowerTabOpen = true;
    currentCategory = 1;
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
        EntryEffects::EntryAction(wardrobePanel, kEntrySlide, 0, FromLeft);
        buildArrows();
        for (const DressupCategory& c : DressupCatalogue::categories())
            buildItems(c);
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
    after(kSadAfter, "Sad_Lips_Expression", &Phase3_Dressup::Sad_Lips_Expression);
    return true;
}

// --- scene build ---

void Phase3_Dressup::buildCategoryMenu() {
    std::vector<ve::MenuItem*> entries;
    std::vector<ve::RefPtr<ve::MenuItemImage>> keep;
    for (int i = 0; i < 3; ++i) {
        const char* picture = i == 0 ? kSelected : kUnselected;
        auto button = ve::MenuItemImage::create(picture, picture, [this](ve::MenuItem* item) { Menu_Item_Click(item); });
        button->setName("categoryButtons[" + std::to_string(i) + "]");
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
    upArrow->setOpacity(kDimmed);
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
    std::vector<ve::MenuItemImage*>& items = itemsOf(c.kind);
    std::vector<ve::MenuItem*> entries;
    std::vector<ve::RefPtr<ve::MenuItemImage>> keep;
    for (int index = 1; index <= c.itemCount; ++index) {
        const std::string picture = DressupCatalogue::picture(c.panelPicture, index);
        auto item = ve::MenuItemImage::create(picture, picture, [this, kind = c.kind](ve::MenuItem* tapped) {
            switch (kind) {
            case DressupKind::Dress: Dress_Item_Click(tapped); break;
            case DressupKind::Hair: Hair_Item_Click(tapped); break;
            case DressupKind::Flower: Flower_Item_Click(tapped); break;
            }
        });
        item->setName(std::string(c.name) + "Items[" + std::to_string(index - 1) + "]");
        item->setTag(c.itemTagBase + index);
        const int slot = DressupCatalogue::slotOf(c, index);
        if (slot < 0)
            item->setPosition(kParked);
        else
            item->setPosition(DressupCatalogue::kSlotX, DressupCatalogue::kSlotY[slot]);
        if (c.shownAtStart && DressupCatalogue::pageOf(c, index) <= 0)
            item->setScale(1.0f);
        else
            collapse(item.get(), c.startCollapsedScaleY);
        items.push_back(item.get());
        keep.push_back(item);
    }
    for (auto& item : keep)
        entries.push_back(item.get());
    auto menu = ve::Menu::createWithItems(entries);
    menu->setName(std::string(c.name) + "Menu");
    menu->setPosition(0, 0);
    ve::Menu*& slot = c.kind == DressupKind::Dress ? dressMenu : c.kind == DressupKind::Hair ? hairMenu : flowerMenu;
    slot = menu.get();
    wardrobePanel->addChild(menu);
}

ve::Sprite* Phase3_Dressup::addPart(const char* name, const std::string& picture, ve::Vec2 at) {
    auto sprite = ve::Sprite::create(picture);
    if (!sprite)
        return nullptr;
    sprite->setName(name);
    sprite->setPosition(at);
    characterLayer->addChild(sprite);
    return sprite.get();
}

void Phase3_Dressup::buildCharacter() {
    auto layer = ve::Layer::create();
    characterLayer = layer.get();
    characterLayer->setName("characterLayer");
    characterLayer->setPosition(0, 0);
    characterLayer->setScale(0.75f, 1.0f);
    addChild(layer);

    // Drawing order is the order of adding: later parts lie on top.
    wings = addPart("wings", "dressup_pankh-ani03.png", {679, 450});
    hairBack = addPart("hairBack", "dressup_hairback.png", {622, 567});
    earLeft = addPart("earLeft", "dressup_ear_L.png", {547, 543});
    earRight = addPart("earRight", "dressup_ear_R.png", {734, 588});
    shadow = addPart("shadow", "dressup_shadow.png", {812, 142});
    body = addPart("body", "dressup_body.png", {665, 244});
    eyeWhiteLeft = addPart("eyeWhiteLeft", "dressup_white_part_L.png", {594, 558});
    eyeBallLeft = addPart("eyeBallLeft", "dressup_eye-ball-L.png", {593, 556});
    eyeWhiteRight = addPart("eyeWhiteRight", "dressup_white_part_R.png", {682, 581});
    eyeBallRight = addPart("eyeBallRight", "dressup_eye-ball-R.png", {682, 578});
    face = addPart("face", "dressup_face.png", {629, 565});
    eyeLidLeft = addPart("eyeLidLeft", "dressup_eyeani_L1.png", {590, 558});
    eyeLidRight = addPart("eyeLidRight", "dressup_eyeani_R1.png", {686, 583});
    eyebrow = addPart("eyebrow", "dressup_eyebrow_happy.png", {629, 602});
    nose = addPart("nose", "dressup_nose.png", {646, 547});
    lips = addPart("lips", "dressup_normal.png", {648, 519});
    dress = addPart("dress", "phase3_dress01.png", {679, 340});
    dressFlyer = addPart("dressFlyer", "phase3_dress01.png", kParked);
    hair = addPart("hair", "dressup_hair.png", {621, 566});
    flower = addPart("flower", "phase3_flower01.png", {550, 620});
    flowerFlyer = addPart("flowerFlyer", "phase3_flower01.png", kParked);
    hairFlyer = addPart("hairFlyer", "phase3_panel_hair01.png", kParked);

    if (dressFlyer)
        dressFlyer->setScale(0);
    if (flower)
        flower->setVisible(false);
    if (flowerFlyer)
        flowerFlyer->setScale(0, 0);
    if (hairFlyer)
        hairFlyer->setScale(0);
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
}

// --- idle animations and moods ---

void Phase3_Dressup::Character_Breathing() {
    if (!characterLayer)
        return;
    auto in = ve::Spawn::create(ve::MoveTo::create(2.0f, ve::Vec2(0, 1)), ve::ScaleTo::create(1.5f, 0.76f, 1.01f));
    auto out = ve::Spawn::create(ve::MoveTo::create(3.0f, ve::Vec2(0, 0)), ve::ScaleTo::create(1.5f, 0.75f, 1.0f));
    characterLayer->runAction(ve::RepeatForever::create(ve::Sequence::create(in, out)));
}

void Phase3_Dressup::BlinkingEyeExpression(float) {
    if (eyeLidLeft)
        eyeLidLeft->runAction(ve::Animate::create({"dressup_eyeani_L3.png", "dressup_eyeani_L1.png"}, 0.1f));
    if (eyeLidRight)
        eyeLidRight->runAction(ve::Animate::create({"dressup_eyeani_R3.png", "dressup_eyeani_R1.png"}, 0.1f));
}

void Phase3_Dressup::Happy_Lips_Expression() {
    unschedule("Normal_Lips_Expression");
    unschedule("Sad_Lips_Expression");
    if (lips)
        lips->setTexture("dressup_happy.png");
}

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
    const DressupCategory* chosenCategory = item ? DressupCatalogue::byButtonTag(item->getTag()) : nullptr;
    if (!chosenCategory || !tabOpen(chosenCategory->kind))
        return;
    const int t = chosenCategory->buttonTag;
    ve::audio().playEffect(kTap);
    ve::MenuItemImage* button = categoryButtons[static_cast<std::size_t>(t - 1)];
    ve::MenuItemImage* icon = categoryIcons[static_cast<std::size_t>(t - 1)];
    for (ve::Node* node : {static_cast<ve::Node*>(button), static_cast<ve::Node*>(icon)})
        if (node)
            node->runAction(popOf(1.1f, 1.0f, 0.3f, 0.2f));

    for (const DressupCategory& c : DressupCatalogue::categories())
        tabOpen(c.kind) = c.buttonTag != t;
    currentCategory = t;
    currentPage = 0;
    upArrow->setOpacity(kDimmed);
    downArrow->setOpacity(255);

    for (const DressupCategory& c : DressupCatalogue::categories()) {
        const std::vector<int>& first = c.pages.front();
        for (std::size_t i = 0; i < itemsOf(c.kind).size(); ++i) {
            ve::MenuItemImage* it = itemsOf(c.kind)[i];
            it->stopAllActions();
            // Items up to the end of the first page, the never-shown item 1 included.
            const bool show = c.buttonTag == t && static_cast<int>(i) + 1 <= first.back();
            if (show) {
                it->setScale(1.0f, 1.0f);
                it->setEnabled(true);
            } else {
                collapse(it, 1.0f);
            }
        }
    }
    for (std::size_t i = 0; i < categoryButtons.size(); ++i)
        setCategoryButtonPicture(categoryButtons[i], static_cast<int>(i) + 1 == t ? kSelected : kUnselected);
}

void Phase3_Dressup::setCategoryButtonPicture(ve::MenuItemImage* button, const char* picture) {
    if (!button)
        return;
    if (ve::Sprite* normal = button->getNormalImage())
        normal->setTexture(picture);
    if (ve::Sprite* selected = button->getSelectedImage())
        selected->setTexture(picture);
}

void Phase3_Dressup::Menu_Up_Down_Item_Click(ve::MenuItem* item) {
    if (!item || item->getOpacity() != 255 || !background || background->numberOfRunningActions() > 0)
        return;
    const DressupCategory* c = DressupCatalogue::byButtonTag(currentCategory);
    if (!c)
        return;
    const bool down = item->getTag() == kDownTag;
    const int last = DressupCatalogue::lastPage(*c);
    const int page = currentPage + (down ? 1 : -1);
    if (page < 0 || page > last)
        return;

    ve::audio().playEffect(kOther);
    item->runAction(popOf(1.1f, 1.0f, 0.3f, 0.3f));
    background->runAction(ve::DelayTime::create(kPagingLock));

    const int from = currentPage;
    currentPage = page;
    for (ve::MenuItemImage* it : itemsOf(c->kind)) {
        it->stopAllActions();
        collapse(it, 1.0f);
    }
    for (int index : c->pages[static_cast<std::size_t>(page)])
        expand(itemsOf(c->kind)[static_cast<std::size_t>(index - 1)], c->pagedScaleY, 0.5f);

    if (page == 0)
        upArrow->setOpacity(kDimmed);
    else if (from == 0)
        upArrow->setOpacity(255);
    if (page == last)
        downArrow->setOpacity(kDimmed);
    else if (from == last)
        downArrow->setOpacity(255);
}

void Phase3_Dressup::collapse(ve::MenuItemImage* item, float scaleY) {
    item->setScale(0, scaleY);
    // A box of no width still holds the points on its edge; a collapsed item must not take a tap.
    item->setEnabled(false);
}

void Phase3_Dressup::expand(ve::MenuItemImage* item, float scaleY, float time) {
    item->setEnabled(true);
    item->runAction(ve::ScaleTo::create(time, 1.0f, scaleY));
}

// --- item choice ---

void Phase3_Dressup::Dress_Item_Click(ve::MenuItem* item) { chooseItem(DressupCatalogue::of(DressupKind::Dress), item); }
void Phase3_Dressup::Hair_Item_Click(ve::MenuItem* item) { chooseItem(DressupCatalogue::of(DressupKind::Hair), item); }
void Phase3_Dressup::Flower_Item_Click(ve::MenuItem* item) {
    chooseItem(DressupCatalogue::of(DressupKind::Flower), item);
}

void Phase3_Dressup::popItem(ve::Node* node, float step, float end, float hold) {
    node->runAction(ve::EaseBackOut::create(ve::Sequence::create(
        ve::ScaleTo::create(step, 1.1f), ve::ScaleTo::create(step, end), ve::DelayTime::create(hold))));
}

void Phase3_Dressup::chooseItem(const DressupCategory& c, ve::MenuItem* item) {
    // The panel's running action is the lock: the entry slide or the delay of the last choice.
    if (!item || !wardrobePanel || wardrobePanel->numberOfRunningActions() > 0)
        return;
    const int index = item->getTag() - c.itemTagBase;
    if (index < 1 || index > c.itemCount)
        return;
    bool& differ = differs(c.kind);
    differ = index != worn(c.kind);
    ve::audio().playEffect(kTap);
    wardrobePanel->runAction(ve::DelayTime::create(kChoiceLock));

    if (!differ) {
        worn(c.kind) = 0;
        popItem(item, c.popStep, 1.0f, 0.7f);
        ve::Sprite* part = partOf(c.kind);
        if (!part)
            return;
        if (c.defaultPicture) {
            part->setTexture(c.defaultPicture);
            if (c.defaultBackPicture && hairBack)
                hairBack->setTexture(c.defaultBackPicture);
        } else {
            part->setVisible(false);
        }
        return;
    }

    if (!vocalBusy)
        RandomVocal();
    chosen(c.kind) = true;
    worn(c.kind) = index;
    popItem(item, c.popStep, c.popEnd, 0.7f);

    ve::Sprite* flyer = flyerOf(c.kind);
    if (!flyer)
        return;
    flyer->stopAllActions();
    flyer->setTexture(DressupCatalogue::picture(c.flyerPicture, index));
    // The item's place in the panel, read as a point of the character layer.
    flyer->setPosition(item->getPosition());
    const DressupKind kind = c.kind;
    flyer->runAction(ve::Sequence::create(
        ve::Spawn::create(ve::ScaleTo::create(c.flyerScaleTime, c.flyerScale), ve::MoveTo::create(c.flightTime, c.target)),
        ve::CallFunc::create([this, kind] {
            switch (kind) {
            case DressupKind::Dress: Dress_Texture_Change(); break;
            case DressupKind::Hair: Hair_Texture_Change(); break;
            case DressupKind::Flower: Flower_Texture_Change(); break;
            }
        })));
}

// --- putting items on ---

void Phase3_Dressup::Dress_Texture_Change() { putOn(DressupCatalogue::of(DressupKind::Dress)); }
void Phase3_Dressup::Hair_Texture_Change() { putOn(DressupCatalogue::of(DressupKind::Hair)); }
void Phase3_Dressup::Flower_Texture_Change() { putOn(DressupCatalogue::of(DressupKind::Flower)); }

void Phase3_Dressup::putOn(const DressupCategory& c) {
    ve::Sprite* part = partOf(c.kind);
    if (part && P3_Particle)
        P3_Particle->ResetParticle(false, part->getPosition(), 0.1f, true);
    const int index = worn(c.kind);
    if (part && index > 0) {
        part->setTexture(DressupCatalogue::picture(c.wornPicture, index));
        if (c.wornBackPicture && hairBack)
            hairBack->setTexture(DressupCatalogue::picture(c.wornBackPicture, index));
        part->setVisible(true);
    }
    if (ve::Sprite* flyer = flyerOf(c.kind)) {
        flyer->setScale(0);
        flyer->setPosition(kParked);
    }
    if (dressChosen && flowerChosen && hairChosen && doneState == 1) {
        doneState = 2;
        after(kDonePulseDelay, "LevelDone", &Phase3_Dressup::LevelDone);
    }
    if (finished)
        return;
    Happy_Lips_Expression();
    after(kHappyFor, "Normal_Lips_Expression", &Phase3_Dressup::Normal_Lips_Expression);
}

void Phase3_Dressup::LevelDone(float) {
    if (!doneButton)
        return;
    doneButton->runAction(ve::RepeatForever::create(
        ve::Sequence::create(ve::ScaleTo::create(0.3f, 1.1f), ve::ScaleTo::create(0.3f, 1.0f))));
}

// --- touches ---

void Phase3_Dressup::handleTouchesBegan(const ve::TouchSet& touches) {
    if (touches.empty() || !touches.front())
        return;
    lastTouch = convertTouchToNodeSpace(touches.front());
    if (handleHomeButton(lastTouch) || isCameraOpen)
        return;
    if (doneButton && doneButton->isVisible() && doneButton->boundingBox().containsPoint(lastTouch)) {
        pressDone();
        return;
    }
    if (handleCameraButton(lastTouch))
        return;
    if (finalHomeButton && finalHomeButton->boundingBox().containsPoint(lastTouch)) {
        pressFinalHome();
        return;
    }
    if (shareButton && shareButton->boundingBox().containsPoint(lastTouch) && !shareBusy)
        pressShare();
}

void Phase3_Dressup::handleTouchesMoved(const ve::TouchSet& touches) {
    if (!touches.empty() && touches.front())
        lastTouch = convertTouchToNodeSpace(touches.front());
}

void Phase3_Dressup::handleTouchesEnded(const ve::TouchSet& touches) {
    if (!touches.empty() && touches.front())
        lastTouch = convertTouchToNodeSpace(touches.front());
}

void Phase3_Dressup::pressDone() {
    finished = true;
    unschedule("Normal_Lips_Expression");
    unschedule("Sad_Lips_Expression");
    if (lips)
        lips->setTexture("dressup_happy.png");
    ve::audio().playEffect(kOther);

    doneButton->stopAllActions();
    doneButton->runAction(ve::EaseBackOut::create(ve::Sequence::create(
        ve::ScaleTo::create(0.5f, 1.1f), ve::ScaleTo::create(0.5f, 1.0f), ve::Place::create(kParked))));
    doneButton->setVisible(false);
    if (settingPanel())
        settingPanel()->setPosition(kParked);
    finalHomeButton->setPosition(850, 710);
    shareButton->setPosition(960, 710);
    if (wardrobePanel) {
        // An unfinished entry slide would pull the panel back on screen.
        wardrobePanel->stopAllActions();
        wardrobePanel->setPosition(kPanelGone);
    }
    if (cameraButton)
        cameraButton->setPosition(80, 701);

    finalHomeButton->runAction(ve::RepeatForever::create(ve::Sequence::create(
        ve::DelayTime::create(0.3f), ve::ScaleTo::create(0.4f, 1.1f), ve::ScaleTo::create(0.4f, 1.0f))));
    if (cameraButton)
        cameraButton->runAction(ve::RepeatForever::create(ve::Sequence::create(
            ve::DelayTime::create(0.5f), ve::ScaleTo::create(0.4f, 1.2f), ve::ScaleTo::create(0.4f, 1.1f))));

    touchInput.lock(2.3f);
    vocalBusy.lock(5.0f);
    if (P3_Particle)
        P3_Particle->ResetParticle(true, kCentre, 0.5f, true);
    ve::audio().playEffect("HEY I AM COMPLETELY READY NOW .mp3");
    after(2.3f, "PalyVocal", &Phase3_Dressup::PalyVocal);
}

void Phase3_Dressup::HideOnShare() {
    // The camera is one of the final buttons here: only a capture hides it, and CheckCamera brings it back.
    const bool cameraShown = cameraButton && cameraButton->isVisible();
    PhaseFrame::HideOnShare();
    if (cameraButton)
        cameraButton->setVisible(cameraShown);
}

void Phase3_Dressup::hideForCapture() {
    for (ve::Node* node : {static_cast<ve::Node*>(finalHomeButton), static_cast<ve::Node*>(shareButton),
                           static_cast<ve::Node*>(cameraButton)})
        if (node)
            node->setVisible(false);
}

void Phase3_Dressup::showFinalButtons() {
    for (ve::Node* node : {static_cast<ve::Node*>(finalHomeButton), static_cast<ve::Node*>(shareButton),
                           static_cast<ve::Node*>(cameraButton)})
        if (node)
            node->setVisible(true);
}

void Phase3_Dressup::pressFinalHome() {
    touchInput.hold();
    ve::audio().playEffect(kOther);
    finalHomeButton->stopAllActions();
    finalHomeButton->runAction(
        ve::EaseBackOut::create(ve::Sequence::create(ve::ScaleTo::create(0.2f, 1.15f), ve::ScaleTo::create(0.2f, 1.0f))));
    goToScene("LevelScreen", kFinalHomeFade);
}

void Phase3_Dressup::pressShare() {
    ve::audio().playEffect(kOther);
    shareBusy.lock(2.0f);
    // A picture that is not complete on disk must never reach the share sheet.
    if (!shareCapture())
        return;
    demoClass::Open_Share_Sheet();
}

bool Phase3_Dressup::shareCapture() {
    auto canvas = ve::RenderTexture::create(1024, 768);
    ve::Node* parent = getParent();
    if (!canvas || !parent) {
        ve::log("Phase3_Dressup: no canvas or scene for \"%s\"; nothing shared", kShareFile);
        return false;
    }
    canvas->setPosition(kCentre);
    const float parentX = parent->getScaleX(), parentY = parent->getScaleY();
    // The host's shrink sits on this layer, not on the scene; the picture shows the full height.
    const float ownY = getScaleY();
    parent->setScale(1, 1);
    setScaleY(1);
    ve::Node* hidden[] = {wardrobePanel, cameraButton, shareButton, finalHomeButton};
    bool wasVisible[4] = {};
    for (int i = 0; i < 4; ++i)
        if (hidden[i]) {
            wasVisible[i] = hidden[i]->isVisible();
            hidden[i]->setVisible(false);
        }
    bool drawn = canvas->beginWithClear({0, 0, 0, 0});
    if (drawn) {
        canvas->draw(*parent);
        canvas->end();
    }
    for (int i = 0; i < 4; ++i)
        if (hidden[i])
            hidden[i]->setVisible(wasVisible[i]);
    setScaleY(ownY);
    parent->setScale(parentX, parentY);

    const std::string path = ve::FileUtils::instance().writablePathFor(kShareFile).value_or(kShareFile);
    // PNG, as the name says; written beside the old file and renamed over it.
    if (!drawn || !canvas->saveToFile(kShareFile, ve::ImageFormat::PNG)) {
        ve::log("Phase3_Dressup: \"%s\" could not be drawn or saved; nothing shared", path.c_str());
        return false;
    }
    ++m_sharesSaved;
    ve::log("Image Captured Successfully %s", path.c_str());
    return true;
}

// --- voice lines and re-enablers ---

void Phase3_Dressup::StartingVocal(float) {
    ve::audio().playEffect("its time to dressup now.mp3");
    ve::audio().playEffect("pannel entry.mp3");
    touchInput.clearAfter(2.1f);
}

void Phase3_Dressup::RandomVocal() {
    vocalBusy.lock(kComplimentLock);
    ve::audio().playEffect(kCompliments[ve::Random::global().next() % 5]);
}

void Phase3_Dressup::PalyVocal(float) { ve::audio().playEffect("thanks for your help.mp3"); }

// --- the kind's members ---

std::vector<ve::MenuItemImage*>& Phase3_Dressup::itemsOf(DressupKind kind) {
    switch (kind) {
    case DressupKind::Hair: return hairItems;
    case DressupKind::Flower: return flowerItems;
    default: return dressItems;
    }
}

bool& Phase3_Dressup::tabOpen(DressupKind kind) {
    switch (kind) {
    case DressupKind::Hair: return hairTabOpen;
    case DressupKind::Flower: return flowerTabOpen;
    default: return dressTabOpen;
    }
}

bool& Phase3_Dressup::differs(DressupKind kind) {
    switch (kind) {
    case DressupKind::Hair: return hairDiffers;
    case DressupKind::Flower: return flowerDiffers;
    default: return dressDiffers;
    }
}

bool& Phase3_Dressup::chosen(DressupKind kind) {
    switch (kind) {
    case DressupKind::Hair: return hairChosen;
    case DressupKind::Flower: return flowerChosen;
    default: return dressChosen;
    }
}

int& Phase3_Dressup::worn(DressupKind kind) {
    switch (kind) {
    case DressupKind::Hair: return wornHair;
    case DressupKind::Flower: return wornFlower;
    default: return wornDress;
    }
}

int Phase3_Dressup::wornOf(DressupKind kind) const { return const_cast<Phase3_Dressup*>(this)->worn(kind); }
bool Phase3_Dressup::chosenOf(DressupKind kind) const { return const_cast<Phase3_Dressup*>(this)->chosen(kind); }

ve::Sprite* Phase3_Dressup::flyerOf(DressupKind kind) const {
    switch (kind) {
    case DressupKind::Hair: return hairFlyer;
    case DressupKind::Flower: return flowerFlyer;
    default: return dressFlyer;
    }
}

ve::Sprite* Phase3_Dressup::partOf(DressupKind kind) const {
    switch (kind) {
    case DressupKind::Hair: return hair;
    case DressupKind::Flower: return flower;
    default: return dress;
    }
}
