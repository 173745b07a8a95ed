/*
 * Runs a fruit-picking scene of five views shown one after another: it sets up the scene, sends
 * each touch to the play of the view in currentView, and keeps the sister's face, laugh and voice
 * lines going across views. init() creates the voice and the view sequence before the builders and
 * timed steps, which rely on what is made there. A won view leads to views->next(), and the
 * callbacks registered in init() start views 2 to 5. An action that queues itself again polls the
 * share flag in the key-value store and pauses or resumes the flying game of view 3.
 */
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

    voice = std::make_unique<VoiceLines>(*this, vocalBusy, 0.0f);
    views = std::make_unique<ViewSequence>(*this, cat::views());
    view1Layer = views->layer(1);
    view2Layer = views->layer(2);
    view3Layer = views->layer(3);
    view4Layer = views->layer(4);
    view5Layer = views->layer(5);
    // Registered before the first next(), so no view can start without its callback. View 1 has
    // none, which is why currentView is set to 1 by hand above; v2_LayerStart() and setView3() set
    // it for theirs.
    views->onSetView(2, [this] { v2_LayerStart(); });
    views->onSetView(3, [this] { setView3(); });
    views->onSetView(4, [this] { setView4(); });
    views->onSetView(5, [this] { setView5(); });
    views->next(); // view 1, on screen from the start

    buildView1();
    buildView2();
    createView3();
    createView4();
    createView5();

    // Delays add up from here: V1_InitialCall() runs at 0.1 s and counts its own delays from then,
    // so the first voice line comes at about 0.6 s and the sad face at about 60.1 s if no success
    // restarts that timer.
    after(0.1f, "V1_InitialCall", &Phase6_FruitCollection::V1_InitialCall);
    return true;
}

// Null until init() has made the view sequence, so callers have to check the result.
ve::Layer* Phase6_FruitCollection::viewLayer(int view) const { return views ? views->layer(view) : nullptr; }

// The position is in the parent's space. The parent holds the reference to the new sprite, so the
// returned pointer is good only while the sprite stays in the tree. Null comes back when there is
// no parent.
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

// The two moves are equal and opposite, so the node returns to its starting place after each round
// and does not drift however long it runs.
void Phase6_FruitCollection::bob(ve::Node* node, ve::Vec2 by, float time) {
    if (node)
        node->runAction(ve::RepeatForever::create(
            ve::Sequence::create(ve::MoveBy::create(time, by), ve::MoveBy::create(time, -by))));
}

// Takes a point in this scene's space through world space into the view layer's space. Touch
// points need this because a view layer slides and so need not share the scene's origin. Without a
// layer the point comes back unchanged.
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

void Phase6_FruitCollection::StartVocal(float) { voice->say("its time to pick soem fruts and flowers.mp3"); }

void Phase6_FruitCollection::setMood(FruitMood next) {
    // One mood for all three sisters, whichever view shows.
    mood = next;
    v1Sister.show(cat::face(FruitView::View1, next));
    v2Sister.show(cat::face(FruitView::View2, next));
    v5Sister.show(cat::face(FruitView::View5, next));
}

void Phase6_FruitCollection::Normal(float) { setMood(FruitMood::Normal); }

void Phase6_FruitCollection::Sad(float) { setMood(FruitMood::Sad); }

// The happy face is set on each call, but the laugh is gated: once it plays, happyBusy is locked
// for 2.5 s, so a second success one second later changes the mood without starting another laugh
// over the first.
void Phase6_FruitCollection::Happy(float) {
    setMood(FruitMood::Happy);
    if (happyBusy)
        return;
    happyBusy.lock(kLaughGate);
    ve::audio().playEffect(kLaugh);
}

void Phase6_FruitCollection::restartSad() { after(kSadAfter, "Sad", &Phase6_FruitCollection::Sad); }

// With keepPendingNormal set, a return to the normal face that is already scheduled keeps its
// time, so quick successes in a row do not push it back; otherwise it is scheduled again from now.
// The sad timer restarts either way, so the sister turns sad only after kSadAfter seconds without
// a success.
void Phase6_FruitCollection::success(float normalAfter, bool keepPendingNormal) {
    EyeRotation();
    Happy();
    if (!keepPendingNormal || !isScheduled("Normal"))
        after(normalAfter, "Normal", &Phase6_FruitCollection::Normal);
    restartSad();
}

void Phase6_FruitCollection::EyeBlink(float) {
    v1Sister.startLoops(cat::lidLoops(FruitView::View1));
    v2Sister.startLoops(cat::lidLoops(FruitView::View2));
}

void Phase6_FruitCollection::HandMoment(float) {
    for (ve::Sprite* hand : {v1Hand, v2Hand})
        if (hand)
            hand->runAction(ve::RepeatForever::create(
                ve::Sequence::create(ve::RotateBy::create(1.0f, -5), ve::RotateBy::create(1.0f, 5))));
}

// One eyeTarget serves all three sisters, and cat::eyeOffset() turns it into an offset that suits
// each view. The glance goes out in 0.2 s and back in 0.3 s by the same offset, so the eyeballs
// end where they began.
void Phase6_FruitCollection::EyeRotation() {
    const std::pair<FruitView, CharacterRig*> sisters[] = {
        {FruitView::View1, &v1Sister}, {FruitView::View2, &v2Sister}, {FruitView::View5, &v5Sister}};
    for (const auto& [view, rig] : sisters) {
        const ve::Vec2 offset = cat::eyeOffset(view, eyeTarget);
        for (int part : cat::eyeballs(view))
            if (ve::Sprite* eye = rig->part(part))
                eye->runAction(
                    ve::Sequence::create(ve::MoveBy::create(0.2f, offset), ve::MoveBy::create(0.3f, -offset)));
    }
}

// The system removes itself when it finishes; otherwise each success would leave another dead
// child on the parent. OwnColours keeps the colours of the description, Blue paints it blue, and
// any other value paints it red.
void Phase6_FruitCollection::sparkle(ve::Node* parent, ve::Vec2 at, cat::Sparkle colours) {
    if (!parent)
        return;
    auto system = ve::ParticleSystem::create(kSparkle);
    if (!system)
        return;
    system->setName("sparkle");
    system->setPosition(at);
    system->setAutoRemoveOnFinish(true);
    // Colours set here override the description's own.
    if (colours != cat::Sparkle::OwnColours) {
        const ve::Color4F c = colours == cat::Sparkle::Blue ? ve::Color4F(0, 0, 1, 1) : ve::Color4F(1, 0, 0, 1);
        system->setStartColor(c);
        system->setEndColor(c);
    }
    parent->addChild(system, 20000);
}

// Speaks the line for the current step and moves commentStep on. A row may have no line for this
// view; then nothing is said but the step still advances. View 5 follows its own chain through
// nextView5. Past the end of the table the step goes back to 1 and this call stays silent.
void Phase6_FruitCollection::advanceComment(FruitView view) {
    const CommentRow* row = cat::comment(commentStep);
    if (!row) {
        ve::log("Phase6_FruitCollection: comment step %d is past the table; starting over", commentStep);
        commentStep = 1;
        return;
    }
    const char* line = view == FruitView::View1 ? row->view1 : view == FruitView::View2 ? row->view2 : row->view5;
    if (line)
        voice->say(line);
    commentStep = view == FruitView::View5 ? row->nextView5 : row->next;
}

// --- the view sequence ---

void Phase6_FruitCollection::winView(int view, void (Phase6_FruitCollection::*next)(float), float delay) {
    // Only the first win of a view hands over. The count is read before it goes up, so the first
    // call sees 0 and passes while later ones see 1 or more and return. Without this, a second
    // call could skip a view. Views count from 1 and the array from 0, so view 2 uses slot 1.
    if (handOvers[static_cast<std::size_t>(view - 1)]++ > 0)
        return;
    if (Particle6)
        Particle6->ResetParticle(false, {cat::kW / 2, cat::kH / 2}, 0.01f, true);
    after(delay, view == 1 ? "V1_LayerComplete" : "V2_LayerComplete", next);
}

void Phase6_FruitCollection::V1_LayerComplete(float) { views->next(); }

void Phase6_FruitCollection::v2_LayerStart() { currentView = 2; }

void Phase6_FruitCollection::V2_LayerComplete(float) { views->next(); }

// --- share pause of view 3 ---

void Phase6_FruitCollection::renewSharePoll() {
    if (!shareLoopNode)
        return;
    // One poll at a time: a pending renewal is replaced, never doubled.
    shareLoopNode->stopAllActions();
    // V3_ActionOnShare() ends by calling this method again, so the poll keeps itself alive one
    // action at a time. It has its own node because V3_Pause() clears loopNode; on that node the
    // poll would die with the pause and never see the resume.
    shareLoopNode->runAction(ve::CallFunc::create([this] { V3_ActionOnShare(); }));
}

// The stored flag works as a small state machine: 1 means paused, and the pause is applied again
// on each poll; 0 asks for a resume, and is changed to 10 at once so the resume happens a single
// time; other values do nothing. A key that was never stored reads as 0 and therefore counts as a
// resume.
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

// Clearing loopNode is enough to stop the game step, because each step is queued by the one before
// it. The flyer is paused rather than cleared, so its rise or fall continues from the same point
// on resume.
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

// Hides the hint arrows and the setting panel while sharing. The view 3 pause needs no check of
// currentView, since in other views it only holds a flyer that is not in play.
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
    // Resuming starts the game loop, so unlike the pause it must be limited to view 3; in another
    // view it would set the flying game going unseen.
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
    // Just the first touch of a set is used, so a second finger arriving in the same event has no
    // effect.
    if (touches.empty() || !touches.front())
        return;
    const ve::Touch& touch = *touches.front();
    const ve::Vec2 point = convertTouchToNodeSpace(&touch);
    lastTouch = point;
    // The home button comes before the views, so a press on it does not also tap a branch or lift
    // the flyer.
    if (handleHomeButton(point))
        return;
    switch (currentView) {
    case 1: tapView1(point); break;
    case 2: berryHand->began(touch); break;
    case 3: V3_setActionTap(true); break;
    case 4: tapView4(point); break;
    case 5: apricotHand->began(touch); break;
    default: break;
    }
}

void Phase6_FruitCollection::handleTouchesMoved(const ve::TouchSet& touches) {
    if (touches.empty() || !touches.front())
        return;
    const ve::Touch& touch = *touches.front();
    lastTouch = convertTouchToNodeSpace(&touch);
    // Only views 2 and 5 have something to drag; elsewhere hand stays null and a move does no more
    // than update lastTouch.
    DragHand* hand = currentView == 2 ? berryHand.get() : currentView == 5 ? apricotHand.get() : nullptr;
    if (!hand || !hand->held())
        return;
    // The panel steps aside while something is carried.
    if (settingPanel())
        settingPanel()->HideSettingPanel();
    // numberOf() gives 1 to 5 for an apricot and 0 if the held node is none of them.
    if (currentView == 5)
        carryApricot(numberOf(*hand->held(), groundApricots));
    hand->moved(touch);
}

void Phase6_FruitCollection::handleTouchesEnded(const ve::TouchSet& touches) {
    if (touches.empty() || !touches.front())
        return;
    const ve::Touch& touch = *touches.front();
    lastTouch = convertTouchToNodeSpace(&touch);
    // Views 1 and 4 act on the press alone, so a release matters just to the two drag hands and to
    // the flyer, which begins to sink.
    if (currentView == 2)
        berryHand->ended(touch);
    else if (currentView == 3)
        V3_setActionTap(false);
    else if (currentView == 5)
        apricotHand->ended(touch);
}
