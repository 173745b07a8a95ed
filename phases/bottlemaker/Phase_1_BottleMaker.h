#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"
#include "phases/bottlemaker/BottleMakerCatalogue.h"
#include "phases/bottlemaker/PotionView.h"
#include "phases/kit/CharacterRig.h"
#include "phases/kit/RevealCanvas.h"
#include "phases/kit/ViewSequence.h"
#include "phases/kit/VoiceLines.h"
#include "screens/PhaseFrame.h"

namespace ve {
class ParticleSystem;
class RenderTexture;
} // namespace ve

// Phase 1: a fairy washes fruit, pulls stems, cuts apricots, brews three potions over a fire and
// caps and labels the jars, one view for each step; the views slide one to the next.
class Phase_1_BottleMaker : public PhaseFrame {
public:
    // What the player holds (heldItem).
    static constexpr int kNothing = 0;
    static constexpr int kTool = 1; // shower, wand or knife
    static constexpr int kSugar = 3;
    static constexpr int kSpoon = 4;
    static constexpr int kPiece = 20; // + k: a fruit piece or, in view 7, a cap
    static constexpr int kLabel = 30; // + k

    static constexpr float kReleaseLock = 0.6f;
    static constexpr float kViewEndLock = 4.0f;
    static constexpr float kNextViewAfter = 2.0f;
    static constexpr float kPutSoundAfter = 0.49f;
    static constexpr float kBoredAfter = 60.0f;
    static constexpr float kComplimentLock = 2.0f;
    static constexpr float kSfxLock = 1.0f;

    static ve::RefPtr<ve::Scene> scene() { return phaseScene<Phase_1_BottleMaker>(); }
    static std::vector<std::string> picturesDrawnWhileBuilt() { return {BottleMakerCatalogue::kDustCover}; }
    static ve::RefPtr<Phase_1_BottleMaker> create() { return ve::create<Phase_1_BottleMaker>(); }

    Phase_1_BottleMaker() : PhaseFrame(1) {}
    bool init() override;
    void handleTouchesBegan(const ve::TouchSet& touches) override;
    void handleTouchesMoved(const ve::TouchSet& touches) override;
    void handleTouchesEnded(const ve::TouchSet& touches) override;
    // A finger the system takes away lets go like a lifted one, so nothing stays held.
    void handleTouchesCancelled(const ve::TouchSet& touches) override { handleTouchesEnded(touches); }

    void createCharacter();
    void setCharacter();
    void NormalExp();
    void HappyExp();
    void SadExp();
    void TiredExp();
    void WeirdExp();
    void EyeRotate();
    void replaceView();
    void touchEndAction();

    void createView1();
    void createView2();
    void createView3();
    void createView4();
    void createView5();
    void createView6();
    void createView7();
    void setView1();
    void setView2();
    void setView3();
    void setView4();
    void setView5();
    void setView6();
    void setView7();

    void entrySound();
    void exitSound();
    void putSound();

    // The potion station of a view (3, 5, 6); null for the others.
    PotionView* potionOf(int view);

    ve::Vec2 touchPoint;
    ve::Vec2 lastTouchPoint;
    std::array<ve::Sprite*, BottleMakerCatalogue::kFairyParts> characterParts{};
    ve::Sprite* expressionHolder = nullptr;
    int idleTurn = 0;
    bool normalFace = false;
    std::array<ve::Layer*, BottleMakerCatalogue::kViews> viewLayers{};
    int currentView = 0;
    int heldItem = kNothing;
    bool phaseComplete = false;
    unsigned voiceSoundId = 0;
    unsigned fireSoundId = 0;
    unsigned toolSoundId = 0;
    bool viewComplete = false;

    // View 1.
    std::array<ve::Sprite*, 3> v1Backgrounds{};
    std::array<ve::Sprite*, BottleMakerCatalogue::kFruits> v1Fruits{};
    std::array<bool, BottleMakerCatalogue::kFruits> v1Washed{};
    ve::RenderTexture* v1DustCanvas = nullptr;
    ve::Sprite* v1Eraser = nullptr;
    ve::Sprite* v1Shower = nullptr;
    ve::ParticleSystem* v1Water = nullptr;
    ve::Sprite* v1ShowerHint = nullptr;
    ve::Sprite* v1SwipeHint = nullptr;
    // View 2.
    ve::Sprite* v2Background = nullptr;
    std::array<ve::Sprite*, BottleMakerCatalogue::kStems> v2Strawberries{};
    std::array<ve::Sprite*, BottleMakerCatalogue::kStems> v2Stems{};
    std::array<ve::Sprite*, BottleMakerCatalogue::kStems> v2Arrows{};
    std::array<bool, BottleMakerCatalogue::kStems> v2StemRemoved{};
    // Views 3, 5, 6.
    std::array<PotionView, 3> potionViews{};
    // View 4.
    ve::Sprite* v4Background = nullptr;
    ve::Sprite* v4Background2 = nullptr;
    std::array<ve::Sprite*, BottleMakerCatalogue::kApricots> v4Apricots{};
    std::array<ve::Sprite*, BottleMakerCatalogue::kApricots> v4Seeds{};
    std::array<ve::Sprite*, BottleMakerCatalogue::kApricots * 2> v4Halves{};
    ve::Sprite* v4Knife = nullptr;
    ve::Sprite* v4DragKnife = nullptr;
    int v4Count = 0;
    std::array<ve::Sprite*, 9> v4Hints{};
    // Set by the third cut: seeds answer only then, so cutting and pitting cannot be mixed.
    bool v4SeedsOpen = false;
    // View 7.
    std::array<ve::Sprite*, 3> v7Backgrounds{};
    ve::Sprite* v7Stone = nullptr;
    ve::Sprite* v7Fire = nullptr;
    ve::Sprite* v7Wand = nullptr;
    std::array<std::array<ve::Sprite*, 3>, BottleMakerCatalogue::kJars> v7JarParts{};
    std::array<std::array<ve::Sprite*, 2>, BottleMakerCatalogue::kJars> v7Caps{};
    std::array<std::array<ve::Sprite*, 2>, BottleMakerCatalogue::kJars> v7Labels{};
    std::array<ve::Sprite*, BottleMakerCatalogue::kJars> v7CapArrows{};
    std::array<ve::Sprite*, BottleMakerCatalogue::kJars> v7LabelArrows{};
    ve::Sprite* v7WandHint = nullptr;
    ve::Sprite* v7TargetHint = nullptr;

private:
    static void hold(InputGate& gate);
    bool takeSfx(); // false while a tool sound is still guarded
    void restoreAfterRelease();
    ve::Layer* viewLayer(int view) const;
    // Hints leave the photo unless told otherwise.
    ve::Sprite* addHint(ve::Node* parent, const std::string& name, const HintRow& row, bool inPhoto = false);
    void addForest(ve::Layer* layer, const char* member, std::array<ve::Sprite*, 3>& backgrounds);
    void setExpression(int e);
    void playVoice(const std::string& file);
    void stopVoice() { m_voice->stop(); }
    void compliment(const char* onOne, const char* onTwo, const char* onZero);
    void burst(ve::Layer* layer, int z, bool big, ve::Vec2 at, float delay, bool withSound);
    void completePhase();
    void bringIn(ve::Node* node, float delay, ve::Vec2 from, ve::Vec2 to, bool withSound = true);

    // Views 1, 2 and 4.
    void pickUpWash();
    void dragWash();
    void putBackWash();
    void tapStems();
    void pickUpKnife();
    void dragKnife();
    void putBackKnife();
    void cutApricot(int k);
    // The potion station and view 7.
    void buildPotion(int view);
    void setPotion(PotionView& p);
    void pickUpPotion(PotionView& p);
    void dragPotion(PotionView& p);
    void putBackPotion(PotionView& p);
    void lightFire(PotionView& p);
    // Back to its rest, then off to the left: the fire is lit (or out).
    void sendWandAway(ve::Sprite* wand);
    void dropPiece(PotionView& p, int k);
    void pourSugar(PotionView& p);
    void stir(PotionView& p);
    void brew(PotionView& p);
    void pourPotion(PotionView& p);
    void pickUpJars();
    void dragJars();
    void putBackJars();
    void putOutFire();
    void putOnJar(int k, bool label);
    bool jarsFinished() const;

    std::unique_ptr<CharacterRig> m_fairy;
    std::unique_ptr<VoiceLines> m_voice;
    std::unique_ptr<ViewSequence> m_views;
    std::unique_ptr<RevealCanvas> m_dust;
    ve::Vec2 m_previousTouch;
};
