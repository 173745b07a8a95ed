/*
 * Plays the make-up phase with simulated touches and measured game time, then checks the phase's
 * own fields, the canvas pixels and the sounds heard. A typical test waits until touch is on or
 * jumps to a step, puts the finger down on a tool, moves it by points converted from the
 * character's or the layer's space, and lifts it. The order matters, because the hits, the painted
 * canvas and the held tool carry over from one stroke to the next. Later groups reuse the same
 * moves for the decoration layer, the accessories, the bowls and odd touch input.
 */
#include <algorithm>

#include "MakeupFixture.h"
#include "engine/core/Director.h"
#include "screens/PhaseGlobals.h"
#include "screens/SettingPanel.h"

namespace makeuptest {
namespace {

using MakeupCatalogue::kParked;

// A parked node lies far to the right, so x alone decides. A node that has merely slid off the
// left edge has a negative x and does not count, which is why the spray test asks for both.
bool parked(ve::Node* node) { return node->getPositionX() > 5000; }

TEST_F(MakeupTest, CheckpointsAreHiddenChildrenOfTheCharacterLayerAtTheStepsPoints) {
    seconds(0.3);
    EXPECT_FLOAT_EQ(makeup->characterLayer->getScaleX(), 0.8f);
    // Entry [0] of the table holds side A's points and entry [1] side B's. The null check must
    // stop the test before the loop dereferences the pointer.
    const auto* points = MakeupCatalogue::checkpoints(1);
    ASSERT_NE(points, nullptr);
    for (std::size_t k = 0; k < 10; ++k) {
        ve::Sprite* a = makeup->checkpointsA[k];
        EXPECT_EQ(a->getParent(), makeup->characterLayer);
        EXPECT_FALSE(a->isVisible());
        EXPECT_EQ(a->getPosition(), (*points)[0][k]);
        EXPECT_EQ(makeup->checkpointsB[k]->getPosition(), (*points)[1][k]);
    }
    // The eyeliner's sets centre on the overlays, on screen too.
    const auto* liner = MakeupCatalogue::checkpoints(4);
    // Takes the mean x of side A's ten points and converts it to screen space. The y goes in as 0
    // because only x is compared, with 20 units of slack for points that are not spread evenly.
    float sum = 0;
    for (ve::Vec2 p : (*liner)[0])
        sum += p.x;
    EXPECT_NEAR(makeup->fromCharacter({sum / 10, 0}).x, centre(makeup->eyelinerLeft).x, 20);
}

// The brush is put at the stroke point plus the stamp offset before the target test.
struct StrokeCase {
    const char* what;
    std::vector<ve::Vec2> brushAt; // the brush's point for each move, in the character's space
    // The canvas point whose alpha is read before and after the moves, in the same space as
    // brushAt. It may lie between two moves, which is how a case tells a painted path from a
    // painted end point.
    ve::Vec2 probe;
    // True only if the alpha at the probe falls to exactly 0; a half-erased point counts as still
    // covered.
    bool erased;
    bool sound;
};

// GoogleTest finds this overload through the type's namespace and prints the case's text instead
// of the raw bytes of the struct.
void PrintTo(const StrokeCase& c, std::ostream* os) { *os << c.what; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one MakeupTest already has.
class FirstStroke : public MakeupTest, public ::testing::WithParamInterface<StrokeCase> {};

TEST_P(FirstStroke, PaintsOnlyWhenTheMoveEndsOverTheTarget) {
    const StrokeCase& c = GetParam();
    seconds(kTouchOn);
    ASSERT_EQ(canvasAlpha(canvas(), c.probe), 255) << "the face is covered before the wash";
    down(centre(grip(1)));
    // Each point is a single move with no steps in between, so two points make one long segment. A
    // glide would break it into short moves that end on the face along the way, and the cases
    // could no longer tell where a stroke ended.
    for (ve::Vec2 at : c.brushAt)
        driver->move(fingerFor(1, at));
    EXPECT_EQ(canvasAlpha(canvas(), c.probe) == 0, c.erased) << c.what;
    EXPECT_EQ(heard("soap rub.mp3"), c.sound ? 1 : 0) << c.what;
}

// The probe at x 690 lies halfway between 560 and 820. Going 560 to 820, the first move lands on
// the face and sounds, but the second ends off it, so 690 stays covered. Going 820 to 560, the
// first move does nothing and the second ends on the face, so the whole segment is painted, 690
// included.
INSTANTIATE_TEST_SUITE_P(
    MakeupTest, FirstStroke,
    ::testing::Values(StrokeCase{"the first move onto the face paints under the tip", {{560, 349}}, {560, 349}, true, true},
                      StrokeCase{"a stroke that ends off the face leaves its path covered",
                                 {{560, 349}, {820, 349}}, {690, 349}, false, true},
                      StrokeCase{"a stroke that ends on the face paints its path", {{820, 349}, {560, 349}},
                                 {690, 349}, true, true},
                      StrokeCase{"strokes away from the face paint nothing and stay quiet",
                                 {{900, 600}, {880, 650}}, {690, 349}, false, false}));

TEST_F(MakeupTest, AReleaseHalfWayKeepsThePaintAndTheHitsAndTheNextStrokeFinishes) {
    seconds(kTouchOn);
    down(centre(grip(1)));
    rubSet(1, 0);
    up();
    // Copied by value, so the later checks read the same canvas point whatever happens to the
    // checkpoint node.
    const ve::Vec2 rubbed = makeup->checkpointsA[3]->getPosition();
    EXPECT_EQ(canvasAlpha(canvas(), rubbed), 0);
    for (int k = 0; k < 10; ++k)
        EXPECT_TRUE(makeup->checkpointHit[static_cast<std::size_t>(k)]) << "A" << k + 1;
    EXPECT_EQ(heard("put sound.mp3"), 1);
    seconds(0.7); // touch back after 0.6 s
    EXPECT_EQ(makeup->heldTool, Phase4_MakeUp::kNoTool);
    EXPECT_EQ(makeup->toolStep, 1);
    EXPECT_EQ(canvasAlpha(canvas(), rubbed), 0) << "the paint stays after the release";

    down(centre(grip(1)));
    // Only side B is rubbed in this second hold. The step can finish only if side A's ten hits
    // outlived the release, so this proves more than the flags read above.
    rubSet(1, 1);
    EXPECT_EQ(heard("aw so fresh.mp3"), 1);
    seconds(1.1);
    EXPECT_EQ(makeup->toolStep, 2);
}

struct SideCase {
    int tool;
    // How many bake canvases one finished side adds. The total is checked after each side: tool 3
    // gives 1 and then 2, while tool 2 gives 0 both times.
    std::size_t bakesPerSide;
};

void PrintTo(const SideCase& c, std::ostream* os) { *os << "tool " << c.tool; }

class Sides : public MakeupTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(Sides, AFirstHitHidesItsArrowAFinishedSideParksAndBakesAndCompletionClearsTheHits) {
    const SideCase& c = GetParam();
    jumpToStep(c.tool);
    down(centre(grip(c.tool)));
    // The arrows are stored the other way round from the sides: index 1 belongs to side A and
    // index 0 to side B.
    ve::Sprite* arrowA = makeup->putArrows[1]; // 220 degrees points at side A
    ve::Sprite* arrowB = makeup->putArrows[0];
    ASSERT_TRUE(arrowA->isVisible() && arrowB->isVisible());
    glide(fingerFor(c.tool, makeup->checkpointsA[0]->getPosition()));
    nudge();
    ASSERT_TRUE(makeup->checkpointHit[0]);
    EXPECT_FALSE(arrowA->isVisible()) << "side A's first hit hides its arrow";
    EXPECT_TRUE(arrowB->isVisible());

    // The finger is still down from the first hit, so both sides are rubbed in one hold. Finishing
    // side A must park A's points and arrow while B's points stay in reach, or the second half
    // could not score.
    rubSet(c.tool, 0);
    for (ve::Sprite* a : makeup->checkpointsA)
        EXPECT_TRUE(parked(a));
    for (ve::Sprite* b : makeup->checkpointsB)
        EXPECT_FALSE(parked(b));
    EXPECT_TRUE(parked(arrowA));
    EXPECT_EQ(makeup->bakeCanvases.size(), c.bakesPerSide);
    if (c.bakesPerSide)
        EXPECT_EQ(makeup->bakeCanvases[0]->getParent(), makeup->characterLayer);

    rubSet(c.tool, 1);
    EXPECT_EQ(makeup->bakeCanvases.size(), 2 * c.bakesPerSide);
    // Read before time moves on: the hits go at the moment of completion, while the step number
    // and the next checkpoints are checked only after the wait.
    EXPECT_EQ(hits(), 0) << "the hits are cleared at completion";
    seconds(1.3);
    EXPECT_EQ(makeup->toolStep, c.tool + 1);
    EXPECT_FALSE(parked(makeup->checkpointsA[0])) << "the next step's checkpoints are in place";
}

INSTANTIATE_TEST_SUITE_P(MakeupTest, Sides,
                         ::testing::Values(SideCase{2, 0}, SideCase{3, 1}, SideCase{4, 1}, SideCase{5, 1}));

TEST_F(MakeupTest, AQuickSprayTapAndLiftStillLeadsOnAndNoToolIsOfferedUntilTheLayerEnds) {
    jumpToStep(7);
    down(centre(grip(7)));
    driver->move(centre(makeup->part(6)) - ve::Vec2(0, 40));
    up();
    EXPECT_EQ(heard("spray.mp3"), 1);
    seconds(1.0 + 0.4 + 0.1);
    EXPECT_TRUE(makeup->layerMode);
    seconds(3.0);
    EXPECT_EQ(makeup->toolStep, 0);
    // A tool may be out of play in two ways, left of the screen or parked far to the right; either
    // one means that it is not on offer.
    for (ve::Sprite* tool : makeup->tools)
        EXPECT_TRUE(tool->getPositionX() < 0 || parked(tool)) << tool->getName();
    for (ve::Sprite* bowl : makeup->bowls)
        EXPECT_LT(bowl->getPositionX(), 0);
    // Calls the entry directly while the step is 0 and then leaves a second for a slide. Tool 8
    // must still be left of the screen, although it is the first accessory to come later.
    makeup->ToolEntry();
    seconds(1.0);
    EXPECT_LT(makeup->tool(8)->getPositionX(), 0) << "step 0 offers nothing";
}

// The decoration layer waits off screen, so nothing of it is read until it is asked for: its
// pictures are read while it waits to slide in, not in the frames it comes into view.
TEST_F(MakeupTest, TheDecorationLayersPicturesAreReadAheadBeforeItSlidesIn) {
    jumpToStep(7);
    auto expected = [](const char* name) {
        const std::vector<std::string>& names = ve::Director::instance().getRunningScene()->expectedPictures();
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    EXPECT_FALSE(expected("ML_bg-ipad.png"));
    // Completes the step directly, without a spray, so the frames counted below start at the
    // completion itself.
    makeup->completeTool(7);
    // Steps one frame at a time, for at most 120 frames or 2 s, and stops on the first frame with
    // the layer mode on. One long wait could run into the slide, and the check that the layer is
    // still off screen would then mean nothing.
    for (int frame = 0; frame < 120 && !makeup->layerMode; ++frame)
        seconds(1.0 / 60);
    ASSERT_TRUE(makeup->layerMode);
    EXPECT_GE(makeup->makerLayer->getPositionX(), 1024) << "still off screen";
    for (const char* name : {"ML_bg-ipad.png", "ML_Crownshadow.png", "ML_LEaringshadow.png"})
        EXPECT_TRUE(expected(name)) << name;
}

// The face the canvas starts from is drawn into the canvas only: on screen part 10 shows it once,
// at every step that redraws the canvas from it, while the canvas holds it at the face's middle.
TEST_F(MakeupTest, TheCanvasesSourceFaceIsDrawnIntoTheCanvasOnlyNeverOnScreen) {
    // A sink that draws nothing and counts the quads that carry the source face. The texture is
    // tested for null first, since a quad can come without one; each match adds 1 through the
    // bool.
    class PictureCount : public ve::RenderSink {
    public:
        void drawQuad(ve::Texture* texture, const ve::Vertex (&)[4], ve::BlendFunc) override {
            count += texture && texture->name() == MakeupCatalogue::kOverlaySource;
        }
        void pushClip(const ve::Rect&) override {}
        void popClip() override {}
        int count = 0;
    };
    for (int step : {1, 2}) {
        SCOPED_TRACE(step);
        if (step == 2)
            finishTool(1); // step 2 draws the source into the canvas again
        seconds(0.5);
        PictureCount frame;
        // Walks the whole scene once, as a frame would, with no transform and full opacity. The
        // counter is new in each pass, so 1 means one drawing per frame and not a sum over the
        // steps.
        ve::Director::instance().getRunningScene()->visit(frame, ve::AffineTransform::identity(), 255);
        EXPECT_EQ(frame.count, 1) << "part 10 alone shows the face";
        ASSERT_NE(makeup->paintCanvas, nullptr);
        const ve::Image canvas = makeup->paintCanvas->readPixels();
        ASSERT_FALSE(canvas.empty());
        // The canvas lies in the character's space, where the source sits.
        const ve::Vec2 face = MakeupCatalogue::kOverlaySourceAt;
        // The picture's rows run from the top while y runs up, hence the flip: in a canvas 768
        // high, y 300 is row 467. Index 3 is the alpha.
        EXPECT_GT(canvas.pixel(static_cast<int>(face.x), canvas.height - 1 - static_cast<int>(face.y))[3], 200)
            << "the canvas holds the face";
    }
}

// --- the decoration layer ---

class LayerTest : public MakeupTest {
protected:
    // The base set-up must run first, because it provides the phase that the jump and the layer
    // pointer depend on.
    void SetUp() override {
        MakeupTest::SetUp();
        jumpToLayer();
        layer = makeup->makerLayer;
        ASSERT_TRUE(makeup->layerMode);
    }
    ve::Vec2 onScreen(ve::Vec2 layerPoint) { return layer->convertToWorldSpace(layerPoint); }
    // Drags crown flower `flower` (from 1) so that it is carried onto crown spot `spot`.
    void carry(int flower, int spot) {
        // Flowers and spots count from 1 and the lists from 0. The finger aims 80 below the spot
        // because a held flower rides 80 above it. It stays down at the end, so a test can glide
        // on to another spot and must lift before the next carry.
        down(centre(layer->crownFlowers[static_cast<std::size_t>(flower - 1)]));
        glide(onScreen(MakeupCatalogue::crown().spots[static_cast<std::size_t>(spot - 1)] - ve::Vec2(0, 80)));
    }
    bool filled(int spot) { return layer->crownSpots[static_cast<std::size_t>(spot - 1)]->isVisible(); }
    MakerLayer* layer = nullptr;
};

TEST_F(LayerTest, TheGroupOfFourIsInterchangeableAndASpotShowsItsOwnPicture) {
    carry(1, 8);
    EXPECT_TRUE(filled(8));
    EXPECT_EQ(layer->crownSpots[7]->getTextureName(), "ML_flower8.png");
    EXPECT_TRUE(parked(layer->crownFlowers[0]));
    up();
    seconds(0.6);
    carry(8, 8); // taken: flower 8 stays in the air above spot 8
    EXPECT_FALSE(parked(layer->crownFlowers[7]));
    // The same hold goes on to spot 1 after the refusal. Flower 1 at spot 8 and flower 8 at spot 1
    // make two sparkles, so the refused try in between made none.
    glide(onScreen(MakeupCatalogue::crown().spots[0] - ve::Vec2(0, 80)));
    EXPECT_TRUE(filled(1));
    EXPECT_EQ(heard("put sparkle.mp3"), 2);
}

TEST_F(LayerTest, APairCanBeFilledCrossedAndThePartnerThenTakesTheOtherSpot) {
    carry(3, 4);
    EXPECT_TRUE(filled(4));
    up();
    seconds(0.6);
    carry(4, 4);
    EXPECT_FALSE(parked(layer->crownFlowers[3])) << "its own spot holds flower 3";
    glide(onScreen(MakeupCatalogue::crown().spots[2] - ve::Vec2(0, 80)));
    EXPECT_TRUE(filled(3));
    EXPECT_TRUE(parked(layer->crownFlowers[3]));
}

TEST_F(LayerTest, AFingerOnTheSpotItselfPlacesNothingAndTheLiftSendsTheFlowerHome) {
    const ve::Vec2 spot = MakeupCatalogue::crown().spots[4];
    down(centre(layer->crownFlowers[4]));
    glide(onScreen(spot + ve::Vec2(0, 100))); // from above, so the flower never passes the spot
    // With the finger at +100 the flower is at +180, and with the finger on the spot it is at +80.
    // It comes closer but does not reach the spot.
    glide(onScreen(spot));
    EXPECT_FALSE(filled(5)) << "the flower rides 80 above the finger";
    up();
    EXPECT_EQ(heard("put sound.mp3"), 1);
    seconds(0.6);
    EXPECT_EQ(layer->crownFlowers[4]->getPosition(), MakeupCatalogue::crown().trayPoints[4]);
}

TEST_F(LayerTest, ALiftWithoutAMovePlaysThePutSoundAndLocksTouchForSixTenths) {
    ve::Vec2 at = centre(layer->crownFlowers[1]);
    driver->tap(at);
    EXPECT_EQ(heard("tap button.mp3"), 1);
    EXPECT_EQ(heard("put sound.mp3"), 1);
    EXPECT_FALSE(makeup->isTouchEnabled());
    // Brackets the 0.6 s lock: touch is still off after 0.5 s and on again after 0.65 s.
    seconds(0.5);
    EXPECT_FALSE(makeup->isTouchEnabled());
    seconds(0.15);
    EXPECT_TRUE(makeup->isTouchEnabled());
    EXPECT_EQ(layer->crownFlowers[1]->getPosition(), MakeupCatalogue::crown().trayPoints[1]);
}

TEST_F(LayerTest, TheEarringFlowersCannotBeReachedBeforeTheCrownIsDone) {
    driver->tap(onScreen(MakeupCatalogue::earrings().trayPoints[0]));
    EXPECT_EQ(layer->heldEarringFlower, 0);
    EXPECT_EQ(heard("tap button.mp3"), 0);
    EXPECT_FALSE(layer->earringMode);
}

// --- the accessories ---

class Accessories : public MakeupTest, public ::testing::WithParamInterface<std::vector<int>> {
protected:
    void putOn(int id) {
        const MakeupTool* row = MakeupCatalogue::tool(id);
        const ve::Vec2 part = makeup->part(row->drop.part)->getPosition();
        const ve::Rect& r = row->drop.around;
        down(centre(makeup->tool(id)));
        // The target is the middle of the catalogue's drop area, which is given relative to the
        // part's position. An origin of (-30, -20) with a size of 60 x 40 would aim right at the
        // part. The sum is in the character's space and is converted to a screen point for the
        // finger.
        glide(makeup->fromCharacter(part + r.origin + ve::Vec2(r.size.width / 2, r.size.height / 2)));
        up();
        seconds(0.7);
    }
};

TEST_P(Accessories, InAnyOrderOpenThePanelOnceAndStayPutAndInThePhoto) {
    jumpToAccessories();
    ASSERT_EQ(makeup->toolStep, 8);
    SettingPanel* panel = makeup->settingPanel();
    const std::vector<int>& order = GetParam();
    for (std::size_t i = 0; i < order.size(); ++i) {
        putOn(order[i]);
        EXPECT_EQ(makeup->tool(order[i])->getOpacity(), 254);
        // The Next button may start to move only with the last placement. For the order 10, 8, 9
        // that is false, false, true.
        EXPECT_EQ(panel->nextButton->numberOfRunningActions() > 0, i + 1 == order.size()) << "after " << i + 1;
    }
    // Three accessories leave this at 4, so it is not a plain count of those put on.
    EXPECT_EQ(makeup->accessoriesPlaced, 4);
    EXPECT_EQ(heard("ow i look very pritty now.mp3"), 1);

    // A placed one cannot be picked up again.
    ve::Sprite* ring = makeup->tool(8);
    const ve::Vec2 placed = ring->getPosition();
    down(centre(ring));
    glide(centre(ring) + ve::Vec2(-150, -150));
    up();
    EXPECT_EQ(ring->getPosition(), placed);
    EXPECT_EQ(heard("tap button.mp3"), 3) << "one per placement, none for the placed ring";

    makeup->HideOnShare();
    for (int id = 8; id <= 10; ++id)
        EXPECT_TRUE(makeup->tool(id)->isVisible()) << "accessory " << id << " stays in the photo";
    EXPECT_FALSE(makeup->cameraButton->isVisible());
    makeup->ShowOnShare();
}

INSTANTIATE_TEST_SUITE_P(MakeupTest, Accessories,
                         ::testing::Values(std::vector<int>{8, 9, 10}, std::vector<int>{10, 8, 9},
                                           std::vector<int>{9, 10, 8}));

TEST_F(MakeupTest, NextIsInertWhileThePhotoIsOpen) {
    jumpToAccessories();
    // Sets the counter by hand and completes the phase directly, which gets to the end without
    // dragging any accessory.
    makeup->accessoriesPlaced = 3;
    makeup->phaseComplete();
    ASSERT_NE(openCapture(), nullptr);
    driver->tap(centre(makeup->settingPanel()->nextButton));
    frames(2);
    EXPECT_EQ(whichLevel, 4);
    EXPECT_FALSE(leaving());
}

struct BowlCase {
    int bowl;
    // Seconds during which a tapped bowl ignores further taps. Opacity shows the state: 254 while
    // locked, 255 when it answers again.
    double lock;
};

void PrintTo(const BowlCase& c, std::ostream* os) { *os << "bowl " << c.bowl; }

class Bowls : public MakeupTest, public ::testing::WithParamInterface<BowlCase> {};

TEST_P(Bowls, AJustTappedBowlIgnoresTapsForItsLock) {
    const BowlCase& c = GetParam();
    jumpToStep(c.bowl);
    ve::Sprite* bowl = makeup->bowls[static_cast<std::size_t>(c.bowl - 1)];
    ve::Sprite* content = makeup->bowlItems[static_cast<std::size_t>(c.bowl - 1)];
    const ve::Rect box = worldBoxOf(*bowl);
    const ve::Vec2 rim{box.minX() + 10, box.minY() + 8}; // the bowl, not its content
    driver->tap(rim);
    EXPECT_EQ(bowl->getOpacity(), 254);
    EXPECT_EQ(content->numberOfRunningActions(), 1);
    seconds(c.lock / 2);
    driver->tap(rim);
    EXPECT_EQ(content->numberOfRunningActions(), 1) << "ignored inside the lock: no second jump";
    // For a lock of 0.4 s, or 24 frames, the count is 2 + 12 + 2 + 6 = 22 frames, so the bowl is
    // still locked. The next 4 frames make 26, past the end. The second tap must not have
    // restarted the lock, or it would still be on then.
    seconds(c.lock / 2 - 6.0 / 60); // each tap took two frames: two frames short of the lock
    EXPECT_EQ(bowl->getOpacity(), 254);
    seconds(4.0 / 60);
    EXPECT_EQ(bowl->getOpacity(), 255);
    driver->tap(rim);
    EXPECT_EQ(bowl->getOpacity(), 254) << "answers again after it";
    EXPECT_EQ(makeup->heldTool, Phase4_MakeUp::kNoTool) << "a tap on the bowl picks nothing";
}

INSTANTIATE_TEST_SUITE_P(MakeupTest, Bowls, ::testing::Values(BowlCase{1, 0.4}, BowlCase{2, 0.6}, BowlCase{3, 0.6}));

// --- odd input ---

TEST_F(MakeupTest, ACancelledTouchEndsAHoldLikeALift) {
    seconds(kTouchOn);
    down(centre(grip(1)));
    glide(fingerFor(1, {560, 349}));
    // Sent straight to the dispatcher under the driver's own finger id, so it ends the hold that
    // the driver began. No lift follows; the cancel alone must bring the sound, free the touch and
    // put the sponge back.
    ve::Director::instance().getTouchDispatcher().touchesCancelled(AutomationDriver::kFingerId, centre(makeup->faceMask));
    frames(1);
    EXPECT_EQ(heard("put sound.mp3"), 1);
    seconds(0.6);
    EXPECT_EQ(makeup->heldTool, Phase4_MakeUp::kNoTool);
    EXPECT_FALSE(makeup->touchBusy);
    EXPECT_TRUE(parked(makeup->tool(1)));
    EXPECT_FALSE(parked(makeup->bowlItems[0])) << "the sponge is back in its bowl";
}

TEST_F(MakeupTest, ASecondFingerWhileAToolIsHeldIsIgnored) {
    seconds(kTouchOn);
    down(centre(grip(1)));
    auto& touches = ve::Director::instance().getTouchDispatcher();
    const int second = AutomationDriver::kFingerId + 1;
    touches.touchesBegan(second, centre(makeup->bowls[0]));
    // These are the very points where the holding finger would score, so having no hits afterwards
    // is due to the finger's id and not to a miss. The first finger then scores at the first of
    // them.
    for (ve::Sprite* checkpoint : makeup->checkpointsA)
        touches.touchesMoved(second, fingerFor(1, checkpoint->getPosition()));
    touches.touchesEnded(second, fingerFor(1, makeup->checkpointsA[9]->getPosition()));
    frames(1);
    EXPECT_EQ(hits(), 0);
    EXPECT_EQ(heard("put sound.mp3"), 0);
    EXPECT_EQ(makeup->heldTool, 1) << "the first finger still holds the sponge";
    glide(fingerFor(1, makeup->checkpointsA[0]->getPosition()));
    nudge();
    EXPECT_TRUE(makeup->checkpointHit[0]);
}

} // namespace
} // namespace makeuptest
