#pragma once

#include <string>
#include <vector>

#include "engine/core/Layer.h"
#include "engine/core/PicturesAhead.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "screens/InputGate.h"
#include "screens/PhaseGlobals.h"

class CameraView;
class FinishButtons;
class ParticleSetup;
class SettingPanel;

// What the six phase scenes share: the globals of their row, the home and camera buttons, photo
// capture and its poll, the back key, the view shrink, the input gates and their re-enablers. A
// phase class calls init() first and then builds its own content.
class PhaseFrame : public ve::Layer {
    // First, so the gates below can take their timer names from it.
    const PhaseRow& m_row;

public:
    static constexpr float kFadeTime = 1.5f;
    static constexpr float kBackKeyAtStart = 3.0f;
    static constexpr float kBackKeyAfterCamera = 4.0f;
    static constexpr float kBackKeyAfterClose = 1.0f;
    static constexpr const char* kCheckCameraKey = "CheckCamera";

    explicit PhaseFrame(int level);
    ~PhaseFrame() override;

    bool init() override;
    void handleTouchesBegan(const ve::TouchSet& touches) override;
    void handleBackKey() override;

    void ScaleMyView_Init();
    void ScaleMyView(float dt);
    void CheckCamera(float dt);
    virtual void HideOnShare();
    virtual void ShowOnShare();

    // The re-enablers by the names the phases use; each clears its gate below.
    void TouchEnable(float dt);
    void Set_touch(float dt);
    void KeyPadEnable(float dt);
    void keyPadTouch(float dt);
    void KeyPadTouchEnable(float dt);
    void KeyPadDisable(float dt); // the setting panel's switch-off
    void setIsTouch(float dt);    // both touchBusy and actionCommitted
    void SFXEnable(float dt);
    void setIsSFX(float dt);
    void RandomEnable(float dt);
    void ShareEnable(float dt);
    void setIsAppreciation(float dt);
    void SetIsHappy(float dt);

    // The gates. touchInput and backKeyInput switch the layer's touch and back key; the others are
    // flags a phase tests before it acts. Timer names come from the phase's row.
    InputGate touchInput;     // TouchEnable, or Set_touch in phase 3
    InputGate backKeyInput;   // KeyPadEnable, keyPadTouch or KeyPadTouchEnable
    InputGate touchBusy;      // setIsTouch
    InputGate actionCommitted; // setIsTouch
    InputGate sfxBusy;        // SFXEnable, or setIsSFX in phases 1 and 4
    InputGate vocalBusy;      // RandomEnable
    InputGate shareBusy;      // ShareEnable
    InputGate complimentBusy; // setIsAppreciation
    InputGate happyBusy;      // SetIsHappy

    // `method` of the phase once after `delay`, under `key`; a key scheduled again starts over.
    template <typename Phase>
    void after(float delay, const char* key, void (Phase::*method)(float)) {
        Phase* self = static_cast<Phase*>(this);
        scheduleOnce([self, method](float dt) { (self->*method)(dt); }, delay, key);
    }
    template <typename Phase>
    void after(float delay, const char* key, void (Phase::*method)()) {
        Phase* self = static_cast<Phase*>(this);
        scheduleOnce([self, method](float) { (self->*method)(); }, delay, key);
    }

    const PhaseRow& row() const { return m_row; }
    // The pictures of the popups this phase may open (the photo), to be read while it runs.
    std::vector<std::string> popupPictures() const;
    SettingPanel* settingPanel() const { return m_panel; }
    // What the panel's arrows lead to draws these as it is built; held so they are read ahead.
    std::size_t arrowPicturesHeld() const { return m_arrowPictures.count(); }
    ParticleSetup* particleLayer() const { return m_particles; }
    CameraView* cameraView() const;

    ve::Sprite* homeButton = nullptr;
    ve::Sprite* cameraButton = nullptr; // phases 1 to 5

    // The camera button; true when it started a capture.
    bool handleCameraButton(ve::Vec2 point);
    // Phases 2, 3 and 5: a capture hides their final buttons and CheckCamera brings them back.
    void setFinishButtons(FinishButtons* finish) { m_finish = finish; }

protected:
    // The home button, the first test of every phase's touch handler; true when it took the touch.
    bool handleHomeButton(ve::Vec2 point);
    void leaveToLevelScreen();
    // Nodes that HideOnShare hides and ShowOnShare shows again.
    void addShareOverlay(ve::Node* node);
    // A gate of the phase that keeps the camera button from answering.
    virtual bool cameraBlocked() const { return false; }
    // Before a capture: the final buttons of a FinishButtons and, unless the row says otherwise,
    // everything HideOnShare lists.
    virtual void hideForCapture();
    // After a capture in phases 2, 3 and 5: the final buttons come back.
    virtual void showFinalButtons();
    // An empty phase: its colour and its name.
    void addEmptyContent();
    void draw(ve::RenderSink& sink, const ve::AffineTransform& world, std::uint8_t opacity) override;

private:
    void readAheadForArrows();
    void startCapture();
    void closeCapture();

    SettingPanel* m_panel = nullptr;
    ParticleSetup* m_particles = nullptr;
    CameraView* m_camera = nullptr;
    FinishButtons* m_finish = nullptr;
    std::vector<ve::Node*> m_shareOverlays;
    bool m_drawBackground = false;
    ve::PicturesAhead m_arrowPictures;
};

// scene() for a phase class: a new scene holding a new phase layer.
template <typename Phase>
ve::RefPtr<ve::Scene> phaseScene() {
    auto scene = ve::Scene::create();
    if (auto layer = Phase::create()) {
        scene->expectPictures(layer->popupPictures()); // the photo opens with no stall
        scene->addChild(layer);
    }
    return scene;
}
