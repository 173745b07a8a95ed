/*
 * Common frame for the phase screens, driven by one PhaseRow that says which buttons, panel,
 * camera and timings a phase has. init builds these parts and holds touch and back key. Taps go to
 * the home button first, then to the camera button. A capture hides the buttons and is then
 * watched through isCameraOpen: CheckCamera polls that flag each frame and restores the screen
 * once it is false, however the capture ended. Pointers to the panel, particles and camera are
 * also published in globals named by the row and withdrawn by the frame.
 */
#include "screens/PhaseFrame.h"

#include <memory>

#include "app/Globals.h"
#include "app/GoogleAnalytics.h"
#include "app/SceneRegistry.h"
#include "app/ViewShrink.h"
#include "app/demoClass.h"
#include "effects/ParticleSetup.h"
#include "engine/Log.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/RenderSink.h"
#include "engine/core/Touch.h"
#include "engine/text/TextRasterizer.h"
#include "screens/CameraView.h"
#include "screens/FinishButtons.h"
#include "screens/SettingPanel.h"

namespace {

// Always gives a usable row: an unknown level is logged and gets the whole row of phase 1. The
// table must therefore contain phase 1, since the fallback is used without a test.
const PhaseRow& rowFor(int level) {
    if (const PhaseRow* row = phaseRow(level))
        return *row;
    ve::log("PhaseFrame: no phase %d; using phase 1's settings", level);
    return *phaseRow(1);
}

} // namespace

// Members are set up in the order the class declares them, so m_row has to be declared before the
// locks that read their timer names from it. The touch and back key locks pass on the opposite of
// busy: holding one switches that input off, clearing it switches it on.
PhaseFrame::PhaseFrame(int level)
    : m_row(rowFor(level)),
      touchInput(*this, m_row.touchEnabler, [this](bool busy) { setTouchEnabled(!busy); }),
      backKeyInput(*this, m_row.backKeyEnabler, [this](bool busy) { setBackKeyEnabled(!busy); }),
      touchBusy(*this, "setIsTouch", {}, [this](float dt) { setIsTouch(dt); }),
      actionCommitted(*this, "setIsTouch", {}, [this](float dt) { setIsTouch(dt); }),
      sfxBusy(*this, m_row.sfxEnabler), vocalBusy(*this, "RandomEnable"), shareBusy(*this, "ShareEnable"),
      complimentBusy(*this, "setIsAppreciation"), happyBusy(*this, "SetIsHappy") {}

PhaseFrame::~PhaseFrame() {
    // The globals outlive the scene; none may point into a layer that is gone.
    if (m_row.panel && *m_row.panel == m_panel)
        *m_row.panel = nullptr;
    if (m_row.particle && *m_row.particle == m_particles)
        *m_row.particle = nullptr;
    if (m_row.camera && *m_row.camera == m_camera)
        *m_row.camera = nullptr;
}

CameraView* PhaseFrame::cameraView() const { return m_camera; }

bool PhaseFrame::init() {
    if (!ve::Layer::init())
        return false;
    setName(m_row.className);
    // The panel steps from this phase, however it was opened.
    whichLevel = m_row.level;

    isCameraOpen = false;
    // Nothing in init releases this hold. Touch comes back when a callback such as TouchEnable or
    // Set_touch clears it.
    touchInput.hold();
    backKeyInput.lock(kBackKeyAtStart, m_row.initBackKeyEnabler);

    if (m_row.startsMusic)
        ve::audio().playBackgroundMusic("LEVEL SCREEN.mp3", true);

    if (auto panel = SettingPanel::create()) {
        m_panel = panel.get();
        m_panel->setName("settingPanel");
        *m_row.panel = m_panel;
        addChild(panel, m_row.panelZ);
        m_panel->setSettingPanel(m_row.hasPrev, m_row.hasNext, m_row.layout);
        // Runs after setSettingPanel, which sets the panel up with the row's arrows and layout.
        m_panel->hide_buttons();
    }
    readAheadForArrows();

    if (m_row.particle) {
        if (auto particles = ParticleSetup::create()) {
            m_particles = particles.get();
            m_particles->setName("particleLayer");
            *m_row.particle = m_particles;
            addChild(particles, m_row.particleZ);
        }
    }

    GoogleAnalytics::sendScreen(std::string("Velmora_") + m_row.className);
    demoClass::TevPromotion_ShowHomeScreenPopup(false);

    schedule([this](float dt) { ScaleMyView(dt); }, ViewShrink::kTimerKey);
    ScaleMyView_Init();

    if (auto home = ve::Sprite::create("Setting_2_1.png")) {
        homeButton = home.get();
        homeButton->setName("homeButton");
        homeButton->setPosition(60 * sx(), 705 * sy());
        homeButton->setScale(designScale());
        addChild(home, 150);
    }

    // A row without a camera slot switches capture off altogether: no button here, and the tap,
    // back key and popup picture code test the same field.
    if (m_row.camera) {
        if (auto camera = ve::Sprite::create(m_row.cameraPicture)) {
            cameraButton = camera.get();
            cameraButton->setName("cameraButton");
            cameraButton->setPosition(m_row.cameraPosition.x * sx(), m_row.cameraPosition.y * sy());
            // startCapture bounces the button back to this same product, so the two must be
            // changed together.
            cameraButton->setScale(m_row.cameraScale * designScale());
            cameraButton->setVisible(!m_row.cameraHiddenAtStart);
            addChild(camera, 40);
        }
    }
    return true;
}

void PhaseFrame::ScaleMyView_Init() { ViewShrink::ScaleMyView_Init(*this); }

void PhaseFrame::ScaleMyView(float) { ViewShrink::ScaleMyView(*this); }

// Timer targets that end a hold. Several names serve one lock, for example TouchEnable and
// Set_touch, and have the same effect. KeyPadDisable is the exception in this group: it takes a
// hold.
void PhaseFrame::TouchEnable(float) { touchInput.clear(); }
void PhaseFrame::Set_touch(float) { touchInput.clear(); }
void PhaseFrame::KeyPadEnable(float) { backKeyInput.clear(); }
void PhaseFrame::keyPadTouch(float) { backKeyInput.clear(); }
void PhaseFrame::KeyPadTouchEnable(float) { backKeyInput.clear(); }
void PhaseFrame::KeyPadDisable(float) { backKeyInput.hold(); }
// touchBusy and actionCommitted were both set up with the timer name "setIsTouch", so the two are
// released together.
void PhaseFrame::setIsTouch(float) {
    touchBusy.clear();
    actionCommitted.clear();
}
void PhaseFrame::SFXEnable(float) { sfxBusy.clear(); }
void PhaseFrame::setIsSFX(float) { sfxBusy.clear(); }
void PhaseFrame::RandomEnable(float) { vocalBusy.clear(); }
void PhaseFrame::ShareEnable(float) { shareBusy.clear(); }
void PhaseFrame::setIsAppreciation(float) { complimentBusy.clear(); }
void PhaseFrame::SetIsHappy(float) { happyBusy.clear(); }

void PhaseFrame::handleTouchesBegan(const ve::TouchSet& touches) {
    if (touches.empty() || !touches.front())
        return;
    const ve::Vec2 point = convertTouchToNodeSpace(touches.front());
    // The home button is tried first and so works even while isCameraOpen is set; the camera
    // button does not.
    if (handleHomeButton(point) || isCameraOpen)
        return;
    handleCameraButton(point);
}

bool PhaseFrame::handleHomeButton(ve::Vec2 point) {
    if (!homeButton || !homeButton->isVisible() || !homeButton->boundingBox().containsPoint(point))
        return false;
    // Old sounds are stopped before the click is played. The other way round, the click would be
    // cut off too.
    ve::audio().stopAllEffects();
    ve::audio().playEffect("Other button.mp3");
    leaveToLevelScreen();
    return true;
}

void PhaseFrame::leaveToLevelScreen() {
    stopAllActions();
    // Has to stop CheckCamera as well: isCameraOpen goes false below, and a poll still running
    // would take that as a finished capture, bring the buttons back and could release touch during
    // the change of scene.
    unscheduleAllCallbacks();
    touchInput.hold();
    backKeyInput.hold();
    isCameraOpen = false; // a capture left open must not lock the next screen's panel
    goToScene("LevelScreen", kFadeTime);
}

bool PhaseFrame::handleCameraButton(ve::Vec2 point) {
    // Cheap refusals come first: no camera in this phase, no button, a hidden button, or a block
    // reported by cameraBlocked. True is returned only when a capture was started.
    if (!m_row.camera || !cameraButton || !cameraButton->isVisible() || cameraBlocked())
        return false;
    if (!cameraButton->boundingBox().containsPoint(point))
        return false;
    startCapture();
    return true;
}

void PhaseFrame::readAheadForArrows() {
    // The phases the panel's arrows open draw these into canvases as they are built, in the arrow's
    // tap: held, they are read while this phase plays.
    std::vector<std::string> names;
    // Level 4 with both arrows reads ahead for 3 and 5. A missing arrow gives 0, and a level
    // without a row is skipped.
    for (int level : {m_row.hasPrev ? m_row.level - 1 : 0, m_row.hasNext ? m_row.level + 1 : 0})
        if (const PhaseRow* neighbour = phaseRow(level))
            addPicturesDrawnWhileBuilt(names, neighbour->className);
    m_arrowPictures.hold(names);
}

std::vector<std::string> PhaseFrame::popupPictures() const {
    return m_row.camera ? CameraView::pictures() : std::vector<std::string>{};
}

// Precondition: the row has a camera slot and cameraButton is set, as handleCameraButton checks.
// The buttons are hidden before TakePhoto is called, so they are out of the way by then.
void PhaseFrame::startCapture() {
    backKeyInput.lock(kBackKeyAfterCamera);
    if (m_row.cameraTapDisablesTouch)
        touchInput.hold();

    ve::audio().playEffect("Other button.mp3");
    // The size to return to after the tap bounce. With a cameraScale of 0.8 and a design scale of
    // 1, the button grows to 1.2 and settles at 0.8.
    const float rest = m_row.cameraScale * designScale();
    cameraButton->runAction(ve::Sequence::create(ve::ScaleTo::create(0.3f, 1.2f * designScale()),
                                                 ve::ScaleTo::create(0.3f, rest)));
    hideForCapture();

    auto camera = CameraView::create();
    if (!camera) {
        ve::log("PhaseFrame: photo capture could not start in %s", m_row.className);
        isCameraOpen = false;
    } else {
        m_camera = camera.get();
        *m_row.camera = m_camera;
        addChild(camera, 201);
        m_camera->TakePhoto();
    }
    // Scheduled even when no camera could be made. isCameraOpen is false in that case, so the
    // first poll brings back what hideForCapture took away.
    schedule([this](float dt) { CheckCamera(dt); }, kCheckCameraKey);
}

void PhaseFrame::CheckCamera(float) {
    if (isCameraOpen)
        return;
    // The poll ends itself before restoring, so the restore runs once for each capture.
    unschedule(kCheckCameraKey);
    if (m_row.restoreWithShowOnShare) {
        ShowOnShare();
    } else {
        showFinalButtons();
        touchInput.clear();
    }
}

void PhaseFrame::hideForCapture() {
    if (m_finish)
        m_finish->hideForCapture();
    if (m_row.captureHidesOverlays)
        HideOnShare();
}

void PhaseFrame::showFinalButtons() {
    // When m_finish exists it looks after the buttons; otherwise the camera button is the only one
    // to bring back.
    if (m_finish)
        m_finish->showAfterCapture();
    else if (cameraButton)
        cameraButton->setVisible(true);
}

void PhaseFrame::closeCapture() {
    // Clearing the flag is also what brings the buttons back: the next CheckCamera sees it and
    // does the restoring.
    isCameraOpen = false;
    backKeyInput.lock(kBackKeyAfterClose);
    if (m_camera) {
        // Its timers go with it, so a photo not yet framed is never sent to the gallery.
        removeChild(m_camera, true);
        if (*m_row.camera == m_camera)
            *m_row.camera = nullptr;
        m_camera = nullptr;
    }
}

void PhaseFrame::handleBackKey() {
    // With a capture open the back key closes only that, and the phase goes on. A second press
    // then leaves for LevelScreen.
    if (m_row.camera && isCameraOpen) {
        closeCapture();
        return;
    }
    if (m_panel)
        m_panel->HideSettingPanel();
    ve::audio().stopAllEffects();
    leaveToLevelScreen();
}

void PhaseFrame::addShareOverlay(ve::Node* node) {
    // Null nodes are dropped here, which lets HideOnShare and ShowOnShare use the entries without
    // a test.
    if (node)
        m_shareOverlays.push_back(node);
}

void PhaseFrame::HideOnShare() {
    if (m_panel)
        m_panel->HideSettingPanel();
    if (cameraButton)
        cameraButton->setVisible(false);
    for (ve::Node* node : m_shareOverlays)
        node->setVisible(false);
}

void PhaseFrame::ShowOnShare() {
    if (m_panel)
        m_panel->ShowSettingPanel();
    // Phases 2 and 5 leave their final buttons, the camera among them, to CheckCamera.
    if (cameraButton && m_row.restoreWithShowOnShare)
        cameraButton->setVisible(true);
    for (ve::Node* node : m_shareOverlays)
        node->setVisible(true);
}

void PhaseFrame::addEmptyContent() {
    // Set before the label is attempted, so the plain background is drawn even if the phase name
    // cannot be rendered.
    m_drawBackground = true;
    ve::TextRequest request;
    request.text = m_row.className;
    request.fontSize = 56;
    std::shared_ptr<const ve::Image> picture = ve::TextRasterizer::shared().rasterize(request);
    if (!picture || picture->empty())
        return;
    ve::RefPtr<ve::Texture> texture(new ve::Texture(std::string("phaseName:") + m_row.className, ve::Size(1, 1)));
    // The 1 by 1 size is only a starting value; the rendered text supplies the pixels.
    texture->setPixels(picture);
    if (auto label = ve::Sprite::createWithTexture(texture)) {
        label->setName("phaseName");
        label->setPosition(512 * sx(), 384 * sy());
        addChild(label, 1);
    }
}

void PhaseFrame::draw(ve::RenderSink& sink, const ve::AffineTransform& world, std::uint8_t opacity) {
    if (!m_drawBackground)
        return;
    const ve::Size size = getContentSize();
    ve::Color4B c = m_row.background;
    // Scales the background's alpha by the layer's opacity: 200 at opacity 128 gives 200 * 128 /
    // 255 = 100, rounded down. The product is computed as int, so it does not overflow a byte
    // before the division.
    c.a = static_cast<std::uint8_t>(c.a * opacity / 255);
    sink.drawSolidRect(world, size, c);
}
