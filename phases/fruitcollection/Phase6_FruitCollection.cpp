#include "phases/fruitcollection/Phase6_FruitCollection.h"

#include "app/Globals.h"
#include "effects/ParticleSetup.h"
#include "engine/Log.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/data/KeyValueStore.h"
#include "engine/particles/ParticleSystem.h"
#include "screens/PhaseGlobals.h"
#include "screens/SettingPanel.h"

namespace cat = FruitCollectionCatalogue;

namespace {

constexpr const char* kLaugh = "Girl Laugh.mp3";
constexpr const char* kSparkle = "StawberryPar.plist";

} // namespace

bool Phase6_FruitCollection::init() {
    // The frame starts the music, turns touch and the back key off, makes setting6 and Particle6,
    // names the screen to analytics, starts the view shrink and adds the home button.
    if (!PhaseFrame::init())
        return false;
    currentView = 1;
    scrollSpeed = 10;
    commentStep = 1;

    buildView1();
    buildView2();
    createView3();
    createView4();
    createView5();

    after(0.1f, "V1_InitialCall", &Phase6_FruitCollection::V1_InitialCall);
    return true;
}

ve::Layer* Phase6_FruitCollection::viewLayer(int view) const {
    switch (view) {
    case 1: return view1Layer;
    case 2: return view2Layer;
    case 3: return view3Layer;
    case 4: return view4Layer;
    case 5: return view5Layer;
    default: return nullptr;
    }
}

ve::Layer* Phase6_FruitCollection::addViewLayer(int view, int z, ve::Vec2 at) {
    auto layer = ve::Layer::create();
    layer->setName("view" + std::to_string(view) + "Layer");
    layer->setPosition(at);
    addChild(layer, z);
    switch (view) {
    case 1: view1Layer = layer.get(); break;
    case 2: view2Layer = layer.get(); break;
    case 3: view3Layer = layer.get(); break;
    case 4: view4Layer = layer.get(); break;
    default: view5Layer = layer.get(); break;
    }
    return layer.get();
}

ve::Sprite* Phase6_FruitCollection::addSprite(ve::Node* parent, const std::string& name, const std::string& picture,
                                               ve::Vec2 at, int z) {
    // A missing picture still gives a sprite (the stand-in), so every member is there to play with.
    auto sprite = picture.empty() ? ve::Sprite::create() : ve::Sprite::create(picture);
    if (!sprite || !parent)
        return nullptr;
    sprite->setName(name);
    sprite->setPosition(at);
    parent->addChild(sprite, z);
    return sprite.get();
}

void Phase6_FruitCollection::bob(ve::Node* node, ve::Vec2 by, float time) {
    if (node)
        node->runAction(ve::RepeatForever::create(
            ve::Sequence::create(ve::MoveBy::create(time, by), ve::MoveBy::create(time, -by))));
}

ve::Vec2 Phase6_FruitCollection::inView(int view, ve::Vec2 point) {
    ve::Layer* layer = viewLayer(view);
    return layer ? layer->convertToNodeSpace(convertToWorldSpace(point)) : point;
}

// --- the sister ---

void Phase6_FruitCollection::V1_InitialCall(float) {
    after(0.5f, "StartVocal", &Phase6_FruitCollection::StartVocal);
    touchInput.clearAfter(1.0f);
    after(1.0f, "EyeBlink", &Phase6_FruitCollection::EyeBlink);
    after(kSadAfter, "Sad", &Phase6_FruitCollection::Sad);
    after(0.2f, "HandMoment", &Phase6_FruitCollection::HandMoment);
}

void Phase6_FruitCollection::StartVocal(float) { ve::audio().playEffect("its time to pick soem fruts and flowers.mp3"); }

void Phase6_FruitCollection::setMood(FruitMood next) {
    mood = next;
    const ExpressionRow& row = cat::expression(next);
    const std::pair<ve::Sprite*, const char*> faces[] = {{v1Parts[12], row.v1Part13}, {v1Parts[10], row.v1Part11},
                                                         {v2Parts[12], row.v2Part13}, {v2Parts[10], row.v2Part11},
                                                         {v5Parts[11], row.v5Part11}, {v5Parts[12], row.v5Part12}};
    for (const auto& [part, picture] : faces)
        if (part)
            part->setTexture(picture);
}

void Phase6_FruitCollection::Normal(float) { setMood(FruitMood::Normal); }

void Phase6_FruitCollection::Sad(float) { setMood(FruitMood::Sad); }

void Phase6_FruitCollection::Happy(float) {
    setMood(FruitMood::Happy);
    if (happyBusy)
        return;
    happyBusy.lock(kLaughGate);
    ve::audio().playEffect(kLaugh);
}

void Phase6_FruitCollection::restartSad() { after(kSadAfter, "Sad", &Phase6_FruitCollection::Sad); }

void Phase6_FruitCollection::success(float normalAfter, bool keepPendingNormal) {
    EyeRotation();
    Happy();
    if (!keepPendingNormal || !isScheduled("Normal"))
        after(normalAfter, "Normal", &Phase6_FruitCollection::Normal);
    restartSad();
}

void Phase6_FruitCollection::EyeBlink(float) {
    for (ve::Sprite* lid : {v1Parts[15], v1Parts[16], v2Parts[15], v2Parts[16]}) {
        if (!lid)
            continue;
        lid->stopAllActions();
        lid->runAction(ve::RepeatForever::create(ve::Sequence::create(
            ve::FadeTo::create(0, 0), ve::DelayTime::create(2.0f), ve::FadeTo::create(0, 255),
            ve::DelayTime::create(0.3f))));
    }
}

void Phase6_FruitCollection::HandMoment(float) {
    for (ve::Sprite* hand : {v1Hand, v2Hand})
        if (hand)
            hand->runAction(ve::RepeatForever::create(
                ve::Sequence::create(ve::RotateBy::create(1.0f, -5), ve::RotateBy::create(1.0f, 5))));
}

void Phase6_FruitCollection::EyeRotation() {
    const ve::Vec2 offsets[3] = {cat::view1EyeOffset(eyeTarget), cat::view2Rig().eyeOffset, {-1, -2}};
    ve::Sprite* eyes[3][2] = {{v1Parts[7], v1Parts[8]}, {v2Parts[7], v2Parts[8]}, {v5Parts[4], v5Parts[5]}};
    for (int v = 0; v < 3; ++v)
        for (ve::Sprite* eye : eyes[v])
            if (eye)
                eye->runAction(ve::Sequence::create(ve::MoveBy::create(0.2f, offsets[v]),
                                                    ve::MoveBy::create(0.3f, -offsets[v])));
}

void Phase6_FruitCollection::sparkle(ve::Node* parent, ve::Vec2 at, int sparkleKind) {
    if (!parent)
        return;
    auto system = ve::ParticleSystem::create(kSparkle);
    if (!system)
        return;
    system->setName("sparkle");
    system->setPosition(at);
    system->setAutoRemoveOnFinish(true);
    const auto kind = static_cast<cat::Sparkle>(sparkleKind);
    if (kind != cat::Sparkle::OwnColours) {
        const ve::Color4F c = kind == cat::Sparkle::Blue ? ve::Color4F(0, 0, 1, 1) : ve::Color4F(1, 0, 0, 1);
        system->setStartColor(c);
        system->setEndColor(c);
    }
    parent->addChild(system, 20000);
}

void Phase6_FruitCollection::advanceComment(FruitView view) {
    const CommentRow* row = cat::comment(commentStep);
    if (!row) {
        ve::log("Phase6_FruitCollection: comment step %d is past the table; starting over", commentStep);
        commentStep = 1;
        return;
    }
    const char* line = view == FruitView::View1 ? row->view1 : view == FruitView::View2 ? row->view2 : row->view5;
    if (line)
        ve::audio().playEffect(line);
    commentStep = view == FruitView::View5 ? row->nextView5 : row->next;
}

// --- the view sequence ---

void Phase6_FruitCollection::winView(int view, void (Phase6_FruitCollection::*next)(float), float delay) {
    if (handOvers[static_cast<std::size_t>(view - 1)]++ > 0)
        return;
    if (Particle6)
        Particle6->ResetParticle(false, {cat::kW / 2, cat::kH / 2}, 0.01f, true);
    after(delay, view == 1 ? "V1_LayerComplete" : "V2_LayerComplete", next);
}

void Phase6_FruitCollection::V1_LayerComplete(float) {
    if (view1Layer)
        view1Layer->runAction(ve::Sequence::create(ve::MoveTo::create(1.0f, ve::Vec2(-cat::kW, 0)),
                                                   ve::MoveTo::create(1.0f, ve::Vec2(-2 * cat::kW, 0))));
    v2_LayerStart();
}

void Phase6_FruitCollection::v2_LayerStart() {
    currentView = 2;
    if (view2Layer)
        view2Layer->runAction(ve::MoveTo::create(1.0f, ve::Vec2(0, 0)));
}

void Phase6_FruitCollection::V2_LayerComplete(float) {
    if (view2Layer)
        view2Layer->runAction(ve::MoveTo::create(1.5f, ve::Vec2(-1.5f * cat::kW, 0)));
    setView3();
}

// --- share pause of view 3 ---

void Phase6_FruitCollection::renewSharePoll() {
    if (!shareLoopNode)
        return;
    // One poll at a time: a pending renewal is replaced, never doubled.
    shareLoopNode->stopAllActions();
    shareLoopNode->runAction(ve::CallFunc::create([this] { V3_ActionOnShare(); }));
}

void Phase6_FruitCollection::V3_ActionOnShare() {
    ve::KeyValueStore& store = ve::KeyValueStore::instance();
    const int value = store.getInt(kShareKey, 0);
    if (value == 1) {
        V3_Pause();
    } else if (value == 0) {
        store.setInt(kShareKey, 10);
        store.flush();
        if (currentView == 3)
            V3_Resume();
    }
    renewSharePoll();
}

void Phase6_FruitCollection::V3_Pause() {
    if (flyer)
        flyer->pauseSchedulerAndActions();
    if (loopNode)
        loopNode->stopAllActions();
}

void Phase6_FruitCollection::V3_Resume() {
    if (flyer)
        flyer->resumeSchedulerAndActions();
    // After the win both indices are gone: there is nothing left to move.
    if (!v3Finished)
        startLoop();
}

// --- the frame's differences ---

void Phase6_FruitCollection::handleBackKey() {
    if (settingPanel())
        settingPanel()->HideSettingPanel();
    ve::audio().stopAllEffects();
    leaveToLevelScreen();
}

void Phase6_FruitCollection::HideOnShare() {
    for (ve::Sprite* arrow : {v1HintArrow, v2HintArrow, basketArrow})
        if (arrow)
            arrow->setOpacity(0);
    if (settingPanel())
        settingPanel()->HideSettingPanel();
    V3_Pause();
    for (ve::Sprite* arrow : apricotArrows)
        if (arrow)
            arrow->setVisible(false);
    for (ve::Sprite* arrow : groundArrows)
        if (arrow)
            arrow->setVisible(false);
    if (v5BasketArrow)
        v5BasketArrow->setVisible(false);
}

void Phase6_FruitCollection::ShowOnShare() {
    if (settingPanel())
        settingPanel()->ShowSettingPanel();
    for (ve::Sprite* arrow : {v1HintArrow, v2HintArrow, basketArrow})
        if (arrow)
            arrow->setOpacity(255);
    if (currentView == 3)
        V3_Resume();
    for (ve::Sprite* arrow : apricotArrows)
        if (arrow)
            arrow->setVisible(true);
    for (ve::Sprite* arrow : groundArrows)
        if (arrow)
            arrow->setVisible(true);
    if (v5BasketArrow)
        v5BasketArrow->setVisible(true);
}

// --- touches ---

void Phase6_FruitCollection::handleTouchesBegan(const ve::TouchSet& touches) {
    if (touches.empty() || !touches.front())
        return;
    const ve::Vec2 point = convertTouchToNodeSpace(touches.front());
    lastTouch = point;
    if (handleHomeButton(point))
        return;
    switch (currentView) {
    case 1: tapView1(point); break;
    case 2: pickBerry(point); break;
    case 3: V3_setActionTap(true); break;
    case 4: tapView4(point); break;
    case 5: pickApricot(point); break;
    default: break;
    }
}

void Phase6_FruitCollection::handleTouchesMoved(const ve::TouchSet& touches) {
    if (touches.empty() || !touches.front())
        return;
    const ve::Vec2 point = convertTouchToNodeSpace(touches.front());
    lastTouch = point;
    if (currentView == 2)
        dragBerry(point);
    else if (currentView == 5)
        dragApricot(point);
}

void Phase6_FruitCollection::handleTouchesEnded(const ve::TouchSet& touches) {
    if (!touches.empty() && touches.front())
        lastTouch = convertTouchToNodeSpace(touches.front());
    if (currentView == 2) {
        releaseBerry();
    } else if (currentView == 3) {
        V3_setActionTap(false);
    } else if (currentView == 5 && touchBusy && !actionCommitted) {
        actionCommitted.hold();
        V5_touchEndAction();
    }
}
