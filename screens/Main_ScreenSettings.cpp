// The title's settings panel: music, sounds and a shared picture of the screen, folded out of one button.
#include "screens/Main_Screen.h"

#include "app/Globals.h"
#include "app/demoClass.h"
#include "effects/Motions.h"
#include "engine/Log.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/TextureCache.h"
#include "engine/data/KeyValueStore.h"
#include "screens/PictureCapture.h"

namespace {

using ve::Vec2;

// Above the title at 20 and below the chooser at 100, so an open chooser covers the panel.
constexpr int kMenuZ = 50;
// Where the settings button sits and where the folded items hide beneath it, in design units
// inside the menu. The menu itself is raised by 270 * sy().
constexpr Vec2 kItemHome{50, 400};
constexpr float kItemGap = 15;

} // namespace

// Changes the normal and the pressed image together. The items are built with one picture for both
// states, so changing only one would show the old setting while the button is held down.
void Main_Screen::setItemPicture(ve::MenuItemImage* item, const char* picture) {
    if (!item)
        return;
    if (ve::Sprite* normal = item->getNormalImage())
        normal->setTexture(picture);
    if (ve::Sprite* selected = item->getSelectedImage())
        selected->setTexture(picture);
}

void Main_Screen::create_SettingPanel() {
    auto callback = [this](ve::MenuItem* item) { ActionOnSettingPanel(item); };
    struct ItemSpec {
        const char* picture;
        int tag;
        const char* name;
        // Address of the field that receives the item, or null when no field keeps it. An item
        // that fails to load leaves its field unset, so the other panel methods test each pointer.
        ve::MenuItemImage** member;
    };
    const ItemSpec items[] = {
        {music == 1 ? "Setting_3_1.png" : "Setting_3_2.png", kMusicTag, "musicItem", &musicItem},
        {musicVocal == 1 ? "Setting_4_1.png" : "Setting_4_2.png", kSoundTag, "soundItem", &soundItem},
        {"Setting_5_1.png", kCaptureTag, "captureItem", &captureItem},
        {"Setting_Share.png", kShareTag, "shareItem", nullptr},
        // Last, so it lies on top of the folded-in items.
        {"Setting_1_1.png", kSettingsTag, "settingsItem", &settingsItem},
    };
    auto menu = ve::Menu::create();
    settingsMenu = menu.get();
    settingsMenu->setName("settingsMenu");
    settingsMenu->setPosition(0, 270 * sy());
    for (const ItemSpec& spec : items) {
        auto item = ve::MenuItemImage::create(spec.picture, spec.picture, callback);
        if (!item) {
            ve::log("Main_Screen: settings item %s (%s) could not be made", spec.name, spec.picture);
            continue;
        }
        item->setTag(spec.tag);
        item->setName(spec.name);
        item->setScale(designScale());
        item->setPosition(spec.tag == kShareTag ? Vec2(10000000, 10000000) : Vec2(kItemHome.x * sx(), kItemHome.y * sy()));
        if (spec.member)
            *spec.member = item.get();
        settingsMenu->addChild(item);
    }
    addChild(menu, kMenuZ);
    // The folded items lie at the same spot as the settings button. They are disabled until the
    // panel opens, so a tap there can only mean the settings button.
    DisabledPanel();
    settingsOpen = false;
}

void Main_Screen::playPanelButtonSound() {
    ve::AudioEngine& audio = ve::audio();
    // Cuts off the previous click, so quick taps do not pile up sounds. An id of 0 counts as
    // nothing to stop.
    if (buttonSoundId != 0)
        audio.stopEffect(buttonSoundId);
    buttonSoundId = audio.playEffect(kButtonSound);
}

void Main_Screen::EnabledPanel(float) {
    // settingsItem is left out here and in DisabledPanel: it has to stay tappable, or an open
    // panel could not be folded in again.
    for (ve::MenuItemImage* item : {musicItem, soundItem, captureItem})
        if (item)
            item->setEnabled(true);
}

void Main_Screen::DisabledPanel() {
    for (ve::MenuItemImage* item : {musicItem, soundItem, captureItem})
        if (item)
            item->setEnabled(false);
}

// Changes visibility only. Which items are enabled, where they stand and settingsOpen stay as they
// were, so an open panel comes back open.
void Main_Screen::ShowSettingPanel() {
    for (ve::MenuItemImage* item : {settingsItem, musicItem, soundItem, captureItem})
        if (item)
            item->setVisible(true);
}

void Main_Screen::HideSettingPanel() {
    for (ve::MenuItemImage* item : {settingsItem, musicItem, soundItem, captureItem})
        if (item)
            item->setVisible(false);
}

// Handles every item of the panel by its tag. The settings button has two meanings, chosen by
// settingsOpen: unfold the row or fold it in. All taps are dropped while the language chooser is
// open.
void Main_Screen::ActionOnSettingPanel(ve::MenuItem* item) {
    if (!item || isMultiLanguagePopupOpen)
        return;
    ve::AudioEngine& audio = ve::audio();
    const int tag = item->getTag();
    ve::MenuItemImage* row[3] = {musicItem, soundItem, captureItem};
    if (tag == kSettingsTag && !settingsOpen) {
        playPanelButtonSound();
        settingsOpen = true;
        DisabledPanel();
        // Drops an enable still pending from before, so the wait of kPanelEnableDelay counts from
        // this opening.
        unschedule("EnabledPanel");
        scheduleOnce([this](float dt) { EnabledPanel(dt); }, kPanelEnableDelay, "EnabledPanel");
        const Vec2 origin = settingsItem ? settingsItem->getPosition() : Vec2(kItemHome.x * sx(), kItemHome.y * sy());
        for (int i = 1; i <= 3; ++i) {
            ve::MenuItemImage* it = row[i - 1];
            if (!it)
                continue;
            it->stopAllActions();
            // The width is taken from the bounding box, so it includes the item's scale. With the
            // button at x 50 and items 100 wide, the three slide to 165, 280 and 395.
            const float w = it->boundingBox().size.width;
            it->runAction(Motions::slideIn(1.0f, Vec2(origin.x + i * (w + kItemGap), origin.y)));
        }
    } else if (tag == kSettingsTag) {
        // A pending EnabledPanel would otherwise fire after the fold and make the hidden items
        // tappable under the settings button.
        unschedule("EnabledPanel");
        playPanelButtonSound();
        settingsOpen = false;
        for (ve::MenuItemImage* it : row) {
            if (!it)
                continue;
            // Stops a slide still under way, so the outward and inward moves do not pull on the
            // item at the same time.
            it->stopAllActions();
            it->setEnabled(false);
            it->runAction(Motions::slideOut(1.0f, Vec2(kItemHome.x * sx(), kItemHome.y * sy())));
        }
    } else if (tag == kMusicTag) {
        playPanelButtonSound();
        // Any value other than 1 counts as off and turns to 1. Only the volume changes below, so
        // the track keeps its place while muted.
        music = music == 1 ? 0 : 1;
        audio.setBackgroundMusicVolume(music == 1 ? 1.0f : 0.0f);
        setItemPicture(musicItem, music == 1 ? "Setting_3_1.png" : "Setting_3_2.png");
    } else if (tag == kSoundTag) {
        playPanelButtonSound();
        musicVocal = musicVocal == 1 ? 0 : 1;
        audio.setEffectsVolume(musicVocal == 1 ? 1.0f : 0.0f);
        setItemPicture(soundItem, musicVocal == 1 ? "Setting_4_1.png" : "Setting_4_2.png");
        // The sound choice is written out at once with flush, without waiting for a later save.
        ve::KeyValueStore& store = ve::KeyValueStore::instance();
        store.setInt("sound_UI", musicVocal);
        store.flush();
    } else if (tag == kCaptureTag) {
        // The row is locked for kCaptureLock, so a second tap cannot start another capture while
        // this one is being made.
        DisabledPanel();
        // Same key as the opening's enable, so closing the panel meanwhile cancels it too.
        unschedule("EnabledPanel");
        scheduleOnce([this](float dt) { EnabledPanel(dt); }, kCaptureLock, "EnabledPanel");
        audio.playEffect(kButtonSound);
        captureScreen();
    }
}

void Main_Screen::captureScreen() {
    ve::TextureCache::instance().removeUnusedTextures();
    ve::Scene* running = ve::Director::instance().getRunningScene();
    if (!running) {
        ve::log("Main_Screen: no scene for \"%s\"; nothing shared", kCaptureFile);
        return;
    }
    // The panel's items stay out of the picture; a picture not complete on disk is never shared.
    if (!PictureCapture::save(*running, {settingsItem, musicItem, soundItem, captureItem}, kCaptureFile,
                              "nothing shared"))
        return;
    // Reached only when the save returned true. Both failures above return earlier, so the share
    // sheet never opens without a new picture.
    ve::log("Image Captured Successfully");
    demoClass::Open_Share_Sheet();
}
