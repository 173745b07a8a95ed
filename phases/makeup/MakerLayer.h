#pragma once

#include <array>
#include <vector>

#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"
#include "engine/render/RenderTexture.h"
#include "phases/makeup/MakeupCatalogue.h"

class Phase4_MakeUp;

// The make-up's decoration layer: eleven flowers make a crown, which slides away as one picture,
// then eight flowers make two earrings; then the layer leaves and the scene offers its last step.
// Its touches come from the scene while `layerMode` is set, in this layer's own space.
class MakerLayer : public ve::Layer {
public:
    static ve::RefPtr<MakerLayer> create(Phase4_MakeUp& scene) { return ve::create<MakerLayer>(scene); }
    using ve::Layer::init;
    bool init(Phase4_MakeUp& scene);

    void MakerLayerStart();
    void ShowLayerIndication();
    void HideLayerIndication();
    // True when a flower was taken.
    bool layerTouchBegan(ve::Vec2 point);
    void layerTouchMoved(ve::Vec2 point);
    void LayertouchEnd();
    void LayertouchEndActions(float dt = 0);
    void SetFlower(float dt = 0);
    void SetEaringFlower(float dt = 0);
    void JigshowAppreciation();

    bool earringMode = false;
    ve::Sprite* layerBackground = nullptr;
    ve::Sprite* layerArrow = nullptr;
    ve::Sprite* crownShadow = nullptr;
    std::vector<ve::Sprite*> crownSpots;
    std::vector<ve::Sprite*> crownFlowers;
    int heldCrownFlower = 0; // index from 1; 0 = none
    int lastCrownSpot = 1;
    ve::RenderTexture* layerCanvas = nullptr;
    ve::Sprite* earringShadowLeft = nullptr;
    ve::Sprite* earringShadowRight = nullptr;
    std::vector<ve::Sprite*> earringSpots;
    std::vector<ve::Sprite*> earringFlowers;
    int heldEarringFlower = 0;
    int lastEarringSpot = 1;
    // Per pair, by the catalogue's pair index: a flower went to its own spot / its partner's.
    std::vector<bool> crownFilledStraight, crownFilledCrossed;
    std::vector<bool> earringFilledStraight, earringFilledCrossed;

private:
    // One stage's nodes and state, so one routine places crown and earring flowers alike.
    struct Stage {
        const MakeupFlowerStage& table;
        std::vector<ve::Sprite*>& spots;
        std::vector<ve::Sprite*>& flowers;
        int& held;
        int& lastSpot;
        std::vector<bool>& straight;
        std::vector<bool>& crossed;
        void (MakerLayer::*settle)(float);
        const char* settleKey;
    };
    Stage crownStage();
    Stage earringStage();
    void build(const Stage& stage);
    bool pick(Stage stage, ve::Vec2 point);
    void carry(Stage stage, ve::Vec2 point);
    bool spotFree(const Stage& stage, const MakeupFlower& flower, int spot) const;
    void place(Stage stage, const MakeupFlower& flower, int spot);
    void sendHome(Stage stage);
    void settleSpot(Stage stage);
    bool allFilled(const Stage& stage) const;
    void bakeCrown();
    void after(float delay, const char* key, void (MakerLayer::*callback)(float));

    Phase4_MakeUp* m_phase = nullptr;
    Phase4_MakeUp& scene() const { return *m_phase; }
};
