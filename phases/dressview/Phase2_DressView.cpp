/*
 * Builds the nodes of the dress-sewing phase and runs the sister's faces, the voice lines, the
 * hint arrow and the closing screen. init makes two layers, the sewing table and a parked
 * character layer, fills them through the build methods in a fixed order, then starts the timers
 * that hand control to StartingVocal and ToolEntry. From there step and activeLayer decide what
 * happens next. Progress on the canvases is kept in marker nodes whose scale drops to zero when
 * they are reached, and the step code counts the rest. When Done is pressed, onDone hides the
 * working nodes and leaves the screen to FinishButtons.
 */
#include "phases/dressview/Phase2_DressView.h"

#include "app/Globals.h"
#include "effects/ParticleSetup.h"
#include "engine/Log.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/Animate.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Random.h"
#include "phases/dressview/DressViewCatalogue.h"
#include "phases/kit/SceneBuild.h"
#include "screens/PhaseGlobals.h"
#include "screens/SettingPanel.h"

namespace cat = DressViewCatalogue;

namespace {

constexpr const char* kOther = "Other button.mp3";
constexpr int kExpressionTag = 72; // the sister's pending follow-up, an action on the scene layer

} // namespace

bool Phase2_DressView::init() {
    if (!PhaseFrame::init())
        return false;
    // Needed before the build methods run: both brushes, the pinch limits and the buttons are
    // sized from it.
    uniformScale = designScale();
    // One line at a time; a compliment locks the vocal gate for 2.1 s.
    voice = std::make_unique<VoiceLines>(*this, vocalBusy, 2.1f);

    auto table = ve::Layer::create();
    sewingLayer = table.get();
    sewingLayer->setName("sewingLayer");
    addChild(table, 0);
    auto character = ve::Layer::create();
    characterLayer = character.get();
    characterLayer->setName("characterLayer");
    // The layer stays here until MovetoNextLayer slides it to (0, 0) for step 4. Its 0.75 width
    // must be set before buildSister, which divides by it.
    characterLayer->setPosition(cat::kParked);
    characterLayer->setScaleX(0.75f);
    addChild(character, 5);

    step = selectedPart = selectedLeaf = activeLayer = currentPanel = 1;

    background = addSprite(*this, "p2_bg.png", "background", cat::kCentre, 0);
    backgroundTree = addSprite(*this, "p2_bgtree.png", "backgroundTree", {1018, 385}, 0);
    // Both backdrops belong to the character layer's half of the phase, and MovetoNextLayer turns
    // them on.
    background->setVisible(false);
    backgroundTree->setVisible(false);

    // The order matters: buildTools sets checkpoints on the magic canvas that buildSister creates,
    // and the hand comes after the pieces, petals, needle and wand exist. bringIn reads its items
    // from the hand, so all this must be done before the ToolEntry timer fires.
    buildTable();
    buildSister();
    buildTools();
    buildHand();
    buildButtons();

    after(kStartDelay, "StartingVocal", &Phase2_DressView::StartingVocal);
    after(kStartDelay, "ToolEntry", &Phase2_DressView::ToolEntry);
    return true;
}

ve::Sprite* Phase2_DressView::addSprite(ve::Node& parent, const std::string& picture, const std::string& name,
                                        ve::Vec2 at, int z) {
    return SceneBuild::addSprite(&parent, name, picture, at, z);
}

// --- scene build ---

void Phase2_DressView::buildTable() {
    tableBackground = addSprite(*sewingLayer, "p2_v1bg.png", "tableBackground", cat::kCentre, 0);
    const std::vector<DressPieceRow>& pieces = cat::pieces();
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // Picture numbers start at 1 and the vectors at 0, so piece i = 0 uses picture 1.
        const int n = static_cast<int>(i) + 1;
        partOutlines.push_back(addSprite(*sewingLayer, SceneBuild::picture(cat::kPieceOutlinePicture, n),
                                         SceneBuild::indexed("partOutlines", i), pieces[i].outlineAt, 0));
        ve::Sprite* target = addSprite(*sewingLayer, cat::kMarker, SceneBuild::indexed("partTargets", i), pieces[i].targetAt, 0);
        target->setVisible(false);
        partTargets.push_back(target);
        partHomes.push_back(pieces[i].home);
        // A piece waits 1000 units left of its home, shrunk and tilted: a home at x = 600 gives a
        // start at x = -400. bringIn slides it home and, with resetPose, undoes the scale and the
        // tilt.
        ve::Sprite* piece = addSprite(*sewingLayer, SceneBuild::picture(cat::kPiecePicture, n), SceneBuild::indexed("dressParts", i),
                                      pieces[i].home - ve::Vec2(1000, 0), 0);
        piece->setScale(0.6f);
        piece->setRotation(-20);
        piece->setTag(kLoose);
        dressParts.push_back(piece);
    }
    partPlaced.assign(pieces.size(), false);

    for (std::size_t t = 0; t < cat::threads().size(); ++t)
        threads.push_back(addSprite(*sewingLayer, SceneBuild::picture(cat::kThreadPicture, static_cast<int>(t) + 1),
                                    SceneBuild::indexed("threads", t), cat::threads()[t], 0));
    needle = addSprite(*sewingLayer, "p2_needle.png", "needle", cat::kNeedleOff, 10);
    needle->setTag(kLoose);
    // Hidden until step 2. At z 4 it lies under the stitch canvas, which ForVisit raises to 7, and
    // under the needle at 10.
    needleLine = addSprite(*sewingLayer, "p2_needleline.png", "needleLine", {514, 226}, 4);
    needleLine->setVisible(false);

    const std::vector<LeafRow>& leafRows = cat::leaves();
    for (std::size_t j = 0; j < leafRows.size(); ++j) {
        const int n = static_cast<int>(j) + 1;
        ve::Sprite* outline = addSprite(*sewingLayer, SceneBuild::picture(cat::kLeafOutlinePicture, n),
                                        SceneBuild::indexed("leafOutlines", j), leafRows[j].outlineAt, leafRows[j].outlineZ);
        outline->setVisible(false);
        leafOutlines.push_back(outline);
        leafHomes.push_back(leafRows[j].home);
        // Petals wait 2000 units to the left with no change of scale or tilt, which is why
        // ToolEntry brings them in without a pose reset.
        ve::Sprite* leaf = addSprite(*sewingLayer, SceneBuild::picture(cat::kLeafPicture, n), SceneBuild::indexed("leaves", j),
                                     leafRows[j].home - ve::Vec2(2000, 0), 6);
        leaf->setTag(kLoose);
        leaves.push_back(leaf);
    }
    leafPlaced.assign(leafRows.size(), false);

    // The brush must exist before the RevealCanvas that takes it. It hangs on the phase itself,
    // not on a squeezed layer, so unlike magicEraser it needs no width correction.
    stitchEraser = addSprite(*this, cat::kEraser, "stitchEraser", cat::kParked, -40);
    stitchEraser->setScale(0.5f * uniformScale);
    stitches = std::make_unique<RevealCanvas>(*sewingLayer, *stitchEraser, cat::stitchCanvas());
    stitchCanvas = stitches->canvas();
    const std::vector<ve::Vec2>& points = cat::stitchPoints();
    std::vector<ve::Node*> checkpoints;
    for (std::size_t k = 0; k < points.size(); ++k) {
        ve::Sprite* point = addSprite(*sewingLayer, cat::kMarker, SceneBuild::indexed("stitchPoints", k), points[k], 0);
        // The scale doubles as a flag on these invisible points: non-zero means still to sew, and
        // the callback below sets 0 once the point is reached. stitchesLeft counts on that.
        point->setScale(0.2f);
        point->setVisible(false);
        stitchPoints.push_back(point);
        checkpoints.push_back(point);
    }
    // The list has the same order as stitchPoints, because the callback uses its index k to find
    // the point there.
    stitches->setCheckpoints(checkpoints);
    stitches->onCheckpoint([this](int k) {
        stitchPoints[static_cast<std::size_t>(k)]->setScale(0);
        startLoopSound("Stich sound.mp3");
    });
}

void Phase2_DressView::buildSister() {
    // The rig holds the sister's parts. The pointers below are shortcuts to them and would have to
    // be fetched again if the rig were rebuilt.
    sister = CharacterRig(*characterLayer, cat::sister());
    body = sister.part(cat::kBody);
    face = sister.part(cat::kFace);
    lips = sister.part(cat::kLips);
    eyebrow = sister.part(cat::kEyebrow);
    eyeWhites = {sister.part(cat::kEyeWhite1), sister.part(cat::kEyeWhite2)};
    eyeBalls = {sister.part(cat::kEyeBall1), sister.part(cat::kEyeBall2)};
    eyeLashes = {sister.part(cat::kLash1), sister.part(cat::kLash2)};
    hair = {sister.part(cat::kHairBack), sister.part(cat::kFringe)};
    dress = sister.part(cat::kDress);
    // Starts low at z -6. ForVisit raises it to 5, right under the magic canvas at 6, once the
    // cover has been drawn.
    magicDress = addSprite(*characterLayer, "p2_magicstickeffect.png", "magicDress", {593, 230}, -6);
    magicDress->setScale(0.85f);
    // The brush lies in the squeezed character layer with the canvas, so its stamps land under the
    // wand; widened back, it covers the same patch on screen.
    magicEraser = addSprite(*characterLayer, cat::kEraser, "magicEraser", cat::kParked, -40);
    // With uniformScale 1 the x scale is 1 / 0.75 = 1.33, and the layer's 0.75 brings it back to 1
    // on screen.
    magicEraser->setScale(uniformScale / characterLayer->getScaleX(), uniformScale);
    // Above the room it would punch a hole in the screen: it shows only while it stamps.
    magicEraser->setVisible(false);
    magic = std::make_unique<RevealCanvas>(*characterLayer, *magicEraser, cat::magicCanvas());
    magicCanvas = magic->canvas();
}

void Phase2_DressView::buildTools() {
    wand = addSprite(*this, "p5_tool3.png", "wand", cat::kWandOff, 6);
    wand->setTag(kLoose);
    std::vector<ve::Node*> checkpoints;
    for (std::size_t m = 0; m < cat::wandTargets().size(); ++m) {
        ve::Sprite* target = addSprite(*this, cat::kMarker, SceneBuild::indexed("wandTargets", m), cat::wandTargets()[m], 100);
        target->setVisible(false);
        wandTargets.push_back(target);
        checkpoints.push_back(target);
    }
    magic->setCheckpoints(checkpoints);
    // Same marking as for the stitch points, counted by wandTargetsLeft, but no loop sound is
    // started from here.
    magic->onCheckpoint([this](int m) { wandTargets[static_cast<std::size_t>(m)]->setScale(0); });

    decoration.build(*this, cat::panelLook(), cat::decorationTabs(), 0);
    if (ve::Sprite* s = shape())
        s->setTag(kLoose);
    decoration.buildPinch(*this, cat::pinch());
    // The catalogue's limits are multiplied by the design scale: a maxScale of 2 at uniformScale
    // 0.5 gives a limit of 1.
    pinchMaxScale = cat::pinch().row.maxScale * uniformScale;
    pinchMinScale = cat::pinch().row.minScale * uniformScale;
    decoration.buildDustBin(*this, cat::dustBin());

    hintArrow = addSprite(*this, "arrow3.png", "hintArrow", cat::kParked, 100);
    hintArrow->setRotation(-270);
    pathArrow = addSprite(*this, "arrow2.png", "pathArrow", {0, 0}, 100);
    pathArrow->setRotation(-270);
    // Show and Hide in the loop below switch visibility, not opacity, so the arrow stays unseen
    // until its opacity is raised.
    pathArrow->setOpacity(0);
    // One round takes 1 + 0.4 + 1 + 0.4 = 2.8 s. The arrow turns while hidden; 270 and -270
    // degrees are half a turn apart, so it points the other way on the way back.
    pathArrow->runAction(ve::RepeatForever::create(ve::Sequence::create(
        ve::Show::create(), ve::MoveTo::create(1.0f, {639, 228}), ve::Hide::create(), ve::RotateTo::create(0.4f, 270),
        ve::Show::create(), ve::MoveTo::create(1.0f, {367, 228}), ve::Hide::create(),
        ve::RotateTo::create(0.4f, -270))));

    for (std::size_t i = 0; i < cat::sparkles().size(); ++i) {
        // A system that fails to load is skipped, so sparkles may be shorter than the catalogue's
        // list. Those that load are stopped here and restarted by MovetoNextLayer.
        if (auto shine = ve::ParticleSystem::create("shineOnChandelier1.plist")) {
            shine->setName(SceneBuild::indexed("sparkles", i));
            shine->setPosition(cat::sparkles()[i]);
            shine->stopSystem();
            sparkles.push_back(shine.get());
            addChild(shine, 4);
        }
    }
}

void Phase2_DressView::buildButtons() {
    // Parked until MovetoNextLayer moves it to kDonePlace; ToolDone makes it visible after the
    // wand step.
    doneButton = addSprite(*this, "Setting_done-button.png", "doneButton", cat::kParked, 6);
    doneButton->setScale(uniformScale);
    shareButton = addSprite(*this, "Setting_5_1.png", "shareButton", cat::finish().shareAt, 6);
    finalHomeButton = addSprite(*this, "Setting_2_1.png", "finalHomeButton", cat::finish().finalHomeAt, 6);
    for (ve::Sprite* button : {shareButton, finalHomeButton}) {
        button->setScale(uniformScale);
        button->setVisible(false);
    }
    finish = std::make_unique<FinishButtons>(
        *this, FinishButtons::Nodes{doneButton, finalHomeButton, shareButton, cameraButton}, cat::finish());
    // Capturing this is sound because the phase owns finish, so the callback goes when the phase
    // does.
    finish->onDone = [this] { onDone(); };
}

// --- frame ---

void Phase2_DressView::HideOnShare() {
    if (settingPanel())
        settingPanel()->HideSettingPanel();
    // The casts give the braced list a single element type, which the loop needs.
    for (ve::Node* node : {static_cast<ve::Node*>(hintArrow), static_cast<ve::Node*>(pathArrow),
                           static_cast<ve::Node*>(decoration.toolPanel), static_cast<ve::Node*>(decoration.pinchPanel),
                           static_cast<ve::Node*>(wand), static_cast<ve::Node*>(cameraButton),
                           static_cast<ve::Node*>(finalHomeButton), static_cast<ve::Node*>(shareButton)})
        if (node)
            node->setVisible(false);
}

void Phase2_DressView::ShowOnShare() {
    if (settingPanel())
        settingPanel()->ShowSettingPanel();
    // The camera, home and share buttons hidden by HideOnShare are not turned on here. A node
    // scaled to 0, such as the arrows after PanelEntryEffect, stays unseen even when visible.
    for (ve::Node* node : {static_cast<ve::Node*>(hintArrow), static_cast<ve::Node*>(pathArrow),
                           static_cast<ve::Node*>(decoration.toolPanel), static_cast<ve::Node*>(decoration.pinchPanel),
                           static_cast<ve::Node*>(wand)})
        if (node)
            node->setVisible(true);
}

// --- Done ---

void Phase2_DressView::onDone() {
    phaseFinished = true;
    Normal_Animation();
    // HideOnShare takes the final buttons too, and they have just come in.
    HideOnShare();
    finish->showAfterCapture();
    // Holds the gate for 5 s so that no compliment starts over the closing line. The line is entry
    // 5, so the catalogue must have at least six step voices.
    vocalBusy.lock(5.0f);
    if (P2_Particle)
        P2_Particle->ResetParticle(true, {0, 0}, 1.0f, true);
    voice->say(cat::stepVoices()[5]);
}

// --- the sister ---

void Phase2_DressView::Random_Animation(float) {
    // Of the ten values, 0 and 3 give the laugh, 1 and 2 the normal face, and the other six the
    // blink: 20, 20 and 60 percent.
    const std::uint32_t r = ve::Random::global().next() % 10;
    if (r == 0 || r == 3)
        Happy_Animation();
    else if (r == 1 || r == 2)
        Normal_Animation();
    else
        EyeAnimation();
}

void Phase2_DressView::Happy_Animation() {
    ve::audio().playEffect("Girl Laugh.mp3");
    sister.show(cat::happyFace());
    // Only the pending follow-up goes: a shrink animation on this layer runs on.
    stopActionByTag(kExpressionTag);
    // A laugh leads to the normal face after 1 s, and that leads to another random pick 1 s later.
    // Stopping the tagged action first keeps at most one follow-up pending.
    auto next = ve::Sequence::create(ve::DelayTime::create(1.0f), ve::CallFunc::create([this] { Normal_Animation(); }));
    next->setTag(kExpressionTag);
    runAction(next);
}

void Phase2_DressView::Normal_Animation() {
    sister.show(cat::normalFace());
    stopActionByTag(kExpressionTag);
    auto next = ve::Sequence::create(ve::DelayTime::create(1.0f), ve::CallFunc::create([this] { Random_Animation(); }));
    next->setTag(kExpressionTag);
    runAction(next);
}

void Phase2_DressView::EyeAnimation() {
    // Queues no follow-up, so a chain that ends in a blink is taken up again by the 3 s
    // Random_Animation timer that MovetoNextLayer starts.
    eyeLashes[0]->runAction(ve::Animate::create({"p2_eyeaniLashclose1.png", "p2_eyeaniLash1.png"}, 0.15f));
    eyeLashes[1]->runAction(ve::Animate::create({"p2_eyeaniLashclose2.png", "p2_eyeaniLash2.png"}, 0.15f));
}

// --- voice lines ---

void Phase2_DressView::PalyVocal(float) {
    const std::vector<const char*>& lines = cat::stepVoices();
    // vocalIndex is read when the timer fires, not when it was set up. An index outside the list
    // is silently skipped.
    if (vocalIndex >= 0 && vocalIndex < static_cast<int>(lines.size()))
        voice->say(lines[static_cast<std::size_t>(vocalIndex)]);
}

void Phase2_DressView::RandomVocal() {
    voice->compliment(cat::compliments());
}

void Phase2_DressView::Indication(float x1, float y1, float x2, float y2) {
    // Clears the previous step's loop and any pending fade, so two movements don't pull on the
    // arrow at once.
    hintArrow->stopAllActions();
    // A FadeIn of zero length makes the arrow fully opaque in one jump after 0.5 s, while the
    // movement below already runs beside it.
    hintArrow->runAction(ve::Sequence::create(ve::DelayTime::create(0.5f), ve::FadeIn::create(0)));
    hintArrow->runAction(ve::RepeatForever::create(
        ve::Sequence::create(ve::MoveTo::create(0.52f, {x1, y1}), ve::MoveTo::create(0.52f, {x2, y2}))));
}

void Phase2_DressView::hintBack() {
    // Adds only the delayed reappearance and leaves the movement loop from Indication running, so
    // the arrow returns wherever that loop has taken it.
    hintArrow->runAction(ve::Sequence::create(ve::DelayTime::create(0.5f), ve::FadeIn::create(0)));
}
