#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"
#include "phases/kit/DecorationPanel.h"
#include "phases/kit/RevealCanvas.h"
#include "phases/ponyview/PonyViewCatalogue.h"
#include "screens/FinishButtons.h"
#include "screens/PhaseFrame.h"

namespace ve {
class ParticleSystem;
class RenderTexture;
} // namespace ve

// Phase 5: a winged unicorn pony is soaped, showered, made magic and combed, then decorated with
// shapes, belts and flowers from a three-tab panel; Done offers a photo, sharing and the way home.
class HourseView : public PhaseFrame {
public:
    static constexpr const char* kShareFile = "Image_Save.png";

    static ve::RefPtr<ve::Scene> scene() { return phaseScene<HourseView>(); }
    static std::vector<std::string> picturesDrawnWhileBuilt() { return PonyViewCatalogue::coverPictures(); }
    static ve::RefPtr<HourseView> create() { return ve::create<HourseView>(); }

    HourseView() : PhaseFrame(5) {}
    bool init() override;
    void handleTouchesBegan(const ve::TouchSet& touches) override;
    void handleTouchesMoved(const ve::TouchSet& touches) override;
    void handleTouchesEnded(const ve::TouchSet& touches) override;
    void handleTouchesCancelled(const ve::TouchSet& touches) override;

    // The step machine.
    void StartingVocal(float dt = 0);
    void ToolEntry(float dt = 0);
    void ToolDone();
    void ForVisit(float dt = 0);
    void ClearRender();
    void Indication(float x1, float y1, float x2, float y2);

    // The decoration panel.
    void PanelEntryEffect(float dt = 0);
    void PanelTapEffect();
    void UpBtnWork();
    void DownBtnWork();
    void ResetAllThumb();
    void ShowPinchBtn();
    void HidePinchBtn();
    void PinchBtnWork();
    void ShowDustbin();
    void HideDustbin();
    void ChangeAllObject(float dt = 0);
    void PhseComplete(float dt = 0);
    void ShapeAction();
    void BeltAction();
    void FlowerAction();

    // Expressions and voice lines.
    void Random_Animation(float dt = 0);
    void Normal_Animation(float dt = 0);
    void Happy_Animation();
    void Sad_Animation();
    void EyeAnimation();
    void Sad_EyeBlink(float dt = 0);
    void PalyVocal(float dt = 0);
    void RandomVocal();

    // Frame.
    void HideOnShare() override;
    void ShowOnShare() override;

    // The tool sprite of `tool` (null once all four are done).
    ve::Sprite* currentTool() const;
    // A decoration tab's thumbs (tab 1 shapes, 2 belts, 3 flowers), item i + 1 at [i].
    const std::vector<ve::Sprite*>& thumbsOf(int tab) const;
    // How many share pictures were written.
    int sharesSaved() const { return m_finish ? m_finish->sharesSaved() : 0; }
    // False when the wash canvas could not be made (the tools still end by their checkpoints).
    bool hasCanvas() const { return washCanvas != nullptr; }
    // The wash: the snapshot in washCanvas, rubbed by washEraser, with the current tool's checkpoints.
    RevealCanvas* wash() const { return m_wash.get(); }

    ve::Sprite* background = nullptr;
    ve::Sprite* floor = nullptr;
    ve::Sprite* tree = nullptr;
    ve::Layer* ponyLayer = nullptr;
    ve::Sprite* body = nullptr;
    ve::Sprite* shadow = nullptr;
    ve::Sprite* face = nullptr;
    ve::Sprite* eye = nullptr;
    ve::Sprite* lips = nullptr;
    std::array<ve::Sprite*, 2> ears{};
    std::array<ve::Sprite*, 2> eyeWhites{};
    std::array<ve::Sprite*, 2> eyeBalls{};
    ve::Sprite* eyebrow = nullptr;
    ve::Sprite* wingBack = nullptr;
    ve::Sprite* wingUp = nullptr;
    std::array<ve::Sprite*, 4> ponyParts{};
    ve::Sprite* horn = nullptr;
    std::array<ve::Sprite*, 6> dirtSpots{};
    ve::Sprite* foamBody = nullptr;
    std::array<ve::Sprite*, 4> magicParts{};
    std::array<ve::Sprite*, 4> combedParts{};
    ve::RenderTexture* washCanvas = nullptr;
    ve::Sprite* washEraser = nullptr;
    std::vector<ve::Sprite*> soapPoints;
    std::vector<ve::Sprite*> rubPoints;
    std::array<ve::Sprite*, 4> tools{};
    std::array<ve::Vec2, 4> toolHomes{};
    ve::Sprite* showerSpot = nullptr;
    ve::ParticleSystem* water = nullptr;
    ve::Sprite* shape = nullptr;
    ve::Sprite* shapeFlyer = nullptr;
    ve::Sprite* belt = nullptr;
    ve::Sprite* beltFlyer = nullptr;
    ve::Sprite* flower = nullptr;
    ve::Sprite* flowerFlyer = nullptr;
    ve::Sprite* toolPanel = nullptr;
    std::array<ve::Sprite*, 2> panelCaps{};
    std::array<ve::Sprite*, 3> tabButtons{};
    std::array<ve::Sprite*, 3> tabIcons{};
    std::vector<ve::Sprite*> shapeThumbs;
    std::vector<ve::Sprite*> beltThumbs;
    std::vector<ve::Sprite*> flowerThumbs;
    ve::Sprite* upButton = nullptr;
    ve::Sprite* downButton = nullptr;
    ve::Sprite* pinchPanel = nullptr;
    ve::Sprite* pinchPreview = nullptr;
    std::array<ve::Sprite*, 4> pinchButtons{};
    std::array<ve::Sprite*, 2> dustbinParts{};
    ve::Sprite* dustbinTarget = nullptr;
    ve::Sprite* hintArrow = nullptr;
    ve::Sprite* pathArrow = nullptr;
    ve::Sprite* doneButton = nullptr;
    ve::Sprite* finalHomeButton = nullptr;
    ve::Sprite* shareButton = nullptr;

    int tool = 0;
    int currentPanel = 0;
    int panelPage = 0;
    int selectedShape = 0, wornShape = 0;
    int selectedBelt = 0, wornBelt = 0;
    int selectedFlower = 0, wornFlower = 0;
    bool shapeApply = false, beltApply = false, flowerApply = false;
    bool shapeApplied = false;
    bool shapeCounted = false, beltCounted = false, flowerCounted = false;
    int completionCount = 0;
    int pinchAction = 0;
    float pinchMaxScale = 0, pinchMinScale = 0;
    float uniformScale = 1;
    int vocalIndex = 0;
    int idleCount = 0;
    unsigned loopSoundId = 0;
    bool waterOn = false;
    bool phaseFinished = false;
    ve::Vec2 lastTouch;

private:
    // --- build (HourseView.cpp) ---
    void buildBackdrop();
    void buildPony();
    void buildCheckpoints(std::vector<ve::Sprite*>& into, const char* name, const std::vector<ve::Vec2>& at);
    void buildTools();
    void buildWash();
    void buildDecorations();
    void buildButtons();
    ve::Sprite* addSprite(ve::Node* parent, const std::string& name, const std::string& picture, ve::Vec2 at, int z);
    ve::Sprite*& partSlot(PonyPiece piece, int index);

    // --- tools (HourseViewTools.cpp) ---
    void pickUpTool(ve::Sprite* held);
    void moveTool(ve::Vec2 point, ve::Vec2 previous);
    void rub(const PonyToolRow& row, ve::Vec2 point, ve::Vec2 previous);
    void rinse();
    ve::Rect foamArea() const;
    void releaseTool();
    void stopToolSound();
    void loopToolSound(const char* file);

    // --- decorations (HourseViewDecoration.cpp) ---
    void chooseThumb(int tab, int item);
    void changeAllObject(int tab);
    void pickUpShape();
    void moveShape(ve::Vec2 point);
    void releaseShape();
    bool beganOnPanel(ve::Vec2 point, ve::Vec2 screenPoint);
    bool dustbinBusy() const { return m_decorations.bin && m_decorations.bin->isBusy(); }

    // --- finish (HourseViewFinish.cpp) ---
    // The pony's part of Done, after the buttons have changed.
    void finishPony();


    std::unique_ptr<RevealCanvas> m_wash;
    DecorationPanel m_decorations;
    int m_finger = -1;       // the finger that holds a tool or the shape; others are ignored
    bool m_shapeHeld = false;
    std::unique_ptr<FinishButtons> m_finish;
};
