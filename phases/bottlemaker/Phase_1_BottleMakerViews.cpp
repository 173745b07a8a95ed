// The seven views of the bottle maker: everything built once by init, and each view's set-up as
// it slides in.
#include "app/Globals.h"
#include "effects/SoundAction.h"
#include "engine/Log.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Animate.h"
#include "engine/core/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/RenderTexture.h"
#include "phases/kit/RevealCanvas.h"
#include "phases/bottlemaker/BottleMakerMotions.h"
#include "phases/bottlemaker/Phase_1_BottleMaker.h"
#include "phases/kit/SceneBuild.h"

using namespace bottlemaker;
namespace cat = BottleMakerCatalogue;
using SceneBuild::addSprite;

namespace {

using SceneBuild::indexed;
// The index i is worked into the name first, then j into that result, so a grid member's names
// keep the order [k][j] in which its arrays are indexed.
std::string indexed(const char* member, int i, int j) { return indexed(indexed(member, i), j); }

// The result is in the node's own coordinates, so it suits children added to that node, not its
// siblings on the layer.
ve::Vec2 centreOf(const ve::Node* node) {
    const ve::Size size = node->getContentSize();
    return {size.width / 2, size.height / 2};
}

// Moves the node by an offset at once when its moment comes.
ve::RefPtr<ve::CallFunc> shiftBy(ve::Node* node, ve::Vec2 offset) {
    // The position is read when the action fires, not when it is built, so the offset applies to
    // wherever the node stands by then. The node is captured as a bare pointer and must still be
    // alive at that moment.
    return ve::CallFunc::create([node, offset] { node->setPosition(node->getPosition() + offset); });
}

// With the anchor at the middle of the foot, a hint's position names the point its picture stands
// on, whatever the picture's height.
const HintRow kBob{"arrow3.png", HintMotion::Bob, {0.5f, 0}};
const HintRow kWiggle{"arrow2.png", HintMotion::Wiggle, {0.5f, 0}};
// View 4's cut hints: side arrows that bob like the others.
const HintRow kSideBob{"arrow2.png", HintMotion::Bob, {0.5f, 0}};

} // namespace

// --- view 1: wash the fruits ---

void Phase_1_BottleMaker::createView1() {
    // Views count from 1 and layers from 0, so view 1 lives in slot 0.
    ve::Layer* layer = viewLayers[0];
    addForest(layer, "v1Backgrounds", v1Backgrounds);
    for (int k = 0; k < cat::kFruits; ++k)
        v1Fruits[static_cast<std::size_t>(k)] = addSprite(layer, indexed("v1Fruits", k),
                                                          SceneBuild::picture("P1_V1_Fruit_%d.png", k + 1),
                                                          cat::fruitPoints()[static_cast<std::size_t>(k)], 5);

    // The eraser must exist before m_dust, whose constructor takes it by reference as the brush.
    // It is parked far off the screen because it serves to rub out dust, not to be seen.
    v1Eraser = addSprite(layer, "v1Eraser", "P1_V1_Shower_Water.png", kParked, -100);
    v1Eraser->setScale(1, 0.8f);
    // Anchored at the top middle, the picture hangs down from its position, as water falling from
    // that point would.
    v1Eraser->setAnchorPoint(ve::Vec2(0.5f, 1));
    // The water's light picture takes the dirt away where it lands, 5 right of and 60 below the finger.
    const RevealRow dust{"v1DustCanvas", kScreenCentre, My_ScreenSize, 5,
                         {ve::BlendFactor::Zero, ve::BlendFactor::OneMinusSrcColor}, {5, -60}};
    // The blend row multiplies what is on the canvas by one minus the brush colour: a brush value
    // of 1 leaves nothing, 0.25 leaves three quarters, and black leaves the dust as it was.
    m_dust = std::make_unique<RevealCanvas>(*layer, *v1Eraser, dust);
    v1DustCanvas = m_dust->canvas();
    // The cover is drawn into the canvas once and never joins the layer, so the local reference
    // need only last through this block. If the picture cannot be made, the canvas gets no dust.
    if (auto cover = ve::Sprite::create(cat::kDustCover)) {
        cover->setPosition(500, 290);
        m_dust->drawCover({cover.get()});
    }

    // The shower starts above the 768-high screen and stays there until setView1 lowers it.
    v1Shower = addSprite(layer, "v1Shower", "P1_V1_shower.png", {438, 1070}, 11);
    v1Shower->setAnchorPoint(ve::Vec2(0.5f, 0.115f));
    auto water = ve::ParticleSystem::create("V1_Water.plist");
    v1Water = water.get();
    v1Water->setName("v1Water");
    // The water starts 4 right of and 70 below the shower's position. setView1 ends both moves
    // with the same gap, so change the two pairs of points together.
    v1Water->setPosition(442, 1000);
    layer->addChild(water, 10);

    v1ShowerHint = addSprite(layer, "v1ShowerHint", "arrow3.png", {480, 1070}, 50);
    v1ShowerHint->setAnchorPoint(ve::Vec2(0.5f, 0));
    v1ShowerHint->setRotation(90);
    // The arrow is turned on its side, so it needs its own sideways motion; the shared Bob would
    // move it up and down.
    v1ShowerHint->runAction(ve::RepeatForever::create(
        ve::Sequence::create(ve::MoveBy::create(0.3f, ve::Vec2(-10, 0)), ve::MoveBy::create(0.3f, ve::Vec2(10, 0)))));
    v1SwipeHint = addSprite(layer, "v1SwipeHint", "arrow2.png", {217, 430}, 50);
    // The swipe hint starts invisible but its sweep already runs, from x 217 to 767 and back. The
    // two moves cancel out, so it does not drift, and showing it later takes no more than an
    // opacity change.
    v1SwipeHint->setOpacity(0);
    v1SwipeHint->runAction(ve::RepeatForever::create(
        ve::Sequence::create(ve::MoveBy::create(2.0f, ve::Vec2(550, 0)), ve::MoveBy::create(2.0f, ve::Vec2(-550, 0)))));
    addShareOverlay(v1ShowerHint);
    addShareOverlay(v1SwipeHint);
}

void Phase_1_BottleMaker::setView1() {
    setCharacter();
    playVoice(cat::opening(1).openingLine);
    // Emission is stopped before the move, so no water falls while the shower comes down.
    v1Water->stopSystem();
    // Shower and water both drop 445 in the same second (1070 to 625 and 1000 to 555), which keeps
    // them together on the way.
    v1Shower->runAction(ve::MoveTo::create(1.0f, ve::Vec2(438, 625)));
    v1Water->runAction(ve::MoveTo::create(1.0f, ve::Vec2(442, 555)));
    // The sound and the hint come at 1.5 seconds, half a second after the shower has come to rest,
    // with the hint at the shower's height.
    v1ShowerHint->runAction(ve::Sequence::create(ve::DelayTime::create(1.5f), ve::CallFunc::create([this] { entrySound(); }),
                                                 ve::Place::create(ve::Vec2(480, 625))));
}

// --- view 2: remove the stems ---

void Phase_1_BottleMaker::createView2() {
    ve::Layer* layer = viewLayers[1];
    v2Background = addSprite(layer, "v2Background", "P1_V2_bg-ipad.png", kScreenCentre);
    for (int k = 0; k < cat::kStems; ++k) {
        // Berry and stem share one point and differ in depth, the stem at 2 over the berry at 0,
        // so together they look like a whole fruit until the stem is pulled.
        const ve::Vec2 at = cat::stemPoints()[static_cast<std::size_t>(k)];
        const auto i = static_cast<std::size_t>(k);
        v2Strawberries[i] =
            addSprite(layer, indexed("v2Strawberries", k), SceneBuild::picture("P1_V2_strawberry-0%d.png", k + 1), at, 0);
        v2Stems[i] = addSprite(layer, indexed("v2Stems", k), SceneBuild::picture("P1_V2_strawberry-0%d-leaf.png", k + 1), at, 2);
        v2Arrows[i] = addSprite(layer, indexed("v2Arrows", k), "arrow3.png", at + ve::Vec2(0, 60), 5);
        v2Arrows[i]->setAnchorPoint(ve::Vec2(0.5f, 0));
        v2Arrows[i]->runAction(motionOf(HintMotion::Bob));
        addShareOverlay(v2Arrows[i]);
    }
}

void Phase_1_BottleMaker::setView2() {
    playVoice(cat::opening(2).openingLine);
    for (int k = 0; k < cat::kStems; ++k) {
        const auto i = static_cast<std::size_t>(k);
        for (ve::Sprite* node : {v2Strawberries[i], v2Stems[i]}) {
            // The jump of 2000 to the right and the later move of 2000 back cancel out, so the
            // fruit lands exactly on its catalogue point without the point being named here.
            node->setPosition(node->getPosition() + ve::Vec2(2000, 0));
            node->runAction(ve::Sequence::create(ve::DelayTime::create(1.0f), ve::MoveBy::create(1.0f, ve::Vec2(-2000, 0))));
        }
        v2Arrows[i]->setOpacity(0);
        // The fruit arrives at 2.0 seconds, after a wait of 1 and a slide of 1; the arrows appear
        // just after that, so they never point at an empty place.
        opacityAfter(v2Arrows[i], 2.05f, 255);
    }
}

// --- views 3, 5 and 6: the potion station, one build for the three variants ---

void Phase_1_BottleMaker::createView3() { buildPotion(3); }
void Phase_1_BottleMaker::createView5() { buildPotion(5); }
void Phase_1_BottleMaker::createView6() { buildPotion(6); }
// potionOf returns null for views other than 3, 5 and 6, so these calls may dereference it only
// with those numbers. The matching createView must have run first, since setPotion reads the
// variant stored there.
void Phase_1_BottleMaker::setView3() { setPotion(*potionOf(3)); }
void Phase_1_BottleMaker::setView5() { setPotion(*potionOf(5)); }
void Phase_1_BottleMaker::setView6() { setPotion(*potionOf(6)); }

// Accepts views 3, 5 and 6 only, because the catalogue's null for other views would be
// dereferenced. Run it once for each view: the piece lists are appended to, and a second run would
// double them.
void Phase_1_BottleMaker::buildPotion(int view) {
    const PotionVariant& v = *cat::potion(view);
    // The slot is the variant's distance from the start of potions(), so the third entry gives
    // slot 2. This holds only while potion() returns a pointer into that same array, not to a
    // copy.
    PotionView& p = potionViews[static_cast<std::size_t>(&v - cat::potions().data())];
    p.variant = &v;
    p.layer = viewLayer(view);
    ve::Layer* layer = p.layer;

    addForest(layer, "backgrounds", p.backgrounds);
    const PotionStation& at = cat::station();
    p.stone = addSprite(layer, "stone", "P1_stone.png", at.stone, 3);
    p.fire = addSprite(layer, "fire", "P1_FireAnimation_0.png", at.fire, 7);
    p.fire->setOpacity(0);
    p.wand = addSprite(layer, "wand", "P1_magic-wand.png", at.wand.waits, 10);
    p.bowlBack = addSprite(layer, "bowlBack", "P1_bowl-back-part.png", at.bowl.waits, 4);
    // Both halves share one position and leave depth 5 free between them, so what belongs inside
    // the bowl shows in front of its back and behind its front. Whatever moves one half must move
    // the other.
    p.bowlFront = addSprite(layer, "bowlFront", "P1_bowl-front-part.png", p.bowlBack->getPosition(), 6);
    const ve::Size bowl = p.bowlBack->getContentSize();
    // Sugar and liquid are children of the back half: their depths of 19 and 25 rank them against
    // each other, not against the layer's nodes, so the front half at 6 still covers them.
    p.sugarInBowl = addSprite(p.bowlBack, "sugarInBowl", "P1_sugar in bowl.png", {bowl.width / 2, 0}, 19);
    p.sugarInBowl->setScale(0);
    // Anchored at its foot and scaled to 0, the sugar heap grows upwards from the bottom of the
    // bowl.
    p.sugarInBowl->setAnchorPoint(ve::Vec2(0.5f, 0));
    p.liquid = addSprite(p.bowlBack, "liquid", v.liquidPicture, centreOf(p.bowlBack), 25);
    p.liquid->setOpacity(0);
    auto bubbles = ve::ParticleSystem::create("WarmLiquidBubble.plist");
    p.bubbles = bubbles.get();
    p.bubbles->setName("bubbles");
    p.bubbles->setPosition(centreOf(p.bowlFront));
    // The bubbles are stopped at once so that the bowl is still until it has something to boil.
    p.bubbles->stopSystem();
    p.bowlFront->addChild(bubbles, -1);

    // The number of pieces may not exceed kMaxPieces, the size of the catalogue's home and bowl
    // point arrays.
    for (int k = 0; k < v.pieces; ++k) {
        // Pieces wait 2000 left of and 2000 above home, and setPotion later takes off the height.
        // A home of (300, 400) waits at (-1700, 2400), then at (-1700, 400), level with home and
        // ready to slide in.
        const ve::Vec2 home = cat::homePoints()[static_cast<std::size_t>(k)];
        ve::Sprite* item = addSprite(layer, indexed("items", k), SceneBuild::picture(v.itemPicture, k + 1),
                                     home + ve::Vec2(-2000, 2000), 20 + k);
        const ve::Size size = item->getContentSize();
        // As a child of the piece, the arrow follows it when dragged. It floats 40 above the top
        // edge and bobs even while invisible.
        ve::Sprite* arrow = addSprite(item, indexed("itemArrows", k), "arrow3.png", {size.width / 2, size.height + 40});
        arrow->setAnchorPoint(ve::Vec2(0.5f, 0));
        arrow->setOpacity(0);
        arrow->runAction(motionOf(HintMotion::Bob));
        addShareOverlay(arrow);
        ve::Sprite* shadow = addSprite(item, indexed("itemShadows", k), SceneBuild::picture(v.shadowPicture, k + 1),
                                       centreOf(item), -1);
        // Index k means the same piece in all these lists, so they must grow together.
        p.items.push_back(item);
        p.itemArrows.push_back(arrow);
        p.itemShadows.push_back(shadow);
        p.homePoints.push_back(home);
        // The lift is added here once, so code that uses p.bowlPoints must not add bowlPointLift
        // again.
        p.bowlPoints.push_back(cat::bowlPoints()[static_cast<std::size_t>(k)] + ve::Vec2(0, v.bowlPointLift));
        p.inBowl.push_back(false);
    }

    p.sugar = addSprite(layer, "sugar", "P1_sugar.png", at.sugar.waits, 20);
    p.sugar->setScale(0.95f);
    p.sugarPour = addSprite(layer, "sugarPour", "P1_sugar_use.png", kParked, 20);
    p.spoon = addSprite(layer, "spoon", "P1_spoon.png", at.spoon.waits, 19);

    p.pourBowls[0] = addSprite(layer, "pourBowls[0]", SceneBuild::picture("P1_V3_cross_Bowl_%d_0.png", 1),
                                at.servingBowl.waits, 20);
    // The serving bowl starts tilted, and the overlays added below are its children, so they tilt
    // and travel with it.
    p.pourBowls[0]->setRotation(-53);
    const ve::Size serving = p.pourBowls[0]->getContentSize();
    // Slot i shows picture i + 1, so slots 1 to 5 take pictures 2 to 6, stacked in that order.
    for (int i = 1; i <= 5; ++i) {
        ve::Sprite* overlay = addSprite(p.pourBowls[0], indexed("pourBowls", i), SceneBuild::picture(v.overlayPicture, i + 1),
                                        centreOf(p.pourBowls[0]), i);
        p.pourBowls[static_cast<std::size_t>(i)] = overlay;
    }
    p.pourBowls[1]->setRotation(10);
    p.pourBowls[1]->setPosition(p.pourBowls[1]->getPosition() - ve::Vec2(0, 30));
    // These two overlays are placed from the bowl's right edge, so they keep their distance from
    // it if the picture's width changes.
    p.pourBowls[4]->setPosition(serving.width - 40, 100);
    p.pourBowls[5]->setPosition(serving.width - 30, 50);
    for (int i : {3, 4, 5})
        p.pourBowls[static_cast<std::size_t>(i)]->setOpacity(0);

    p.jars[0] = addSprite(layer, "jars[0]", SceneBuild::picture(v.jarPicture, 1), at.jar.waits, 19);
    for (int i : {1, 2})
        p.jars[static_cast<std::size_t>(i)] =
            addSprite(p.jars[0], indexed("jars", i), SceneBuild::picture(v.jarPicture, i + 1), centreOf(p.jars[0]), 2);
    // Picture 2 is used twice: here as a sprite shrunk to nothing, and below as the rising fill.
    p.jars[1]->setScale(0);
    if (auto fill = ve::ProgressTimer::create(ve::Sprite::create(SceneBuild::picture(v.jarPicture, 2)))) {
        p.jarFill = fill.get();
        p.jarFill->setName("jarFill");
        // The midpoint at the foot and a change rate that is vertical only make the fill rise from
        // the bottom at full width: at 50 percent the lower half shows.
        p.jarFill->setMidpoint(ve::Vec2(0.5f, 0));
        p.jarFill->setBarChangeRate(ve::Vec2(0, 1));
        p.jarFill->setPercentage(0);
        p.jarFill->setPosition(centreOf(p.jars[0]));
        p.jars[0]->addChild(fill, 0);
    }

    // Slots follow the catalogue's order, and setPotion relies on slot 0 being the wand's hint.
    for (int i = 0; i < cat::kPotionHints; ++i)
        p.hints[static_cast<std::size_t>(i)] =
            addHint(layer, indexed("hints", i), cat::potionHints()[static_cast<std::size_t>(i)]);
}

// Call this once for each build. The shifts are relative, so a second call would drop the
// station's things another 2000.
void Phase_1_BottleMaker::setPotion(PotionView& p) {
    setCharacter();
    playVoice(cat::opening(p.variant->view).openingLine);
    // The hint appears at 2.0 seconds, the moment the wand's wait of 1 and slide of 1 are over.
    placeAfter(p.hints[0], 2.0f, cat::station().wandHint);
    // The shift has to come before MoveTo, which starts from wherever the wand is then; without it
    // the wand would fly in from its far waiting place.
    p.wand->runAction(ve::Sequence::create(ve::DelayTime::create(1.0f), shiftBy(p.wand, {0, -2000}),
                                           ve::MoveTo::create(1.0f, cat::station().wand.rest),
                                           ve::CallFunc::create([this] { entrySound(); })));
    // Only top nodes are listed. Overlays, liquid, sugar heap, arrows, shadows and jar fill are
    // children and move with them, so listing one would shift it twice.
    std::vector<ve::Node*> waiting = {p.bowlBack, p.bowlFront, p.sugar, p.spoon, p.pourBowls[0], p.jars[0]};
    waiting.insert(waiting.end(), p.items.begin(), p.items.end());
    // They stay off-screen to the left until their step brings them in.
    for (ve::Node* node : waiting)
        node->runAction(ve::Sequence::create(ve::DelayTime::create(1.0f), shiftBy(node, {0, -2000})));
}

// --- view 4: cut the apricots ---

void Phase_1_BottleMaker::createView4() {
    ve::Layer* layer = viewLayers[3];
    v4Background = addSprite(layer, "v4Background", SceneBuild::picture("P1_bg_%d_%d.png", 0, 0), kScreenCentre);
    v4Background2 = addSprite(layer, "v4Background2", "P1_V4_IpadBg.png", {512, 323});
    // Halves come in pairs, 2k and 2k + 1 for apricot k. They lie hidden under the apricots,
    // halves at depth 0, seeds at 1 and whole fruit at 2, so a cut can uncover them where they
    // are.
    for (int k = 0; k < cat::kApricots * 2; ++k) {
        ve::Sprite* half = addSprite(layer, indexed("v4Halves", k), SceneBuild::picture("P1_V4_apricot-cut_%d.png", k + 1),
                                     cat::halfPoints()[static_cast<std::size_t>(k)], 0);
        half->setOpacity(0);
        v4Halves[static_cast<std::size_t>(k)] = half;
    }
    for (int k = 0; k < cat::kApricots; ++k) {
        const auto i = static_cast<std::size_t>(k);
        v4Apricots[i] = addSprite(layer, indexed("v4Apricots", k), SceneBuild::picture("P1_V4_apricot0%d.png", k + 1),
                                  cat::apricotWaits()[i], 2);
        // The seed sits on the first half of its pair: apricot 2 has its seed at half point 4.
        ve::Sprite* seed = addSprite(layer, indexed("v4Seeds", k),
                                     SceneBuild::picture("P1_V4_apricot-cut_Inner-part_%d.png", k + 1),
                                     cat::halfPoints()[i * 2], 1);
        seed->setOpacity(0);
        // Each seed keeps its own pair of pauses for good.
        const float d1 = 0.8f + 0.7f * static_cast<float>(ve::Random::global().next() / 4294967295.0);
        // A draw of 0 gives a pause of 0.8 seconds and a draw of 4294967295 gives 1.5, so the
        // seeds rock out of step with one another.
        const float d2 = 0.8f + 0.7f * static_cast<float>(ve::Random::global().next() / 4294967295.0);
        // The four turns add up to zero, so the seed comes back to its first angle in each round,
        // however long it rocks.
        seed->runAction(ve::RepeatForever::create(ve::Sequence::createWithList(
            {ve::DelayTime::create(d1), ve::RotateBy::create(0.5f, -5), ve::RotateBy::create(0.5f, 5),
             ve::DelayTime::create(d2), ve::RotateBy::create(0.5f, 5), ve::RotateBy::create(0.5f, -5)})));
        v4Seeds[i] = seed;
    }
    v4Knife = addSprite(layer, "v4Knife", SceneBuild::picture("P1_V4_knife_%d.png", 1), {2872, 2394}, 5);
    v4DragKnife = addSprite(layer, "v4DragKnife", SceneBuild::picture("P1_V4_knife_%d.png", 2), kParked, 5);
    // Hints 1 to 3 use the side arrow and the other six the upright one, so the order of the slots
    // matters to the code that places them.
    for (int i = 0; i < 9; ++i)
        v4Hints[static_cast<std::size_t>(i)] = addHint(layer, indexed("v4Hints", i), i >= 1 && i <= 3 ? kSideBob : kBob);
}

void Phase_1_BottleMaker::setView4() {
    // Whatever voice is still playing is cut off here, because this view's own line starts only
    // after 1.5 seconds.
    stopVoice();
    v4Count = 0;
    for (int k = 0; k < cat::kApricots; ++k) {
        const ve::Vec2 target = cat::apricotTargets()[static_cast<std::size_t>(k)];
        // The apricots slide in level from 1500 to the left: a target at x 400 is entered from x
        // -1100.
        bringIn(v4Apricots[static_cast<std::size_t>(k)], 1.0f, target - ve::Vec2(1500, 0), target);
    }
    // The knife only carries this delayed voice line; the action does not move it, so it can run
    // beside the slide started next.
    v4Knife->runAction(ve::Sequence::create(ve::DelayTime::create(1.5f),
                                            SoundAction::create(cat::opening(4).openingLine, 2.5f)));
    bringIn(v4Knife, 1.0f, {1872, 394}, {872, 394});
    // The hint stands 100 above the knife's resting point.
    placeAfter(v4Hints[0], 2.0f, {872, 494});
}

// --- view 7: close and label the jars ---

void Phase_1_BottleMaker::createView7() {
    ve::Layer* layer = viewLayers[6];
    addForest(layer, "v7Backgrounds", v7Backgrounds);
    const PotionStation& at = cat::station();
    v7Stone = addSprite(layer, "v7Stone", "P1_stone.png", at.stone, 3);
    v7Fire = addSprite(layer, "v7Fire", "P1_FireAnimation_0.png", at.fire, 7);
    // Unlike the potion stations' fire, this one is visible and burning from the start, since here
    // the player's task is to put it out.
    v7Fire->runAction(ve::RepeatForever::create(
        ve::Animate::create({"P1_FireAnimation_1.png", "P1_FireAnimation_2.png", "P1_FireAnimation_3.png"}, 0.1f)));
    v7Wand = addSprite(layer, "v7Wand", "P1_magic-wand.png", at.wand.waits, 10);
    for (int k = 0; k < cat::kJars; ++k) {
        const auto i = static_cast<std::size_t>(k);
        for (int j = 0; j < 3; ++j) {
            ve::Sprite* part = addSprite(layer, indexed("v7JarParts", k, j), SceneBuild::picture("P1_V7_jar_%d_%d.png", k + 1, j),
                                         kParked, 10);
            // Part 0, the jar's body, is visible. The label and cap on the jar stay hidden until
            // the loose ones are put on.
            if (j > 0)
                part->setOpacity(0);
            v7JarParts[i][static_cast<std::size_t>(j)] = part;
        }
        for (int j = 0; j < 2; ++j) {
            // First pictures get depths 15, 14 and 13 and second ones 14, 13 and 12, so a second
            // picture lies just under its own first, and all lie above the jar parts at 10.
            const int z = (j == 0 ? 15 : 14) - k;
            v7Caps[i][static_cast<std::size_t>(j)] =
                addSprite(layer, indexed("v7Caps", k, j), SceneBuild::picture("P1_V7_Cap_%d_%d.png", k + 1, j), kParked, z);
            v7Labels[i][static_cast<std::size_t>(j)] =
                addSprite(layer, indexed("v7Labels", k, j), SceneBuild::picture("P1_V7_Lable_%d_%d.png", k + 1, j), kParked, z);
        }
        for (bool label : {false, true}) {
            // The arrow hangs on the first picture of the loose cap or label and so follows it
            // when dragged.
            ve::Sprite* owner = label ? v7Labels[i][0] : v7Caps[i][0];
            const ve::Size size = owner->getContentSize();
            ve::Sprite* arrow = addSprite(owner, indexed(label ? "v7LabelArrows" : "v7CapArrows", k), "arrow3.png",
                                          {size.width / 2, size.height + 40});
            arrow->setAnchorPoint(ve::Vec2(0.5f, 0));
            arrow->setOpacity(0);
            arrow->runAction(motionOf(HintMotion::Bob));
            addShareOverlay(arrow);
            (label ? v7LabelArrows : v7CapArrows)[i] = arrow;
        }
    }
    // A capture hides view 7's side-wiggling hint only; the wand's arrow stays in the photo.
    v7WandHint = addHint(layer, "v7WandHint", kBob, true);
    v7TargetHint = addHint(layer, "v7TargetHint", kWiggle);
}

void Phase_1_BottleMaker::setView7() {
    setCharacter();
    playVoice(cat::opening(7).openingLine);
    // The id is kept because it is the handle by which this sound can be reached again once the
    // fire is out.
    fireSoundId = ve::audio().playEffect("fire sound.mp3", true);
    placeAfter(v7WandHint, 2.0f, cat::station().wandHint);
    v7Wand->runAction(ve::Sequence::create(ve::DelayTime::create(1.0f), shiftBy(v7Wand, {0, -2000}),
                                           ve::MoveTo::create(1.0f, cat::station().wand.rest),
                                           ve::CallFunc::create([this] { entrySound(); })));
    // Everything leaves its parking place at 2.0 seconds for a spot beside the screen, level with
    // its goal, so a purely sideways move of 2000 brings it home.
    for (int k = 0; k < cat::kJars; ++k) {
        const JarRow& row = cat::jars()[static_cast<std::size_t>(k)];
        const auto i = static_cast<std::size_t>(k);
        for (int j = 0; j < 3; ++j)
            placeAfter(v7JarParts[i][static_cast<std::size_t>(j)], 2.0f,
                       row.partPoints[static_cast<std::size_t>(j)] - ve::Vec2(2000, 0));
        for (int j = 0; j < 2; ++j) {
            placeAfter(v7Caps[i][static_cast<std::size_t>(j)], 2.0f,
                       row.capPoints[static_cast<std::size_t>(j)] - ve::Vec2(2000, 0));
            // Labels wait on the right, while jars and caps wait on the left: a label meant for x
            // 600 stands at 2600, a cap for the same x at -1400.
            placeAfter(v7Labels[i][static_cast<std::size_t>(j)], 2.0f,
                       row.labelPoints[static_cast<std::size_t>(j)] + ve::Vec2(2000, 0));
        }
    }
}
