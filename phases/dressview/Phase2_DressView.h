#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "phases/kit/CharacterRig.h"
#include "phases/kit/DecorationPanel.h"
#include "phases/kit/DragHand.h"
#include "phases/kit/DustBin.h"
#include "phases/kit/PinchPanel.h"
#include "phases/kit/RevealCanvas.h"
#include "phases/kit/VoiceLines.h"
#include "screens/FinishButtons.h"
#include "screens/PhaseFrame.h"

// Phase 2: five cut pieces go onto the pattern, six seams are sewn with the needle, eight petals
// are added, the wand turns the sister's dress magic, and shapes and flowers decorate it.
// Steps 1 to 4 run in order; Done offers a photo, the way home and sharing.
// Touch handling is in Phase2_DressViewTouches.cpp, the steps in Phase2_DressViewSteps.cpp.
class Phase2_DressView : public PhaseFrame {
public:
    static constexpr const char* kShareFile = "Image_Save.png";
    static constexpr int kHeld = 1; // a held node's tag
    static constexpr int kLoose = 0;
    static constexpr float kStartDelay = 1.0f;
    static constexpr float kSecondEntry = 3.0f; // after StartingVocal: the first step's tools come in again
    static constexpr float kTouchAfterEntry = 0.45f;

    static ve::RefPtr<ve::Scene> scene() { return phaseScene<Phase2_DressView>(); }
    static ve::RefPtr<Phase2_DressView> create() { return ve::create<Phase2_DressView>(); }

    Phase2_DressView() : PhaseFrame(2) {}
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
    void MovetoNextLayer(float dt = 0);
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
    void FlowerAction();
    // The sister and her voice.
    void Random_Animation(float dt = 0);
    void Normal_Animation();
    void Happy_Animation();
    void EyeAnimation();
    void PalyVocal(float dt = 0);
    void RandomVocal();
    void Indication(float x1, float y1, float x2, float y2);
    // Frame.
    void HideOnShare() override;
    void ShowOnShare() override;

    // Nodes, named after these members.
    ve::Layer* sewingLayer = nullptr;
    ve::Layer* characterLayer = nullptr;
    ve::Sprite* background = nullptr;
    ve::Sprite* backgroundTree = nullptr;
    ve::Sprite* tableBackground = nullptr;
    std::vector<ve::Sprite*> partOutlines, partTargets, dressParts;
    std::vector<ve::Vec2> partHomes;
    std::vector<ve::Sprite*> threads;
    ve::Sprite* needle = nullptr;
    ve::Sprite* needleLine = nullptr;
    ve::RenderTexture* stitchCanvas = nullptr;
    ve::Sprite* stitchEraser = nullptr;
    std::vector<ve::Sprite*> stitchPoints;
    std::vector<ve::Sprite*> leafOutlines, leaves;
    std::vector<ve::Vec2> leafHomes;
    CharacterRig sister; // the parts below, from the catalogue's table
    ve::Sprite* body = nullptr;
    ve::Sprite* face = nullptr;
    ve::Sprite* lips = nullptr;
    ve::Sprite* eyebrow = nullptr;
    std::array<ve::Sprite*, 2> eyeWhites{}, eyeBalls{}, eyeLashes{}, hair{};
    ve::Sprite* dress = nullptr;
    ve::Sprite* magicDress = nullptr;
    ve::RenderTexture* magicCanvas = nullptr;
    ve::Sprite* magicEraser = nullptr;
    ve::Sprite* wand = nullptr;
    std::vector<ve::Sprite*> wandTargets;
    ve::Sprite* hintArrow = nullptr;
    ve::Sprite* pathArrow = nullptr;
    ve::Sprite* doneButton = nullptr;
    ve::Sprite* finalHomeButton = nullptr;
    ve::Sprite* shareButton = nullptr;
    std::vector<ve::ParticleSystem*> sparkles;
    // toolPanel, its tabs and thumbs, shape, flower and their flyers, the pinch panel and the dust bin.
    DecorationPanel decoration;

    // State.
    int step = 0;
    int activeLayer = 0;
    int selectedPart = 0, selectedLeaf = 0;
    int placedParts = 0, placedLeaves = 0;
    std::vector<bool> partPlaced, leafPlaced;
    int currentPanel = 0;
    int panelPage = 0;
    int selectedShape = 0, wornShape = 0, selectedFlower = 0, wornFlower = 0;
    bool shapeApply = false, flowerApply = false;
    bool shapeApplied = false;
    bool shapeCounted = false, flowerCounted = false;
    int completionCount = 0;
    int pinchAction = 0;
    float pinchMaxScale = 0, pinchMinScale = 0;
    float uniformScale = 1;
    int vocalIndex = 0;
    unsigned loopSoundId = 0;
    // sfxBusy, vocalBusy and shareBusy are the frame's gates.
    bool phaseFinished = false;
    ve::Vec2 lastTouch;

    // The pieces, petals, needle and wand, held by one finger.
    std::unique_ptr<DragHand> hand;
    std::unique_ptr<RevealCanvas> stitches;
    std::unique_ptr<RevealCanvas> magic;
    // Done, then the camera, the final home and the share buttons.
    std::unique_ptr<FinishButtons> finish;
    std::unique_ptr<VoiceLines> voice;

    ve::Sprite* shape() const { return decoration.worn(kShapes); }
    ve::Sprite* flower() const { return decoration.worn(kFlowers); }
    // Stitch points and wand targets still to reach.
    int stitchesLeft() const;
    int wandTargetsLeft() const;
    // How many times the share button wrote the picture; a failed write keeps the count.
    int sharesSaved() const { return finish ? finish->sharesSaved() : 0; }

private:
    static constexpr int kShapes = 1;
    static constexpr int kFlowers = 2;

    // Scene build.
    void buildTable();
    void buildSister();
    void buildTools();
    void buildButtons();
    ve::Sprite* addSprite(ve::Node& parent, const std::string& picture, const std::string& name, ve::Vec2 at, int z);

    // Steps.
    void bringIn(int firstItem, int count, bool resetPose);
    void pulseAtRest(ve::Node* node, float pause, float time);
    void startLoopSound(const char* file);
    void toolSoundStop();
    void hintBack();
    void readAheadSecondLayer();

    // Touches.
    void buildHand();
    bool isPiece(int item) const;
    bool isLeaf(int item) const;
    void placePiece(int n);
    void placeLeaf(int n);
    void pieceHome(int n);
    void leafHome(int n);
    void rubWithNeedle(const ve::Touch& touch);
    void rubWithWand(const ve::Touch& touch);
    void toolHome(ve::Node* tool);
    bool pressPanel(ve::Vec2 point);
    void dragShape(ve::Vec2 point);
    void dropShape();
    void onDone();
    void chooseDecoration(int tab, int item);

    // Items of the hand: the pieces, then the petals, then the two tools.
    int m_needleItem = -1, m_wandItem = -1;
    int m_shapeTouch = -1; // the finger holding the shape; others are ignored meanwhile
};
