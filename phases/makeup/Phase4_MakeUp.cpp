/*
 * Builds the make-up scene and drives its run of tools, the face's expressions and the hiding of
 * controls for a photo. init makes every node, then starts timers that bring in the first tool.
 * From then on toolStep says which step is due and heldTool which tool is in hand, and
 * completeTool closes a tool and queues the change to the next step. That change is four timers
 * whose order matters, because the tray must leave under the old step number and the next tool
 * must enter under the new one. Nodes on the character layer have their positions in that layer's
 * space, so they pass through fromCharacter before they are used in the scene.
 */
#include "phases/makeup/Phase4_MakeUp.h"

#include "app/Globals.h"
#include "effects/ParticleSetup.h"
#include "effects/SoundAction.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Random.h"
#include "phases/kit/SceneBuild.h"
#include "phases/makeup/MakerLayer.h"
#include "screens/PhaseGlobals.h"
#include "screens/SettingPanel.h"

using namespace MakeupCatalogue;

namespace {

// Seconds a finished tool takes to slide to its completionTo point. It is shorter than the 0.6 s
// wait before ToolExit in completeTool, so the slide is over before the tray is told to leave.
constexpr float kToolMove = 0.5f;
// Outlasts the last timer that completeTool sets (1.3 s) by one second, so no touch arrives while
// the step is changing.
constexpr float kTouchBackAfterCompletion = 2.3f;

std::string indexed(const char* member, std::size_t i) { return SceneBuild::indexed(member, static_cast<int>(i)); }

ve::RefPtr<ve::FiniteTimeAction> soundAfter(float delay, const char* file, float span) {
    return ve::Sequence::create(ve::DelayTime::create(delay), SoundAction::create(file, span));
}

} // namespace

// The order of the build calls matters. buildHints reads the face mask's position, so it follows
// buildCharacter; the tray takes the pointers of the bowls, tools, pick arrows and voice, so it is
// made after all of them.
bool Phase4_MakeUp::init() {
    if (!PhaseFrame::init())
        return false;
    accessoriesPlaced = 0;
    layerMode = false;
    toolStep = 1;
    heldTool = kNoTool;

    for (std::size_t i = 0; i < bubbleParticles.size(); ++i) {
        if (auto bubbles = ve::ParticleSystem::create("Buble.plist")) {
            // The member is a plain pointer; addChild is what keeps the node alive once the local
            // reference goes at the end of the block. A system that cannot be created leaves its
            // slot null, which later loops test for.
            bubbleParticles[i] = bubbles.get();
            bubbles->setName(indexed("bubbleParticles", i));
            bubbles->stopSystem();
            addChild(bubbles, 200);
        }
    }
    // shineParticles has 12 slots and the loop runs over the table, so the table may not hold more
    // than 12 rows.
    for (std::size_t i = 0; i < shines().size(); ++i) {
        if (auto shine = ve::ParticleSystem::create(shines()[i].description)) {
            shineParticles[i] = shine.get();
            shine->setName(indexed("shineParticles", i));
            shine->setPosition(shines()[i].at);
            addChild(shine, 2000);
        }
    }
    // Touch and the back key are off from the frame's start; StartVocal and the frame bring them back.
    background = SceneBuild::addSprite(this, "background", "Makeup_bg-ipad.png", kCentre, 0);
    for (std::size_t i = 0; i < bowls.size(); ++i) {
        const int index = static_cast<int>(i) + 1;
        bowls[i] = SceneBuild::addSprite(this, indexed("bowls", i), SceneBuild::picture("Makeup_bowl%d.png", index), kOffstage, 0);
        if (!bowls[i])
            continue;
        // The item is a child of its bowl and moves with it. bowlItemHome reads the bowl's size
        // through bowls[i], so the bowl has to be stored before this call.
        bowlItems[i] = SceneBuild::addSprite(bowls[i], indexed("bowlItems", i), SceneBuild::picture("Makeup_bowlitem%d.png", index),
                                 bowlItemHome(index), 0);
    }
    buildCharacter();
    buildTools();
    buildHints();
    voice = std::make_unique<VoiceLines>(*this, vocalBusy, 0.0f);
    std::vector<ve::Node*> trayNodes;
    std::vector<ToolRow> trayRows;
    // Nodes and rows are pushed in pairs, so the same index in both lists means the same entry. An
    // entry with a bowl number is represented by that bowl (bowl 3 is bowls[2]), any other by its
    // tool sprite.
    for (const MakeupTrayEntry& entry : MakeupCatalogue::tray()) {
        trayNodes.push_back(entry.bowl ? static_cast<ve::Node*>(bowls[static_cast<std::size_t>(entry.bowl - 1)])
                                       : tool(entry.tool));
        trayRows.push_back(entry.row);
    }
    // The tray is given a plain pointer to the voice. The class declares voice before toolTray, so
    // on destruction the tray goes first.
    toolTray = std::make_unique<ToolTray>(*this, trayNodes, trayRows, toolMotion(),
                                          std::vector<ve::Node*>{pickArrows[0], pickArrows[1]}, voice.get());
    buildAccessoryHand();
    if (auto layer = MakerLayer::create(*this)) {
        makerLayer = layer.get();
        addChild(layer, 50);
    }

    setEyeBlink();
    after(0.3f, "WingExpression", &Phase4_MakeUp::WingExpression);
    after(0.3f, "StartVocal", &Phase4_MakeUp::StartVocal);
    // The checkpoints of step 1 are laid out at 0.2 s, well before ToolEntry brings the tool in at
    // 1.0 s.
    after(0.2f, "CompletionPoints", &Phase4_MakeUp::CompletionPoints);
    after(1.0f, "SayHi", &Phase4_MakeUp::SayHi);
    after(1.0f, "ToolEntry", &Phase4_MakeUp::ToolEntry);
    return true;
}

// --- scene build ---

void Phase4_MakeUp::buildCharacter() {
    auto layer = ve::Layer::create();
    characterLayer = layer.get();
    characterLayer->setName("characterLayer");
    characterLayer->setScaleX(kCharacterScaleX);
    addChild(layer, 0);

    // The rig has to exist before part() can answer. characterParts counts from 0 while part()
    // counts from 1, so part 19 is characterParts[18].
    rig = CharacterRig(*characterLayer, MakeupCatalogue::rig());
    for (std::size_t i = 0; i < characterParts.size(); ++i)
        characterParts[i] = rig.part(static_cast<int>(i));
    hand = rig.part(kHandPart);
    overlaySource = SceneBuild::addSprite(characterLayer, "overlaySource", kOverlaySource, kOverlaySourceAt, -1);
    if (overlaySource)
        overlaySource->setVisible(false); // drawn into the canvas only
    // The closed lids lie at z 10, above the eyeliner at 9. They are shown and hidden by opacity,
    // which is what the blink animates, and stay visible as nodes throughout.
    eyeLidLeft = SceneBuild::addSprite(characterLayer, "eyeLidLeft", "Makeup_LEyeClose.png", {449, 387}, 10);
    eyeLidRight = SceneBuild::addSprite(characterLayer, "eyeLidRight", "Makeup_REyeClose.png", {624, 410}, 10);
    for (ve::Sprite* lid : {eyeLidLeft, eyeLidRight})
        if (lid)
            lid->setOpacity(0);
    eyelinerLeft = SceneBuild::addSprite(characterLayer, "eyelinerLeft", "Makeup_eyeliner_L.png", {448, 380}, 9);
    eyelinerRight = SceneBuild::addSprite(characterLayer, "eyelinerRight", "Makeup_eyeliner_R.png", {629, 398}, 9);
    for (ve::Sprite* liner : {eyelinerLeft, eyelinerRight})
        if (liner)
            liner->setVisible(false);
    faceMask = SceneBuild::addSprite(characterLayer, "faceMask", "Makeup_face-mash.png", kFaceMaskAt, 0);

    eraserBrush = SceneBuild::addSprite(this, "eraserBrush", "Makeup_Character_4.png", kParked, -1);
    // If the brush or the canvas cannot be made, the overlay is not drawn and the rest of the
    // scene is still built.
    if (eraserBrush && m_painter.build(*characterLayer, *eraserBrush))
        m_painter.drawIntoCanvas({overlaySource});
    // In the character's own space, where the tables' points and the brush are.
    for (std::size_t k = 0; k < checkpointsA.size(); ++k) {
        checkpointsA[k] = SceneBuild::addSprite(characterLayer, indexed("checkpointsA", k), "Makeup_CompletionDummy.png", kParked, 5);
        checkpointsB[k] = SceneBuild::addSprite(characterLayer, indexed("checkpointsB", k), "Makeup_CompletionDummy.png", kParked, 5);
        for (ve::Sprite* checkpoint : {checkpointsA[k], checkpointsB[k]}) {
            if (checkpoint) {
                checkpoint->setScale(0.5f);
                checkpoint->setVisible(false);
            }
        }
    }
}

void Phase4_MakeUp::buildTools() {
    for (const MakeupTool& row : MakeupCatalogue::tools()) {
        ve::Sprite* sprite = SceneBuild::addSprite(this, indexed("tools", static_cast<std::size_t>(row.id - 1)), row.picture, kOffstage, 0);
        // Ids count from 1, so tool 1 goes into slot 0. A row's id must lie between 1 and 10 to
        // fit the array; tool() does the same shift when reading.
        tools[static_cast<std::size_t>(row.id - 1)] = sprite;
        if (sprite)
            sprite->setRotation(row.startRotation);
    }
}

void Phase4_MakeUp::buildHints() {
    for (std::size_t i = 0; i < pickArrows.size(); ++i)
        pickArrows[i] = SceneBuild::addSprite(this, indexed("pickArrows", i), "arrow3.png", kParked, 0);
    // The order of the turns is fixed: arrow 0 is the 130 degree one and arrow 1 the 220 degree
    // one, and putIndication gives them their places in that order.
    const float turns[2] = {130, 220};
    for (std::size_t i = 0; i < putArrows.size(); ++i) {
        putArrows[i] = SceneBuild::addSprite(this, indexed("putArrows", i), "arrow2.png", kParked, 100);
        if (putArrows[i])
            putArrows[i]->setRotation(turns[i]);
    }
    // The mask's position is in the character layer's space but the hint is a child of the scene,
    // so the point is converted.
    const ve::Vec2 rubAt = faceMask ? fromCharacter(faceMask->getPosition()) : kCentre;
    rubIndication = SceneBuild::addSprite(this, "rubIndication", "rub_indication.png", rubAt, 100);
    if (rubIndication) {
        rubIndication->setVisible(false);
        // It turns once a second even while hidden, so showing the hint takes no more than making
        // it visible.
        rubIndication->runAction(ve::RepeatForever::create(ve::RotateBy::create(1.0f, 360)));
    }
}

// --- lookups ---

ve::Sprite* Phase4_MakeUp::part(int index) const {
    return index >= 1 && index <= 19 ? characterParts[static_cast<std::size_t>(index - 1)] : nullptr;
}

ve::Sprite* Phase4_MakeUp::tool(int id) const {
    // kNoTool is 100 and falls outside the range, so asking for the held tool when none is held
    // gives null.
    return id >= 1 && id <= kToolCount ? tools[static_cast<std::size_t>(id - 1)] : nullptr;
}

// The home point is in the bowl's own space. For a bowl 120 high, the item of bowl 1 or 2 sits at
// y 120 and that of bowl 3 at 120 / 1.2 = 100. A bowl that was not built gives the origin.
ve::Vec2 Phase4_MakeUp::bowlItemHome(int bowl) const {
    ve::Sprite* b = bowl >= 1 && bowl <= 3 ? bowls[static_cast<std::size_t>(bowl - 1)] : nullptr;
    if (!b)
        return {};
    // Centred on the bowl's top edge; the eye-shadow brush sits deeper in its bowl.
    const ve::Size size = b->getContentSize();
    return {size.width / 2, bowl == 3 ? size.height / 1.2f : size.height};
}

// The result is null for None and for any node that was not built, so callers must test it.
ve::Node* Phase4_MakeUp::nodeOf(MakeupNode node) const {
    switch (node.kind) {
    case MakeupNode::Part: return part(node.part);
    case MakeupNode::FaceMask: return faceMask;
    case MakeupNode::EyeLidLeft: return eyeLidLeft;
    case MakeupNode::EyeLidRight: return eyeLidRight;
    case MakeupNode::EyelinerLeft: return eyelinerLeft;
    case MakeupNode::EyelinerRight: return eyelinerRight;
    case MakeupNode::OverlaySource: return overlaySource;
    case MakeupNode::PaintCanvas: return paintCanvas;
    case MakeupNode::None: break;
    }
    return nullptr;
}

// Undoes the layer's placement and its horizontal scale. Without a layer the point comes back
// unchanged.
ve::Vec2 Phase4_MakeUp::toCharacter(ve::Vec2 scenePoint) const {
    return characterLayer ? characterLayer->parentToNodeTransform().apply(scenePoint) : scenePoint;
}

ve::Vec2 Phase4_MakeUp::fromCharacter(ve::Vec2 characterPoint) const {
    return characterLayer ? characterLayer->nodeToParentTransform().apply(characterPoint) : characterPoint;
}

// Returns a reference so the caller can both test the flag and set it. The dummy is set to true
// again on each call, so a tool outside 3 to 6 reads as already started even if the last caller
// wrote false to it.
bool& Phase4_MakeUp::firstContact(int id) {
    switch (id) {
    case 3: return eyeShadowStarted;
    case 4: return eyelinerStarted;
    case 5: return mascaraStarted;
    case 6: return lipstickStarted;
    default: m_dummyFlag = true; return m_dummyFlag; // tools 1 and 2 need no setup
    }
}

// The moves are relative: 0.3 s out and 0.3 s back. Stopping the action midway leaves the node off
// its place, so it must be positioned again before the next bob.
void Phase4_MakeUp::bob(ve::Node* node, ve::Vec2 by) {
    if (!node)
        return;
    node->runAction(ve::RepeatForever::create(
        ve::Sequence::create(ve::MoveBy::create(0.3f, by), ve::MoveBy::create(0.3f, ve::Vec2(-by.x, -by.y)))));
}

void Phase4_MakeUp::burst(ve::Vec2 scenePoint, float delay, bool big) {
    if (Particle4)
        Particle4->ResetParticle(big, scenePoint, delay, true);
}

// --- the tool sequence ---

bool Phase4_MakeUp::trayHasStep(int step) const {
    for (const MakeupTrayEntry& entry : MakeupCatalogue::tray())
        if (entry.row.step == step)
            return true;
    return false;
}

void Phase4_MakeUp::ToolEntry(float) {
    if (toolTray && trayHasStep(toolStep))
        toolTray->enter(toolStep);
}

// Runs before ItemVarChange, so toolStep still names the step that has just ended. The accessory
// step is excepted and its tray is not sent away here.
void Phase4_MakeUp::ToolExit(float) {
    if (toolTray && trayHasStep(toolStep) && toolStep != kAccessoryStep)
        toolTray->leave(toolStep);
}

void Phase4_MakeUp::ToolCompletion(float) { completeTool(heldTool); }

// Unknown ids and accessories return before any state changes. For the others it clears away what
// the tool used, plays what its table row lists, adds the effects special to that id and queues
// the next step. It works from id and not heldTool, so a timer can finish its own tool whatever is
// in hand.
void Phase4_MakeUp::completeTool(int id) {
    const MakeupTool* row = MakeupCatalogue::tool(id);
    if (!row || row->accessory)
        return;
    touchBusy.clear();
    if (Setting4)
        Setting4->ShowSettingPanel();
    ve::audio().stopEffect(brushSoundId);
    m_painter.clearHits();
    for (ve::Sprite* arrow : putArrows) {
        if (arrow) {
            // putIndication makes the arrows visible but does not set their opacity, so it is put
            // back to full here for the next tool.
            arrow->setOpacity(255);
            arrow->setVisible(false);
        }
    }
    m_painter.parkBrush();
    m_painter.clearCanvas();

    for (const char* line : row->completionSounds)
        ve::audio().playEffect(line);
    if (row->happyLips)
        rig.show(happyLips());
    if (ve::Node* at = nodeOf(row->burstAt))
        burst(fromCharacter(at->getPosition()), 0.01f);
    ve::Sprite* sprite = tool(id);
    switch (id) {
    case 1:
        for (ve::ParticleSystem* bubbles : bubbleParticles)
            if (bubbles)
                bubbles->stopSystem();
        hiComplete();
        // The mask is parked only after the two seconds of fading, otherwise it would vanish at
        // once. From then on its position is no longer the face, which is why later code uses
        // kFaceMaskAt.
        if (faceMask)
            faceMask->runAction(ve::Sequence::create(ve::FadeTo::create(2.0f, 0), ve::Place::create(kParked)));
        break;
    case 3:
        // The half second equals kToolMove, so the content is back in its bowl just as the tool's
        // slide ends.
        if (ve::Sprite* content = bowlItems[2])
            content->runAction(ve::Sequence::create(ve::DelayTime::create(0.5f), ve::Place::create(bowlItemHome(3))));
        for (ve::Sprite* liner : {eyelinerLeft, eyelinerRight})
            if (liner)
                liner->setVisible(true);
        // Puts the lids back above the eyeliner at z 9, which has just become visible, so a blink
        // covers the liner.
        for (ve::Sprite* lid : {eyeLidLeft, eyeLidRight})
            if (lid)
                lid->setZOrder(10);
        break;
    case 5:
        RandomAppreciation();
        // The blink goes on using these same two sprites, so changing their picture here gives
        // every later blink the lashes. Position and scale are changed along with it to fit the
        // new pictures on the eyes.
        if (eyeLidLeft) {
            eyeLidLeft->setPosition(440, 372);
            eyeLidLeft->setTexture("Makeup_eyelash_Leyeblink.png");
            eyeLidLeft->setScale(1.15f, 1.1f);
        }
        if (eyeLidRight) {
            eyeLidRight->setPosition(636, 393);
            eyeLidRight->setTexture("Makeup_eyelash_Reyeblink.png");
            eyeLidRight->setScale(1.1f);
        }
        break;
    case 7:
        // The mask itself left after the wash; the sparkle goes where it lay, on her face.
        burst(fromCharacter(kFaceMaskAt), 0.01f);
        after(0.4f, "MakerLayerStart", &Phase4_MakeUp::MakerLayerStart);
        break;
    default: break;
    }
    // Comes after the switch, so the first blink already has the lids' new picture and place. It
    // also opens eyes that stopEyeBlink left shut, since a blink ends with the lids at opacity 0.
    if (row->blinkAgain)
        setEyeBlink();
    if (sprite) {
        auto move = ve::MoveTo::create(kToolMove, row->completionTo);
        // Tool 3 goes on to the parking place once its slide is over; the others remain at
        // completionTo.
        if (id == 3)
            sprite->runAction(ve::Sequence::create(move, ve::Place::create(kParked)));
        else
            sprite->runAction(move);
    }

    heldTool = kNoTool;
    m_heldTouch = -1;
    touchInput.lock(kTouchBackAfterCompletion);
    // The order of these delays carries the change of step. When step 2 ends, ToolExit reads 2 at
    // 0.6 s, ItemVarChange makes it 3 at 1.0 s, and the checkpoints at 1.2 s and the tray at 1.3 s
    // both read 3.
    after(0.6f, "ToolExit", &Phase4_MakeUp::ToolExit);
    after(1.0f, "ItemVarChange", &Phase4_MakeUp::ItemVarChange);
    after(1.2f, "CompletionPoints", &Phase4_MakeUp::CompletionPoints);
    after(1.3f, "ToolEntry", &Phase4_MakeUp::ToolEntry);
}

void Phase4_MakeUp::ItemVarChange(float) {
    if (toolStep == 1) {
        // completeTool cleared the canvas when the tool ended, so the overlay has to be drawn into
        // it again for the steps that follow. This must be tested before the step is raised below.
        m_painter.drawIntoCanvas({overlaySource});
        if (part(16))
            part(16)->setVisible(true);
    }
    // Steps 1 to 6 move up by one, 7 becomes 0, and 0 stays as it is, so a further call after the
    // last step changes nothing.
    if (toolStep >= 1 && toolStep <= 6)
        ++toolStep;
    else if (toolStep == 7)
        toolStep = 0;
}

void Phase4_MakeUp::CompletionPoints(float) { m_painter.placeCheckpoints(toolStep); }

void Phase4_MakeUp::pickIndication(float) {
    if (toolTray)
        toolTray->showPickHints();
}

void Phase4_MakeUp::putIndication() {
    const MakeupTool* row = MakeupCatalogue::tool(heldTool);
    if (!row)
        return;
    const ve::Vec2 places[2] = {row->putArrow130, row->putArrow220};
    const ve::Vec2 bobs[2] = {{-15, 15}, {15, 15}};
    for (std::size_t i = 0; i < putArrows.size(); ++i) {
        if (!putArrows[i])
            continue;
        // The bob repeats for ever, so a second call without this stop would add another set of
        // moves on top of the first.
        putArrows[i]->stopAllActions();
        putArrows[i]->setVisible(true);
        putArrows[i]->setPosition(places[i]);
        bob(putArrows[i], bobs[i]);
    }
}

// --- accessories and the end ---

void Phase4_MakeUp::phaseComplete(float) {
    // Acts only when the count is exactly 3 and leaves it at 4, so calling it again neither
    // reopens the panel nor repeats the sounds.
    if (accessoriesPlaced != 3)
        return;
    if (Setting4)
        Setting4->OpenSettingPanel();
    burst({100, 100}, 2.0f, true);
    // Stops the scheduled praise so that it does not talk over the closing line.
    unschedule("RandomAppreciation");
    ve::audio().playEffect("ow i look very pritty now.mp3");
    accessoriesPlaced = 4;
}

void Phase4_MakeUp::MakerLayerStart(float) {
    if (makerLayer)
        makerLayer->MakerLayerStart();
}

// --- expressions and voices ---

void Phase4_MakeUp::WingExpression(float) {
    rig.startLoops({wingLoop()});
}

// The arm turns by relative steps that add up to zero (-12 + 5 - 5 + 12), so it does not drift
// however long it waves. The hand uses absolute angles with the same timings, 2.8 s a round, which
// keeps the two in step; its second turn to 0 is simply a hold.
void Phase4_MakeUp::SayHi(float) {
    if (ve::Sprite* arm = part(19))
        arm->runAction(ve::RepeatForever::create(ve::Sequence::create(
            ve::DelayTime::create(0.1f), ve::RotateBy::create(0.7f, -12), ve::RotateBy::create(0.5f, 5),
            ve::RotateBy::create(0.5f, -5), ve::RotateBy::create(1.0f, 12))));
    if (hand)
        hand->runAction(ve::RepeatForever::create(ve::Sequence::create(
            ve::DelayTime::create(0.1f), ve::RotateTo::create(0.7f, -10), ve::RotateTo::create(0.5f, 0),
            ve::RotateTo::create(0.5f, 0), ve::RotateTo::create(1.0f, 15))));
}

void Phase4_MakeUp::hiComplete() {
    if (ve::Sprite* arm = part(19)) {
        arm->stopAllActions();
        // The angle is absolute, so the arm ends in the same pose wherever the wave was cut off.
        arm->runAction(ve::RotateTo::create(1.0f, 190));
    }
}

// One blink, which then arranges the next. The lids show for 0.4 s while parts 12 to 15 are
// hidden, then both swap back. The wait for the next blink runs on the background sprite, so
// stopping that sprite's actions ends the cycle, and without a background there is a single blink.
void Phase4_MakeUp::setEyeBlink(float) {
    auto flash = [](std::uint8_t during, std::uint8_t after) {
        return ve::Sequence::create(ve::FadeTo::create(0, during), ve::DelayTime::create(0.4f), ve::FadeTo::create(0, after));
    };
    for (ve::Sprite* lid : {eyeLidLeft, eyeLidRight}) {
        if (lid) {
            // An unfinished earlier flash would otherwise still set its own opacity in the middle
            // of this one.
            lid->stopAllActions();
            lid->runAction(flash(255, 0));
        }
    }
    for (int index = 12; index <= 15; ++index) {
        if (ve::Sprite* lid = part(index)) {
            lid->stopAllActions();
            lid->runAction(flash(0, 255));
        }
    }
    if (background) {
        background->stopAllActions();
        background->runAction(ve::Sequence::create(ve::DelayTime::create(3.0f),
                                                   ve::CallFunc::create([this] { setEyeBlink(); })));
    }
}

// Holds the eyes shut: the lids stay opaque and the background's wait for the next blink is
// dropped. Only a new call of setEyeBlink starts the cycle again.
void Phase4_MakeUp::stopEyeBlink() {
    for (ve::Sprite* lid : {eyeLidLeft, eyeLidRight}) {
        if (lid) {
            lid->stopAllActions();
            lid->setOpacity(255);
        }
    }
    if (background)
        background->stopAllActions();
}

// The counterpart of stopEyeBlink: the lids stay clear, and the blinking is off until setEyeBlink
// is called.
void Phase4_MakeUp::OpenEye() {
    for (ve::Sprite* lid : {eyeLidLeft, eyeLidRight}) {
        if (lid) {
            lid->stopAllActions();
            lid->setOpacity(0);
        }
    }
    if (background)
        background->stopAllActions();
}

void Phase4_MakeUp::StartVocal(float) {
    ve::audio().playEffect("its time for the makeup.mp3");
    runAction(soundAfter(1.6f, "lets wash the face.mp3", 2.0f));
    // Touch stays shut until 0.4 s after the second line is due to start at 1.6 s.
    touchInput.lock(2.0f);
}

void Phase4_MakeUp::RandomAppreciation(float) {
    const std::vector<const char*>& lines = appreciations();
    // The remainder keeps the index inside the list, which must hold at least one line.
    ve::audio().playEffect(lines[ve::Random::global().next() % lines.size()]);
}

// --- the frame's differences ---

void Phase4_MakeUp::HideOnShare() {
    if (Setting4)
        Setting4->HideSettingPanel();
    if (cameraButton)
        cameraButton->setVisible(false);
    // The bowl items are children of the bowls and disappear with them.
    for (ve::Sprite* bowl : bowls)
        if (bowl)
            bowl->setVisible(false);
    // Placed accessories (254) stay in the photo.
    for (ve::Sprite* sprite : tools)
        if (sprite && sprite->getOpacity() == 255)
            sprite->setVisible(false);
    // Opacity is used here because the visible flag records whether a hint is currently on.
    // ShowOnShare can then restore 255 to all of them, and those that were off stay off.
    for (ve::Sprite* hint : {pickArrows[0], pickArrows[1], putArrows[0], putArrows[1], rubIndication})
        if (hint)
            hint->setOpacity(0);
}

void Phase4_MakeUp::ShowOnShare() {
    if (Setting4)
        Setting4->ShowSettingPanel();
    if (cameraButton)
        cameraButton->setVisible(true);
    for (ve::Sprite* bowl : bowls)
        if (bowl)
            bowl->setVisible(true);
    for (ve::Sprite* sprite : tools)
        if (sprite)
            sprite->setVisible(true);
    for (ve::Sprite* hint : {pickArrows[0], pickArrows[1], putArrows[0], putArrows[1], rubIndication})
        if (hint)
            hint->setOpacity(255);
}
