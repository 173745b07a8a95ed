/*
 * Runs a drag and drop game in two rounds, crown then earrings, with the same routines for both. A
 * Stage bundles references to one round's members, so pick, carry, place and sendHome change the
 * layer's own state through it. A touch picks a flower, moves carry it, and the first free spot
 * within reach takes it at once; a release sends it back to the tray. Half a second after each
 * placing, a timer settles the spot and checks whether the round is complete. earringMode and the
 * scene's layerMode mark how far the game has gone.
 */
#include "phases/makeup/MakerLayer.h"

#include <cmath>

#include "effects/ParticleSetup.h"
#include "effects/SoundAction.h"
#include "engine/Log.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "phases/kit/SceneBuild.h"
#include "phases/makeup/Phase4_MakeUp.h"
#include "screens/PhaseGlobals.h"
#include "screens/SettingPanel.h"

using namespace MakeupCatalogue;

namespace {

constexpr ve::Vec2 kWaiting{2048, 0};
constexpr ve::Vec2 kGone{-2048, 0};
// With the finger at y 300 the flower is at y 380, so a spot at y 400 is reached from finger
// heights 295 to 345.
constexpr float kCarryHeight = 80;
constexpr float kDropReach = 25; // a 10 x 10 flower box meets a 40 x 40 spot box
constexpr ve::Vec2 kCrownArrowAt{344, 361};
constexpr ve::Vec2 kEarringArrowAt{211, 327};

} // namespace

bool MakerLayer::init(Phase4_MakeUp& owner) {
    if (!ve::Layer::init())
        return false;
    m_phase = &owner;
    setName("makerLayer");
    // The layer travels in one direction: it waits at x 2048, plays at 0 and leaves for -2048.
    setPosition(kWaiting);
    setScaleX(kCharacterScaleX);
    auto add = [this](const char* name, const char* file, ve::Vec2 at) { return SceneBuild::addSprite(this, name, file, at); };
    layerBackground = add("layerBackground", "ML_bg-ipad.png", kCentre);
    if (layerBackground)
        layerBackground->setScale(1.5f, 1.0f);
    layerArrow = add("layerArrow", "arrow3.png", {});
    if (layerArrow)
        layerArrow->setOpacity(0);
    crownShadow = add("crownShadow", "ML_Crownshadow.png", {492, 488});
    // One flag per pair, indexed directly by a flower's pair number, so the catalogue's pair
    // numbers must stay below its pairs count.
    crownFilledStraight.assign(static_cast<std::size_t>(crown().pairs), false);
    crownFilledCrossed.assign(static_cast<std::size_t>(crown().pairs), false);
    build(crownStage());
    if (auto canvas = ve::RenderTexture::create(1024, 768)) {
        layerCanvas = canvas.get();
        layerCanvas->setName("layerCanvas");
        layerCanvas->setPosition(kCentre);
        addChild(canvas);
    }
    // Both earring shadows wait 1900 to the right of their places: 2291 becomes 391 and 2561
    // becomes 661 when SetFlower slides them in.
    earringShadowLeft = add("earringShadowLeft", "ML_LEaringshadow.png", {2291, 391});
    earringShadowRight = add("earringShadowRight", "ML_REaringshadow.png", {2561, 391});
    earringFilledStraight.assign(static_cast<std::size_t>(earrings().pairs), false);
    earringFilledCrossed.assign(static_cast<std::size_t>(earrings().pairs), false);
    build(earringStage());
    return true;
}

MakerLayer::Stage MakerLayer::crownStage() {
    // Built afresh at each use. Copies of a Stage still refer to the same members, so setting held
    // in a Stage passed by value changes heldCrownFlower itself.
    return {crown(), crownSpots, crownFlowers, heldCrownFlower, lastCrownSpot, crownFilledStraight,
            crownFilledCrossed, &MakerLayer::SetFlower, "SetFlower"};
}

MakerLayer::Stage MakerLayer::earringStage() {
    return {earrings(), earringSpots, earringFlowers, heldEarringFlower, lastEarringSpot, earringFilledStraight,
            earringFilledCrossed, &MakerLayer::SetEaringFlower, "SetEaringFlower"};
}

void MakerLayer::build(const Stage& stage) {
    const MakeupFlowerStage& t = stage.table;
    for (std::size_t i = 0; i < t.spots.size(); ++i) {
        const int z = static_cast<int>(i) + 1;
        ve::Sprite* spot = SceneBuild::addSprite(this, SceneBuild::indexed(t.spotName, z - 1),
                                                 SceneBuild::picture(t.flowerPicture, z), t.spots[i], z);
        // The spot already carries the picture of its flower. Placing a flower shows this sprite
        // and parks the dragged one, and visible is what allFilled counts as filled.
        spot->setVisible(false);
        stage.spots.push_back(spot);
    }
    for (std::size_t i = 0; i < t.trayPoints.size(); ++i) {
        const int z = static_cast<int>(i) + 1;
        // Flowers are stored in index order with z equal to their number from 1;
        // LayertouchEndActions relies on this to restore the z of a released flower.
        stage.flowers.push_back(SceneBuild::addSprite(this, SceneBuild::indexed(t.flowerName, z - 1),
                                                      SceneBuild::picture(t.flowerPicture, z),
                                                      t.trayPoints[i] + t.trayShift, z));
    }
}

void MakerLayer::after(float delay, const char* key, void (MakerLayer::*callback)(float)) {
    // On the scene, so its timers stop with the scene's when it leaves.
    scene().scheduleOnce([this, callback](float dt) { (this->*callback)(dt); }, delay, key);
}

void MakerLayer::MakerLayerStart() {
    // Waiting off screen, nothing of it has been read: read it while it waits to slide in.
    if (ve::Scene* shown = ve::Scene::containing(*this))
        shown->expectPicturesIn(*this);
    // A pending re-enabler is cancelled: the layer's own 3.0 s counts from now.
    scene().touchInput.hold();
    // Covers the whole entrance: the slide ends at 0.3 + 0.5 = 0.8 s and the arrow appears at 1.2
    // s.
    scene().touchInput.lock(3.0f);
    runAction(ve::Sequence::create(ve::DelayTime::create(0.5f),
                                   SoundAction::create("lets arrange the flowers and make the teora.mp3", 3.0f)));
    runAction(ve::Sequence::create(ve::DelayTime::create(0.3f), ve::MoveTo::create(0.5f, ve::Vec2(0, 0))));
    ShowLayerIndication();
    scene().layerMode = true;
}

void MakerLayer::ShowLayerIndication() {
    if (!layerArrow)
        return;
    // Drops the earlier bobbing and any pending fade. The bob uses relative moves, so a second one
    // on top would double the swing.
    layerArrow->stopAllActions();
    layerArrow->setVisible(true);
    // Place and delay both depend on earringMode, so it must be set before this call.
    layerArrow->setPosition(earringMode ? kEarringArrowAt : kCrownArrowAt);
    layerArrow->runAction(ve::RepeatForever::create(
        ve::Sequence::create(ve::MoveBy::create(0.3f, ve::Vec2(0, -15)), ve::MoveBy::create(0.3f, ve::Vec2(0, 15)))));
    // The earring flowers arrive 1.5 + 1.5 = 3.0 s after SetFlower starts them, just when the
    // arrow turns visible. The fade lasts 0 s, so the arrow appears in one step.
    layerArrow->runAction(
        ve::Sequence::create(ve::DelayTime::create(earringMode ? 3.0f : 1.2f), ve::FadeTo::create(0, 255)));
}

void MakerLayer::HideLayerIndication() {
    if (!layerArrow)
        return;
    // Also cancels a fade still waiting, which would bring the arrow back.
    layerArrow->stopAllActions();
    layerArrow->setOpacity(0);
    layerArrow->setPosition(kParked);
}

// The earrings are tried only when no crown flower was taken, so one touch never picks from both
// rounds.
bool MakerLayer::layerTouchBegan(ve::Vec2 point) { return pick(crownStage(), point) || pick(earringStage(), point); }

bool MakerLayer::pick(Stage stage, ve::Vec2 point) {
    for (std::size_t i = 0; i < stage.flowers.size(); ++i) {
        // Refuses everything while a flower of this round is held, including one still flying
        // home. Where flowers overlap, the lower index wins.
        if (stage.held != 0 || !stage.flowers[i]->boundingBox().containsPoint(point))
            continue;
        if (Setting4)
            Setting4->HideSettingPanel();
        ve::audio().playEffect("tap button.mp3");
        scene().touchBusy.hold();
        stage.held = static_cast<int>(i) + 1;
        return true;
    }
    return false;
}

void MakerLayer::layerTouchMoved(ve::Vec2 point) {
    carry(crownStage(), point);
    carry(earringStage(), point);
}

void MakerLayer::carry(Stage stage, ve::Vec2 point) {
    if (stage.held == 0)
        return;
    ve::Sprite* flower = stage.flowers[static_cast<std::size_t>(stage.held - 1)];
    if (layerArrow)
        layerArrow->setVisible(false);
    // Above the flowers in the tray, whose z is their index and ends at 11.
    flower->setZOrder(15);
    // Carried above the finger, so the flower, not the finger, must reach the spot.
    const ve::Vec2 at{point.x, point.y + kCarryHeight};
    flower->setPosition(at);
    const MakeupFlower& row = stage.table.flowers[static_cast<std::size_t>(stage.held - 1)];
    // The first spot that is both near and free wins, in the catalogue's order. place() sets held
    // to 0, so the remaining moves of the same touch do nothing.
    for (int spot : row.spots) {
        const ve::Vec2 s = stage.table.spots[static_cast<std::size_t>(spot - 1)];
        if (std::fabs(at.x - s.x) <= kDropReach && std::fabs(at.y - s.y) <= kDropReach && spotFree(stage, row, spot)) {
            place(stage, row, spot);
            return;
        }
    }
}

bool MakerLayer::spotFree(const Stage& stage, const MakeupFlower& flower, int spot) const {
    if (flower.pair < 0)
        return !stage.spots[static_cast<std::size_t>(spot - 1)]->isVisible();
    // The pair's first flower decides whether it is filled straight or crossed.
    const auto pair = static_cast<std::size_t>(flower.pair);
    // If flowers 2 and 3 were a pair, flower 2 on spot 2 would set straight, leaving flower 3 only
    // spot 3; flower 2 on spot 3 would set crossed, leaving flower 3 only spot 2. Two flowers of a
    // pair therefore cannot take the same spot.
    return spot == flower.index ? !stage.crossed[pair] : !stage.straight[pair];
}

void MakerLayer::place(Stage stage, const MakeupFlower& flower, int spot) {
    ve::Sprite* target = stage.spots[static_cast<std::size_t>(spot - 1)];
    if (Setting4)
        Setting4->ShowSettingPanel();
    // The spot's position is in this layer's space, which is scaled and can move, so it is
    // converted to the parent's space for the burst.
    if (Particle4)
        Particle4->ResetParticle(false, nodeToParentTransform().apply(target->getPosition()), 0.01f, true);
    ve::audio().playEffect("put sparkle.mp3");
    JigshowAppreciation();
    scene().touchBusy.clear();
    HideLayerIndication();
    // The settle callback receives no spot, so it finds the one to straighten here.
    stage.lastSpot = spot;
    if (flower.pair >= 0) {
        const auto pair = static_cast<std::size_t>(flower.pair);
        (spot == flower.index ? stage.straight : stage.crossed)[pair] = true;
    }
    target->setVisible(true);
    stage.flowers[static_cast<std::size_t>(flower.index - 1)]->setPosition(kParked);
    // The swing would last 2 x 0.6 = 1.2 s, but the settle timer at 0.5 s cuts it short and sets
    // the rotation to 0.
    target->runAction(ve::Repeat::create(
        ve::Sequence::create(ve::RotateTo::create(0.3f, -30), ve::RotateTo::create(0.3f, 30)), 2));
    after(0.5f, stage.settleKey, stage.settle);
    stage.held = 0;
}

void MakerLayer::LayertouchEnd() {
    ve::audio().playEffect("put sound.mp3");
    for (Stage stage : {crownStage(), earringStage()})
        sendHome(stage);
    // Outlasts the 0.5 s flight home, so no touch arrives before LayertouchEndActions has cleared
    // held.
    scene().touchInput.lock(0.6f);
    after(0.5f, "LayertouchEndActions", &MakerLayer::LayertouchEndActions);
}

void MakerLayer::sendHome(Stage stage) {
    if (stage.held == 0)
        return;
    const auto i = static_cast<std::size_t>(stage.held - 1);
    // held stays set during the flight: it tells LayertouchEndActions which flower to put down.
    stage.flowers[i]->runAction(ve::MoveTo::create(0.5f, stage.table.trayPoints[i]));
}

void MakerLayer::LayertouchEndActions(float) {
    if (Setting4)
        Setting4->ShowSettingPanel();
    // Undoes the hiding in carry. Once a flower has been placed the arrow is parked at opacity 0,
    // so this shows nothing.
    if (layerArrow)
        layerArrow->setVisible(true);
    for (Stage stage : {crownStage(), earringStage()}) {
        if (stage.held == 0)
            continue;
        const auto i = static_cast<std::size_t>(stage.held - 1);
        // Stopped first, so the flight cannot move the flower again after it is set exactly on its
        // tray point.
        stage.flowers[i]->stopAllActions();
        stage.flowers[i]->setZOrder(stage.held);
        stage.flowers[i]->setPosition(stage.table.trayPoints[i]);
        // Cleared last, because the index and the z above are taken from it.
        stage.held = 0;
    }
}

void MakerLayer::settleSpot(Stage stage) {
    ve::Sprite* spot = stage.spots[static_cast<std::size_t>(stage.lastSpot - 1)];
    spot->stopAllActions();
    spot->setRotation(0);
}

bool MakerLayer::allFilled(const Stage& stage) const {
    for (ve::Sprite* spot : stage.spots)
        if (!spot->isVisible())
            return false;
    return true;
}

void MakerLayer::SetFlower(float) {
    const Stage stage = crownStage();
    settleSpot(stage);
    // The baked crown spots are parked but still visible, so allFilled stays true for good;
    // earringMode is what keeps this change of round from running twice.
    if (!allFilled(stage) || earringMode)
        return;
    runAction(ve::Sequence::create(ve::DelayTime::create(0.3f), SoundAction::create("time to design the earings.mp3", 3.0f)));
    earringMode = true;
    // Must come before the shadow is hidden and the canvas moves, as it draws the shadow and the
    // spots where they stand.
    bakeCrown();
    if (layerCanvas)
        layerCanvas->runAction(ve::Sequence::create(
            ve::DelayTime::create(0.5f), ve::EaseBackIn::create(ve::MoveBy::create(1.5f, ve::Vec2(-2000, 0)))));
    if (crownShadow) {
        crownShadow->setVisible(false);
        crownShadow->runAction(ve::Sequence::create(ve::DelayTime::create(0.2f), ve::Place::create(kParked)));
    }
    auto slideIn = [](ve::Node* node, ve::Vec2 to) {
        node->runAction(ve::Sequence::create(ve::DelayTime::create(1.5f),
                                             ve::EaseBackOut::create(ve::MoveTo::create(1.5f, to))));
    };
    if (earringShadowLeft)
        slideIn(earringShadowLeft, {391, 391});
    if (earringShadowRight)
        slideIn(earringShadowRight, {661, 391});
    for (std::size_t i = 0; i < earringFlowers.size(); ++i)
        slideIn(earringFlowers[i], earrings().trayPoints[i]);
    // The shadow is hidden by now but is parked only after 0.2 s, so its position still gives the
    // crown's place.
    if (Particle4 && crownShadow)
        Particle4->ResetParticle(false, nodeToParentTransform().apply(crownShadow->getPosition()), 0.01f, true);
    ShowLayerIndication();
}

void MakerLayer::bakeCrown() {
    const bool open = layerCanvas && layerCanvas->begin();
    if (!open)
        ve::log("Phase4_MakeUp: the crown cannot be baked into its canvas; it slides out unseen");
    // The shadow goes in first so that the flowers lie over it.
    if (open && crownShadow)
        layerCanvas->draw(*crownShadow);
    for (ve::Sprite* spot : crownSpots) {
        if (open)
            layerCanvas->draw(*spot);
        // Each spot is parked only after it is drawn. When the canvas could not be opened they are
        // parked all the same, so the round can go on.
        spot->setPosition(kParked);
    }
    if (open)
        layerCanvas->end();
}

void MakerLayer::SetEaringFlower(float) {
    const Stage stage = earringStage();
    settleSpot(stage);
    // layerMode is cleared below, so the finish runs once.
    if (!allFilled(stage) || !scene().layerMode)
        return;
    // The crown shadow has left by now; only the burst's sound is heard.
    if (Particle4 && crownShadow)
        Particle4->ResetParticle(false, nodeToParentTransform().apply(crownShadow->getPosition()), 0.01f, true);
    ve::audio().playEffect("thanks for your help.mp3");
    scene().layerMode = false;
    runAction(ve::Sequence::create(ve::DelayTime::create(1.3f), ve::MoveTo::create(0.5f, kGone)));
    scene().toolStep = kAccessoryStep;
    // Fires at 1.5 s, while the layer is still sliding out: it starts at 1.3 s and is gone at 1.8
    // s.
    scene().scheduleOnce([this](float dt) { scene().ToolEntry(dt); }, 1.5f, "ToolEntry");
}

void MakerLayer::JigshowAppreciation() {
    // Null is a normal answer: the flower is then placed without praise.
    if (const char* line = jigsawAppreciation(ve::Random::global().next()))
        ve::audio().playEffect(line);
}
