/*
 * Holds the state behind the title layer: node pointers that start null, a flag for the open
 * panel, the last touch point, and the delays, tags and file names its methods work with. scene()
 * and create() hand out counted references, while the node members are plain pointers that own
 * nothing, so a node must be kept alive by the tree it hangs in. Several methods take a float so
 * they can serve as timer callbacks, and touches and the back key arrive through the overridden
 * handlers.
 */
#pragma once

#include <array>

#include "engine/core/Layer.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/text/Label.h"

class ParticleSetup;
namespace ve {
class ParticleSystem;
}

// The main screen's particle layer and the language chooser it opened (null while closed).
extern ParticleSetup* parOBJ;
// A plain pointer that keeps nothing alive, so it has to return to null when the chooser goes; a
// stale value would read as "still open".
extern ve::Layer* lang;

// The title screen: drifting background, the title (a picture or three text lines), the three
// sisters, the language button and the small settings panel for music, sound and a screenshot.
class Main_Screen : public ve::Layer {
public:
    // Delays and durations are in seconds, the unit of the dt that timer callbacks receive.
    static constexpr float kTouchDelay = 2.0f;
    static constexpr float kBackKeyDelay = 5.0f;
    static constexpr float kVocalDelay = 1.0f;
    static constexpr float kPopupDelay = 1.0f;
    static constexpr float kButtonEffectDelay = 2.0f;
    static constexpr float kTextTitleBusy = 3.5f;
    static constexpr float kPanelEnableDelay = 1.0f;
    static constexpr float kCaptureLock = 2.0f;
    static constexpr float kFadeTime = 1.5f;
    // One step below the full 255, so a node at this opacity looks unchanged to the eye but an
    // exact comparison can still tell it apart.
    static constexpr std::uint8_t kBusyOpacity = 254;

    // ActionOnSettingPanel receives just the tapped item, so these values must stay distinct for a
    // tag to identify a button.
    static constexpr int kSettingsTag = 1000;
    static constexpr int kMusicTag = 1002;
    static constexpr int kSoundTag = 1003;
    static constexpr int kCaptureTag = 1004;
    static constexpr int kShareTag = 10005;

    static constexpr const char* kButtonSound = "Other button.mp3";
    static constexpr const char* kMusic = "MAIN MUSIC.mp3";
    static constexpr const char* kTitleVoice = "OSTRA MELINDRA  PANDRISK.mp3";
    static constexpr const char* kCaptureFile = "Image_Save.png";

    static ve::RefPtr<ve::Scene> scene();
    static ve::RefPtr<Main_Screen> create();
    bool init() override;

    // The eleven languages whose title is a picture.
    static bool isPictureLanguage(int id);

    void ScaleMyView_Init();
    void ScaleMyView(float dt);
    void Char_all();
    void btn_all();
    void multi_lang();
    void startVocal(float dt);
    void showCustomPopup(float dt);
    void btn_effect(float dt);
    void Other_title_ideal(float dt);
    void setTouch(float dt);
    void keyPadTouch(float dt);

    void handleTouchesBegan(const ve::TouchSet& touches) override;
    void handleTouchesMoved(const ve::TouchSet& touches) override;
    void handleTouchesEnded(const ve::TouchSet& touches) override;
    void handleBackKey() override;

    // The settings panel.
    void create_SettingPanel();
    void ActionOnSettingPanel(ve::MenuItem* item);
    void EnabledPanel(float dt);
    void DisabledPanel();
    void ShowSettingPanel();
    void HideSettingPanel();

    ve::Sprite* background = nullptr;
    ve::Sprite* titleGlitter = nullptr;
    ve::Sprite* leaf = nullptr;
    ve::ParticleSystem* titleShine = nullptr;
    ve::Sprite* flowerBlink = nullptr;
    ve::Sprite* flowerSway = nullptr;
    ve::Sprite* sisters = nullptr;
    ve::Sprite* languageButton = nullptr;
    ve::Sprite* titlePicture = nullptr;
    ve::Layer* titleLayer = nullptr;
    // The empty braces set all three pointers to null, so a title without text lines can be
    // recognised by testing an entry.
    std::array<ve::Label*, 3> titleLines{};
    ve::Vec2 lastTouch;

    // Children of `sisters`.
    std::array<ve::Sprite*, 3> shadows{};
    std::array<ve::Sprite*, 3> sister{};
    std::array<ve::Sprite*, 3> leftWing{};
    std::array<ve::Sprite*, 3> rightWing{};

    ve::MenuItemImage* settingsItem = nullptr;
    ve::MenuItemImage* musicItem = nullptr;
    ve::MenuItemImage* soundItem = nullptr;
    ve::MenuItemImage* captureItem = nullptr;
    ve::Menu* settingsMenu = nullptr;
    bool settingsOpen = false;
    unsigned buttonSoundId = 0;

private:
    void runTitleSequence();
    void playTitleVoice();
    void markFirstLineBusy();
    void playPanelButtonSound();
    void captureScreen();
    void openLanguageChooser();
    // Expects world coordinates; a point already converted to this layer's space would miss
    // whenever the layer is moved or scaled.
    bool titleLineHit(ve::Vec2 worldPoint);
    static void setItemPicture(ve::MenuItemImage* item, const char* picture);
};
