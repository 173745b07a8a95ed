#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "phases/kit/CharacterRig.h"
#include "phases/kit/DragHand.h"
#include "phases/kit/ToolTray.h"
#include "phases/kit/VoiceLines.h"
#include "phases/makeup/MakeupCatalogue.h"
#include "phases/makeup/MakeupPainter.h"
#include "screens/PhaseFrame.h"

class MakerLayer;

// Phase 4: seven tools come in one at a time and are rubbed over a sister's face to paint her
// make-up; a decoration layer builds a flower crown and earrings; a hair ring and two earrings are
// put on, and the setting panel opens the next phase.
class Phase4_MakeUp : public PhaseFrame {
public:
    static constexpr int kNoTool = 100;

    static ve::RefPtr<ve::Scene> scene() { return phaseScene<Phase4_MakeUp>(); }
    static std::vector<std::string> picturesDrawnWhileBuilt() { return {MakeupCatalogue::kOverlaySource}; }
    static ve::RefPtr<Phase4_MakeUp> create() { return ve::create<Phase4_MakeUp>(); }

    Phase4_MakeUp() : PhaseFrame(4) {}
    bool init() override;
    void handleTouchesBegan(const ve::TouchSet& touches) override;
    void handleTouchesMoved(const ve::TouchSet& touches) override;
    void handleTouchesEnded(const ve::TouchSet& touches) override;
    void handleTouchesCancelled(const ve::TouchSet& touches) override;
    void HideOnShare() override;
    void ShowOnShare() override;

    // The tool sequence.
    void ToolEntry(float dt = 0);
    void ToolExit(float dt = 0);
    void ToolCompletion(float dt = 0); // completes the held tool
    void ItemVarChange(float dt = 0);
    void CompletionPoints(float dt = 0);
    void pickIndication(float dt = 0);
    void putIndication();
    // Expressions and voices.
    void SayHi(float dt = 0);
    void hiComplete();
    void WingExpression(float dt = 0);
    void setEyeBlink(float dt = 0);
    void stopEyeBlink();
    void OpenEye();
    void StartVocal(float dt = 0);
    void RandomAppreciation(float dt = 0);
    void phaseComplete(float dt = 0);
    void MakerLayerStart(float dt = 0);
    // Release of a tool before it is finished, and the tidy-up after it.
    void touchEnd();
    void touchEndActions(float dt = 0);
    void sparyAnimation();

    // What a tool does when finished; the spray's timer names its tool, whatever is held then.
    void completeTool(int id);

    // Nodes a table row names.
    ve::Node* nodeOf(MakeupNode node) const;
    ve::Sprite* part(int index) const; // 1..19
    ve::Sprite* tool(int id) const;    // 1..10
    // From the scene layer into the character layer's space and back.
    ve::Vec2 toCharacter(ve::Vec2 scenePoint) const;
    ve::Vec2 fromCharacter(ve::Vec2 characterPoint) const;

    ve::Sprite* background = nullptr;
    // touchBusy (a tool or flower held), actionCommitted and sfxBusy are the frame's gates.
    bool layerMode = false;
    MakerLayer* makerLayer = nullptr;
    ve::Layer* characterLayer = nullptr;
    std::array<ve::Sprite*, 19> characterParts{};
    ve::Sprite* hand = nullptr;
    ve::Sprite* eyeLidLeft = nullptr;
    ve::Sprite* eyeLidRight = nullptr;
    ve::Sprite* faceMask = nullptr;
    ve::Sprite* eyelinerLeft = nullptr;
    ve::Sprite* eyelinerRight = nullptr;
    ve::RenderTexture* paintCanvas = nullptr;
    ve::Sprite* eraserBrush = nullptr;
    ve::Sprite* overlaySource = nullptr;
    std::array<ve::Sprite*, 10> checkpointsA{};
    std::array<ve::Sprite*, 10> checkpointsB{};
    bool eyeShadowStarted = false;
    bool eyelinerStarted = false;
    bool mascaraStarted = false;
    bool lipstickStarted = false;
    bool sprayStarted = false;
    std::array<std::array<bool, 2>, 11> sideFinished{}; // by tool id, side A then B
    std::array<bool, 20> checkpointHit{};               // A1-A10 then B1-B10
    std::array<ve::ParticleSystem*, 2> bubbleParticles{};
    std::array<ve::ParticleSystem*, 12> shineParticles{};
    unsigned brushSoundId = 0;
    std::array<ve::Sprite*, 3> bowls{};
    std::array<ve::Sprite*, 3> bowlItems{};
    int heldTool = kNoTool;
    int toolStep = 1;
    int accessoriesPlaced = 0;
    std::array<ve::Sprite*, 2> pickArrows{};
    std::array<ve::Sprite*, 2> putArrows{}; // 130 degrees, 220 degrees
    ve::Sprite* rubIndication = nullptr;
    std::array<ve::Sprite*, 10> tools{};
    ve::Vec2 lastTouch;
    std::vector<ve::RenderTexture*> bakeCanvases;

    bool& firstContact(int id); // eyeShadowStarted ... lipstickStarted; a dummy for other tools
    MakeupPainter& painter() { return m_painter; }
    CharacterRig rig;
    std::unique_ptr<VoiceLines> voice;
    std::unique_ptr<ToolTray> toolTray;
    std::unique_ptr<DragHand> accessoryHand; // the hair ring and the earrings

protected:
    bool cameraBlocked() const override { return touchBusy.busy(); }

private:
    void buildCharacter();
    void buildTools();
    void buildHints();
    void bob(ve::Node* node, ve::Vec2 by);
    void burst(ve::Vec2 scenePoint, float delay, bool big = false);
    bool trayHasStep(int step) const;
    ve::Vec2 bowlItemHome(int bowl) const; // 1..3, in the bowl's space

    // Touch handling. The touch if it is the finger holding the tool (or none is held), with
    // lastTouch updated; null for another finger.
    const ve::Touch* holdingFinger(const ve::TouchSet& touches);
    bool pickUp(ve::Vec2 point);
    void tapBowls(ve::Vec2 point);
    void moveTool(const MakeupTool& row, ve::Vec2 p, ve::Vec2 q);
    void paintMove(const MakeupTool& row, ve::Vec2 p, ve::Vec2 q);
    void sprayMove(const MakeupTool& row);
    void buildAccessoryHand();
    void pickAccessory(DragItem& item);
    void placeAccessory(DragItem& item);
    const MakeupTool* accessoryRow(const DragItem& item) const;
    void finishSide(const MakeupTool& row, int side);

    MakeupPainter m_painter{*this};
    bool m_dummyFlag = false;
    int m_heldTouch = -1; // the finger that holds the tool or flower
};
