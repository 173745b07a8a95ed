/*
 * Builds the pony scene from catalogue rows and keeps a plain pointer to each node, which the
 * tool, decoration and finish code then works on. The init method sets the starting state, then
 * runs the build steps in an order where later ones use nodes made earlier. Sprites made here go
 * through addSprite, which scales design coordinates to the screen and returns null when a picture
 * gives no sprite, so users of these pointers check them first. The last methods hide the working
 * nodes for a share picture and bring most of them back.
 */
#include "phases/ponyview/HourseView.h"

#include "app/Globals.h"
#include "engine/Log.h"
#include "engine/core/Animate.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/IntervalActions.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/RenderTexture.h"

using namespace PonyViewCatalogue;

namespace {

// A negative index marks a single member and gives the bare name; otherwise ("tools", 2) gives
// "tools[2]".
std::string indexed(const char* member, int index) {
    return index < 0 ? std::string(member) : std::string(member) + "[" + std::to_string(index) + "]";
}

} // namespace

bool HourseView::init() {
    if (!PhaseFrame::init())
        return false;

    tool = 1;
    currentPanel = 1;
    panelPage = 0;
    shapeApply = beltApply = flowerApply = true;
    ve::log("tool number is  %d", tool);
    after(1.0f, "StartingVocal", &HourseView::StartingVocal);

    // Set before the build steps, because buildTools sizes the eraser with uniformScale. The pinch
    // limits are multiplied by it too, so they stay in proportion to a shape whose fresh scale is
    // also a multiple of it.
    uniformScale = designScale();
    pinchMaxScale = kPinchMax * uniformScale;
    pinchMinScale = kPinchMin * uniformScale;

    // The order matters: buildPony makes ponyLayer and buildTools makes washEraser, and buildWash
    // needs both. The steps share z 0 on the scene, where nodes added later lie on top.
    buildBackdrop();
    buildPony();
    buildTools();
    buildWash();
    buildDecorations();
    buildButtons();

    // The first snapshot needs the pony drawn once, so it waits for the next frame.
    after(0, "ForVisit", &HourseView::ForVisit);
    // Every 3 s a draw from 0 to 9 picks the idle face: 0 or 3 is happy, 1 or 2 normal, and the
    // other six only blink. Once idleCount passes kIdleLimit the pony turns sad instead.
    schedule([this](float dt) { Random_Animation(dt); }, 3.0f, "Random_Animation");
    return true;
}

// Takes the position in design units and applies sx() and sy() itself, so callers must not scale
// it first. The parent's child list keeps the sprite alive; the returned pointer owns nothing.
ve::Sprite* HourseView::addSprite(ve::Node* parent, const std::string& name, const std::string& picture, ve::Vec2 at,
                                  int z) {
    auto sprite = ve::Sprite::create(picture);
    if (!sprite)
        return nullptr;
    sprite->setName(name);
    sprite->setPosition(at.x * sx(), at.y * sy());
    sprite->setScale(designScale());
    parent->addChild(sprite, z);
    return sprite.get();
}

void HourseView::buildBackdrop() {
    background = addSprite(this, "background", "p5_bg.png", kCentre, 0);
    floor = addSprite(this, "floor", "p5_floor.png", {491, 103}, 0);
    tree = addSprite(this, "tree", "p5_tree.png", {1018, 385}, 0);
}

// Returns a reference to the member pointer, so buildPony can assign through it and the flap loop
// can read it back. A negative index becomes 0, and an index past the end of an array throws from
// at().
ve::Sprite*& HourseView::partSlot(PonyPiece piece, int index) {
    const std::size_t i = index < 0 ? 0 : static_cast<std::size_t>(index);
    switch (piece) {
    case PonyPiece::Body: return body;
    case PonyPiece::Shadow: return shadow;
    case PonyPiece::Face: return face;
    case PonyPiece::Eye: return eye;
    case PonyPiece::Lips: return lips;
    case PonyPiece::Ears: return ears.at(i);
    case PonyPiece::EyeWhites: return eyeWhites.at(i);
    case PonyPiece::EyeBalls: return eyeBalls.at(i);
    case PonyPiece::Eyebrow: return eyebrow;
    case PonyPiece::WingBack: return wingBack;
    case PonyPiece::WingUp: return wingUp;
    case PonyPiece::PonyParts: return ponyParts.at(i);
    case PonyPiece::Horn: return horn;
    case PonyPiece::DirtSpots: return dirtSpots.at(i);
    case PonyPiece::FoamBody: return foamBody;
    case PonyPiece::MagicParts: return magicParts.at(i);
    case PonyPiece::CombedParts: return combedParts.at(i);
    }
    // A piece without a case lands on the body's slot, so a new PonyPiece needs its own case or
    // its sprite would replace the body pointer.
    return body;
}

void HourseView::buildPony() {
    auto layer = ve::Layer::create();
    ponyLayer = layer.get();
    ponyLayer->setName("ponyLayer");
    addChild(layer, 5);

    // Rows count from 0 and pictures from 1: index 2 fills slot 2 with picture number 3. A single
    // part with index -1 asks for number 0.
    for (const PonyPartRow& row : partRows())
        partSlot(row.piece, row.index) =
            addSprite(ponyLayer, indexed(row.member, row.index), picture(row.picture, row.index + 1), row.at, row.z);
    // Runs after the parts are placed, since it looks the wings up in their slots. A flap of 3
    // frames loops pictures 1, 2, 3 for as long as the wing runs its actions.
    for (const PonyFlapRow& flap : flaps()) {
        ve::Sprite* wing = partSlot(flap.piece, -1);
        if (!wing)
            continue;
        std::vector<std::string> frames;
        for (int f = 1; f <= flap.frames; ++f)
            frames.push_back(picture(flap.pattern, f));
        wing->runAction(ve::RepeatForever::create(ve::Animate::create(frames, flap.frameTime)));
    }

    buildCheckpoints(soapPoints, "soapPoints", PonyViewCatalogue::soapPointPlaces());
    buildCheckpoints(rubPoints, "rubPoints", PonyViewCatalogue::rubPointPlaces());

}

void HourseView::buildWash() {
    // Without an eraser m_wash stays null, so wash() returns null and hasCanvas() is false;
    // callers must cope with both.
    if (!washEraser)
        return;
    m_wash = std::make_unique<RevealCanvas>(*ponyLayer, *washEraser, kWashCanvas);
    washCanvas = m_wash->canvas();
    if (!washCanvas)
        ve::log("HourseView: no wash canvas; the tools end by their checkpoints alone");
    // A rubbed checkpoint shrinks to nothing, as the tool's goal counts them.
    m_wash->onCheckpoint([this](int k) {
        // The list is chosen when the rub happens, not when the callback is set: tool 1 rubs
        // soapPoints and any later tool rubPoints. The index check also covers a list shorter than
        // k and a point whose sprite is null.
        std::vector<ve::Sprite*>& points = tool == 1 ? soapPoints : rubPoints;
        if (k >= 0 && k < static_cast<int>(points.size()) && points[static_cast<std::size_t>(k)])
            points[static_cast<std::size_t>(k)]->setScale(0);
    });
}

void HourseView::buildCheckpoints(std::vector<ve::Sprite*>& into, const char* name, const std::vector<ve::Vec2>& at) {
    into.clear();
    for (std::size_t k = 0; k < at.size(); ++k) {
        ve::Sprite* point = addSprite(ponyLayer, indexed(name, static_cast<int>(k)), "CloseNormal.png", at[k], 15);
        if (point)
            point->setVisible(false);
        // A point without a sprite is still stored as null, so entry k always matches place k in
        // the catalogue list that the checkpoint callback indexes.
        into.push_back(point);
    }
}

void HourseView::buildTools() {
    // Tools are numbered from 1 and stored from 0, so tool 4 sits in tools[3]. The home is scaled
    // here because it is kept as a screen position, while row.waiting goes in unscaled for
    // addSprite to convert.
    for (const PonyToolRow& row : PonyViewCatalogue::toolRows()) {
        const std::size_t i = static_cast<std::size_t>(row.tool - 1);
        toolHomes[i] = {row.home.x * sx(), row.home.y * sy()};
        tools[i] = addSprite(this, indexed("tools", row.tool - 1), row.picture, row.waiting, 10);
        if (tools[i]) {
            tools[i]->setAnchorPoint(row.anchor);
            tools[i]->setTag(0);
        }
    }
    hintArrow = addSprite(this, "hintArrow", "arrow3.png", kParked, 100);
    if (hintArrow)
        hintArrow->setAnchorPoint({0.5f, 0});
    pathArrow = addSprite(this, "pathArrow", "arrow2.png", {0, 0}, 100);
    if (pathArrow) {
        pathArrow->setRotation(-270);
        // The loop below starts at once, but Show and Hide only switch visibility, so the arrow
        // stays unseen until its opacity is raised.
        pathArrow->setOpacity(0);
        // One round takes 2.8 s: a 1 s move, a 0.4 s turn, a 1 s move back and another 0.4 s turn.
        // The arrow is hidden while it turns, so it only appears pointing along its path.
        pathArrow->runAction(ve::RepeatForever::create(ve::Sequence::create(
            ve::Show::create(), ve::MoveTo::create(1.0f, {718, 333}), ve::Hide::create(),
            ve::RotateTo::create(0.4f, 270), ve::Show::create(), ve::MoveTo::create(1.0f, {357, 333}),
            ve::Hide::create(), ve::RotateTo::create(0.4f, -270))));
    }
    showerSpot = addSprite(this, "showerSpot", "p5_showerdummy.png", kSpotWaiting, -10);
    if (showerSpot)
        showerSpot->setScale(0.4f);
    if (auto system = ve::ParticleSystem::create("V1_Water.plist")) {
        water = system.get();
        water->setName("water");
        water->setPosition(kSpotRest);
        // Stopped at once so no water sprays before a tool starts it. At z 9 the spray lies just
        // under the tools at z 10.
        water->stopSystem();
        addChild(system, 9);
    }
    // At z -40 the eraser lies beneath the backdrop at z 0. It must exist before buildWash, which
    // hands it to the canvas.
    washEraser = addSprite(this, "washEraser", "CloseSelected.png", kParked, -40);
    if (washEraser)
        washEraser->setScale(kEraserScale * uniformScale);
}

void HourseView::buildDecorations() {
    // The panel, pinch buttons and bin are all built before the pointers below are copied. The
    // copies are taken once, so rebuilding m_decorations later would leave them stale.
    m_decorations.build(*this, panelLook(), decorationRows(), 0);
    m_decorations.buildPinch(*this, pinchLook());
    m_decorations.buildDustBin(*this, binLook());
    // The scene's members are the panel's nodes, by the names the panel gives them.
    toolPanel = m_decorations.toolPanel;
    for (std::size_t i = 0; i < panelCaps.size() && i < m_decorations.panelCaps.size(); ++i)
        panelCaps[i] = m_decorations.panelCaps[i];
    for (std::size_t t = 0; t < tabButtons.size() && t < m_decorations.tabButtons.size(); ++t) {
        tabButtons[t] = m_decorations.tabButtons[t];
        tabIcons[t] = m_decorations.tabIcons[t];
    }
    // The panel's thumbs count from 0 in tab order, so thumbs[0] holds tab 1's shapes, while
    // worn() and flyer() take the tab number itself.
    std::vector<ve::Sprite*>* kinds[] = {&shapeThumbs, &beltThumbs, &flowerThumbs};
    for (std::size_t t = 0; t < 3 && t < m_decorations.thumbs.size(); ++t)
        *kinds[t] = m_decorations.thumbs[t];
    upButton = m_decorations.upButton;
    downButton = m_decorations.downButton;
    shape = m_decorations.worn(1);
    shapeFlyer = m_decorations.flyer(1);
    belt = m_decorations.worn(2);
    beltFlyer = m_decorations.flyer(2);
    flower = m_decorations.worn(3);
    flowerFlyer = m_decorations.flyer(3);
    pinchPanel = m_decorations.pinchPanel;
    pinchPreview = m_decorations.pinchPreview;
    pinchButtons = m_decorations.pinchButtons;
    for (std::size_t i = 0; i < dustbinParts.size() && i < m_decorations.dustbinParts.size(); ++i)
        dustbinParts[i] = m_decorations.dustbinParts[i];
    dustbinTarget = m_decorations.dustbinTarget;
}

void HourseView::buildButtons() {
    doneButton = addSprite(this, "doneButton", "Setting_done-button.png", {855, 705}, 6);
    shareButton = addSprite(this, "shareButton", "Setting_5_1.png", {963, 706}, 6);
    // Shares its place with doneButton, so the two must not be visible together; this one starts
    // hidden.
    finalHomeButton = addSprite(this, "finalHomeButton", "Setting_2_1.png", {855, 705}, 6);
    for (ve::Sprite* s : {shareButton, finalHomeButton})
        if (s)
            s->setVisible(false);
    // Made after the three sprites, as it receives their pointers here. Pressing Done comes back
    // through onDone into finishPony.
    m_finish = std::make_unique<FinishButtons>(*this, FinishButtons::Nodes{doneButton, finalHomeButton, shareButton,
                                                                           cameraButton},
                                               finishRow());
    m_finish->onDone = [this] { finishPony(); };
}

// Tab 1 and any unknown tab give the shapes, so the returned reference is valid for every
// argument.
const std::vector<ve::Sprite*>& HourseView::thumbsOf(int tab) const {
    switch (tab) {
    case 2: return beltThumbs;
    case 3: return flowerThumbs;
    default: return shapeThumbs;
    }
}

ve::Sprite* HourseView::currentTool() const {
    if (tool < 1 || tool > 4)
        return nullptr;
    return tools[static_cast<std::size_t>(tool - 1)];
}


// --- frame ---

void HourseView::HideOnShare() {
    PhaseFrame::HideOnShare();
    // Also used by finishPony to clear the working nodes when the pony is done, not just around a
    // share picture. Any entry may be null.
    for (ve::Node* node : {static_cast<ve::Node*>(hintArrow), static_cast<ve::Node*>(pathArrow),
                           static_cast<ve::Node*>(toolPanel), static_cast<ve::Node*>(pinchPanel),
                           static_cast<ve::Node*>(doneButton), static_cast<ve::Node*>(finalHomeButton),
                           static_cast<ve::Node*>(shareButton)})
        if (node)
            node->setVisible(false);
    for (ve::Sprite* t : tools)
        if (t)
            t->setVisible(false);
}

void HourseView::ShowOnShare() {
    PhaseFrame::ShowOnShare();
    // The home and share buttons are left out on purpose of this list, so after HideOnShare they
    // stay hidden until something else shows them.
    for (ve::Node* node : {static_cast<ve::Node*>(hintArrow), static_cast<ve::Node*>(pathArrow),
                           static_cast<ve::Node*>(toolPanel), static_cast<ve::Node*>(pinchPanel),
                           static_cast<ve::Node*>(doneButton)})
        if (node)
            node->setVisible(true);
    for (ve::Sprite* t : tools)
        if (t)
            t->setVisible(true);
}


