/*
 * Builds the title screen and answers its taps. init lays out the backdrop, sisters, language
 * button, title and settings panel, and leaves touch, back key, music and popup to one-shot
 * timers. The title is either one picture or up to three text lines, depending on LanguageID, and
 * its opacity doubles as a busy flag. A tap is tested against the language button, the title and
 * the sisters in that order, and the sisters lead on to LevelScreen. While
 * isMultiLanguagePopupOpen is set, taps do nothing here and the back key deals with the chooser
 * instead of leaving the app.
 */
#include "screens/Main_Screen.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/GoogleAnalytics.h"
#include "app/Globals.h"
#include "app/LanguageSelection.h"
#include "app/SceneRegistry.h"
#include "app/TevMultiLanguageString.h"
#include "app/ViewShrink.h"
#include "app/demoClass.h"
#include "effects/Motions.h"
#include "effects/ParticleSetup.h"
#include "engine/Log.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/Animate.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/particles/ParticleSystem.h"
#include "screens/LevelScreenLayout.h"

// Bare pointer to the particle layer that init adds as a child. It is null when that layer could
// not be made, so test it before use.
ParticleSetup* parOBJ = nullptr;
// Bare pointer to the language chooser. It can still hold an address after the chooser has removed
// itself, so handleBackKey looks for it among the children before using it as an object.
ve::Layer* lang = nullptr;

namespace {

using ve::RefPtr;
using ve::Vec2;

// Stacking among this layer's children: the language button is added at 5, the title at 20, the
// chooser at 100, and the particles at 1000 so that bursts show over everything else.
constexpr int kLanguageZ = 100;
constexpr int kTitleZ = 20;
constexpr int kParticleZ = 1000;
constexpr Vec2 kTitleRest{543, 572};
// Same x as the resting place but 928 design units higher, so the picture title drops straight
// down when it slides in.
constexpr Vec2 kTitleStart{543, 1500};

// Ids whose title is drawn as Lang_<id>.png; other ids get the text lines. Id 13 loads
// Lang_13.png, while id 14 builds labels. An id added here needs its picture too, because
// multi_lang does not fall back to text when the picture is missing.
const int kPictureLanguages[] = {2, 10, 13, 15, 19, 21, 26, 29, 34, 41, 54};

// One line of the text title. The key goes through TevMultiLanguageString and is not itself the
// text to show. The position is in design units and is multiplied by sx() and sy() when the label
// is placed.
struct TitleLineSpec {
    const char* key;
    Vec2 position;
    ve::Color3B color;
};
const TitleLineSpec kTitleLines[3] = {
    {"Ostra", {521, 663}, {255, 255, 0}},
    {"Melindra", {517, 585}, {255, 255, 0}},
    {"Pandrisk", {514, 519}, {255, 255, 255}},
};

// The sisters and their wings inside the 0.8-scaled group; wings sit behind the bodies.
struct SisterSpec {
    const char* body;
    const char* frame;  // printf pattern of the blink frames 1 and 2
    Vec2 bodyAt;
    float blinkDelay;
    const char* leftWing;
    const char* rightWing;
    Vec2 wingsAt;
    float wingStartScale; // only sister 3's wings are drawn enlarged before they flap
    float wingScale;
    float wingPause; // extra rest at the end of each flap
};
// Positions are local to the sisters group, so they are not multiplied by sx() or sy(); the
// group's own scale covers that. The blink delays of 1.0, 1.5 and 2.5 seconds differ so that the
// three do not blink in step.
const SisterSpec kSisters[3] = {
    {"Char_1_1.png", "Char_1_%d.png", {319, 239}, 1.0f, "L_1.png", "R_1.png", {331, 234}, 1.0f, 0.8f, 0.0f},
    {"Char_2_1.png", "Char_2_%d.png", {318, 239}, 1.5f, "L_2.png", "R_2.png", {529, 234}, 1.0f, 0.8f, 0.1f},
    {"Char_3_1.png", "Char_3_%d.png", {320, 239}, 2.5f, "L_3.png", "R_3.png", {154, 256}, 1.2f, 1.2f, 0.0f},
};
// Local to the sisters group as well, so the shadows bob along with the bodies.
const Vec2 kShadows[3] = {{160, 31}, {337, -16}, {539, 31}};

// Expands a numbered pattern into picture names, both ends included: "Main_flower%d.png" with 1
// and 2 gives Main_flower1.png and Main_flower2.png. The pattern is used as a printf format, so it
// must hold exactly one int conversion. Names longer than 63 characters are cut, and first greater
// than last gives an empty list.
std::vector<std::string> framesOf(const char* pattern, int first, int last) {
    std::vector<std::string> frames;
    char name[64];
    for (int i = first; i <= last; ++i) {
        std::snprintf(name, sizeof name, pattern, i);
        frames.emplace_back(name);
    }
    return frames;
}

// Loops an action without end on the node. For a null node the action is simply dropped. A loop
// built from relative moves must add up to zero, or the node drifts a little further on each
// round.
void forever(ve::Node* node, RefPtr<ve::ActionInterval> action) {
    if (node)
        node->runAction(ve::RepeatForever::create(std::move(action)));
}

// Nodes the screen cannot do without are logged by name when their picture is missing.
RefPtr<ve::Sprite> sprite(const char* picture, const char* name) {
    // The result is null when the picture cannot be made, so each caller tests it before storing
    // the pointer in a field. The field then stays unset and later code skips that node.
    auto s = ve::Sprite::create(picture);
    if (s)
        s->setName(name);
    else
        ve::log("Main_Screen: %s (%s) could not be made", name, picture);
    return s;
}

} // namespace

// A scene comes back even when the layer could not be built; it is then empty.
ve::RefPtr<ve::Scene> Main_Screen::scene() {
    auto scene = ve::Scene::create();
    if (auto layer = create())
        scene->addChild(layer);
    // The chooser opens with no stall, and the map, the one screen ahead, fades in with its
    // pictures already up rather than going up in the fade's frames.
    std::vector<std::string> names = LanguageSelection::pictures();
    // Merges the two lists without repeats: {a, b} followed by {b, c} ends as {a, b, c}, with the
    // chooser's pictures first.
    for (std::string& name : LevelScreenLayout::pictures())
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(std::move(name));
    scene->expectPictures(std::move(names));
    return scene;
}

ve::RefPtr<Main_Screen> Main_Screen::create() { return ve::create<Main_Screen>(); }

bool Main_Screen::isPictureLanguage(int id) {
    return std::find(std::begin(kPictureLanguages), std::end(kPictureLanguages), id) != std::end(kPictureLanguages);
}

bool Main_Screen::init() {
    if (!ve::Layer::init())
        return false;
    setName("Main_Screen");
    GoogleAnalytics::sendScreen("Velmora_Main_Screen");
    demoClass::TevPromotion_ShowHomeScreenPopup(false);

    schedule([this](float dt) { ScaleMyView(dt); }, ViewShrink::kTimerKey);
    ScaleMyView_Init();

    // The back key stays off until the timer on the next line runs keyPadTouch.
    // openLanguageChooser uses the same timer name, so the two never leave separate enables
    // pending.
    setBackKeyEnabled(false);
    scheduleOnce([this](float dt) { keyPadTouch(dt); }, kBackKeyDelay, "keyPadTouch");
    isMainScreen = true;
    // Silences whatever track the previous screen left playing; startVocal starts this screen's
    // own music after kVocalDelay.
    ve::audio().stopBackgroundMusic();

    auto particles = ParticleSetup::create();
    // Assigned before the null test on purpose of effect: if creation fails, parOBJ becomes null
    // and no longer points at an earlier screen's layer.
    parOBJ = particles.get();
    if (particles) {
        particles->setName("parOBJ");
        addChild(particles, kParticleZ);
    }
    // init itself does not enable touch; this timer does. The handlers can still meet null fields
    // afterwards, since a picture that failed to load leaves its field unset.
    scheduleOnce([this](float dt) { setTouch(dt); }, kTouchDelay, "setTouch");
    scheduleOnce([this](float dt) { startVocal(dt); }, kVocalDelay, "startVocal");
    scheduleOnce([this](float dt) { showCustomPopup(dt); }, kPopupDelay, "showCustomPopup");

    // The one factor for pictures that must keep their proportions. The backdrop below takes sx()
    // and sy() separately instead, so it is stretched to the screen.
    const float u = designScale();
    if (auto s = sprite("Main_bg.png", "background")) {
        background = s.get();
        background->setPosition(512 * sx(), 384 * sy());
        background->setScale(sx(), sy());
        addChild(s);
        // Ten seconds per round: 50 to the right, then 50 back. The two moves cancel out, so the
        // backdrop returns to its start each time.
        forever(background, ve::Sequence::create(ve::MoveBy::create(5, Vec2(50, 0)), ve::MoveBy::create(5, Vec2(-50, 0))));
    }
    if (auto s = sprite("title-glitters.png", "titleGlitter")) {
        titleGlitter = s.get();
        titleGlitter->setPosition(480 * sx(), 401 * sy());
        titleGlitter->setScale(u);
        addChild(s);
    }
    if (auto s = sprite("Main_leaf.png", "leaf")) {
        leaf = s.get();
        leaf->setPosition(999 * sx(), 731 * sy());
        leaf->setScale(u);
        addChild(s);
        // Breathes between u and 1.1 times u. The targets are absolute, so the scale factor has to
        // be part of them; a plain 1.1 would undo the fit to the screen.
        forever(leaf, ve::Sequence::create(ve::ScaleTo::create(1.5f, 1.1f * u), ve::ScaleTo::create(1.5f, u)));
    }
    if (auto shine = ve::ParticleSystem::create("shineparticles2.plist")) {
        titleShine = shine.get();
        titleShine->setName("titleShine");
        titleShine->setPosition(522 * sx(), 272 * sy());
        titleShine->setScale(u);
        addChild(shine);
    } else {
        ve::log("Main_Screen: titleShine (shineparticles2.plist) could not be made");
    }
    if (auto s = sprite("Main_flower1.png", "flowerBlink")) {
        flowerBlink = s.get();
        flowerBlink->setPosition(37 * sx(), 674 * sy());
        flowerBlink->setScale(u);
        addChild(s);
        forever(flowerBlink, ve::Sequence::create(ve::DelayTime::create(0.2f),
                                                  ve::Animate::create(framesOf("Main_flower%d.png", 1, 2), 0.1f)));
    }
    if (auto s = sprite("Main_flower.png", "flowerSway")) {
        flowerSway = s.get();
        flowerSway->setPosition(1001 * sx(), 0);
        flowerSway->setScale(u);
        // Anchored at the middle of its lower edge, so the flower sways around its foot at the
        // bottom of the screen and not around its centre.
        flowerSway->setAnchorPoint(Vec2(0.5f, 0));
        addChild(s);
        forever(flowerSway, ve::Sequence::create(ve::RotateTo::create(2, -2), ve::RotateTo::create(2, 0)));
    }
    Char_all();
    btn_all();
    multi_lang();

    scheduleOnce([this](float dt) { btn_effect(dt); }, kButtonEffectDelay, "btn_effect");
    create_SettingPanel();
    return true;
}

void Main_Screen::ScaleMyView_Init() { ViewShrink::ScaleMyView_Init(*this); }

void Main_Screen::ScaleMyView(float) { ViewShrink::ScaleMyView(*this); }

// Builds the sisters as children of one group sprite, so its position, 0.8 scale and bobbing carry
// bodies, wings and shadows together. When the group picture is missing nothing else is made, and
// sisters stays unset, which also removes the tap target that opens the map.
void Main_Screen::Char_all() {
    auto group = sprite("character.png", "sisters");
    if (!group)
        return;
    sisters = group.get();
    sisters->setPosition(509 * sx(), 219 * sy());
    sisters->setScale(0.8f * designScale());
    addChild(group);
    // Down 20 in two seconds and up 20 in one, so each round ends where it began.
    forever(sisters, ve::Sequence::create(ve::MoveBy::create(2, Vec2(0, -20)), ve::MoveBy::create(1, Vec2(0, 20))));

    for (int i = 0; i < 3; ++i) {
        if (auto s = sprite("charcter-shadow.png", ("shadows[" + std::to_string(i) + "]").c_str())) {
            shadows[i] = s.get();
            s->setPosition(kShadows[i]);
            sisters->addChild(s);
        }
    }
    // Drawing order of the table: sister 3's wings, sister 1 and her wings, sister 2, sister 3, sister 2's wings.
    auto addWings = [this](int i) {
        const SisterSpec& spec = kSisters[i];
        const std::string index = "[" + std::to_string(i) + "]";
        auto left = sprite(spec.leftWing, ("leftWing" + index).c_str());
        auto right = sprite(spec.rightWing, ("rightWing" + index).c_str());
        const float s = spec.wingScale;
        if (left) {
            // The left wing hangs by its right edge and the right wing by its left edge. Both can
            // therefore share wingsAt and still spread to opposite sides.
            leftWing[i] = left.get();
            left->setAnchorPoint(Vec2(1, 0.3f));
        }
        if (right) {
            rightWing[i] = right.get();
            right->setAnchorPoint(Vec2(0, 0.3f));
        }
        for (ve::Sprite* wing : {left.get(), right.get()}) {
            if (!wing)
                continue;
            wing->setPosition(spec.wingsAt);
            wing->setScale(spec.wingStartScale);
            // The first step brings the wing to its full scale, the second narrows only the width
            // to 0.5 and keeps the height. For sister 1 the wing goes from 1.0 to 0.8, then swings
            // between widths 0.5 and 0.8. A round lasts 0.4 seconds, or 0.5 for sister 2 with her
            // pause.
            ve::ActionList flap{ve::ScaleTo::create(0.2f, s), ve::ScaleTo::create(0.2f, 0.5f, s)};
            if (spec.wingPause > 0)
                flap.push_back(ve::DelayTime::create(spec.wingPause));
            forever(wing, ve::Sequence::createWithList(std::move(flap)));
        }
        // Order -1 keeps the wings below the bodies, which are added at the default order. Among
        // the wings themselves the order of the calls at the end of Char_all decides.
        if (left)
            sisters->addChild(left, -1);
        if (right)
            sisters->addChild(right, -1);
    };
    auto addSister = [this](int i) {
        const SisterSpec& spec = kSisters[i];
        auto s = sprite(spec.body, ("sister[" + std::to_string(i) + "]").c_str());
        if (!s)
            return;
        sister[i] = s.get();
        s->setPosition(spec.bodyAt);
        sisters->addChild(s);
        // The blink ends on the picture the sister started with.
        forever(s.get(), ve::Sequence::create(ve::DelayTime::create(spec.blinkDelay),
                                              ve::Animate::create(framesOf(spec.frame, 1, 2), 0.2f, true)));
    };
    addWings(2);
    addSister(0);
    addWings(0);
    addSister(1);
    addSister(2);
    addWings(1);
}

void Main_Screen::btn_all() {
    auto s = sprite("Main_multy.png", "languageButton");
    if (!s)
        return;
    languageButton = s.get();
    // Starts off the left edge and waits there for 0.7 seconds; the slide then takes 0.8, so the
    // button arrives 1.5 seconds after it was made.
    languageButton->setPosition(-100 * sx(), 505 * sy());
    languageButton->setScale(designScale());
    // With the anchor on the lower edge, the squash in openLanguageChooser presses the button down
    // onto its foot.
    languageButton->setAnchorPoint(Vec2(0.5f, 0));
    addChild(s, 5);
    languageButton->runAction(ve::Sequence::create(
        ve::DelayTime::create(0.7f),
        ve::Spawn::create(ve::ScaleTo::create(0.8f, designScale()),
                          Motions::slideIn(0.8f, Vec2(54 * sx(), 505 * sy())))));
}

// Builds exactly one kind of title. A picture language sets titlePicture and leaves the line
// fields alone; any other sets titleLayer and titleLines. Touch and voice code tells the two apart
// by which pointers are set.
void Main_Screen::multi_lang() {
    if (isPictureLanguage(LanguageID)) {
        char picture[32];
        std::snprintf(picture, sizeof picture, "Lang_%d.png", LanguageID);
        auto s = sprite(picture, "titlePicture");
        if (!s)
            return;
        titlePicture = s.get();
        titlePicture->setScale(sx(), sy());
        titlePicture->setPosition(kTitleStart.x * sx(), kTitleStart.y * sy());
        addChild(s, kTitleZ);
        // The drop begins after 1.5 seconds and takes 0.7, so the picture is at rest 2.2 seconds
        // after it was made.
        titlePicture->runAction(ve::Sequence::create(
            ve::DelayTime::create(1.5f),
            Motions::slideIn(0.7f, Vec2(kTitleRest.x * sx(), kTitleRest.y * sy()))));
        schedule([this](float dt) { Other_title_ideal(dt); }, 2.0f, "Other_title_ideal");
        return;
    }
    auto layer = ve::Layer::create();
    titleLayer = layer.get();
    titleLayer->setName("titleLayer");
    titleLayer->setPosition(0, 0);
    addChild(layer, kTitleZ);
    for (int i = 0; i < 3; ++i) {
        const TitleLineSpec& spec = kTitleLines[i];
        auto label = ve::Label::create(TevMultiLanguageString(spec.key), "Arial", 70, ve::Size(650, 100),
                                       ve::TextHAlign::Center, ve::TextVAlign::Center);
        if (!label) {
            ve::log("Main_Screen: title line \"%s\" could not be made", spec.key);
            // The slot in titleLines stays unset for a failed label, which is why titleLineHit
            // tests each line.
            continue;
        }
        titleLines[i] = label.get();
        label->setName("titleLines[" + std::to_string(i) + "]");
        label->setColor(spec.color);
        // Yellow and white letters vanish into the light sky without a dark rim.
        label->enableOutline({90, 30, 110, 255}, 4);
        label->setPosition(spec.position.x * sx(), spec.position.y * sy());
        // Starts at nothing and grows to the screen's own factors in half a second.
        label->setScale(0);
        titleLayer->addChild(label);
        label->runAction(ve::ScaleTo::create(0.5f, sx(), sy()));
    }
}

void Main_Screen::playTitleVoice() { ve::audio().playEffect(kTitleVoice); }

// The picture title's little dance; opacity 254 keeps taps out until it ends.
void Main_Screen::runTitleSequence() {
    // The turns of -5 and 5 and the jumps of 100 and -100 cancel out, so the picture ends where it
    // started. With the two-second rest the whole takes 3.2 seconds, and only the last step sets
    // the opacity to 255 and lets taps in again.
    if (!titlePicture)
        return;
    titlePicture->setOpacity(kBusyOpacity);
    titlePicture->runAction(ve::Sequence::create(
        ve::RotateBy::create(0.2f, -5), ve::JumpBy::create(0.5f, Vec2(100, 0), -30, 1), ve::RotateBy::create(0.2f, 5),
        ve::JumpBy::create(0.3f, Vec2(-100, 0), -30, 1), ve::DelayTime::create(2), ve::FadeTo::create(0, 255)));
}

// The first line's opacity is the busy flag for the whole text title: a tap on any line is refused
// while it is not 255. The timed restore runs on the label, so stopping the actions of titleLayer
// does not cancel it.
void Main_Screen::markFirstLineBusy() {
    ve::Label* first = titleLines[0];
    if (!first)
        return;
    first->setOpacity(kBusyOpacity);
    first->runAction(ve::Sequence::create(ve::DelayTime::create(kTextTitleBusy), ve::FadeTo::create(0, 255)));
}

void Main_Screen::startVocal(float) {
    ve::AudioEngine& audio = ve::audio();
    // A switched-off channel must not be heard even for a frame.
    audio.setBackgroundMusicVolume(music == 1 ? 1.0f : 0.0f);
    // The track is started even when music is switched off, at volume 0. The settings panel can
    // then bring it back by changing the volume alone.
    audio.playBackgroundMusic(kMusic, true);
    audio.setBackgroundMusicVolume(music == 1 ? 1.0f : 0.0f);
    playTitleVoice();
    // multi_lang makes only one kind of title, so at most one of these two branches runs. Both
    // mark the title busy for the voice that has just started.
    if (titlePicture)
        runTitleSequence();
    if (titleLines[0])
        markFirstLineBusy();
}

void Main_Screen::showCustomPopup(float) {
    demoClass::TevPromotion_ShowMoreButton();
    demoClass::TevPromotion_ShowHomeScreenPopup(true);
}

void Main_Screen::btn_effect(float) {
    if (languageButton)
        languageButton->runAction(Motions::wobble(2, 1));
}

void Main_Screen::Other_title_ideal(float) {
    if (!titlePicture)
        return;
    titlePicture->runAction(ve::Sequence::create(
        ve::DelayTime::create(2), ve::ScaleTo::create(0.2f, 0.9f), ve::ScaleTo::create(0.2f, 1.0f),
        ve::ScaleTo::create(0.2f, 0.9f), ve::ScaleTo::create(0.2f, 1.0f), ve::DelayTime::create(0.2f),
        ve::JumpBy::create(1, Vec2(0, 0), 10, 3), ve::RotateTo::create(1, -5), ve::RotateTo::create(1, 5),
        ve::RotateTo::create(1, 0)));
}

void Main_Screen::setTouch(float) { setTouchEnabled(true); }

void Main_Screen::keyPadTouch(float) { setBackKeyEnabled(true); }

bool Main_Screen::titleLineHit(Vec2 worldPoint) {
    if (!titleLayer)
        return false;
    // The lines' boxes are measured in titleLayer's space, and that layer is scaled and moved
    // while it bounces. A point in the screen's space would miss them then, so the world point is
    // converted here.
    Vec2 p = titleLayer->convertToNodeSpace(worldPoint);
    for (ve::Label* line : titleLines)
        if (line && line->boundingBox().containsPoint(p))
            return true;
    return false;
}

// Precondition: languageButton is set, as handleTouchesBegan checks before calling. The popup flag
// goes up before the chooser is made and is taken back if that fails.
void Main_Screen::openLanguageChooser() {
    ve::audio().playEffect(kButtonSound);
    const float u = designScale();
    languageButton->runAction(ve::Sequence::create(ve::EaseBackOut::create(ve::ScaleTo::create(0.5f, u, 0.5f * u)),
                                                   ve::EaseBackIn::create(ve::ScaleTo::create(0.5f, u)),
                                                   ve::JumpBy::create(0.5f, Vec2(0, 0), 20, 1)));
    // The back key is off for half a second, so a press right at the opening cannot close the
    // chooser at once.
    setBackKeyEnabled(false);
    // Re-arms the key: a pending enable from init is replaced by this one.
    scheduleOnce([this](float dt) { keyPadTouch(dt); }, 0.5f, "keyPadTouch");
    isMultiLanguagePopupOpen = true;
    demoClass::TevPromotion_HideMoreButton();
    auto chooser = LanguageSelection::create();
    if (!chooser) {
        // Nothing to close later: the screen must not stay deaf to touches.
        ve::log("Main_Screen: the language chooser could not be made");
        isMultiLanguagePopupOpen = false;
        return;
    }
    lang = chooser.get();
    lang->setName("lang");
    addChild(chooser, kLanguageZ);
}

void Main_Screen::handleTouchesBegan(const ve::TouchSet& touches) {
    if (touches.empty() || !touches.front())
        return;
    const Vec2 world = touches.front()->getLocation();
    // Recorded before the popup test, so lastTouch follows the finger even while the chooser is
    // open and the tap is otherwise ignored.
    lastTouch = convertToNodeSpace(world);
    if (isMultiLanguagePopupOpen)
        return;
    if (languageButton && languageButton->boundingBox().containsPoint(lastTouch)) {
        openLanguageChooser();
        return;
    }
    if (titlePicture && titlePicture->boundingBox().containsPoint(lastTouch)) {
        // Still dancing or speaking: the tap is used up here and does not fall through to the
        // sisters behind.
        if (titlePicture->getOpacity() != 255)
            return;
        playTitleVoice();
        // The idle motion may be cut off in mid turn or jump. Rotation and position are put back
        // first because runTitleSequence moves relative to where the picture stands, and a
        // leftover offset would otherwise stay.
        titlePicture->stopAllActions();
        titlePicture->setRotation(0);
        titlePicture->setPosition(kTitleRest.x * sx(), kTitleRest.y * sy());
        runTitleSequence();
        return;
    }
    if (titleLines[0] && titleLineHit(world)) {
        if (titleLines[0]->getOpacity() != 255)
            return;
        markFirstLineBusy();
        playTitleVoice();
        titleLayer->stopAllActions();
        // Wide and flat, then narrow and tall, a hop, and back to scale 1 after 0.9 seconds in
        // all.
        titleLayer->runAction(ve::Sequence::create(ve::DelayTime::create(0.1f), ve::ScaleTo::create(0.2f, 1.2f, 0.9f),
                                                   ve::ScaleTo::create(0.2f, 0.85f, 1.0f),
                                                   ve::JumpBy::create(0.2f, Vec2(0, 0), 25, 1),
                                                   ve::ScaleTo::create(0.2f, 1, 1)));
        return;
    }
    if (sisters && sisters->boundingBox().containsPoint(lastTouch)) {
        // Touch goes off at the first hit, so a second tap cannot start the change of scene again.
        setTouchEnabled(false);
        if (parOBJ)
            parOBJ->ResetParticle(false, sisters->getPosition(), 0, true);
        demoClass::TevPromotion_HideMoreButton();
        // One frame later, so the burst (due next frame) goes off before the fade freezes this scene.
        scheduleOnce([](float) { goToScene("LevelScreen", kFadeTime); }, 0, "openLevelScreen");
    }
}

void Main_Screen::handleTouchesMoved(const ve::TouchSet& touches) {
    if (!touches.empty() && touches.front())
        lastTouch = convertTouchToNodeSpace(touches.front());
}

void Main_Screen::handleTouchesEnded(const ve::TouchSet& touches) {
    if (!touches.empty() && touches.front())
        lastTouch = convertTouchToNodeSpace(touches.front());
}

void Main_Screen::handleBackKey() {
    // The chooser may have closed itself already; only a child still here is looked at.
    const std::vector<ve::Node*>& children = getChildren();
    ve::Node* chooser = lang && std::find(children.begin(), children.end(), lang) != children.end() ? lang : nullptr;
    // Closing the chooser after a pick would cancel the main screen in the picked language.
    if (auto* picker = dynamic_cast<LanguageSelection*>(chooser); isMultiLanguagePopupOpen && picker && picker->picked())
        return;
    // Comes after the test for a picked language, so a press that is ignored does not cut off any
    // sound either.
    ve::audio().stopAllEffects();
    if (isMultiLanguagePopupOpen) {
        demoClass::TevPromotion_ShowHomeScreenPopup(true);
        demoClass::TevPromotion_ShowMoreButton();
        isMultiLanguagePopupOpen = false;
        if (chooser)
            chooser->removeFromParent();
        lang = nullptr;
        return;
    }
    // Reached only with no chooser open.
    demoClass::ExitApp();
    ve::log("Back Key Click");
}
