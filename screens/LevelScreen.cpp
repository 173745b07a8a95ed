/*
 * Builds the zone map from the LevelScreenLayout tables, keeps it moving with idle animations and
 * turns taps into scene changes. init() locks touch and the back key, starts the timers that
 * release them, then has buildMembers() make the nodes and bindMembers() hand them to the named
 * fields, which the animation and touch code read. A tap on a zone target sets whichLevel and
 * passes through WorkOnLevelTap() to OpenView() 0.7 s later. The home button, or the back key with
 * no chooser open, leads to the main screen. An open language chooser is tracked by
 * isMultiLanguagePopupOpen and MultiLanguageLevel together.
 */
#include "screens/LevelScreen.h"

#include <algorithm>
#include <cstdio>

#include "app/GoogleAnalytics.h"
#include "app/Globals.h"
#include "app/LanguageSelection.h"
#include "app/SceneRegistry.h"
#include "app/ViewShrink.h"
#include "app/demoClass.h"
#include "effects/Motions.h"
#include "effects/ParticleSetup.h"
#include "engine/Log.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Animate.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/Director.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "screens/LevelScreenLayout.h"

ParticleSetup* ParticleLS = nullptr;
LanguageSelection* MultiLanguageLevel = nullptr;

namespace L = LevelScreenLayout;

namespace {

// Scales a design-space point to the screen, each axis by its own factor. Start positions and move
// targets must both pass through it, or an animated node would jump away from where it was built.
ve::Vec2 design(ve::Vec2 p) { return {p.x * sx(), p.y * sy()}; }

ve::RefPtr<ve::Action> forever(const ve::RefPtr<ve::ActionInterval>& cycle) {
    return ve::RepeatForever::create(cycle);
}

} // namespace

ve::RefPtr<ve::Scene> LevelScreen::scene() {
    auto scene = ve::Scene::create();
    if (auto layer = create())
        scene->addChild(layer);
    scene->expectPictures(LanguageSelection::pictures()); // the chooser opens with no stall
    return scene;
}

ve::RefPtr<LevelScreen> LevelScreen::create() { return ve::create<LevelScreen>(); }

// The globals outlive the screen; a later screen must not reach through them into freed nodes.
LevelScreen::~LevelScreen() {
    // Cleared only while it still points at this screen's layer: if another level screen has since
    // put its own layer there, that pointer must survive.
    if (ParticleLS == m_particles)
        ParticleLS = nullptr;
}

bool LevelScreen::init() {
    if (!ve::Layer::init())
        return false;
    setName("LevelScreen");

    // Both inputs start off and return by timer, touch after 2 s and the back key after 3 s.
    setBackKeyEnabled(false);
    setTouchEnabled(false);
    GoogleAnalytics::sendScreen("Velmora_LevelScreen");
    demoClass::TevPromotion_ShowHomeScreenPopup(false);

    scheduleOnce([this](float dt) { KeyPadEnable(dt); }, L::kKeyPadEnableDelay, "KeyPadEnable");
    schedule([this](float dt) { ScaleMyView(dt); }, ViewShrink::kTimerKey);
    ScaleMyView_Init();

    isMainScreen = false;

    if (auto particles = ParticleSetup::create()) {
        particles->setName("ParticleLS");
        m_particles = particles.get();
        ParticleLS = m_particles;
        // Z 10000 puts the bursts above the highest member (zoneShine, 50) and above the chooser
        // (500).
        addChild(particles, L::kParticleLayerZ);
    }
    scheduleOnce([this](float dt) { TouchEnable(dt); }, L::kTouchEnableDelay, "TouchEnable");
    scheduleOnce([this](float dt) { AddDisplay(dt); }, L::kAddDisplayDelay, "AddDisplay");

    // Stopping first makes the track start over even when it is already the one playing.
    ve::audio().stopBackgroundMusic();
    ve::audio().playBackgroundMusic(L::kMusic, true);

    // The order matters: bindMembers() reads what buildMembers() stored, and the calls after it
    // skip null or empty fields, so run earlier they would silently animate nothing.
    buildMembers();
    bindMembers();
    Object_Effect();
    CharacterEyeBlink();
    pulseButtons();
    return true;
}

// Walks the table once and makes one node per position. The layer's child list keeps the nodes
// alive; m_built holds plain pointers for bindMembers().
void LevelScreen::buildMembers() {
    for (const L::MemberRow& row : L::members()) {
        std::vector<ve::Node*>& built = m_built[row.name];
        for (int i = 0; i < static_cast<int>(row.positions.size()); ++i) {
            ve::RefPtr<ve::Node> node;
            if (row.kind == L::MemberKind::Particle)
                node = ve::ParticleSystem::create(row.pictureFor(i));
            else
                node = ve::Sprite::create(row.pictureFor(i));
            if (!node) {
                ve::log("LevelScreen: %s could not be made from \"%s\"", row.nodeName(i).c_str(),
                        row.pictureFor(i).c_str());
                // The null keeps the later elements at their own index. Without it a failed
                // workshopParts[0] would shift part 1 to slot 0, and the swing meant for it would
                // move its neighbour.
                built.push_back(nullptr);
                continue;
            }
            int z = row.zOrder;
            ve::Vec2 anchor = row.anchor;
            for (const L::PartOverride& part : row.overrides)
                if (part.index == i) {
                    // An override replaces the row's z even when only the anchor is meant to
                    // change, so such an entry has to repeat the z it wants, as {1, 0, true, ...}
                    // does.
                    z = part.zOrder;
                    if (part.hasAnchor)
                        anchor = part.anchor;
                }
            node->setName(row.nodeName(i));
            node->setAnchorPoint(anchor);
            node->setPosition(design(row.positions[static_cast<std::size_t>(i)]));
            // With designScale the picture stretches with the screen on both axes, as the
            // background must to fill it; other members keep their proportions and only their
            // positions are stretched.
            if (row.designScale)
                node->setScale(sx(), sy());
            else
                node->setScale(row.scale);
            built.push_back(node.get());
            addChild(node, z);
        }
    }
}

// The casts are unchecked: a name read through systems() must belong to a Particle row and one
// read through sprites() to a Sprite row. A name missing from the table gives an empty list or a
// null field, with no log.
void LevelScreen::bindMembers() {
    auto sprites = [this](const char* name) {
        std::vector<ve::Sprite*> out;
        for (ve::Node* node : m_built[name])
            out.push_back(static_cast<ve::Sprite*>(node));
        return out;
    };
    // Takes the first element, which may itself be null when the picture could not be loaded.
    auto sprite = [&](const char* name) {
        std::vector<ve::Sprite*> all = sprites(name);
        return all.empty() ? nullptr : all.front();
    };
    auto systems = [this](const char* name) {
        std::vector<ve::ParticleSystem*> out;
        for (ve::Node* node : m_built[name])
            out.push_back(static_cast<ve::ParticleSystem*>(node));
        return out;
    };
    background = sprite("background");
    trees = sprites("trees");
    bigTree = sprite("bigTree");
    water = sprite("water");
    zoneCharacters = sprites("zoneCharacters");
    kitchenHome = sprite("kitchenHome");
    kitchenLeaf = sprite("kitchenLeaf");
    fruitTree = sprite("fruitTree");
    fruits = sprites("fruits");
    dressupParts = sprites("dressupParts");
    makeupParts = sprites("makeupParts");
    workshopParts = sprites("workshopParts");
    blueFlowers = sprites("blueFlowers");
    ponyParts = sprites("ponyParts");
    zoneTargets = sprites("zoneTargets");
    steam = systems("steam");
    zoneShine = systems("zoneShine");
    homeButton = sprite("homeButton");
    languageButton = sprite("languageButton");
}

void LevelScreen::ScaleMyView_Init() { ViewShrink::ScaleMyView_Init(*this); }

void LevelScreen::ScaleMyView(float) { ViewShrink::ScaleMyView(*this); }

void LevelScreen::TouchEnable(float) { setTouchEnabled(true); }

void LevelScreen::KeyPadEnable(float) { setBackKeyEnabled(true); }

void LevelScreen::AddDisplay(float) { demoClass::TevPromotion_ShowMoreButton(); }

// Starts the endless idle motions. Each step tests its index and pointer first, so a missing
// picture costs only its own animation.
void LevelScreen::Object_Effect() {
    if (water) {
        // Frames LS_Wateranim1.png to LS_Wateranim8.png at 0.3 s each make a loop of 2.4 s.
        std::vector<std::string> frames;
        for (int d = 1; d <= L::kWaterFrames; ++d) {
            char name[64];
            std::snprintf(name, sizeof name, L::kWaterPattern, d);
            frames.push_back(name);
        }
        water->runAction(forever(ve::Animate::create(frames, L::kWaterFrameTime)));
    }

    // Trees and sways are paired by index and the shorter list ends the loop. The angles are
    // absolute, so tree 0 swings between -3 and 3 degrees, 3 s each way.
    const auto& sways = L::treeSways();
    for (std::size_t i = 0; i < trees.size() && i < sways.size(); ++i)
        if (trees[i])
            trees[i]->runAction(forever(ve::Sequence::create(ve::RotateTo::create(sways[i].duration, sways[i].firstAngle),
                                                             ve::RotateTo::create(sways[i].duration, sways[i].secondAngle))));

    // The +1 makes both ends reachable: 3 - 1 + 1 = 3, so a draw of 7 gives 1 + 7 % 3 = 2 s, and
    // the pause is 1, 2 or 3 s.
    const std::uint32_t span = L::kPulseMaxDelay - L::kPulseMinDelay + 1;
    for (int index : L::makeupPulses()) {
        if (index >= static_cast<int>(makeupParts.size()) || !makeupParts[index])
            continue;
        // Drawn once per part, so the three pulse out of step but each keeps its own beat.
        float pause = static_cast<float>(L::kPulseMinDelay + ve::Random::global().next() % span);
        makeupParts[index]->runAction(Motions::pulse(L::kPulseScale, 1.0f, L::kPulseTime, pause));
    }

    for (const L::PartSwing& swing : L::workshopSwings()) {
        if (swing.index >= static_cast<int>(workshopParts.size()) || !workshopParts[swing.index])
            continue;
        workshopParts[swing.index]->runAction(Motions::wobble(swing.angle, L::kSwingTime));
    }

    // kPonyWalkBack equals the position this part is built at, so the first step starts from the
    // right place and every loop closes without a jump.
    if (L::kWalkingPonyPart < static_cast<int>(ponyParts.size()) && ponyParts[L::kWalkingPonyPart])
        ponyParts[L::kWalkingPonyPart]->runAction(
            forever(ve::Sequence::create(ve::MoveTo::create(L::kPonyWalkTime, design(L::kPonyWalkTo)),
                                         ve::MoveTo::create(L::kPonyWalkTime, design(L::kPonyWalkBack)))));
}

// Pairs characters with blinks by index; eyeBlinks() must therefore keep the order of the
// zoneCharacters row.
void LevelScreen::CharacterEyeBlink() {
    const auto& blinks = L::eyeBlinks();
    for (std::size_t i = 0; i < zoneCharacters.size() && i < blinks.size(); ++i)
        if (zoneCharacters[i])
            zoneCharacters[i]->runAction(forever(ve::Animate::create(L::blinkFrames(blinks[i]), L::kBlinkFrameTime)));
}

// Each cycle waits 2 s, then dips to 1.0 and returns to 1.1 in 0.1 s each, so a button rests at
// 1.1 after its first beat. Home beats every 2.2 s; the language button, with 2.5 s more, every
// 4.7 s.
void LevelScreen::pulseButtons() {
    auto cycle = [](float extraDelay) {
        ve::ActionList steps{ve::DelayTime::create(L::kButtonPulseDelay),
                             ve::ScaleTo::create(L::kButtonPulseStep, 1.0f),
                             ve::ScaleTo::create(L::kButtonPulseStep, 1.1f)};
        if (extraDelay > 0)
            steps.push_back(ve::DelayTime::create(extraDelay));
        return ve::Sequence::createWithList(std::move(steps));
    };
    if (homeButton)
        homeButton->runAction(forever(cycle(0)));
    if (languageButton)
        languageButton->runAction(forever(cycle(L::kLanguageButtonExtraDelay)));
}

// Stores the first touch in this layer's space, the same space as its children's bounding boxes,
// so the hit tests compare like with like. With no usable touch lastTouch stays as it was.
void LevelScreen::rememberTouch(const ve::TouchSet& touches) {
    if (!touches.empty() && touches.front())
        lastTouch = convertTouchToNodeSpace(touches.front());
}

// Acts on touch down. While the chooser is open the point is still recorded, but nothing on the
// map answers.
void LevelScreen::handleTouchesBegan(const ve::TouchSet& touches) {
    if (touches.empty())
        return;
    rememberTouch(touches);
    if (isMultiLanguagePopupOpen)
        return;

    // Zones are tested before the buttons and the first hit wins; null targets are passed over, so
    // the index still gives the phase number.
    for (int i = 0; i < static_cast<int>(zoneTargets.size()); ++i) {
        if (zoneTargets[i] && zoneTargets[i]->boundingBox().containsPoint(lastTouch)) {
            whichLevel = i + 1;
            WorkOnLevelTap();
            // The phase is on its way; the buttons must not start a second scene change.
            return;
        }
    }

    ve::AudioEngine& audio = ve::audio();
    if (homeButton && homeButton->boundingBox().containsPoint(lastTouch)) {
        audio.playEffect(L::kButtonSound);
        // The endless pulse also drives the scale and would fight the press animation.
        homeButton->stopAllActions();
        homeButton->runAction(ve::Sequence::create(ve::ScaleTo::create(L::kButtonPressTime, 1.0f),
                                                   ve::ScaleTo::create(L::kButtonPressTime, 0.85f)));
        // Both inputs go off before the scene change is asked for, so neither a second tap nor the
        // back key can start another during the fade.
        setTouchEnabled(false);
        setBackKeyEnabled(false);
        demoClass::TevPromotion_HideMoreButton();
        openMainScreen();
    } else if (languageButton && languageButton->boundingBox().containsPoint(lastTouch)) {
        audio.playEffect(L::kButtonSound);
        languageButton->runAction(ve::Sequence::create(ve::ScaleTo::create(L::kButtonPressTime, 0.8f),
                                                       ve::ScaleTo::create(L::kButtonPressTime, 1.0f)));
        demoClass::TevPromotion_HideMoreButton();
        auto chooser = LanguageSelection::create();
        if (!chooser) {
            ve::log("LevelScreen: the language chooser could not be made");
            return;
        }
        chooser->setName("MultiLanguageLevel");
        MultiLanguageLevel = chooser.get();
        addChild(chooser, L::kLanguageChooserZ);
        // Set only once the chooser is really on the layer: if creation failed, the early return
        // leaves the flag false and the map keeps answering taps.
        isMultiLanguagePopupOpen = true;
    }
}

// Moves and releases only update lastTouch; they trigger nothing.
void LevelScreen::handleTouchesMoved(const ve::TouchSet& touches) { rememberTouch(touches); }

void LevelScreen::handleTouchesEnded(const ve::TouchSet& touches) { rememberTouch(touches); }

// Expects whichLevel to be set already, since both the read-ahead and the burst position depend on
// it.
void LevelScreen::WorkOnLevelTap() {
    readAheadForPhase();
    // Drops the start-up timers still pending. A tap at 2.5 s would otherwise have the back key
    // switched on again at 3 s, before OpenView() runs at 3.2 s. It must come before OpenView is
    // scheduled, or it would cancel that too.
    unscheduleAllCallbacks();
    int index = whichLevel - 1;
    if (ParticleLS && index >= 0 && index < static_cast<int>(zoneTargets.size()) && zoneTargets[index])
        ParticleLS->ResetParticle(false, zoneTargets[index]->getPosition(), L::kBurstDelay, true);
    scheduleOnce([this](float dt) { OpenView(dt); }, L::kOpenViewDelay, "OpenView");
    setTouchEnabled(false);
    setBackKeyEnabled(false);
    demoClass::TevPromotion_HideMoreButton();
}

void LevelScreen::readAheadForPhase() {
    // The phase draws these into its canvases as it is built: read them while the zone bursts.
    ve::Scene* scene = ve::Director::instance().getRunningScene();
    if (!scene)
        return;
    // Adds to the names already expected and hands back the joined list, so the chooser pictures
    // requested in scene() stay in it.
    std::vector<std::string> names = scene->expectedPictures();
    addPicturesDrawnWhileBuilt(names, L::phaseClassFor(whichLevel));
    scene->expectPictures(std::move(names));
}

// Runs from the one-shot timer, after the burst has had its 0.7 s. A number outside 1 to 6 gives
// an empty class name, which is logged and never reaches goToScene().
void LevelScreen::OpenView(float) {
    demoClass::TevPromotion_HideMoreButton();
    std::string phase = L::phaseClassFor(whichLevel);
    if (phase.empty()) {
        ve::log("LevelScreen: whichLevel %d is no phase", whichLevel);
        return;
    }
    goToScene(phase, L::kFadeTime);
}

void LevelScreen::openMainScreen() { goToScene("Main_Screen", L::kFadeTime); }

// The chooser removes itself when closed, leaving the global behind; only a child of ours is live.
bool LevelScreen::chooserIsMine() const {
    if (!MultiLanguageLevel)
        return false;
    const auto& children = const_cast<LevelScreen*>(this)->getChildren();
    // Only compares addresses, so the pointer is not followed even when the chooser has already
    // gone.
    return std::find(children.begin(), children.end(), static_cast<ve::Node*>(MultiLanguageLevel)) != children.end();
}

// Has three outcomes: ignored once a language is picked, closes an open chooser and stays on the
// map, or leaves for the main screen. chooserIsMine() has to stand before picked(), because it
// proves the pointer is live.
void LevelScreen::handleBackKey() {
    // Closing the chooser now would cancel the main screen in the picked language.
    if (isMultiLanguagePopupOpen && chooserIsMine() && MultiLanguageLevel->picked())
        return;
    if (isMultiLanguagePopupOpen) {
        demoClass::TevPromotion_ShowMoreButton();
        isMultiLanguagePopupOpen = false;
        if (chooserIsMine())
            removeChild(MultiLanguageLevel);
        // The pointer is dropped whether or not the chooser was still a child, so no later check
        // meets a stale address.
        MultiLanguageLevel = nullptr;
        return;
    }
    demoClass::TevPromotion_HideMoreButton();
    setBackKeyEnabled(false);
    setTouchEnabled(false);
    ve::audio().stopAllEffects();
    openMainScreen();
}
