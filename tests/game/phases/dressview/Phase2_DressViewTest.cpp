#include <algorithm>
#include <filesystem>
#include <fstream>

#include "DressViewFixture.h"
#include "app/NativeBridge.h"
#include "effects/ParticleSetup.h"
#include "engine/core/Director.h"
#include "engine/core/Image.h"
#include "engine/core/Texture.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/render/ImageFile.h"
#include "screens/CameraView.h"
#include "screens/SettingPanel.h"

namespace dressviewtest {
namespace {

using ve::Vec2;
namespace cat = DressViewCatalogue;

constexpr Vec2 kAway{800, 450}; // on the table, clear of every target

int loops(const std::vector<ve::AudioRecord>& records, const std::string& file) {
    int n = 0;
    for (const ve::AudioRecord& r : records)
        n += r.operation == "playEffect" && r.file == file && r.loop;
    return n;
}

int stops(const std::vector<ve::AudioRecord>& records, unsigned id) {
    int n = 0;
    for (const ve::AudioRecord& r : records)
        n += r.operation == "stopEffect" && r.id == id;
    return n;
}

// --- the timeline ---

// The time a sound was first played, from the start of the run; -1 when it was not.
double firstPlayed(const std::vector<ve::AudioRecord>& records, const std::string& file) {
    for (const ve::AudioRecord& r : records)
        if (r.operation == "playEffect" && r.file == file)
            return r.time;
    return -1;
}

TEST_F(DressViewTest, StepsComeInAtTheirTimesAndTouchComesBackWithEachStepsTools) {
    const double start = runtime->gameTime();
    seconds(0.95);
    EXPECT_FALSE(dress->isTouchEnabled());
    EXPECT_EQ(dress->dressParts[0]->numberOfRunningActions(), 0); // still waiting off the table
    seconds(0.1);
    EXPECT_GT(dress->dressParts[0]->numberOfRunningActions(), 0); // 1.0 s: they fly in
    seconds(0.45);
    EXPECT_TRUE(dress->isTouchEnabled()); // 0.45 s after the tools
    piecesIn();
    std::vector<ve::AudioRecord> heard = driver->sounds();
    EXPECT_NEAR(firstPlayed(heard, "its time to make a wonderful dress.mp3") - start, 1.0, 0.05);
    EXPECT_NEAR(firstPlayed(heard, "put the pettles properly.mp3") - start, 4.0, 0.05);

    for (int i = 0; i < 4; ++i)
        placePiece(i);
    // The last piece, a frame at a time, to know when the step ended.
    const Vec2 from = centre("dressParts[4]"), to = centre("partTargets[4]") - cat::kPieceGrip;
    driver->down(from);
    double done = -1;
    for (int s = 1; s <= 20 && done < 0; ++s) {
        driver->move(from + (to - from) * (s / 20.0f));
        if (dress->step == 2)
            done = runtime->gameTime() - 1.0 / 60; // the move's frame ran after it
    }
    ASSERT_GT(done, 0);
    at = to;
    lift();
    EXPECT_FALSE(dress->isTouchEnabled()); // off from the step's end ...
    seconds(done + 0.95 - runtime->gameTime());
    EXPECT_FALSE(dress->isTouchEnabled());
    EXPECT_EQ(dress->needle->getPosition(), cat::kNeedleOff);
    seconds(done + 1.5 - runtime->gameTime());
    EXPECT_TRUE(dress->isTouchEnabled()); // ... to 0.45 s after the needle's entry 1.0 s later
    EXPECT_EQ(dress->needle->getPosition(), cat::kNeedleRest);
    EXPECT_EQ(dress->needleLine->getTextureName(), "p2_needleline.png");
    seconds(done + 2.25 - runtime->gameTime());
    EXPECT_EQ(dress->needleLine->getTextureName(), "p2_blueneedleline.png"); // ForVisit 1.2 s after the entry
    heard = driver->sounds();
    EXPECT_NEAR(firstPlayed(heard, "time to take few stitches.mp3") - done, 1.0, 0.05);
}

// The second layer is built hidden or off screen: its pictures are read while the path arrow waits,
// not in the frame it moves in.
TEST_F(DressViewTest, TheSecondLayersPicturesAreReadAheadOnceThePetalsAreOn) {
    piecesIn();
    placePieces();
    sewAll();
    const std::vector<std::string> coming{"p2_bg.png", "p2_bgtree.png", "Setting_done-button.png", "p2_body.png"};
    auto expected = [&](const std::string& name) {
        const std::vector<std::string>& names = ve::Director::instance().getRunningScene()->expectedPictures();
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    for (const std::string& name : coming)
        EXPECT_FALSE(expected(name)) << name << " before the petals";
    for (int j = 0; j < 8; ++j) {
        driver->drag(centre(item("leaves", j)), centre(item("leafOutlines", j)) - cat::kLeafGrip, 20);
        seconds(1.1);
    }
    ASSERT_FALSE(dress->background->isVisible()) << "the second layer moves in later";
    for (const std::string& name : coming)
        EXPECT_TRUE(expected(name)) << name;
}

// --- step 1: pieces ---

TEST_F(DressViewTest, PiecesAndPetalsLetGoOffTargetFlyHomeAndSnapOnTheirTargetBeforeTheLift) {
    struct Case {
        const char* member;
        int index;
        const char* target;
        Vec2 grip;
    };
    piecesIn();
    const Case pieces[] = {{"dressParts", 1, "partTargets", cat::kPieceGrip}, {"leaves", 3, "leafOutlines", cat::kLeafGrip}};
    for (const Case& c : pieces) {
        if (std::string(c.member) == "leaves") {
            for (int i = 0; i < 5; ++i)
                if (i != 1)
                    placePiece(i);
            placePiece(1);
            seconds(2.1);
            sewAll();
        }
        const std::string name = item(c.member, c.index);
        ve::Node* node = driver->findNode(name);
        const Vec2 home = node->getPosition();
        holdAndMove(name, kAway);
        EXPECT_EQ(node->getTag(), Phase2_DressView::kHeld) << name;
        lift();
        seconds(0.5);
        EXPECT_EQ(node->getPosition(), home) << name << " went home";
        EXPECT_EQ(node->getTag(), Phase2_DressView::kLoose);

        holdAndMove(name, centre(item(c.target, c.index)) - c.grip);
        // Placed while the finger is still down: on its outline, let go.
        EXPECT_EQ(node->getTag(), Phase2_DressView::kLoose) << name;
        const Vec2 outline = std::string(c.member) == "leaves" ? cat::leaves()[c.index].outlineAt
                                                               : cat::pieces()[c.index].outlineAt;
        EXPECT_EQ(node->getPosition(), outline) << name;
        lift();
        seconds(1.1);
        EXPECT_EQ(node->getPosition(), outline) << name << " stays after the lift";
    }
}

TEST_F(DressViewTest, APiecePlacedBeforeTheSecondEntryStaysOnItsOutlineAndAHeldOneIsNotPulledAway) {
    seconds(1.6); // touch is on 0.45 s after the first entry at 1.0 s
    placePiece(0);
    ASSERT_TRUE(dress->partPlaced[0]);
    seconds(3.8 - runtime->gameTime());
    holdAndMove("dressParts[2]", {700, 500});
    seconds(0.5); // the second entry at 4.0 s passes while piece 3 is held
    ve::Node* held = dress->dressParts[2];
    EXPECT_EQ(held->getPosition(), Vec2(700, 500) + cat::kPieceGrip);
    EXPECT_EQ(held->getTag(), Phase2_DressView::kHeld);
    EXPECT_EQ(dress->dressParts[0]->getPosition(), cat::pieces()[0].outlineAt);
    // The others came home once more with one pulse loop each, not two.
    seconds(0.2);
    EXPECT_EQ(dress->dressParts[1]->getPosition(), cat::pieces()[1].home);
    EXPECT_EQ(dress->dressParts[1]->numberOfRunningActions(), 1);
    lift();
    seconds(0.5);
    // Piece 1 can no longer be picked; the rest still go on.
    for (int i = 1; i < 5; ++i)
        placePiece(i);
    EXPECT_EQ(dress->step, 2);
    EXPECT_TRUE(logged("part number 1"));
}

// --- step 2: the needle ---

TEST_F(DressViewTest, TheSewingSoundStartsOncePerHoldAndStopsOnTheLiftAndAtTheStepsEnd) {
    piecesIn();
    placePieces();
    driver->sounds();
    holdAndMove("needle", centre("stitchPoints[0]") - cat::kNeedlePoint);
    for (int k = 1; k < 6; ++k)
        moveTo(centre(item("stitchPoints", k)) - cat::kNeedlePoint);
    const unsigned first = dress->loopSoundId;
    lift();
    std::vector<ve::AudioRecord> heard = driver->sounds();
    EXPECT_EQ(loops(heard, "Stich sound.mp3"), 1); // many stitches, one sound
    EXPECT_EQ(stops(heard, first), 1);
    EXPECT_LE(dress->stitchesLeft(), 93 - 6);
    seconds(0.5);
    EXPECT_EQ(dress->needle->getPosition(), cat::kNeedleRest);

    // A hold that sews nothing (the point stays left of every seam) starts no sound.
    holdAndMove("needle", cat::kNeedleRest + Vec2(0, 250));
    lift();
    seconds(0.5);
    EXPECT_EQ(loops(driver->sounds(), "Stich sound.mp3"), 0);

    holdAndMove("needle", centre("stitchPoints[6]") - cat::kNeedlePoint);
    for (int k = 7; k < 93; ++k)
        moveTo(centre(item("stitchPoints", k)) - cat::kNeedlePoint);
    // The last stitch ends the step under the finger: the sound stops with it.
    heard = driver->sounds();
    EXPECT_EQ(loops(heard, "Stich sound.mp3"), 1);
    EXPECT_EQ(stops(heard, dress->loopSoundId), 1);
    EXPECT_EQ(dress->step, 3);
    lift();
    seconds(0.5);
    EXPECT_EQ(dress->needle->getPosition(), cat::kNeedleGone);
    EXPECT_FALSE(dress->needleLine->isVisible());
}

TEST_F(DressViewTest, SewingRubsTheSeamsAwayUnderTheNeedlesPoint) {
    piecesIn();
    placePieces();
    ASSERT_NE(dress->stitchCanvas, nullptr);
    const Vec2 stitch = dress->stitchPoints[20]->getPosition();
    ve::Image before = dress->stitchCanvas->readPixels();
    ASSERT_FALSE(before.empty());
    // The canvas's picture has its origin top-left; the table's bottom-left.
    auto alphaAt = [](const ve::Image& image, Vec2 p) {
        return image.pixel(static_cast<int>(p.x), image.height - 1 - static_cast<int>(p.y))[3];
    };
    EXPECT_GT(alphaAt(before, stitch), 0); // the unsewn seam is drawn there
    holdAndMove("needle", stitch - cat::kNeedlePoint + Vec2(0, 10));
    moveTo(stitch - cat::kNeedlePoint - Vec2(0, 10));
    EXPECT_EQ(alphaAt(dress->stitchCanvas->readPixels(), stitch), 0);
    EXPECT_EQ(dress->stitchPoints[20]->getScaleX(), 0);
    lift();
}

// --- step 4: the wand ---

TEST_F(DressViewTest, TheMagicLandsUnderTheWandsStarThoughTheSisterIsSqueezed) {
    piecesIn();
    placePieces();
    sewAll();
    placeLeaves();
    ASSERT_EQ(dress->step, 4);
    ASSERT_NE(dress->magicCanvas, nullptr);
    // Far from the middle, where the squeeze moved the stamps furthest.
    const Vec2 star = dress->wandTargets[7]->getPosition(); // (680, 193)
    holdAndMove("wand", star - cat::kWandStar + Vec2(0, 8));
    moveTo(star - cat::kWandStar - Vec2(0, 8));
    EXPECT_EQ(dress->wandTargets[7]->getScaleX(), 0);
    const ve::Image canvas = dress->magicCanvas->readPixels();
    ASSERT_FALSE(canvas.empty());
    // The canvas lies in the character layer: the scene point there, picture rows from the top.
    const Vec2 local = dress->characterLayer->convertToNodeSpace(dress->convertToWorldSpace(star));
    auto alphaAt = [&](Vec2 p) {
        return canvas.pixel(static_cast<int>(p.x), canvas.height - 1 - static_cast<int>(p.y))[3];
    };
    EXPECT_EQ(alphaAt(local), 0);
    EXPECT_GT(alphaAt(dress->dress->getPosition() + Vec2(0, 100)), 0); // the bodice is still plain
    EXPECT_FALSE(dress->magicEraser->isVisible()); // never drawn over the room
    lift();
}

// --- the decoration panel ---

class DressViewPanelTest : public DressViewTest {
protected:
    void SetUp() override {
        DressViewTest::SetUp();
        toPanel();
        ASSERT_EQ(dress->completionCount, 1);
    }
    std::vector<int> shown(const char* thumbs) {
        std::vector<int> out;
        for (int i = 0; i < 10; ++i)
            if (driver->findNode(item(thumbs, i))->getScaleX() > 0)
                out.push_back(i + 1);
        return out;
    }
    int opacity(const std::string& name) { return driver->findNode(name)->getOpacity(); }
    void tapAndWait(const std::string& name, double s = 0.7) {
        tapNode(name);
        seconds(s);
    }
};

TEST_F(DressViewPanelTest, PagesAndTabsDimTheArrowAtEachEndAndATabStartsOnItsFirstPage) {
    const std::vector<int> first = {1, 2, 3, 4, 5}, second = {6, 7, 8, 9, 10};
    struct Step {
        const char* tap; // null: as the panel came in
        const char* thumbs;
        std::vector<int> shown;
        int up, down;
    };
    const Step steps[] = {
        {nullptr, "shapeThumbs", first, 150, 255},
        {"upButton", "shapeThumbs", first, 150, 255}, // dimmed: nothing
        {"downButton", "shapeThumbs", second, 255, 150},
        {"downButton", "shapeThumbs", second, 255, 150},
        {"tabButtons[1]", "flowerThumbs", first, 150, 255},
        {"downButton", "flowerThumbs", second, 255, 150},
        {"upButton", "flowerThumbs", first, 150, 255},
        {"downButton", "flowerThumbs", second, 255, 150},
        {"tabButtons[0]", "shapeThumbs", first, 150, 255},
    };
    for (const Step& s : steps) {
        if (s.tap)
            tapAndWait(s.tap);
        const std::string label = s.tap ? s.tap : "start";
        EXPECT_EQ(shown(s.thumbs), s.shown) << label;
        EXPECT_EQ(opacity("upButton"), s.up) << label;
        EXPECT_EQ(opacity("downButton"), s.down) << label;
    }
    EXPECT_EQ(shown("flowerThumbs"), std::vector<int>{});
}

TEST_F(DressViewPanelTest, GrowDoesNothingOnAFreshShapeAndOneShrinkGivesSevenTenths) {
    tapAndWait("shapeThumbs[2]", 0.8);
    ve::Sprite* shape = dress->shape();
    ASSERT_TRUE(shape->isVisible());
    EXPECT_EQ(shape->getTextureName(), "p2_shap3.png");
    EXPECT_EQ(dress->decoration.pinchPreview->getTextureName(), "p2_shapeth3.png");
    EXPECT_FLOAT_EQ(shape->getScaleX(), 0.8f);
    tapAndWait("pinchButtons[1]", 0.3); // grow
    EXPECT_FLOAT_EQ(shape->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(shape->getScaleY(), 1.0f);
    tapAndWait("pinchButtons[2]", 0.3); // shrink
    EXPECT_NEAR(shape->getScaleX(), 0.7f, 1e-4);
    EXPECT_NEAR(shape->getScaleY(), 0.7f, 1e-4);
    tapAndWait("pinchButtons[2]", 0.3);
    EXPECT_NEAR(shape->getScaleX(), 0.6f, 1e-4);
    EXPECT_EQ(opacity("pinchButtons[2]"), 150);
    tapAndWait("pinchButtons[2]", 0.3);
    EXPECT_NEAR(shape->getScaleX(), 0.6f, 1e-4); // dimmed: no answer
    tapAndWait("pinchButtons[0]", 0.3);
    EXPECT_FLOAT_EQ(shape->getRotation(), 10);
    // A new shape starts fresh: both size buttons live, no turn.
    tapAndWait("shapeThumbs[0]", 0.8);
    EXPECT_FLOAT_EQ(shape->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(shape->getRotation(), 0);
    EXPECT_EQ(opacity("pinchButtons[2]"), 255);
}

TEST_F(DressViewPanelTest, TheWornThumbTakesTheShapeOffAndPutsItBackWithANewFlight) {
    tapAndWait("shapeThumbs[1]", 0.8);
    ASSERT_TRUE(dress->shape()->isVisible());
    EXPECT_EQ(dress->decoration.pinchPanel->getPositionX(), 957);
    tapAndWait("shapeThumbs[1]", 0.8);
    EXPECT_FALSE(dress->shape()->isVisible());
    EXPECT_FALSE(dress->shapeApplied);
    EXPECT_EQ(dress->decoration.pinchPanel->getPositionX(), 2000);
    driver->sounds();
    tapNode("shapeThumbs[1]");
    EXPECT_TRUE(dress->decoration.flying(1));
    seconds(0.8);
    EXPECT_TRUE(dress->shape()->isVisible());
    EXPECT_EQ(dress->decoration.flyer(1)->getScaleX(), 0); // parked, no copy beside the shape
    EXPECT_EQ(effects(driver->sounds(), "shapes sparkle.mp3"), 1);
}

TEST_F(DressViewPanelTest, AShapeDroppedOnTheBinIsThrownAwayAndDragsAtTheTopAreIgnored) {
    tapAndWait("shapeThumbs[0]", 0.8);
    ve::Sprite* shape = dress->shape();
    // Up among the buttons: the shape does not follow.
    holdAndMove("shape", {556, 619});
    EXPECT_EQ(shape->getPosition(), Vec2(556, 699));
    moveTo({556, 640});
    EXPECT_EQ(shape->getPosition(), Vec2(556, 699));
    moveTo({556, 610});
    EXPECT_EQ(shape->getPosition(), Vec2(556, 690));
    lift();
    EXPECT_EQ(shape->getPosition(), Vec2(556, 690)); // it stays where it was let go
    seconds(0.5); // the bin goes down; the shape waits until it has

    driver->sounds();
    holdAndMove("shape", {860, 60});
    EXPECT_TRUE(dress->decoration.bin->isBusy());
    EXPECT_FALSE(dress->shapeApplied);
    EXPECT_EQ(effects(driver->sounds(), "put in dust bin.mp3"), 1);
    lift();
    seconds(0.5);
    EXPECT_FALSE(shape->isVisible());
    EXPECT_EQ(shape->getPosition(), cat::kBinnedShapeRest);
    EXPECT_TRUE(dress->doneButton->isVisible());
    // Binned is taken off: the same thumb puts it on again.
    tapAndWait("shapeThumbs[0]", 0.8);
    EXPECT_TRUE(shape->isVisible());
}

TEST_F(DressViewPanelTest, AfterAFlowerTheHiddenShapeCanBeNeitherTakenNorTurned) {
    tapAndWait("tabButtons[1]");
    tapAndWait("flowerThumbs[0]", 0.8);
    EXPECT_TRUE(dress->flower()->isVisible());
    EXPECT_TRUE(dress->shapeApplied); // kept as it stands
    tapAndWait("tabButtons[0]");
    EXPECT_FALSE(dress->shape()->isVisible());
    const Vec2 hem = dress->convertToWorldSpace(dress->shape()->getPosition());
    driver->down(hem);
    driver->move(hem + Vec2(20, 20));
    driver->up(hem + Vec2(20, 20));
    EXPECT_EQ(dress->shape()->getPosition(), cat::decorationTabs()[0].wornAt);
    EXPECT_EQ(dress->shape()->getTag(), Phase2_DressView::kLoose);
}

TEST_F(DressViewPanelTest, DonePulsesOnlyAtTheThirdCompletionAndEndsThePhaseBeforeIt) {
    tapAndWait("shapeThumbs[0]", 1.2);
    EXPECT_EQ(dress->completionCount, 2);
    EXPECT_EQ(dress->doneButton->numberOfRunningActions(), 0);
    tapAndWait("tabButtons[1]");
    tapAndWait("flowerThumbs[4]", 1.2);
    EXPECT_EQ(dress->completionCount, 3);
    EXPECT_GT(dress->doneButton->numberOfRunningActions(), 0);
    // A second shape or flower counts no more.
    tapAndWait("flowerThumbs[1]", 1.2);
    EXPECT_EQ(dress->completionCount, 3);
}

TEST_F(DressViewTest, DoneBeforeAnyDecorationEndsThePhaseAndOffersTheFinalButtons) {
    piecesIn();
    placePieces();
    sewAll();
    placeLeaves();
    ASSERT_EQ(dress->step, 4);
    // Done stands clear of the panel's next button even at the top of its pulse.
    std::optional<NodeRecord> next = driver->node("nextButton");
    ASSERT_TRUE(next);
    const ve::Rect done = dress->doneButton->boundingBox();
    EXPECT_LT(done.midX() + done.size.width * 1.1f / 2, next->worldBox.minX());
    tapNode("doneButton");
    EXPECT_TRUE(dress->phaseFinished);
    seconds(2.2);
    for (const char* name : {"finalHomeButton", "shareButton", "cameraButton"})
        EXPECT_TRUE(driver->findNode(name)->isVisible()) << name;
    EXPECT_FALSE(dress->homeButton->isVisible()); // the camera lies under it
    EXPECT_FALSE(dress->settingPanel()->menu->isVisible());
    // The wand and the panel no longer answer.
    holdAndMove("wand", {500, 300});
    EXPECT_EQ(dress->wand->getTag(), Phase2_DressView::kLoose);
    lift();
}

// --- the end ---

class DressViewDoneTest : public DressViewPanelTest {
protected:
    void SetUp() override {
        DressViewPanelTest::SetUp();
        tapAndWait("shapeThumbs[0]", 0.8);
        tapNode("doneButton");
        seconds(2.2);
    }
};

TEST_F(DressViewDoneTest, ThePhotoHidesTheFinalButtonsAndTheyAndTouchComeBackWhenItCloses) {
    tapNode("cameraButton");
    frames(1);
    ASSERT_NE(dress->cameraView(), nullptr);
    EXPECT_FALSE(dress->isTouchEnabled());
    for (ve::Node* node : {static_cast<ve::Node*>(dress->cameraButton), static_cast<ve::Node*>(dress->shareButton),
                           static_cast<ve::Node*>(dress->finalHomeButton)})
        EXPECT_FALSE(node->isVisible()) << node->getName();
    seconds(2.0);
    driver->tap({512, 384}); // the framed photo closes
    seconds(1.0);
    EXPECT_TRUE(dress->isTouchEnabled());
    for (ve::Node* node : {static_cast<ve::Node*>(dress->cameraButton), static_cast<ve::Node*>(dress->shareButton),
                           static_cast<ve::Node*>(dress->finalHomeButton)})
        EXPECT_TRUE(node->isVisible()) << node->getName();
    EXPECT_FALSE(dress->settingPanel()->menu->isVisible()); // the panel stays away after Done
    EXPECT_EQ(gallerySaves(), 1);
}

TEST_F(DressViewDoneTest, TheSharedPictureIsAFullSizePngWithoutTheFinalButtons) {
    NativeBridge::ScaleMyView("-51");
    seconds(1.0);
    ASSERT_NEAR(dress->getScaleY(), 0.5f, 1e-3);
    // A plain green card over the room, under the buttons, so a hidden button shows as card colour.
    auto pixels = std::make_shared<ve::Image>(1, 1);
    pixels->rgba = {10, 200, 30, 255};
    ve::RefPtr<ve::Texture> texture(new ve::Texture("dressViewTestCard", ve::Size(1, 1)));
    texture->setPixels(pixels);
    auto card = ve::Sprite::createWithTexture(texture);
    card->setPosition(512, 384);
    card->setScale(1024, 768);
    dress->addChild(card, 5);
    P2_Particle->setVisible(false);
    HostBridge::instance().takeCalls();
    tapNode("shareButton");
    EXPECT_EQ(dress->sharesSaved(), 1);
    std::ifstream in(savedPath(), std::ios::binary);
    char head[8] = {};
    in.read(head, 8);
    EXPECT_EQ(std::string(head, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    std::optional<ve::Image> picture = ve::ImageFile::load(savedPath());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 1024);
    EXPECT_EQ(picture->height, 768);
    EXPECT_NEAR(dress->getScaleY(), 0.5f, 1e-3); // the shrink is back after the capture
    // The final buttons' centres show what lies under them; the rows at top and bottom are the scene.
    for (const Vec2 p : {Vec2(963, 706), Vec2(855, 705), Vec2(80, 701), Vec2(512, 3), Vec2(512, 764)}) {
        const std::uint8_t* px = picture->pixel(static_cast<int>(p.x), 767 - static_cast<int>(p.y));
        EXPECT_TRUE(px[0] < 30 && px[1] > 180 && px[2] < 50)
            << "at " << p.x << "," << p.y << ": " << int(px[0]) << " " << int(px[1]) << " " << int(px[2]);
    }
    EXPECT_TRUE(dress->shareButton->isVisible()); // shown again after the capture
    int shares = 0;
    for (const HostBridge::Call& call : HostBridge::instance().calls())
        shares += call.method == "SaveImageAndroidJNI";
    EXPECT_EQ(shares, 1);
}

TEST_F(DressViewDoneTest, AShareThatCannotBeWrittenLogsAndOpensNoShareSheet) {
    // A folder where the picture should be: the write fails.
    std::filesystem::create_directories(savedPath());
    HostBridge::instance().takeCalls();
    tapNode("shareButton");
    EXPECT_EQ(dress->sharesSaved(), 0);
    int shares = 0;
    for (const HostBridge::Call& call : HostBridge::instance().calls())
        shares += call.method == "SaveImageAndroidJNI";
    EXPECT_EQ(shares, 0);
    EXPECT_TRUE(logged("\"Image_Save.png\" could not be drawn or saved; nothing shared"));
    seconds(2.1);
    EXPECT_EQ(driver->scene()["scene"].asString(), "Phase2_DressView"); // the play goes on
}

TEST_F(DressViewDoneTest, TheFinalHomeButtonGoesToTheLevelScreen) {
    tapNode("finalHomeButton");
    finishFade();
    EXPECT_EQ(driver->scene()["scene"].asString(), "LevelScreen");
}

// --- odd input ---

TEST_F(DressViewTest, ACancelledTouchSendsTheHeldPieceHomeAndASecondFingerIsIgnored) {
    piecesIn();
    ve::Node* piece = dress->dressParts[0];
    const Vec2 home = piece->getPosition();
    ve::TouchDispatcher& touches = director().getTouchDispatcher();
    touches.touchesBegan(1, centre("dressParts[0]"));
    touches.touchesMoved(1, kAway);
    // A second finger on another piece picks nothing and moves nothing.
    touches.touchesBegan(2, centre("dressParts[3]"));
    touches.touchesMoved(2, {600, 600});
    EXPECT_EQ(dress->dressParts[3]->getTag(), Phase2_DressView::kLoose);
    EXPECT_EQ(piece->getPosition(), kAway + cat::kPieceGrip);
    touches.touchesEnded(2, {600, 600});
    EXPECT_EQ(piece->getTag(), Phase2_DressView::kHeld); // the other finger's lift changes nothing
    touches.touchesCancelled(1, kAway);
    EXPECT_EQ(piece->getTag(), Phase2_DressView::kLoose);
    seconds(0.5);
    EXPECT_EQ(piece->getPosition(), home);
    EXPECT_FALSE(dress->partPlaced[0]);
}

TEST_F(DressViewTest, TheSistersFacesFollowOneAnotherWithoutStoppingTheHostsShrink) {
    NativeBridge::ScaleMyView("-51");
    frames(2); // the shrink starts its half-second animation on the scene layer
    dress->Happy_Animation();
    EXPECT_EQ(dress->lips->getTextureName(), "p2_lips_happy.png");
    seconds(1.05); // the happy face's follow-up: the normal face
    EXPECT_EQ(dress->lips->getTextureName(), "p2_lips_normal.png");
    EXPECT_EQ(dress->eyebrow->getTextureName(), "p2_eyebrow_normal.png");
    EXPECT_NEAR(dress->getScaleY(), 0.5f, 1e-3); // the shrink ran to its end meanwhile
    // A new face drops the old one's pending follow-up: no normal face 1.0 s after the first.
    dress->Happy_Animation();
    seconds(0.6);
    dress->Happy_Animation();
    seconds(0.6);
    EXPECT_EQ(dress->lips->getTextureName(), "p2_lips_happy.png");
}

TEST_F(DressViewTest, TheBackKeyLeavesForTheLevelScreenAfterThreeSeconds) {
    seconds(2.5);
    back();
    frames(1);
    EXPECT_FALSE(leaving());
    seconds(0.6);
    back();
    frames(1);
    EXPECT_TRUE(leaving());
}

} // namespace
} // namespace dressviewtest
