// Views 4 and 5: tap the apricots off the tree, then drag them into the basket.
#include <cmath>

#include "effects/ParticleSetup.h"
#include "effects/ZOrderChange.h"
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

constexpr ve::Vec2 kParked{10000, 10000};
constexpr ve::Vec2 kTreeAt{576, 566};
// The character waits below the screen at -400, stands at 210 during the view and leaves to -210.
// The x stays the same, so it moves straight up and down.
constexpr ve::Vec2 kV4CharacterIn{1020, 210};
constexpr ve::Vec2 kV4CharacterOut{1020, -210};
constexpr ve::Vec2 kV4CharacterStart{1020, -400};
constexpr ve::Vec2 kBasketAt{272, 354};
constexpr ve::Vec2 kV5RootStart{861, 929};
constexpr ve::Vec2 kV5RootIn{861, 429};
// The arrow's tip rests just over the apricot's top.
constexpr ve::Vec2 kTreeArrowAbove{0, 30};
// Just under the 0.5 s an apricot needs to fly home, so its shadow and arrow are back as it lands.
constexpr float kFadeBackAfter = 0.49f;

float rand01() { return ve::Random::global().nextFloat(); }

ve::RefPtr<ve::ActionInterval> fadeBackIn() {
    // A fade of zero length sets full opacity in one step, so the arrow or shadow appears at once
    // after the wait.
    return ve::Sequence::create(ve::DelayTime::create(kFadeBackAfter), ve::FadeTo::create(0, 255));
}

// The drop strip beside the basket, written out: the apricot's box must overlap x from basket.x - 80
// to basket.x - 10 and cover y from basket.y - 20 up to basket.y.
bool overDropStrip(const ve::Rect& box, ve::Vec2 basket) {
    // With the basket at (272, 354) the strip runs from x 192 to 262 and y 334 to 354. A box from
    // x 250 to 330 and y 320 to 400 passes; raise its bottom to 340 and it fails, as it no longer
    // covers the strip's full height.
    const bool acrossX = box.minX() <= basket.x - 10 && box.maxX() >= basket.x - 80;
    const bool spansY = box.minY() <= basket.y - 20 && box.maxY() >= basket.y;
    return acrossX && spansY;
}

} // namespace

// --- view 4 ---

void Phase6_FruitCollection::createView4() {
    ve::Layer* layer = view4Layer;
    v4Background = addSprite(layer, "v4Background", "P6_V4_bg-ipad.png", {cat::kW / 2, cat::kH / 2});
    apricotTree = addSprite(layer, "apricotTree", "P6_V4_tree.png", kTreeAt, 5);
    if (apricotTree) {
        // Seventeen leaves round the crown, each swaying on its own timing.
        const ve::Size size = apricotTree->getContentSize();
        for (int n = 0; n < 17; ++n) {
            // Each leaf is 0.37 of a full turn past the one before, which scatters neighbours
            // round the crown: leaf 3 is at 1.11 turns, about 40 degrees.
            const float angle = static_cast<float>(n) * 0.37f * 6.2832f;
            // Leaves cycle through three rings at 0.55, 0.775 and 1.0 of the full reach, by n % 3.
            // The centre is at half the width and 0.68 of the height, and all of it scales with
            // the tree picture because the leaves are its children.
            const ve::Vec2 at{size.width * (0.5f + 0.38f * std::cos(angle) * (0.55f + 0.45f * static_cast<float>(n % 3) / 2)),
                              size.height * (0.68f + 0.25f * std::sin(angle) * (0.55f + 0.45f * static_cast<float>(n % 3) / 2))};
            ve::Sprite* leaf = addSprite(apricotTree, cat::nodeName("treeLeaves", n),
                                         cat::picture("P6_V4_leaf_%d.png", n % 5 + 1), at, 1);
            treeLeaves[static_cast<std::size_t>(n)] = leaf;
            if (!leaf)
                continue;
            // The pivot is near the leaf's left edge, so it swings from one end instead of
            // spinning about its middle.
            leaf->setAnchorPoint({0.1f, 0.5f});
            // Spreads the resting angles without random numbers: leaf 8 gives 376 % 360 = 16
            // degrees.
            leaf->setRotation(static_cast<float>(n * 47 % 360));
            leaf->setScale(0.8f + 0.1f * static_cast<float>(n % 3));
            // Both times are rolled once per leaf, from 0.3 s up to 1.3 s, and stay fixed for the
            // loop. The turns of -2 and +2 cancel, so the resting angle holds.
            leaf->runAction(ve::RepeatForever::create(
                ve::Sequence::create(ve::RotateBy::create(0.3f + rand01(), -2), ve::RotateBy::create(0.3f + rand01(), 2))));
        }
    }
    const std::vector<ve::Vec2>& spots = cat::treeApricotSpots();
    for (int k = 0; k < kApricots; ++k) {
        // The table must hold at least kApricots spots; setView4 reads it by the same index.
        const ve::Vec2 spot = spots[static_cast<std::size_t>(k)];
        treeApricots[static_cast<std::size_t>(k)] = addSprite(layer, cat::nodeName("treeApricots", k),
                                                              cat::picture("P6_V4_apricot_%d.png", k + 1), spot, 10);
        // The arrow starts 100 above the top of the view, straight over its apricot, and setView4
        // brings it down.
        ve::Sprite* arrow = addSprite(layer, cat::nodeName("apricotArrows", k), "arrow3.png",
                                      {spot.x, cat::kH + 100}, 25);
        apricotArrows[static_cast<std::size_t>(k)] = arrow;
        // The pivot is the lower edge, so the position given to the arrow is where its bottom
        // rests.
        if (arrow)
            arrow->setAnchorPoint({0.5f, 0});
    }

    auto character = ve::Layer::create();
    v4Character = character.get();
    v4Character->setName("v4Character");
    v4Character->setPosition(kV4CharacterStart);
    layer->addChild(character, 20);
    v4Sister = CharacterRig(*v4Character, cat::view4SisterRig());
    v4Sister.startLoops(cat::view4SisterLoops());
    // The bobbing is on the rig's first part while the entry and exit move the layer around it, so
    // the two movements add up instead of fighting over one position.
    bob(v4Sister.part(0), {0, 10}, 1.0f);
}

void Phase6_FruitCollection::setView4(float) {
    if (shareLoopNode)
        shareLoopNode->stopAllActions();
    // Two seconds is also when the arrows arrive: 1 s of waiting and 1 s of moving. The character
    // needs 3 s and is still rising when the lock ends.
    touchInput.lock(2.0f);
    voice->say("time to collect the appricots.mp3");
    // view4Layer slides in at z 2 through the sequence.
    if (apricotTree)
        apricotTree->setPosition(kTreeAt);
    if (v4Character)
        v4Character->runAction(
            ve::Sequence::create(ve::DelayTime::create(1.0f), ve::MoveTo::create(2.0f, kV4CharacterIn)));
    currentView = 4;
    const std::vector<ve::Vec2>& spots = cat::treeApricotSpots();
    for (int k = 0; k < kApricots; ++k) {
        const ve::Vec2 spot = spots[static_cast<std::size_t>(k)];
        if (ve::Sprite* apricot = treeApricots[static_cast<std::size_t>(k)])
            apricot->setPosition(spot);
        ve::Sprite* arrow = apricotArrows[static_cast<std::size_t>(k)];
        if (!arrow)
            continue;
        // The bobbing starts only after the arrow has landed; both change its position, so they
        // must not run together.
        arrow->runAction(ve::Sequence::create(ve::DelayTime::create(1.0f),
                                              ve::MoveTo::create(1.0f, spot + kTreeArrowAbove),
                                              ve::CallFunc::create([this, arrow] { bob(arrow, {0, 10}, 0.3f); })));
    }
}

void Phase6_FruitCollection::tapView4(ve::Vec2 point) {
    const ve::Vec2 p = inView(4, point);
    for (std::size_t k = 0; k < treeApricots.size(); ++k) {
        ve::Sprite* apricot = treeApricots[k];
        // Fallen apricots are not excluded and the loop does not stop at a hit, so one tap drops
        // each apricot whose box holds the point.
        if (!apricot || !apricot->boundingBox().containsPoint(p))
            continue;
        ve::audio().playEffect("Apricot tap.mp3");
        if (ve::Sprite* arrow = apricotArrows[k]) {
            // The bobbing is stopped before parking, so it cannot go on moving the arrow.
            arrow->stopAllActions();
            arrow->setPosition(kParked);
        }
        // Opacity is the record of progress: 255 means still on the tree and 254 means tapped, a
        // difference too small to see. Fading an apricot would upset the test below.
        apricot->setOpacity(254);
        // A second tap starts the fall over from where the apricot is now.
        apricot->stopAllActions();
        // The fall is relative, 1000 down in 2 s with a turn of 90 to 270 degrees, which is why it
        // can begin again from any height.
        apricot->runAction(ve::Spawn::create(ve::MoveBy::create(2.0f, ve::Vec2(0, -1000)),
                                             ve::RotateBy::create(2.0f, 90 + 180 * rand01())));
    }
    // Tested after each tap, even one that hits nothing. A single apricot at 255 keeps the view
    // open; one that was not built does not count.
    for (ve::Sprite* apricot : treeApricots)
        if (apricot && apricot->getOpacity() == 255)
            return;
    // The slot is the view number less one. The old value is tested, so the first pass goes on and
    // later taps stop here; otherwise each tap during the fall would move the views on again.
    if (handOvers[3]++ > 0)
        return;
    if (auto burst = ParticleSetup::create()) {
        burst->setName("view4Burst");
        view4Layer->addChild(burst, 10000);
        burst->ResetParticle(false, {cat::kW / 2, cat::kH / 2}, 0.5f, true);
    }
    if (v4Character)
        v4Character->runAction(
            ve::Sequence::create(ve::DelayTime::create(1.0f), ve::MoveTo::create(1.0f, kV4CharacterOut)));
    views->next(); // setView5
}

// --- view 5 ---

void Phase6_FruitCollection::createView5() {
    ve::Layer* layer = view5Layer;
    v5Background = addSprite(layer, "v5Background", "P6_V5_bg-ipad.png", {cat::kW / 2, cat::kH / 2});
    v5Plant = addSprite(layer, "v5Plant", "P6_V5_plant.png", {50, 0}, 10);
    if (v5Plant) {
        v5Plant->setAnchorPoint({0.5f, 0});
        v5Plant->runAction(ve::RepeatForever::create(
            ve::Sequence::create(ve::ScaleTo::create(2.0f, 0.99f), ve::ScaleTo::create(2.0f, 1.0f))));
    }
    // The basket is in two halves so apricots can lie inside it. Placed ones become children of
    // this back half at z 5, and the front half at z 26 covers them. The front is also above an
    // apricot in the hand, which is held at z 25.
    basketBack = addSprite(layer, "basketBack", "P6_V5_basket_0.png", kBasketAt, 5);
    basketFront = addSprite(layer, "basketFront", "P6_V5_basket_1.png", kBasketAt, 26);
    if (basketFront) {
        v5BasketArrow = addSprite(basketFront, "v5BasketArrow", "arrow2.png", {135, 190});
        if (v5BasketArrow) {
            v5BasketArrow->setRotation(90); // pointing down into the basket
            // Kept at opacity 0 until an apricot is carried; the bobbing runs all the while, so it
            // is already moving when it appears.
            v5BasketArrow->setOpacity(0);
            bob(v5BasketArrow, {0, 5}, 0.3f);
        }
    }

    auto character = ve::Layer::create();
    v5Character = character.get();
    v5Character->setName("v5Character");
    v5Character->setScale(0.8f, 1.0f);
    layer->addChild(character, 15);
    v5Sister = CharacterRig(*v5Character, cat::sisterRig(FruitView::View5));
    // Copies the rig's sprites into the member array by part number. A number the rig lacks gives
    // null, which is why later uses test the slot.
    for (std::size_t n = 0; n < v5Parts.size(); ++n)
        v5Parts[n] = v5Sister.part(static_cast<int>(n));
    for (int mirrored : {8, 10})
        if (v5Parts[static_cast<std::size_t>(mirrored)])
            v5Parts[static_cast<std::size_t>(mirrored)]->setFlippedX(true);
    v5Sister.startLoops(cat::sisterLoops(FruitView::View5));

    const std::vector<ve::Vec2>& homes = cat::apricotHomes();
    for (int k = 1; k <= kApricots; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        // Apricot k rests at z 19 + k, so the first is at 20. V5_touchEndAction computes the same
        // value when one goes home.
        ve::Sprite* apricot = addSprite(layer, cat::nodeName("groundApricots", k - 1),
                                        cat::picture("P6_V5_apricot_%d.png", k), homes[i], 19 + k);
        groundApricots[i] = apricot;
        if (!apricot)
            continue;
        const ve::Size size = apricot->getContentSize();
        // As a child with z -1 the shadow is drawn behind its apricot and travels with it, so
        // carryApricot has to hide it during a drag.
        groundShadows[i] = addSprite(apricot, cat::nodeName("groundShadows", k - 1),
                                     cat::picture("P6_V5_apricot_shadow_%d.png", k), {size.width / 2, 10}, -1);
        // Only the first apricot gets its arrow in view. The others are parked, so fading them in
        // with the rest shows nothing.
        ve::Sprite* arrow = addSprite(apricot, cat::nodeName("groundArrows", k - 1), "arrow3.png",
                                      k == 1 ? ve::Vec2(size.width / 2, size.height * 1.5f) : kParked);
        groundArrows[i] = arrow;
        if (arrow) {
            arrow->setOpacity(0);
            bob(arrow, {0, 5}, 0.3f);
        }
    }
    // Comes last because the hand takes in the apricots that exist at this moment.
    buildApricotHand();
}

void Phase6_FruitCollection::setView5() {
    Normal();
    voice->say("time to put them in a basket.mp3");
    currentView = 5;
    // Zero means no apricot is held, and the drag hand needs that before it lets one be picked.
    selectedApricot = 0;
    // view4Layer slides away and view5Layer in through the sequence.
    if (ve::Sprite* root = v5Parts[0]) {
        // Old movement must end first, or it would pull against the entry. The root drops 500,
        // from y 929 to 429, and bobs only once it has arrived.
        root->stopAllActions();
        root->setPosition(kV5RootStart);
        root->runAction(ve::Sequence::create(ve::DelayTime::create(1.0f), ve::MoveTo::create(1.0f, kV5RootIn),
                                             ve::CallFunc::create([this, root] { bob(root, {0, 10}, 1.0f); })));
    }
    // The fade has no length, so the arrows show at once after 1 s, as the character begins to
    // come down.
    for (ve::Sprite* arrow : groundArrows)
        if (arrow)
            arrow->runAction(ve::Sequence::create(ve::DelayTime::create(1.0f), ve::FadeTo::create(0, 255)));
}

void Phase6_FruitCollection::buildApricotHand() {
    // Until setIsTouch the last drop or release is still being handled; no apricot is free before.
    apricotHand = std::make_unique<DragHand>(
        *this, [this] { return currentView == 5 && !touchBusy && !actionCommitted && selectedApricot == 0; });
    const std::vector<ve::Vec2>& homes = cat::apricotHomes();
    for (std::size_t i = 0; i < groundApricots.size(); ++i)
        if (groundApricots[i])
            apricotHand->add(DragItem(groundApricots[i],
                                      DragRow{.home = homes[i], .grabOffset = {0, 80}, .heldZ = 25, .homeTime = 0.5f,
                                              .putSoundDelay = 0},
                                      DropTarget::boxTest([this](const ve::Rect& box) {
                                          // The basket's position is read at each test, so the
                                          // strip follows the basket if it is moved.
                                          return basketBack && overDropStrip(box, basketBack->getPosition());
                                      })));
    apricotHand->onPick = [this](DragItem& item) { pickApricot(numberOf(item, groundApricots)); };
    apricotHand->onDrop = [this](DragItem& item) { placeApricot(numberOf(item, groundApricots)); };
    apricotHand->onHome = [this](DragItem&) {
        // Held before the handler runs, which then swaps the hold for a 0.6 s lock on both of its
        // paths. A new early return there must set that lock too, or the apricots stay blocked.
        actionCommitted.hold();
        V5_touchEndAction();
    };
}

void Phase6_FruitCollection::pickApricot(int k) {
    if (k < 1 || k > kApricots)
        return;
    EyeRotation();
    // Any pending mood timers go before the new ones are set, so an earlier pick cannot cut these
    // 4 s short.
    unschedule("Happy");
    Happy();
    unschedule("Normal");
    after(4.0f, "Normal", &Phase6_FruitCollection::Normal);
    restartSad();
    ve::audio().playEffect("tap button.mp3");
    touchBusy.hold();
    // A number other than 0 closes the drag hand's condition, so no second apricot can be picked
    // until a drop or release sets it back.
    selectedApricot = k;
}

void Phase6_FruitCollection::carryApricot(int k) {
    if (k < 1 || k > kApricots)
        return;
    // Dresses the view for a drag: no shadow under the carried apricot, no arrows on the ground,
    // and the basket arrow showing. Calling it repeatedly for one drag changes nothing more.
    // apricotsHome brings the shadows and ground arrows back.
    if (ve::Sprite* shadow = groundShadows[static_cast<std::size_t>(k - 1)])
        shadow->setOpacity(0);
    if (v5BasketArrow)
        v5BasketArrow->setOpacity(255);
    for (ve::Sprite* arrow : groundArrows)
        if (arrow)
            arrow->setOpacity(0);
}

void Phase6_FruitCollection::apricotsHome(int zAfter, int flying, int placed) {
    // The untouched apricots are home already; the one flying back is the hand's, and gets its own z.
    for (std::size_t i = 0; i < groundApricots.size(); ++i) {
        ve::Sprite* apricot = groundApricots[i];
        // Skips apricots already in the basket, which placeApricot marks with opacity 254. The one
        // just placed is skipped too, so its shadow needs its own step below.
        if (!apricot || apricot->getOpacity() != 255)
            continue;
        // Numbers count from 1, and 0 for flying means none is in the air. After a miss with
        // apricot 3 the others change to z 22 once 0.5 s has passed, while 3 is left to the hand.
        if (static_cast<int>(i) + 1 != flying)
            apricot->runAction(ve::Sequence::create(ve::DelayTime::create(0.5f),
                                                    ZOrderChange::create(static_cast<unsigned>(zAfter))));
        if (groundArrows[i])
            groundArrows[i]->runAction(fadeBackIn());
        if (groundShadows[i])
            groundShadows[i]->runAction(fadeBackIn());
        // The placed apricot's shadow shows again in the basket while any is left on the ground.
        if (placed >= 1 && placed <= kApricots && groundShadows[static_cast<std::size_t>(placed - 1)])
            groundShadows[static_cast<std::size_t>(placed - 1)]->runAction(fadeBackIn());
    }
}

void Phase6_FruitCollection::placeApricot(int k) {
    // k counts from 1 and must name a built apricot, as it is used as an index straight away.
    const auto i = static_cast<std::size_t>(k - 1);
    ve::Sprite* apricot = groundApricots[i];
    if (groundArrows[0]) {
        // After the first drop the hint over apricot 1 is done with. It is parked because
        // apricotsHome still raises its opacity when that apricot is on the ground.
        groundArrows[0]->stopAllActions();
        groundArrows[0]->setPosition(kParked);
    }
    if (settingPanel())
        settingPanel()->ShowSettingPanel();
    // Kept alive while it changes parent; its name goes with it.
    apricot->reparent(basketBack, k - 1);
    // Set after the change of parent, since the slots are in the basket's coordinates and the old
    // position was in the layer's.
    apricot->setPosition(cat::basketSlots()[i]);
    // Marks the apricot as placed. This must come before apricotsHome and the search for
    // leftovers, as both read 255 as still on the ground.
    apricot->setOpacity(254);
    apricot->setScale(1.0f);
    if (auto burst = ParticleSetup::create()) {
        burst->setName("basketBurst");
        basketFront->addChild(burst);
        burst->ResetParticle(false, kParked, 0.2f, false);
    }
    sparkle(basketFront, cat::basketSlots()[i], cat::Sparkle::OwnColours);
    advanceComment(FruitView::View5);
    if (v5BasketArrow)
        v5BasketArrow->setOpacity(0);
    selectedApricot = 0;
    actionCommitted.lock(0.5f); // setIsTouch
    // 19 puts the remaining apricots at one common z, 0 says none is flying, and k asks for the
    // placed apricot's shadow.
    apricotsHome(19, 0, k);

    // Any built apricot still at 255 means the view goes on.
    for (ve::Sprite* left : groundApricots)
        if (left && left->getOpacity() == 255)
            return;
    // The same once-only count as in view 4, here in slot 4, so the win is not started twice.
    if (handOvers[4]++ > 0)
        return;
    phaseWon = true;
    if (auto burst = ParticleSetup::create()) {
        burst->setName("view5Burst");
        view5Layer->addChild(burst, 10000);
        burst->ResetParticle(true, {cat::kW / 2, cat::kH / 2}, 1.0f, true);
    }
    if (settingPanel())
        settingPanel()->OpenSettingPanelWithLevel();
}

void Phase6_FruitCollection::V5_touchEndAction() {
    if (settingPanel())
        settingPanel()->ShowSettingPanel();
    if (selectedApricot == 0) {
        actionCommitted.lock(0.6f); // nothing was held: the gates must still clear
        return;
    }
    // The hand sends the apricot home with the put sound.
    if (v5BasketArrow)
        v5BasketArrow->setOpacity(0);
    // The z is the one the apricot was built with: number 3 goes back to 22. The call needs
    // selectedApricot, so it is cleared only afterwards.
    apricotsHome(selectedApricot + 19, selectedApricot, 0);
    selectedApricot = 0;
    // Outlasts the 0.5 s flight and the shadow's return at 0.49 s, so the next pick finds the
    // ground settled.
    actionCommitted.lock(0.6f); // setIsTouch
}
