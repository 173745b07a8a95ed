/*
 * Runs what the seven views share: it builds the fairy and the view layers, moves from view to
 * view and routes each touch to the rules of the view on screen. A pick-up in the potion and jar
 * views sets heldItem and holds touchBusy, moves act on heldItem, and touchEndAction puts the item
 * back and reopens the gate after a lock. A step that finishes in mid-drag clears heldItem itself;
 * if it also holds actionCommitted, lifting the finger leaves the ending to the step's own timer.
 * currentView has to be set before a view's setup runs, since setCharacter and the touch handlers
 * go by it.
 */
#include "phases/bottlemaker/Phase_1_BottleMaker.h"
#include "phases/kit/SceneBuild.h"

#include "app/Globals.h"
#include "effects/ParticleSetup.h"
#include "effects/SoundAction.h"
#include "engine/Log.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Touch.h"
#include "engine/particles/ParticleSystem.h"
#include "phases/bottlemaker/BottleMakerMotions.h"
#include "phases/kit/VoiceLines.h"
#include "screens/PhaseGlobals.h"
#include "screens/SettingPanel.h"

using namespace bottlemaker;
namespace cat = BottleMakerCatalogue;
using SceneBuild::addSprite;

namespace {

constexpr const char* kWelcome = "you are mostwell come to the magical forest.mp3";
constexpr float kWelcomeAt = 1.2f;
constexpr float kFirstViewAt = 4.0f;

// Parts hidden while the fairy claps, and the clapping parts shown instead.
constexpr int kRestingArms[] = {3, 4, 18, 19, 20};
// HappyExp turns 22 and 25 and only shows or hides the rest.
constexpr int kClappingArms[] = {21, 22, 23, 24, 25, 26};

} // namespace

bool Phase_1_BottleMaker::init() {
    if (!PhaseFrame::init())
        return false;
    touchInput.clearAfter(2.0f); // TouchEnable
    m_voice = std::make_unique<VoiceLines>(*this, complimentBusy, kComplimentLock);

    hold(touchBusy);
    hold(actionCommitted);
    runAction(ve::Sequence::create(ve::DelayTime::create(kWelcomeAt), SoundAction::create(kWelcome, 3.0f),
                                   ve::CallFunc::create([this] { setIsTouch(0); })));

    // The frame made the panel, the camera button, the music and the home button.
    m_views = std::make_unique<ViewSequence>(*this, cat::viewRows());
    for (int i = 0; i < cat::kViews; ++i)
        viewLayers[static_cast<std::size_t>(i)] = m_views->layer(i + 1);
    void (Phase_1_BottleMaker::*const setViews[cat::kViews])() = {
        &Phase_1_BottleMaker::setView1, &Phase_1_BottleMaker::setView2, &Phase_1_BottleMaker::setView3,
        &Phase_1_BottleMaker::setView4, &Phase_1_BottleMaker::setView5, &Phase_1_BottleMaker::setView6,
        &Phase_1_BottleMaker::setView7};
    // The setter is copied into each closure because setViews is a local array, gone by the time a
    // view arrives. currentView changes first, since setCharacter hangs the fairy on
    // viewLayer(currentView).
    for (int view = 1; view <= cat::kViews; ++view)
        m_views->onSetView(view, [this, view, setView = setViews[view - 1]] {
            currentView = view;
            (this->*setView)();
        });

    createCharacter();
    createView1();
    createView2();
    createView3();
    createView4();
    createView5();
    createView6();
    createView7();

    heldItem = kNothing;
    after(kFirstViewAt, "replaceView", &Phase_1_BottleMaker::replaceView);
    hold(touchBusy);
    hold(actionCommitted);
    touchBusy.clearAfter(kFirstViewAt);
    after(kBoredAfter, "SadExp", &Phase_1_BottleMaker::SadExp);
    return true;
}

// --- the fairy ---

void Phase_1_BottleMaker::createCharacter() {
    // The body waits on this layer, under the views, until a view takes it.
    m_fairy = std::make_unique<CharacterRig>(*this, cat::fairy());
    for (int n = 0; n < cat::kFairyParts; ++n)
        characterParts[static_cast<std::size_t>(n)] = m_fairy->part(n);
    auto holder = ve::Sprite::create();
    expressionHolder = holder.get();
    expressionHolder->setName("expressionHolder");
    addChild(holder);
}

// Moves the one fairy into the current view and restarts her entry. She drops from y 1060 to 60 in
// 2 seconds, and the greeting waits 2.5 seconds, so it starts half a second after she lands.
void Phase_1_BottleMaker::setCharacter() {
    expressionHolder->stopAllActions();
    ve::Sprite* body = characterParts[0];
    // Cleaning the whole subtree ends the last view's wings, blinks and clap before new ones start.
    body->reparent(viewLayer(currentView), cat::kFairyZ, true);
    // A clap cut short by the change of view has lost the callbacks that swap the arms back, so
    // both sets are put right by hand.
    for (int part : kRestingArms)
        characterParts[static_cast<std::size_t>(part)]->setOpacity(255);
    for (int part : kClappingArms)
        characterParts[static_cast<std::size_t>(part)]->setOpacity(0);
    body->setScale(0.75f, 1.0f);
    body->setPosition(820, 1060);
    body->runAction(ve::MoveTo::create(2.0f, ve::Vec2(820, 60)));
    body->runAction(ve::Sequence::create(ve::DelayTime::create(0.5f), SoundAction::create("Fairy Entry.mp3", 3.0f)));

    for (int part : {2, 5})
        characterParts[static_cast<std::size_t>(part)]->runAction(
            ve::Sequence::create(ve::DelayTime::create(2.5f), ve::RotateBy::create(0.4f, -1), ve::RotateBy::create(0.8f, 2),
                                 ve::RotateBy::create(0.4f, -1)));

    ve::Sprite* arm = characterParts[4];
    // The wave below adds up to -10 + 20 - 10 - 10 + 20 - 100 = -90 degrees, so without this reset
    // each new view would start the arm another quarter turn round.
    arm->setRotation(0);
    arm->runAction(ve::Sequence::create(ve::DelayTime::create(2.5f), SoundAction::create("HELLO.mp3", 3.0f)));
    arm->runAction(ve::Sequence::createWithList(
        {ve::DelayTime::create(2.5f), ve::RotateBy::create(0.2f, -10), ve::RotateBy::create(0.4f, 20),
         ve::RotateBy::create(0.2f, -10), ve::RotateBy::create(0.2f, -10), ve::RotateBy::create(0.4f, 20),
         ve::RotateBy::create(2.0f, -100)}));

    m_fairy->startLoops(cat::fairyLoops());

    NormalExp();
    idleTurn = 1;
}

void Phase_1_BottleMaker::setExpression(int e) { m_fairy->show(cat::faces()[static_cast<std::size_t>(e)]); }

// The normal face renews itself every 2 seconds. expressionHolder carries the one pending face
// change, and stopping its actions first lets a new face replace the old timer instead of racing
// it.
void Phase_1_BottleMaker::NormalExp() {
    setExpression(cat::kNormal);
    normalFace = true;
    expressionHolder->stopAllActions();
    expressionHolder->runAction(callAfter(2.0f, [this] { NormalExp(); }));
}

// idleTurn makes the bored faces alternate: from 1 she is sad for 6 seconds, tired for 2, sad for
// 6, weird for 2, and round again until a touch or a happy face breaks the chain. normalFace stays
// false through all of them, which tells handleTouchesBegan to wake her.
void Phase_1_BottleMaker::SadExp() {
    setExpression(cat::kSad);
    normalFace = false;
    expressionHolder->stopAllActions();
    const bool tired = idleTurn == 1;
    idleTurn = tired ? 2 : 1;
    expressionHolder->runAction(callAfter(6.0f, [this, tired] { tired ? TiredExp() : WeirdExp(); }));
}

void Phase_1_BottleMaker::TiredExp() {
    setExpression(cat::kTired);
    expressionHolder->stopAllActions();
    expressionHolder->runAction(callAfter(2.0f, [this] { SadExp(); }));
}

void Phase_1_BottleMaker::WeirdExp() {
    setExpression(cat::kWeird);
    expressionHolder->stopAllActions();
    expressionHolder->runAction(callAfter(2.0f, [this] { SadExp(); }));
}

void Phase_1_BottleMaker::HappyExp() {
    setExpression(cat::kHappy);
    expressionHolder->stopAllActions();
    // completePhase sets phaseComplete before it calls this, so the final smile lasts 5 seconds.
    expressionHolder->runAction(callAfter(phaseComplete ? 5.0f : 2.0f, [this] { NormalExp(); }));
    ve::audio().playEffect("Girl Laugh.mp3");

    ve::Sprite* left = characterParts[22];
    ve::Sprite* right = characterParts[25];
    // A clap on top of a clap would leave the arms turned.
    left->stopAllActions();
    right->stopAllActions();
    // This has to follow the two stopAllActions calls, which would otherwise drop the callbacks
    // that hide parts 22 and 25 again. The 1.5 seconds are three swings of 0.3 + 0.2.
    for (int part : kRestingArms)
        showFor(characterParts[static_cast<std::size_t>(part)], 0, 255, 1.5f);
    for (int part : kClappingArms)
        showFor(characterParts[static_cast<std::size_t>(part)], 255, 0, 1.5f);
    left->runAction(ve::Repeat::create(
        ve::Sequence::create(ve::DelayTime::create(0.4f), SoundAction::create("CLAP.mp3", 0.2f)), 3));
    left->setRotation(0);
    right->setRotation(0);
    left->runAction(
        ve::Repeat::create(ve::Sequence::create(ve::RotateBy::create(0.3f, -15), ve::RotateBy::create(0.2f, 15)), 3));
    right->runAction(
        ve::Repeat::create(ve::Sequence::create(ve::RotateBy::create(0.3f, 15), ve::RotateBy::create(0.2f, -15)), 3));
}

void Phase_1_BottleMaker::EyeRotate() {
    for (int part : {10, 11})
        characterParts[static_cast<std::size_t>(part)]->runAction(ve::Sequence::create(
            ve::MoveBy::create(0.2f, ve::Vec2(-3, -1)), ve::MoveBy::create(0.3f, ve::Vec2(3, 1))));
}

// --- views ---

ve::Layer* Phase_1_BottleMaker::viewLayer(int view) const {
    // Clamped so that currentView 0, before the first view arrives, still yields a layer: 0 gives
    // index 0, 7 gives 6, and so would 9.
    return viewLayers[static_cast<std::size_t>(std::clamp(view, 1, cat::kViews) - 1)];
}

PotionView* Phase_1_BottleMaker::potionOf(int view) {
    for (PotionView& p : potionViews)
        if (p.variant && p.variant->view == view)
            return &p;
    return nullptr;
}

void Phase_1_BottleMaker::replaceView() {
    // next() leads to the new view's setup, so a stop placed after it could cut off sounds that
    // the setup had started.
    ve::audio().stopAllEffects();
    // The views slide on and set themselves up; after the last one nothing moves.
    m_views->next();
}

// --- touches ---

void Phase_1_BottleMaker::handleTouchesBegan(const ve::TouchSet& touches) {
    if (touches.empty() || !touches.front())
        return;
    touchPoint = convertTouchToNodeSpace(touches.front());
    // The first move's previous point is where this finger came down, never the end of an old drag.
    lastTouchPoint = touchPoint;
    // Tried before the gates are looked at, so the home button answers even while a step is
    // locked.
    if (handleHomeButton(touchPoint))
        return;
    if (!normalFace) {
        unschedule("SadExp");
        NormalExp();
    }
    if (isCameraOpen)
        return;
    if (!touchBusy && heldItem == kNothing) {
        switch (currentView) {
        case 1: pickUpWash(); break;
        case 2: tapStems(); break;
        case 4: pickUpKnife(); break;
        case 7: pickUpJars(); break;
        default:
            if (PotionView* p = potionOf(currentView))
                pickUpPotion(*p);
            break;
        }
        // touchBusy was free before the switch, so finding it held now means that something took
        // the touch. An empty tap therefore makes no sound and moves no eyes.
        if (touchBusy) {
            ve::audio().playEffect("tap button.mp3");
            EyeRotate();
        }
    }
    handleCameraButton(touchPoint);
}

void Phase_1_BottleMaker::handleTouchesMoved(const ve::TouchSet& touches) {
    if (touches.empty() || !touches.front())
        return;
    const ve::Touch* touch = touches.front();
    touchPoint = convertTouchToNodeSpace(touch);
    m_previousTouch = convertToNodeSpace(touch->getPreviousLocation());
    if (heldItem != kNothing && settingPanel())
        settingPanel()->HideSettingPanel();
    switch (currentView) {
    case 1:
        if (heldItem == kTool)
            dragWash();
        break;
    case 4:
        if (heldItem == kTool)
            dragKnife();
        break;
    case 7: dragJars(); break;
    default:
        if (PotionView* p = potionOf(currentView)) {
            dragPotion(*p);
            // Updated only after dragPotion, because stir compares the finger's previous point
            // with the new one to see it come in from above.
            lastTouchPoint = touchPoint;
        }
        break;
    }
    // A drag can finish its step and clear heldItem with the finger still down, so the panel and
    // the water are put right here and not only on release.
    if (heldItem == kNothing)
        restoreAfterRelease();
}

void Phase_1_BottleMaker::handleTouchesEnded(const ve::TouchSet& touches) {
    if (!touches.empty() && touches.front())
        touchPoint = convertTouchToNodeSpace(touches.front());
    // A committed step brings its own ending, so the lift must not run touchEndAction early.
    if (touchBusy && !actionCommitted)
        touchEndAction();
    if (normalFace) {
        idleTurn = 1;
        after(kBoredAfter, "SadExp", &Phase_1_BottleMaker::SadExp);
    }
    if (heldItem == kNothing)
        restoreAfterRelease();
}

void Phase_1_BottleMaker::restoreAfterRelease() {
    if (settingPanel())
        settingPanel()->ShowSettingPanel();
    if (v1Water)
        v1Water->stopSystem();
}

// Ends a touch. The put-back functions go by heldItem, so it is cleared only after the switch.
// Potion and jar steps that finished during a drag come here by timer with heldItem already
// kNothing: nothing is moved home, and only the locks and a change of view are left to do.
void Phase_1_BottleMaker::touchEndAction() {
    hold(touchBusy);
    hold(actionCommitted);
    ve::audio().stopEffect(toolSoundId);
    switch (currentView) {
    case 1: putBackWash(); break;
    case 4:
        if (heldItem == kTool)
            putBackKnife();
        break;
    case 7: putBackJars(); break;
    default:
        if (PotionView* p = potionOf(currentView))
            putBackPotion(*p);
        break;
    }
    // The sound falls at 0.49 seconds, just as the 0.5 second slides that carry an item home come
    // to an end.
    if (heldItem != kNothing)
        after(kPutSoundAfter, "putSound", &Phase_1_BottleMaker::putSound);
    heldItem = kNothing;
    // The next view is asked for after 2 seconds, and the 4 second lock keeps touches out for 2
    // more while it comes in.
    if (viewComplete) {
        viewComplete = false;
        after(kNextViewAfter, "replaceView", &Phase_1_BottleMaker::replaceView);
        touchBusy.clearAfter(kViewEndLock);
    } else {
        touchBusy.clearAfter(kReleaseLock);
    }
}

// --- shared rules ---

void Phase_1_BottleMaker::playVoice(const std::string& file) { voiceSoundId = m_voice->say(file); }

void Phase_1_BottleMaker::compliment(const char* onOne, const char* onTwo, const char* onZero) {
    // Listed by r mod 3: 0, 1, 2.
    if (m_voice->compliment({onZero, onOne, onTwo}))
        voiceSoundId = m_voice->playingId();
}

void Phase_1_BottleMaker::burst(ve::Layer* layer, int z, bool big, ve::Vec2 at, float delay, bool withSound) {
    auto particles = ParticleSetup::create();
    if (!particles || !layer)
        return;
    particles->setName("burst");
    layer->addChild(particles, z);
    particles->ResetParticle(big, at, delay, withSound);
}

void Phase_1_BottleMaker::completePhase() {
    // Only the first finished release celebrates; later ones in view 7 find the phase done.
    if (phaseComplete)
        return;
    phaseComplete = true;
    burst(this, 1000, true, ve::Vec2(0, 0), 1, true);
    HappyExp();
    if (settingP1)
        settingP1->OpenSettingPanel();
}

void Phase_1_BottleMaker::entrySound() { ve::audio().playEffect("object entry.mp3"); }
void Phase_1_BottleMaker::exitSound() { ve::audio().playEffect("object exit.mp3"); }
void Phase_1_BottleMaker::putSound() { ve::audio().playEffect("put sound.mp3"); }

// Lets a tool sound start at most once a second. Callers change an opacity on each move of the
// finger, and would start a new sound just as often without this.
bool Phase_1_BottleMaker::takeSfx() {
    if (sfxBusy)
        return false;
    sfxBusy.lock(kSfxLock);

    return true;
}

void Phase_1_BottleMaker::hold(InputGate& gate) {
    // Set as a plain flag: a clear already pending for a busy gate keeps its time.
    if (!gate)
        gate.hold();
}

// --- building blocks ---

ve::Sprite* Phase_1_BottleMaker::addHint(ve::Node* parent, const std::string& name, const HintRow& row, bool inPhoto) {
    ve::Sprite* hint = addSprite(parent, name, row.picture, kParked, 50);
    hint->setAnchorPoint(row.anchor);
    hint->runAction(motionOf(row.motion));
    if (!inPhoto)
        addShareOverlay(hint);
    return hint;
}

void Phase_1_BottleMaker::addForest(ve::Layer* layer, const char* member, std::array<ve::Sprite*, 3>& backgrounds) {
    auto name = [member](int i) { return SceneBuild::indexed(member, i); };
    // The pictures lie at z 1, 1 and 3, which leaves kFairyZ, 2, between them: the fairy stands in
    // front of the first two and behind the third.
    backgrounds[0] = addSprite(layer, name(0), SceneBuild::picture("P1_bg_%d_%d.png", 0, 0), kScreenCentre, 1);
    const ve::Size size = backgrounds[0]->getContentSize();
    for (const char* description : {"jungleParticle.plist", "jungleJugnu.plist"}) {
        if (auto particles = ve::ParticleSystem::create(description)) {
            particles->setName(description);
            particles->setPosition(size.width / 2, size.height);
            backgrounds[0]->addChild(particles);
        }
    }
    backgrounds[1] = addSprite(layer, name(1), SceneBuild::picture("P1_bg_%d_0.png", 1), {512, 125.41f}, 1);
    backgrounds[2] = addSprite(layer, name(2), SceneBuild::picture("P1_bg_%d_0.png", 2), {455, 210}, 3);
}

// The node keeps its waiting place during the delay, jumps to `from` and slides for one second, so
// it arrives at delay + 1; callers that pass 1.0 show their arrows or hints at 2.0. The sound
// plays on arrival, and a pair that moves together passes false for one half so that it is heard
// once.
void Phase_1_BottleMaker::bringIn(ve::Node* node, float delay, ve::Vec2 from, ve::Vec2 to, bool withSound) {
    ve::ActionList steps = {ve::DelayTime::create(delay), ve::Place::create(from), ve::MoveTo::create(1.0f, to)};
    if (withSound)
        steps.push_back(ve::CallFunc::create([this] { entrySound(); }));
    node->runAction(ve::Sequence::createWithList(std::move(steps)));
}
