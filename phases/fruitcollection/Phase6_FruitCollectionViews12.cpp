// Views 1 and 2: the strawberry branches and the blueberry basket.
#include "app/Globals.h"
#include "effects/ParticleSetup.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Random.h"
#include "phases/fruitcollection/Phase6_FruitCollection.h"
#include "screens/PhaseGlobals.h"
#include "screens/SettingPanel.h"

namespace cat = FruitCollectionCatalogue;

namespace {

// Far enough out that no tap or view reaches it. Used-up sprites are moved here instead of being
// removed, so the pointers held in the members stay usable.
constexpr ve::Vec2 kParked{10000, 10000};
constexpr const char* kBranchTap = "Strawbarry tap Sparkle.mp3";
constexpr const char* kBranchPicture = "V1_strawberry-branch-%d.png";
constexpr ve::Vec2 kBranchAnchor{0.6f, 0.01f};

float rand01() { return ve::Random::global().nextFloat(); }

// Grows to the given scale and shrinks back to 1, each in the given time, so one breath lasts
// twice that. It ends at 1 whatever the start, so it suits sprites that rest at scale 1.
ve::RefPtr<ve::ActionInterval> breathe(float to, float time) {
    return ve::Sequence::create(ve::ScaleTo::create(time, to), ve::ScaleTo::create(time, 1.0f));
}

ve::RefPtr<ve::ActionInterval> decorMotion(const DecorRow& row, int number) {
    // Rolled once when the action is built. RepeatForever replays that same action, so a sprite
    // keeps one wait for good and the variety is between sprites, not between turns.
    const float r = rand01();
    // The two turns cancel out, so endless repeats do not make the sprite drift from its resting
    // angle.
    ve::RefPtr<ve::ActionInterval> sway =
        ve::Sequence::create(ve::RotateBy::create(5.0f, -10), ve::RotateBy::create(5.0f, 10));
    switch (row.motion) {
    case DecorMotion::BreatheThenRest: return ve::Sequence::create(breathe(1.05f, 2.0f), ve::DelayTime::create(1 + r));
    case DecorMotion::RestThenBreathe: return ve::Sequence::create(ve::DelayTime::create(2 + r), breathe(1.05f, 2.0f));
    case DecorMotion::SwayThenRest: return ve::Sequence::create(sway, ve::DelayTime::create(1 + r));
    case DecorMotion::RestThenSway: return ve::Sequence::create(ve::DelayTime::create(1 + r), sway);
    case DecorMotion::StaggeredBreathe:
    default:
        // The wait grows with the sprite's number, by 0.1 to 0.5 s for each step: number 3 with r
        // = 0.5 waits 3 * 0.3 = 0.9 s before each breath.
        return ve::Sequence::create(ve::DelayTime::create(static_cast<float>(number) * (0.1f + 0.4f * r)),
                                    breathe(1.05f, 2.0f));
    }
}

} // namespace

// --- the sister of views 1 and 2 ---

void Phase6_FruitCollection::buildSister(FruitView view, ve::Layer* layer, CharacterRig& rig,
                                         std::array<ve::Sprite*, 17>& parts, ve::Sprite*& hand) {
    // The rig must be in its final place before its parts are copied and its loops started,
    // because it remembers which parts loop. part() answers null past the end of the rig, so a
    // character with fewer parts than the array leaves the last slots null.
    rig = CharacterRig(*layer, cat::sisterRig(view));
    for (std::size_t i = 0; i < parts.size(); ++i)
        parts[i] = rig.part(static_cast<int>(i));
    hand = rig.part(cat::kHandPart);
    rig.startLoops(cat::sisterLoops(view));
}

// --- view 1 ---

void Phase6_FruitCollection::buildView1() {
    ve::Layer* layer = view1Layer;
    v1Background = addSprite(layer, "v1Background", "FC_Backgroundi-pad.png", {cat::kW / 2, cat::kH / 2});
    const std::vector<DecorRow>& decor = cat::view1Decor();
    for (std::size_t i = 0; i < decor.size() && i < v1Decor.size(); ++i) {
        // Picture names and z count from 1, while node names and array slots count from 0; the
        // first object is picture 1 at z 1 in slot 0.
        const int number = static_cast<int>(i) + 1;
        ve::Sprite* object = addSprite(layer, cat::nodeName("v1Decor", number - 1),
                                       cat::picture("FC_BgObject%d.png", number), decor[i].at, number);
        v1Decor[i] = object;
        if (!object)
            continue;
        object->setAnchorPoint(decor[i].anchor);
        object->runAction(ve::RepeatForever::create(decorMotion(decor[i], number)));
    }

    auto character = ve::Layer::create();
    // The member is a plain pointer. The local reference ends with this method, and from then on
    // the parent layer keeps the character alive.
    v1CharacterLayer = character.get();
    v1CharacterLayer->setName("v1CharacterLayer");
    v1CharacterLayer->setScale(0.8f, 1.0f);
    layer->addChild(character, 11);
    buildSister(FruitView::View1, v1CharacterLayer, v1Sister, v1Parts, v1Hand);
    // The basket is the part that directly follows the hand in the rig table, so the two rows must
    // stay next to each other.
    v1Basket = v1Sister.part(cat::kHandPart + 1);

    const std::vector<BranchCycle>& cycles = cat::branchCycles();
    firstBranch = addSprite(layer, "firstBranch", "V1_strawberry-branch-2.png", {601, 294});
    if (firstBranch) {
        firstBranch->setAnchorPoint(kBranchAnchor);
        // This branch slides to the spot of the second cycle and waits there. It is the start
        // signal of the view: the four-way cycle stays still until tapView1 sees it tapped. The
        // table needs at least two rows for this.
        firstBranch->runAction(ve::MoveTo::create(0.4f, cycles[1].spot));
    }
    v1HintArrow = addSprite(layer, "v1HintArrow", "arrow3.png", {768, 702}, 20);
    if (v1HintArrow) {
        v1HintArrow->setRotation(60);
        v1HintArrow->runAction(ve::RepeatForever::create(ve::Sequence::create(
            ve::MoveTo::create(0.3f, ve::Vec2(748, 682)), ve::MoveTo::create(0.3f, ve::Vec2(768, 702)))));
    }
    for (std::size_t k = 0; k < branches.size() && k < cycles.size(); ++k) {
        const int picture = static_cast<int>(ve::Random::global().next() % 2) + 1;
        ve::Sprite* branch = addSprite(layer, cat::nodeName("branches", static_cast<int>(k)),
                                       cat::picture(kBranchPicture, picture), kParked, cycles[k].z);
        branches[k] = branch;
        if (!branch)
            continue;
        branch->setAnchorPoint(kBranchAnchor);
        // Scale 0 doubles as the "not there" flag: tapView1 ignores branches whose scale is not
        // above 0. Together with the parked position it keeps these out of play until the cycle
        // shows them.
        branch->setScale(0);
        branch->setRotation(cycles[k].rotation);
    }
}

void Phase6_FruitCollection::newBranchPicture(int index) {
    // The index counts from 0, and one without a branch is ignored. The roll gives picture 1 or 2
    // and may land on the one already showing.
    if (index < 0 || index >= kBranches || !branches[static_cast<std::size_t>(index)])
        return;
    const int picture = static_cast<int>(ve::Random::global().next() % 2) + 1;
    branches[static_cast<std::size_t>(index)]->setTexture(cat::picture(kBranchPicture, picture));
}

void Phase6_FruitCollection::V1_StawberryRandomProcess() {
    // Gives each branch an endless loop: slide in for 0.4 s, stay 1 s, slide out for 0.4 s, then
    // vanish and change picture. One pass takes 1.8 s plus the row's two waits, and both waits are
    // part of the loop, so they return in each pass.
    const std::vector<BranchCycle>& cycles = cat::branchCycles();
    for (std::size_t k = 0; k < branches.size() && k < cycles.size(); ++k) {
        ve::Sprite* branch = branches[k];
        if (!branch)
            continue;
        const BranchCycle& c = cycles[k];
        const ve::Vec2 entry = c.spot + c.entryOffset;
        const int index = static_cast<int>(k);
        ve::ActionList steps;
        if (c.firstWait > 0)
            steps.push_back(ve::DelayTime::create(c.firstWait));
        // Placed at the entry point at the start of each pass, since the pass before ended at the
        // parked position.
        steps.push_back(ve::Place::create(entry));
        steps.push_back(ve::MoveTo::create(0.4f, c.spot));
        steps.push_back(ve::DelayTime::create(1.0f));
        steps.push_back(ve::MoveTo::create(0.4f, entry));
        steps.push_back(ve::Place::create(kParked));
        // Hidden before the picture is swapped, so the change is not seen.
        steps.push_back(ve::CallFunc::create([branch] { branch->setScale(0); }));
        steps.push_back(ve::CallFunc::create([this, index] {
            switch (index) {
            case 0: setTexture1(); break;
            case 1: setTexture2(); break;
            case 2: setTexture3(); break;
            default: setTexture4(); break;
            }
        }));
        if (c.finalWait > 0)
            steps.push_back(ve::DelayTime::create(c.finalWait));
        // The scale returns to 1 only at the end of a pass. Branches are built at scale 0, so the
        // first pass runs unseen and cannot be tapped. A branch tapped in mid-pass likewise stays
        // hidden until that pass is over, which limits it to one point per pass.
        steps.push_back(ve::CallFunc::create([branch] { branch->setScale(1); }));
        // Clears an earlier loop first; two loops on one branch would both move it and switch its
        // scale.
        branch->stopAllActions();
        branch->runAction(ve::RepeatForever::create(ve::Sequence::createWithList(std::move(steps))));
    }
}

void Phase6_FruitCollection::tapView1(ve::Vec2 point) {
    const ve::Vec2 p = inView(1, point);
    // The opening branch is tested first and returns, so its tap starts the cycle but does not add
    // to strawberriesTapped, nor can it also hit a cycling branch.
    if (firstBranch && firstBranch->getScaleX() > 0 && firstBranch->boundingBox().containsPoint(p)) {
        Happy();
        after(6.0f, "Normal", &Phase6_FruitCollection::Normal);
        restartSad();
        ve::audio().playEffect(kBranchTap);
        eyeTarget = 4;
        EyeRotation();
        sparkle(view1Layer, p, cat::Sparkle::Red);
        firstBranch->setScale(0);
        if (v1HintArrow) {
            // The arrow's endless move must stop before it is parked, or the next step would carry
            // it back to its old place.
            v1HintArrow->stopAllActions();
            v1HintArrow->setOpacity(0);
            v1HintArrow->setPosition(kParked);
        }
        V1_StawberryRandomProcess();
        return;
    }
    for (std::size_t k = 0; k < branches.size(); ++k) {
        ve::Sprite* branch = branches[k];
        // The scale test skips branches that are waiting for their next pass. The loop goes on
        // after a hit, so where two boxes overlap, one tap counts for both.
        if (!branch || branch->getScaleX() <= 0 || !branch->boundingBox().containsPoint(p))
            continue;
        eyeTarget = static_cast<int>(k) + 1;
        success(6.0f, true);
        ++strawberriesTapped;
        // The branch's loop is not stopped here, and a running slide may move it again. It is the
        // zero scale that keeps it hidden and untappable until the loop restores it.
        branch->setScale(0);
        branch->setPosition(kParked);
        ve::audio().playEffect(kBranchTap);
        sparkle(view1Layer, p, cat::Sparkle::Red);
        // The count is already raised at this point, so the comments advance from the fourth
        // strawberry on.
        if (strawberriesTapped > 3)
            advanceComment(FruitView::View1);
        // Exactly the tenth: a late eleventh tap must not start a second hand-over.
        if (strawberriesTapped == kStrawberriesToWin)
            winView(1, &Phase6_FruitCollection::V1_LayerComplete, 1.0f);
    }
}

// --- view 2 ---

void Phase6_FruitCollection::buildView2() {
    ve::Layer* layer = view2Layer;
    v2Background = addSprite(layer, "v2Background", "V2_Bgipad.png", {cat::kW / 2, cat::kH / 2});
    const std::vector<ve::Vec2>& decor = cat::view2DecorPositions();
    const std::vector<BushRow>& bushRows = cat::bushes();
    for (std::size_t i = 0; i < decor.size() && i < v2Decor.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        ve::Sprite* object = addSprite(layer, cat::nodeName("v2Decor", number - 1),
                                       cat::picture("V2_BgObject%d.png", number), decor[i]);
        v2Decor[i] = object;
        if (!object)
            continue;
        // The leading decor entries are the bushes, one for each row of the bush table; they get
        // their own anchor and breathe. The entries after them stay still.
        if (i < bushRows.size()) {
            object->setAnchorPoint(bushRows[i].anchor);
            object->runAction(ve::RepeatForever::create(ve::Sequence::create(
                ve::DelayTime::create(static_cast<float>(number) * (0.5f + 0.5f * rand01())), breathe(1.01f, 1.0f))));
        } else {
            object->setAnchorPoint({0.5f, 0.2f});
        }
    }
    const std::vector<ve::Vec2>& leaves = cat::leafPositions();
    for (int n = 1; n <= kLeaves && n <= static_cast<int>(leaves.size()); ++n) {
        // Seven leaves to a bush: leaves 1 to 7 go to bush 0 and leaf 8 gives (8 - 1) / 7 = 1. The
        // leaf hangs on the bush sprite, so its position is in the bush's own coordinates and it
        // breathes along. There must be a bush row for each seven leaves.
        const std::size_t bush = static_cast<std::size_t>((n - 1) / 7);
        ve::Sprite* leaf = addSprite(v2Decor[bush], cat::nodeName("bushLeaves", n - 1),
                                     cat::picture("V2_Leaf%d.png", n % 4 + 1), leaves[static_cast<std::size_t>(n - 1)]);
        bushLeaves[static_cast<std::size_t>(n - 1)] = leaf;
        if (!leaf)
            continue;
        leaf->setRotation(bushRows[bush].leafRotation);
        // The wait is inside the loop, so leaves differ in rhythm and not just in start: leaf 5
        // repeats every 1 + 2 + 2 = 5 s, leaf 10 every 6 s.
        leaf->runAction(ve::RepeatForever::create(ve::Sequence::create(ve::DelayTime::create(static_cast<float>(n) * 0.2f),
                                                                       ve::RotateBy::create(2.0f, -3),
                                                                       ve::RotateBy::create(2.0f, 3))));
    }

    auto character = ve::Layer::create();
    v2CharacterLayer = character.get();
    v2CharacterLayer->setName("v2CharacterLayer");
    v2CharacterLayer->setScale(0.8f, 1.0f);
    layer->addChild(character);
    buildSister(FruitView::View2, v2CharacterLayer, v2Sister, v2Parts, v2Hand);

    const std::vector<ve::Vec2>& parts = cat::basketPartPositions();
    for (std::size_t i = 0; i < parts.size() && i < basketParts.size(); ++i)
        basketParts[i] = addSprite(layer, cat::nodeName("basketParts", static_cast<int>(i)),
                                   cat::picture("V2_BasketObject%d.png", static_cast<int>(i) + 1), parts[i],
                                   static_cast<int>(i) + 1);

    const std::vector<ve::Vec2>& homes = cat::berryHomes();
    const std::vector<ve::Vec2>& inBasket = cat::basketBerrySpots();
    for (int k = 1; k <= kBerries; ++k) {
        // Odd berries use one picture and even ones the other. The loose berry and its twin in the
        // basket share it, so the swap in placeBerry looks like one berry moving.
        const std::string picture = k % 2 ? "V2_blue-berry-2.png" : "V2_blue-berry-1.png";
        const auto i = static_cast<std::size_t>(k - 1);
        berries[i] = addSprite(layer, cat::nodeName("berries", k - 1), picture, homes[i], 1);
        breatheBerry(k);
        // The twin waits hidden at its place in the basket until placeBerry shows it.
        basketBerries[i] = addSprite(layer, cat::nodeName("basketBerries", k - 1), picture, inBasket[i], 3);
        if (basketBerries[i])
            basketBerries[i]->setVisible(false);
    }
    if (ve::Sprite* first = berries[0]) {
        const ve::Size size = first->getContentSize();
        // The arrow is a child of the first berry, so it is placed in that berry's coordinates,
        // centred and above its top: a berry 50 high puts it at y = 70.
        v2HintArrow = addSprite(first, "v2HintArrow", "arrow3.png", {size.width / 2, size.height * 1.4f});
        if (v2HintArrow) {
            v2HintArrow->setScale(0.6f);
            bob(v2HintArrow, {0, 10}, 0.3f);
        }
    }
    // Besides pointing at the basket, this sprite is the drop target for the berries, so moving or
    // scaling it also moves or resizes the drop area. It must exist before buildBerryHand.
    basketArrow = addSprite(layer, "basketArrow", "arrow2.png", {232, 195}, 3);
    if (basketArrow) {
        basketArrow->setScale(0.8f);
        basketArrow->setVisible(false);
        bob(basketArrow, {0, 10}, 0.3f);
    }
    buildBerryHand();
}

void Phase6_FruitCollection::breatheBerry(int k) {
    // Berries count from 1 here. The new loop is added without stopping an old one, so call this
    // only for a berry that is not breathing.
    if (ve::Sprite* berry = berries[static_cast<std::size_t>(k - 1)])
        berry->runAction(ve::RepeatForever::create(ve::Sequence::create(
            ve::DelayTime::create(static_cast<float>(k) * (0.5f + 0.5f * rand01())), breathe(1.09f, 1.0f))));
}

void Phase6_FruitCollection::buildBerryHand() {
    // Joins the berries to the drag hand. A drop on the basket arrow ends in placeBerry; a release
    // elsewhere goes through onHome to V2_TouchEnd. The 0.5 s flight time here is the same as the
    // waits in those handlers, so change them together.
    berryHand = std::make_unique<DragHand>(*this, [this] { return currentView == 2; });
    const std::vector<ve::Vec2>& homes = cat::berryHomes();
    for (std::size_t i = 0; i < berries.size(); ++i)
        if (berries[i])
            // The put sound comes as the berry lands home, with V2_TouchEndActions.
            berryHand->add(DragItem(berries[i],
                                    DragRow{.home = homes[i], .grabOffset = {0, 80}, .heldZ = 5, .homeTime = 0.5f,
                                            .putSoundDelay = 0.5f},
                                    DropTarget::overlapping(basketArrow)));
    berryHand->onPick = [this](DragItem& item) { pickBerry(numberOf(item, berries)); };
    berryHand->onDrop = [this](DragItem& item) { placeBerry(numberOf(item, berries)); };
    berryHand->onHome = [this](DragItem&) {
        V2_TouchEnd();
        touchBusy.lock(0.5f); // setIsTouch
    };
}

void Phase6_FruitCollection::pickBerry(int k) {
    // Numbers outside 1 to kBerries are turned away, so a lookup that finds no berry does no harm
    // here.
    if (k < 1 || k > kBerries)
        return;
    EyeRotation();
    Happy();
    // Timers left from an earlier pick are dropped before the new one is set, so an old "Normal"
    // cannot end this smile before its 4 s are up.
    unschedule("Happy");
    unschedule("Normal");
    unschedule("Sad");
    after(4.0f, "Normal", &Phase6_FruitCollection::Normal);
    restartSad();
    ve::audio().playEffect("tap button.mp3");
    // Held without a time limit: placeBerry clears it on a drop, and onHome replaces it with a 0.5
    // s lock.
    touchBusy.hold();
    if (v2HintArrow)
        v2HintArrow->setVisible(false);
    if (basketArrow)
        basketArrow->setVisible(true);
    // Remembered so that V2_TouchEndActions knows which berry to set breathing again.
    selectedBerry = k;
}

void Phase6_FruitCollection::placeBerry(int k) {
    if (k < 1 || k > kBerries)
        return;
    const auto i = static_cast<std::size_t>(k - 1);
    if (settingPanel())
        settingPanel()->ShowSettingPanel();
    touchBusy.clear();
    sparkle(view2Layer, {232, 154}, cat::Sparkle::Blue);
    if (Particle6)
        Particle6->ResetParticle(false, kParked, 0.01f, true);
    // Parked rather than hidden, because V2_TouchEndActions makes the arrow visible again after a
    // missed drop. Once one berry is in the basket the hint stays out of sight.
    if (v2HintArrow)
        v2HintArrow->setPosition(kParked);
    if (basketArrow)
        basketArrow->setVisible(false);
    selectedBerry = kNone;
    if (ve::Sprite* shown = basketBerries[i]) {
        // Lowered from the z of 3 it was built with, so basket parts at z 3 or more are drawn over
        // it.
        shown->setZOrder(2);
        shown->setVisible(true);
    }
    if (berries[i])
        berries[i]->setPosition(kParked);
    // Raised before both tests: the second berry is the first to advance the comments, and the win
    // starts when the count is exactly kBerries.
    ++berriesInBasket;
    if (berriesInBasket > 1)
        advanceComment(FruitView::View2);
    if (berriesInBasket == kBerries)
        winView(2, &Phase6_FruitCollection::V2_LayerComplete, 1.0f);
}

void Phase6_FruitCollection::V2_TouchEnd() {
    // The hand has sent the berry home (0.5 s) with its put sound.
    if (basketArrow)
        basketArrow->setVisible(false);
    // The lock outlasts the 0.5 s timer below by 0.1 s, so it is still on when V2_TouchEndActions
    // reads and clears selectedBerry.
    touchInput.lock(0.6f); // TouchEnable
    after(0.5f, "V2_TouchEndActions", &Phase6_FruitCollection::V2_TouchEndActions);
}

void Phase6_FruitCollection::V2_TouchEndActions(float) {
    if (settingPanel())
        settingPanel()->ShowSettingPanel();
    if (v2HintArrow)
        v2HintArrow->setVisible(true);
    // Home at its resting z again; the pick-up stopped its breathing.
    if (selectedBerry >= 1 && selectedBerry <= kBerries)
        breatheBerry(selectedBerry);
    // Cleared last, since the breathing above still needs the number.
    selectedBerry = kNone;
}
