#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"
#include "engine/render/ProgressTimer.h"
#include "phases/fruitcollection/FruitCollectionCatalogue.h"
#include "phases/kit/CharacterRig.h"
#include "phases/kit/DragHand.h"
#include "phases/kit/ViewSequence.h"
#include "phases/kit/VoiceLines.h"
#include "screens/PhaseFrame.h"

// Phase 6: the sister goes fruit picking through five small games, each on a view layer that slides
// in when the one before is won: tap strawberry branches, drag blueberries into the basket, fly and
// collect, tap apricots off a tree, drag them into the basket.
class Phase6_FruitCollection : public PhaseFrame {
public:
    static constexpr const char* kShareKey = "V3_actionOnShare";
    static constexpr int kNone = 100; // activeA, activeB and selectedBerry holding nothing
    static constexpr int kBranches = 4;
    static constexpr int kBerries = 10;
    static constexpr int kLeaves = 28;
    static constexpr int kCollectables = 28;
    static constexpr int kToWinView3 = 20;
    static constexpr int kApricots = 5;
    static constexpr int kStrawberriesToWin = 10;
    static constexpr float kSadAfter = 60.0f;
    static constexpr float kLaughGate = 2.5f;

    static ve::RefPtr<ve::Scene> scene() { return phaseScene<Phase6_FruitCollection>(); }
    static ve::RefPtr<Phase6_FruitCollection> create() { return ve::create<Phase6_FruitCollection>(); }

    Phase6_FruitCollection() : PhaseFrame(6) {}
    bool init() override;
    void handleTouchesBegan(const ve::TouchSet& touches) override;
    void handleTouchesMoved(const ve::TouchSet& touches) override;
    void handleTouchesEnded(const ve::TouchSet& touches) override;
    // A finger the system takes away is let go.
    void handleTouchesCancelled(const ve::TouchSet& touches) override { handleTouchesEnded(touches); }
    void handleBackKey() override;
    void HideOnShare() override;
    void ShowOnShare() override;

    // --- the scene and the sister ---
    void V1_InitialCall(float dt = 0);
    void StartVocal(float dt = 0);
    void Normal(float dt = 0);
    void Happy(float dt = 0);
    void Sad(float dt = 0);
    void EyeBlink(float dt = 0);
    void EyeRotation();
    void HandMoment(float dt = 0);

    // --- the view sequence ---
    void V1_LayerComplete(float dt = 0);
    void v2_LayerStart();
    void V2_LayerComplete(float dt = 0);
    void setView3();
    void setView4(float dt = 0);
    void setView5();

    // --- view 1 ---
    void V1_StawberryRandomProcess();
    void setTexture1() { newBranchPicture(0); }
    void setTexture2() { newBranchPicture(1); }
    void setTexture3() { newBranchPicture(2); }
    void setTexture4() { newBranchPicture(3); }

    // --- view 2 ---
    void V2_TouchEnd();
    void V2_TouchEndActions(float dt = 0);

    // --- view 3 ---
    void createView3();
    void V3_update();
    void V3_setActionTap(bool rising);
    void V3_Appreiciations(float dt = 0);
    void V3_Pause();
    void V3_Resume();
    void V3_ActionOnShare();

    // --- views 4 and 5 ---
    void createView4();
    void createView5();
    void V5_touchEndAction();

    // Scene-wide.
    int currentView = 1;
    ve::Layer* view1Layer = nullptr;
    ve::Layer* view2Layer = nullptr;
    ve::Layer* view3Layer = nullptr;
    ve::Layer* view4Layer = nullptr;
    ve::Layer* view5Layer = nullptr;
    // Null outside 1..5.
    ve::Layer* viewLayer(int view) const;
    std::unique_ptr<ViewSequence> views;
    std::unique_ptr<VoiceLines> voice;
    CharacterRig v1Sister, v2Sister, flyerSister, v4Sister, v5Sister;
    std::unique_ptr<DragHand> berryHand;   // view 2
    std::unique_ptr<DragHand> apricotHand; // view 5
    int eyeTarget = 0;
    int commentStep = 1;
    // happyBusy, touchBusy and actionCommitted are the frame's gates.
    ve::Vec2 lastTouch;
    FruitMood mood = FruitMood::Normal;

    // View 1.
    ve::Sprite* v1Background = nullptr;
    std::array<ve::Sprite*, 10> v1Decor{};
    ve::Layer* v1CharacterLayer = nullptr;
    std::array<ve::Sprite*, 17> v1Parts{};
    ve::Sprite* v1Hand = nullptr;
    ve::Sprite* v1Basket = nullptr;
    ve::Sprite* firstBranch = nullptr;
    ve::Sprite* v1HintArrow = nullptr;
    std::array<ve::Sprite*, kBranches> branches{};
    int strawberriesTapped = 0;

    // View 2.
    ve::Sprite* v2Background = nullptr;
    std::array<ve::Sprite*, 9> v2Decor{};
    std::array<ve::Sprite*, kLeaves> bushLeaves{};
    std::array<ve::Sprite*, kBerries> berries{};
    std::array<ve::Sprite*, kBerries> basketBerries{};
    ve::Sprite* v2HintArrow = nullptr;
    ve::Sprite* basketArrow = nullptr;
    std::array<ve::Sprite*, 3> basketParts{};
    ve::Layer* v2CharacterLayer = nullptr;
    std::array<ve::Sprite*, 17> v2Parts{};
    ve::Sprite* v2Hand = nullptr;
    int selectedBerry = kNone; // 1 to 10
    int berriesInBasket = 0;

    // View 3.
    std::array<ve::Sprite*, 3> v3Tiles{};
    std::array<ve::Sprite*, 3> v3TileFronts{};
    std::array<ve::Sprite*, 15> v3Plants{}; // five on each front
    ve::Sprite* v3Front = nullptr;
    ve::Sprite* flyer = nullptr;
    std::array<ve::Sprite*, 5> flyerParts{}; // parts 1 to 5
    std::array<ve::Sprite*, kCollectables> collectables{};
    std::array<ve::Sprite*, kCollectables> basketIcons{};
    ve::Sprite* progressBar = nullptr;
    ve::ProgressTimer* progressFill = nullptr;
    ve::Sprite* loopNode = nullptr;
    ve::Sprite* shareLoopNode = nullptr;
    int scrollSpeed = 10;
    int activeA = 0;
    int activeB = kNone;
    int collectedCount = 0;
    bool v3Finished = false;
    std::array<bool, 3> tileMoving{};

    // View 4.
    ve::Sprite* v4Background = nullptr;
    ve::Sprite* apricotTree = nullptr;
    std::array<ve::Sprite*, 17> treeLeaves{};
    std::array<ve::Sprite*, kApricots> treeApricots{};
    std::array<ve::Sprite*, kApricots> apricotArrows{};
    ve::Layer* v4Character = nullptr;

    // View 5.
    ve::Sprite* v5Background = nullptr;
    ve::Sprite* v5Plant = nullptr;
    ve::Sprite* basketBack = nullptr;
    ve::Sprite* basketFront = nullptr;
    ve::Layer* v5Character = nullptr;
    std::array<ve::Sprite*, 14> v5Parts{};
    std::array<ve::Sprite*, kApricots> groundApricots{};
    std::array<ve::Sprite*, kApricots> groundArrows{};
    std::array<ve::Sprite*, kApricots> groundShadows{};
    ve::Sprite* v5BasketArrow = nullptr;
    int selectedApricot = 0; // 1 to 5
    bool phaseWon = false;

    // How many times each view's win has started its hand-over.
    std::array<int, 5> handOvers{};

private:
    // Builders, one per view; views 1 and 2 share the sister's rig.
    void buildView1();
    void buildView2();
    void buildSister(FruitView view, ve::Layer* layer, CharacterRig& rig, std::array<ve::Sprite*, 17>& parts,
                     ve::Sprite*& hand);
    ve::Sprite* addSprite(ve::Node* parent, const std::string& name, const std::string& picture, ve::Vec2 at,
                          int z = 0);
    void bob(ve::Node* node, ve::Vec2 by, float time);

    // One success in views 1, 2 and 5: the sister looks, laughs, and the sad timer starts over.
    void success(float normalAfter, bool keepPendingNormal);
    void setMood(FruitMood next);
    void sparkle(ve::Node* parent, ve::Vec2 at, FruitCollectionCatalogue::Sparkle colours);
    void advanceComment(FruitView view);
    void restartSad();

    // View plays.
    void tapView1(ve::Vec2 point);
    void buildBerryHand();
    void breatheBerry(int k);
    void pickBerry(int k);
    void placeBerry(int k);
    void newBranchPicture(int index);
    void winView(int view, void (Phase6_FruitCollection::*next)(float), float delay);
    void tapView4(ve::Vec2 point);
    void buildApricotHand();
    void pickApricot(int k);
    void carryApricot(int k);
    void placeApricot(int k);
    void apricotsHome(int zAfter, int flying, int placed);
    // 1 to n for the item's node among `nodes`; 0 when it is none of them.
    template <std::size_t N>
    static int numberOf(const DragItem& item, const std::array<ve::Sprite*, N>& nodes) {
        for (std::size_t i = 0; i < N; ++i)
            if (nodes[i] == item.node())
                return static_cast<int>(i) + 1;
        return 0;
    }

    // View 3 steps.
    void collectIfReached(int index);
    void recycleIfGone(int& index, int other);
    void scrollTiles();
    void winView3();
    void startLoop();
    void renewLoop();
    void renewSharePoll();
    void resetView3();

    ve::Vec2 inView(int view, ve::Vec2 point);
};
