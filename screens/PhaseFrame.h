#pragma once

#include <string>
#include <vector>

#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "screens/PhaseGlobals.h"

class CameraView;
class ParticleSetup;
class SettingPanel;

// What the six phase scenes share: the globals of their row, the home and camera buttons, photo
// capture and its poll, the back key, the view shrink and the back-key re-enablers. A phase class
// calls init() first and then builds its own content.
class PhaseFrame : public ve::Layer {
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

    // The back-key re-enablers by the names the phases use, and the setting panel's switch-off.
    void KeyPadEnable(float dt);
    void keyPadTouch(float dt);
    void KeyPadTouchEnable(float dt);
    void KeyPadDisable(float dt);

    const PhaseRow& row() const { return m_row; }
    SettingPanel* settingPanel() const { return m_panel; }
    ParticleSetup* particleLayer() const { return m_particles; }
    CameraView* cameraView() const;

    ve::Sprite* homeButton = nullptr;
    ve::Sprite* cameraButton = nullptr; // phases 1 to 5

protected:
    // The home button, the first test of every phase's touch handler; true when it took the touch.
    bool handleHomeButton(ve::Vec2 point);
    // The camera button; true when it started a capture.
    bool handleCameraButton(ve::Vec2 point);
    void leaveToLevelScreen();
    // Nodes that HideOnShare hides and ShowOnShare shows again.
    void addShareOverlay(ve::Node* node);
    // A gate of the phase that keeps the camera button from answering.
    virtual bool cameraBlocked() const { return false; }
    // Phase 3 hides only its final buttons; the others hide everything HideOnShare lists.
    virtual void hideForCapture() { HideOnShare(); }
    // After a capture in phases 2, 3 and 5: the final buttons come back.
    virtual void showFinalButtons();
    // An empty phase: its colour and its name.
    void addEmptyContent();
    void draw(ve::RenderSink& sink, const ve::AffineTransform& world, std::uint8_t opacity) override;

private:
    void scheduleBackKeyEnabler(const char* name, float delay);
    void startCapture();
    void closeCapture();

    const PhaseRow& m_row;
    SettingPanel* m_panel = nullptr;
    ParticleSetup* m_particles = nullptr;
    CameraView* m_camera = nullptr;
    std::vector<ve::Node*> m_shareOverlays;
    bool m_drawBackground = false;
};

// scene() for a phase class: a new scene holding a new phase layer.
template <typename Phase>
ve::RefPtr<ve::Scene> phaseScene() {
    auto scene = ve::Scene::create();
    if (auto layer = Phase::create())
        scene->addChild(layer);
    return scene;
}
