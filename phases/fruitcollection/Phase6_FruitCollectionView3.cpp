// View 3: the flying game. Hold to rise, let go to sink, touch the objects to collect them.
#include <algorithm>

#include "effects/ParticleSetup.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/ProgressTo.h"
#include "engine/core/Random.h"
#include "phases/fruitcollection/Phase6_FruitCollection.h"

namespace cat = FruitCollectionCatalogue;

namespace {

// A place far off screen, where the flyer is put once it has flown out.
constexpr ve::Vec2 kParked{10000, 10000};
// Tiles are placed by their centre: 512 fills the screen span from 0 to 1024, and 1536 waits
// directly to its right.
constexpr float kTileWidth = 1024;
constexpr float kFlyerX = cat::kW / 2 - 150;
constexpr float kGround = 100;
// Objects enter 200 to the right of the screen and are recycled 150 past its left edge, so the
// jump back happens out of sight.
constexpr float kRecycleX = -150;
constexpr float kEnterX = cat::kW + 200;

float between(float low, float high) { return low + (high - low) * ve::Random::global().nextFloat(); }

} // namespace

// Builds the nodes once, with tiles and objects waiting on the right; resetView3() gives them
// their starting layout, so a restart can reuse them without building anything.
void Phase6_FruitCollection::createView3() {
    ve::Layer* layer = view3Layer;
    const std::vector<ve::Vec2>& plants = cat::plantSpots();
    for (std::size_t i = 0; i < v3Tiles.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        v3Tiles[i] = addSprite(layer, cat::nodeName("v3Tiles", number - 1), cat::picture("P6_V3_bg-ipad_%d.png", number),
                               {1.5f * kTileWidth, cat::kH / 2});
        // The front carries the tile's plants, a strip as wide as the tile along the bottom.
        auto front = ve::Sprite::createEmpty({kTileWidth, 200});
        front->setName(cat::nodeName("v3TileFronts", number - 1));
        front->setAnchorPoint({0.5f, 0});
        front->setPosition(1.5f * kTileWidth, 0);
        layer->addChild(front, 19);
        v3TileFronts[i] = front.get();
        for (std::size_t p = 0; p < plants.size(); ++p) {
            // Numbers the plants across all tiles: with five to a tile, plant 3 of tile 1 gets 1 *
            // 5 + 3 = 8. A plant beyond the array would still be shown, just not recorded.
            const std::size_t n = i * plants.size() + p;
            ve::Sprite* plant = addSprite(front.get(), cat::nodeName("v3Plants", static_cast<int>(n)),
                                          cat::picture("P6_V3_plant_%d.png", static_cast<int>(p) + 1), plants[p]);
            if (n < v3Plants.size())
                v3Plants[n] = plant;
            if (!plant)
                continue;
            plant->setAnchorPoint({0.5f, 0});
            // Only the outermost plants sway. The random times are drawn once, when the action is
            // made, so each plant keeps its own rhythm and they do not move in step.
            if (p == 0 || p + 1 == plants.size())
                plant->runAction(ve::RepeatForever::create(ve::Sequence::create(
                    ve::ScaleTo::create(0.6f, 1.0f, 1.05f), ve::ScaleTo::create(0.6f, 1.0f, 1.0f),
                    ve::ScaleTo::create(between(0.4f, 1.4f), 1.0f, 1.05f),
                    ve::ScaleTo::create(between(0.4f, 1.4f), 1.0f, 1.0f))));
        }
    }
    v3Front = addSprite(layer, "v3Front", "P6_V3_bgFront.png", {cat::kW / 2, 100}, 25);

    flyerSister = CharacterRig(*layer, cat::flyerRig());
    flyer = flyerSister.part(0);
    for (std::size_t i = 0; i < flyerParts.size(); ++i)
        flyerParts[i] = flyerSister.part(static_cast<int>(i) + 1);
    flyerSister.startLoops(cat::flyerLoops());
    if (flyer) {
        const std::vector<ve::Vec2>& spots = cat::basketIconSpots();
        // Icons are children of the flyer and so travel with it. Icon i and collectable i share an
        // index and a picture, which lets collectIfReached() show the matching icon; until then it
        // is fully transparent.
        for (int i = 0; i < kCollectables; ++i) {
            ve::Sprite* icon =
                addSprite(flyer, cat::nodeName("basketIcons", i),
                          cat::picture("P6_V3_collectObject_%d.png", cat::collectablePicture(i)),
                          spots[static_cast<std::size_t>(i)], i);
            basketIcons[static_cast<std::size_t>(i)] = icon;
            if (!icon)
                continue;
            icon->setScale(0.25f);
            icon->setRotation(static_cast<float>(ve::Random::global().next() % 360));
            icon->setOpacity(0);
        }
    }
    for (int i = 0; i < kCollectables; ++i) {
        ve::Sprite* object =
            addSprite(layer, cat::nodeName("collectables", i),
                      cat::picture("P6_V3_collectObject_%d.png", cat::collectablePicture(i)), {kEnterX, 400}, 20);
        collectables[static_cast<std::size_t>(i)] = object;
        if (object)
            object->runAction(ve::RepeatForever::create(ve::Sequence::create(
                ve::RotateBy::create(between(0.5f, 1.5f), -5), ve::RotateBy::create(between(0.5f, 1.5f), 5))));
    }
    progressBar = addSprite(layer, "progressBar", "P6_V3_progress-bar.png", {512, 708}, 30);
    if (progressBar) {
        auto fill = ve::ProgressTimer::create(ve::Sprite::create("P6_V3_progress-bar1.png"));
        progressFill = fill.get();
        progressFill->setName("progressFill");
        // The midpoint at the left edge together with change along x alone makes the bar fill from
        // left to right.
        progressFill->setMidpoint({0, 0.5f});
        progressFill->setBarChangeRate({1, 0});
        progressFill->setPercentage(0);
        const ve::Size size = progressBar->getContentSize();
        progressFill->setPosition(size.width / 2, size.height / 2);
        progressBar->addChild(fill, 1);
    }
    // Two empty sprites that serve only to run actions, one for the game step and one for the
    // share poll, so that either can be stopped without the other.
    loopNode = addSprite(this, "loopNode", "", {0, 0});
    shareLoopNode = addSprite(this, "shareLoopNode", "", {0, 0});
}

// Used both for the first entry and as the restart when the flyer drops too low, so it has to put
// back everything a round changes: objects, icons, tiles, slots, count and bar.
void Phase6_FruitCollection::setView3() {
    // The view's slide in is the sequence's; after a restart the layer is in place already.
    currentView = 3;
    resetView3();
    if (flyer) {
        flyer->stopAllActions();
        flyer->setRotation(0);
        flyer->setPosition(cat::kW / 2 - 1000, cat::kH / 2 + 100);
        // The callback belongs to an action on the flyer itself, so the pointer it captures is
        // alive whenever it runs. The glide and the bobbing last until the first press, when
        // V3_setActionTap() stops them.
        ve::Sprite* bobbing = flyer;
        flyer->runAction(ve::Sequence::create(
            ve::MoveTo::create(1.5f, ve::Vec2(kFlyerX, cat::kH / 2 + 100)), ve::CallFunc::create([bobbing] {
                bobbing->runAction(ve::RepeatForever::create(ve::Sequence::create(
                    ve::MoveBy::create(0.3f, ve::Vec2(0, -5)), ve::MoveBy::create(0.3f, ve::Vec2(0, 5)))));
            })));
    }
    activeA = 0;
    activeB = kNone;
    collectedCount = 0;
    if (progressFill) {
        // A fill still running would write its own percentage over the zero on the next frame.
        progressFill->stopAllActions();
        progressFill->setPercentage(0);
    }
    if (loopNode)
        loopNode->stopAllActions();
    scheduleOnce(
        [this](float) {
            if (!v3Finished)
                startLoop();
            renewSharePoll();
        },
        1.5f, "setView3Loops");
}

// Opacity doubles as the collected mark: 255 means still to be collected and 0 means taken, and
// the later tests compare against 200. Heights are drawn anew, so each round differs.
void Phase6_FruitCollection::resetView3() {
    for (ve::Sprite* object : collectables) {
        if (!object)
            continue;
        object->setOpacity(255);
        object->setPosition(kEnterX, between(190, cat::kH - 150));
    }
    for (ve::Sprite* icon : basketIcons)
        if (icon) {
            icon->stopAllActions();
            icon->setOpacity(0);
        }
    for (std::size_t i = 0; i < v3Tiles.size(); ++i) {
        // Tile 0 covers the screen and the other two wait to its right; tiles 0 and 1 start moving
        // together, while tile 2 stands still until scrollTiles() lets it join.
        const float x = i == 0 ? kTileWidth / 2 : 1.5f * kTileWidth;
        if (v3Tiles[i])
            v3Tiles[i]->setPositionX(x);
        if (v3TileFronts[i])
            v3TileFronts[i]->setPositionX(x);
        tileMoving[i] = i < 2;
    }
}

void Phase6_FruitCollection::startLoop() {
    if (loopNode)
        loopNode->stopAllActions();
    renewLoop();
}

// The game loop is a chain: this queues one V3_update(), which calls back here at its end. Setting
// v3Finished or clearing loopNode breaks the chain.
void Phase6_FruitCollection::renewLoop() {
    if (!loopNode || v3Finished)
        return;
    // A pending renewal is replaced, so however often the loop is started there is one step a frame.
    loopNode->stopAllActions();
    loopNode->runAction(ve::CallFunc::create([this] { V3_update(); }));
}

// One step of the game. Objects move and are tested first, then slots are refilled, then the win
// is checked before scrolling, so a winning step ends without queueing another.
void Phase6_FruitCollection::V3_update() {
    if (v3Finished || !flyer)
        return;
    for (int index : {activeA, activeB}) {
        // An empty slot holds kNone, which is 100 and so fails the same range check against 28.
        if (index < 0 || index >= kCollectables)
            continue;
        ve::Sprite* object = collectables[static_cast<std::size_t>(index)];
        if (!object)
            continue;
        object->setPositionX(object->getPositionX() - static_cast<float>(scrollSpeed));
        collectIfReached(index);
    }
    // Brings in the second object when the first has crossed the middle, which keeps the two
    // apart. In the opening run activeA is still 0 here, so the slots hold different objects.
    if (activeA >= 0 && activeA < kCollectables && activeB == kNone &&
        collectables[static_cast<std::size_t>(activeA)] &&
        collectables[static_cast<std::size_t>(activeA)]->getPositionX() < cat::kW / 2)
        activeB = 1;
    recycleIfGone(activeA, activeB);
    // The second call sees activeA as the first call left it, so both slots cannot pick the same
    // object in one step.
    recycleIfGone(activeB, activeA);

    if (collectedCount >= kToWinView3 && !v3Finished) {
        winView3();
        return;
    }
    scrollTiles();
    // Sinking aims at height 0, so a flyer left alone always passes this limit, and the round
    // starts over with nothing collected.
    if (flyer->getPositionY() < kGround) {
        if (loopNode)
            loopNode->stopAllActions();
        setView3();
    }
    renewLoop();
}

// The caller has already checked that the index is in range and the object exists. The catch box
// reaches 100 to the right of the flyer, 200 below and 50 above: at height 400 it takes objects
// between 200 and 450. At 10 units a step an object stays inside for about ten steps, and the
// opacity test keeps it from counting on each of them.
void Phase6_FruitCollection::collectIfReached(int index) {
    ve::Sprite* object = collectables[static_cast<std::size_t>(index)];
    const ve::Vec2 p = object->getPosition();
    const ve::Vec2 f = flyer->getPosition();
    if (!(f.x < p.x && p.x < f.x + 100 && f.y - 200 < p.y && p.y < f.y + 50 && object->getOpacity() > 200))
        return;
    // Marks the object as collected. It keeps its slot and scrolls on unseen until recycleIfGone()
    // gives the slot to another.
    object->setOpacity(0);
    const ve::Size size = object->getContentSize();
    if (auto burst = ParticleSetup::create()) {
        burst->setName("collectBurst");
        object->addChild(burst);
        burst->ResetParticle(false, kParked, 0.2f, false);
    }
    sparkle(object, {size.width / 2, size.height / 2}, cat::collectSparkle(index));
    after(0.2f, "V3_Appreiciations", &Phase6_FruitCollection::V3_Appreiciations);
    ve::audio().playEffect("object collect.mp3");
    if (ve::Sprite* icon = basketIcons[static_cast<std::size_t>(index)]) {
        icon->setOpacity(255);
        // A jump with no displacement hops 20 high and lands where it began.
        icon->runAction(ve::JumpBy::create(0.5f, ve::Vec2(0, 0), 20, 1));
    }
    ++collectedCount;
    if (progressFill) {
        // Counted from the collections, so a collect during the last one's fill loses nothing.
        progressFill->stopAllActions();
        // Each object adds 5 percent, so the bar is full at 20, the same number as kToWinView3; a
        // change to one needs a change to the other.
        progressFill->runAction(ve::ProgressTo::create(0.5f, std::min(100.0f, 5.0f * static_cast<float>(collectedCount))));
    }
}

// Once the object has left the screen, the slot takes the lowest-numbered uncollected one apart
// from itself and the other slot's. With slots 0 and 1 and nothing collected, the first moves to 2
// and later the second to 0, so missed objects come round again. Play ends at 20 of 28, so while
// all objects exist there is one to pick.
void Phase6_FruitCollection::recycleIfGone(int& index, int other) {
    if (index < 0 || index >= kCollectables)
        return;
    ve::Sprite* object = collectables[static_cast<std::size_t>(index)];
    if (!object || object->getPositionX() >= kRecycleX)
        return;
    object->setPositionX(kEnterX);
    for (int j = 0; j < kCollectables; ++j) {
        ve::Sprite* candidate = collectables[static_cast<std::size_t>(j)];
        if (j != index && j != other && candidate && candidate->getOpacity() > 200) {
            index = j;
            return;
        }
    }
    index = kNone;
}

// Two tiles move while the third waits. From 512 and 1536 at 10 a step, step 103 brings tile 0 to
// -518, past -512, so it goes back to wait at 1536. Tile 1 is then at 506, and tile 2 joins at 506
// + 1024 = 1530.
void Phase6_FruitCollection::scrollTiles() {
    const float speed = static_cast<float>(scrollSpeed);
    for (std::size_t i = 0; i < v3Tiles.size(); ++i) {
        if (!tileMoving[i] || !v3Tiles[i])
            continue;
        v3Tiles[i]->setPositionX(v3Tiles[i]->getPositionX() - speed);
        if (v3Tiles[i]->getPositionX() < -kTileWidth / 2) {
            tileMoving[i] = false;
            v3Tiles[i]->setPositionX(1.5f * kTileWidth);
        }
    }
    for (std::size_t i = 0; i < v3Tiles.size(); ++i) {
        const std::size_t next = (i + 1) % v3Tiles.size();
        if (tileMoving[i] && v3Tiles[i] && v3Tiles[i]->getPositionX() < kTileWidth / 2 && !tileMoving[next] &&
            v3Tiles[next]) {
            // The next tile joins right behind this one, so no seam opens.
            tileMoving[next] = true;
            v3Tiles[next]->setPositionX(v3Tiles[i]->getPositionX() + kTileWidth);
        }
    }
    // Fronts copy the final tile positions after all moves and joins, so the plants stay fixed to
    // their backgrounds.
    for (std::size_t i = 0; i < v3Tiles.size(); ++i)
        if (v3Tiles[i] && v3TileFronts[i])
            v3TileFronts[i]->setPositionX(v3Tiles[i]->getPositionX());
}

void Phase6_FruitCollection::winView3() {
    activeA = kNone;
    activeB = kNone;
    // Far below the winning count, so the test in V3_update() cannot succeed again.
    collectedCount = -100;
    v3Finished = true;
    ++handOvers[2];
    if (loopNode)
        loopNode->stopAllActions();
    if (flyer) {
        // Actions on a paused node do not advance, so the pause is lifted first; then the last
        // rise or sink is dropped, as it would pull against the flight off the screen.
        flyer->resumeSchedulerAndActions();
        flyer->stopAllActions();
        flyer->runAction(ve::Sequence::create(ve::MoveTo::create(3.0f, ve::Vec2(cat::kW + 1500, cat::kH / 2 + 150)),
                                              ve::Place::create(kParked)));
    }
    if (auto burst = ParticleSetup::create()) {
        burst->setName("view3Burst");
        view3Layer->addChild(burst, 10000);
        burst->ResetParticle(false, {cat::kW / 2, cat::kH / 2}, 1.0f, true);
    }
    // After 2.5 s view 3 slides away and view 4 comes in (setView4).
    scheduleOnce([this](float) { views->next(); }, 2.5f, "setView4");
}

// Presses after the win are ignored, since stopping the actions here would cancel the flight out.
void Phase6_FruitCollection::V3_setActionTap(bool rising) {
    if (v3Finished || !flyer)
        return;
    flyer->stopAllActions();
    const float y = flyer->getPositionY();
    if (rising) {
        // The time is scaled by the distance so that the speed is the same both ways, a quarter of
        // the screen height per second: rising from 100 takes 4 s and sinking from half height
        // takes 2 s. The lower limit of 0 avoids a negative duration when the flyer is already
        // past the target.
        const float time = std::max(0.0f, (cat::kH + 100 - y) / cat::kH * 4);
        flyer->runAction(ve::Spawn::create(ve::MoveTo::create(time, ve::Vec2(kFlyerX, cat::kH + 100)),
                                           ve::RotateTo::create(time, -5)));
    } else {
        const float time = std::max(0.0f, y / cat::kH * 4);
        flyer->runAction(
            ve::Spawn::create(ve::MoveTo::create(time, ve::Vec2(kFlyerX, 0)), ve::RotateTo::create(time, 20)));
    }
}

void Phase6_FruitCollection::V3_Appreiciations(float) {
    const char* line = nullptr;
    // Six of the eleven outcomes have a line; the other five stay silent, so not every collection
    // is praised aloud.
    switch (ve::Random::global().next() % 11) {
    case 0: line = "hey thats nice.mp3"; break;
    case 2: line = "good one.mp3"; break;
    case 6: line = "thats nice.mp3"; break;
    case 7: line = "i love that flowers.mp3"; break;
    case 9: line = "amazing.mp3"; break;
    case 10: line = "so fresh.mp3"; break;
    default: break;
    }
    if (line)
        voice->say(line);
}
