/*
 * Plays phase 5 by touch: the wash tools in turn, the dressing panel, the idle face, sharing, the
 * photo and the ways out. Most tests use the PonyViewTest fixture, bring the scene to a given tool
 * or to the panel, act through the driver, and compare the scene's fields with exact numbers.
 * Sounds and host calls are often read once before an action to empty them, so that what comes
 * later belongs to it. The last tests start their own runtime, to run with assets left out or
 * without drawing.
 */
#include <filesystem>
#include <optional>

#include "PonyViewFixture.h"
#include "app/GameRuntime.h"
#include "app/Globals.h"
#include "app/automation/bots/BotSteps.h"
#include "host/HostBridge.h"
#include "screens/CameraView.h"
#include "engine/core/Director.h"
#include "engine/core/Image.h"
#include "engine/core/Texture.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/ImageFile.h"
#include "engine/render/RenderTexture.h"
#include "screens/SettingPanel.h"
#include "tests/support/AssetsWithout.h"
#include "tests/support/TestFolder.h"

namespace ponytest {
namespace {

// True when no part of the node's box lies inside the 1024 by 768 screen; a box that just touches
// an edge counts as outside.
bool offScreen(ve::Node* node) {
    const ve::Rect box = worldBoxOf(*node);
    return box.maxX() <= 0 || box.minX() >= 1024 || box.maxY() <= 0 || box.minY() >= 768;
}

// Thumbs (from 1) of a tab that show now.
std::vector<int> shown(const std::vector<ve::Sprite*>& thumbs) {
    // Hidden thumbs are collapsed to scale 0 instead of being made invisible, so scale is what
    // tells them apart.
    std::vector<int> out;
    for (std::size_t i = 0; i < thumbs.size(); ++i)
        if (thumbs[i]->getScaleX() > 0)
            out.push_back(static_cast<int>(i) + 1);
    return out;
}

TEST_F(PonyViewTest, DoneBeforeAnyToolEndsThePhaseAndPutsTheToolsAway) {
    waitForTool(1);
    tapNode("doneButton");
    EXPECT_TRUE(pony->phaseFinished);
    EXPECT_FALSE(pony->doneButton->isVisible());
    for (ve::Node* button : {pony->finalHomeButton, pony->shareButton, pony->cameraButton})
        EXPECT_TRUE(button->isVisible()) << button->getName();
    // The panel counts as gone if it is hidden itself, has no children, or has its first child
    // hidden.
    EXPECT_FALSE(pony->settingPanel()->isVisible() && pony->settingPanel()->getChildrenCount() > 0 &&
                 pony->settingPanel()->getChildren().front()->isVisible());
    seconds(2.2);
    // The sponge's place answers nothing now, and no tool comes in later.
    driver->down(pony->toolHomes[0]);
    driver->up(pony->toolHomes[0]);
    EXPECT_EQ(pony->tools[0]->getTag(), 0);
    seconds(5);
    // Ending early does not move the tool number on, and five more seconds bring no tool in.
    EXPECT_EQ(pony->tool, 1);
    for (ve::Sprite* tool : pony->tools)
        EXPECT_FALSE(tool->isVisible());
    tapNode("finalHomeButton");
    finishFade();
    EXPECT_EQ(driver->scene()["scene"].asString(), "LevelScreen");
}

TEST_F(PonyViewTest, OnlyTheCurrentToolCanBePickedUp) {
    waitForTool(1);
    // Indices 1 to 3 are tools 2 to 4, which must wait outside the screen.
    for (int t = 1; t < 4; ++t)
        EXPECT_TRUE(offScreen(pony->tools[static_cast<std::size_t>(t)])) << t;
    playUpTo(2);
    // The sponge has gone; a touch where it waited holds nothing.
    driver->sounds();
    // Tag 1 marks the tool that is held, so no tool may carry it after this touch.
    driver->down(pony->toolHomes[0]);
    for (ve::Sprite* tool : pony->tools)
        EXPECT_NE(tool->getTag(), 1) << tool->getName();
    EXPECT_EQ(heard(driver->sounds(), "tap button.mp3"), 0);
    driver->up(pony->toolHomes[0]);
}

TEST_F(PonyViewTest, ATapOnTheShowerHeadPicksItUpUnderThePanelsButton) {
    playUpTo(2);
    const ve::Rect shower = worldBoxOf(*pony->tools[1]);
    ve::Node* prev = pony->settingPanel()->prevButton;
    ASSERT_NE(prev, nullptr);
    const ve::Rect button = worldBoxOf(*prev);
    // Only the part below the panel's button is the shower's; the head and its grip lie there.
    EXPECT_GE(button.minY() - shower.minY(), 60);
    // 20 above the shower's lower edge lies well inside the strip of at least 60 units that the
    // button leaves free.
    driver->down({shower.midX(), shower.minY() + 20});
    EXPECT_EQ(pony->tools[1]->getTag(), 1);
    driver->up({shower.midX(), shower.minY() + 20});
}

TEST_F(PonyViewTest, LiftingTheShowerMidwayStopsTheWaterAndKeepsTheFadedFoamAndDirt) {
    playUpTo(2);
    // Each move fades the foam and the dirt by one: 255 - 50 = 205. The returned point is where
    // the finger stopped.
    const ve::Vec2 finger = rinse(50);
    EXPECT_TRUE(pony->water->isActive());
    EXPECT_TRUE(pony->waterOn);
    driver->up(finger);
    EXPECT_FALSE(pony->water->isActive());
    EXPECT_FALSE(pony->waterOn);
    // The spot under the shower returns to its resting place at once, while the shower itself
    // needs time to get home.
    EXPECT_EQ(pony->showerSpot->getPosition(), ve::Vec2(142, 514));
    EXPECT_EQ(pony->foamBody->getOpacity(), 205);
    for (ve::Sprite* spot : pony->dirtSpots)
        EXPECT_EQ(spot->getOpacity(), 205) << spot->getName();
    seconds(0.5);
    EXPECT_EQ(pony->tools[1]->getPosition(), pony->toolHomes[1]);
    EXPECT_EQ(pony->tool, 2);
}

TEST_F(PonyViewTest, TheRinseEndsAtOpacity19After236MovesAndTheShowerLeavesUpward) {
    playUpTo(2);
    // 255 - 235 = 20, one step short of the end. The next move would give 19, which finishes the
    // step and sets the foam to 0.
    ve::Vec2 finger = rinse(235);
    EXPECT_EQ(pony->foamBody->getOpacity(), 20);
    EXPECT_EQ(pony->tool, 2);
    finger = finger + ve::Vec2(9, 0);
    driver->move(finger);
    EXPECT_EQ(pony->tool, 3);
    EXPECT_EQ(pony->foamBody->getOpacity(), 0);
    for (ve::Sprite* spot : pony->dirtSpots)
        EXPECT_TRUE(offScreen(spot)) << spot->getName();
    driver->up(finger); // the hold ended with the step: nothing goes home
    seconds(0.6);
    // The shower leaves by this offset from its home, up and to the left, instead of returning
    // there.
    EXPECT_EQ(pony->tools[1]->getPosition(), pony->toolHomes[1] + ve::Vec2(-500, 1050));
    EXPECT_FALSE(pony->water->isActive());
}

// Blue-dominant pixels of the wash canvas inside a node's box.
int bluePixels(ve::RenderTexture& canvas, ve::Node& part) {
    // The box is in the parent's space with y up, and is read as canvas coordinates. Stepping by 2
    // both ways samples about a quarter of the pixels, so results compare with each other but are
    // not areas.
    ve::Image image = canvas.readPixels();
    const ve::Rect box = part.boundingBox();
    int n = 0;
    for (int y = static_cast<int>(box.minY()); y < static_cast<int>(box.maxY()); y += 2)
        for (int x = static_cast<int>(box.minX()); x < static_cast<int>(box.maxX()); x += 2) {
            // A part may reach past the canvas; those points are skipped, because pixel() would be
            // asked for one that does not exist.
            if (x < 0 || y < 0 || x >= image.width || y >= image.height)
                continue;
            // Image rows run from the top down, so y 0 is read from the last row.
            const std::uint8_t* px = image.pixel(x, image.height - 1 - y);
            n += px[3] > 200 && px[2] > px[0] + 60 && px[1] > px[0]; // blue, not the mane's lilac
        }
    return n;
}

TEST_F(PonyViewTest, TheCombsSnapshotHoldsTheBluePieces) {
    playUpTo(3);
    ASSERT_TRUE(pony->hasCanvas());
    // The baseline before the comb's step, since other blue may already lie in this area.
    const int before = bluePixels(*pony->washCanvas, *pony->magicParts[2]);
    playUpTo(4, 3);
    const int after = bluePixels(*pony->washCanvas, *pony->magicParts[2]);
    EXPECT_GT(after, before + 100) << "before " << before << ", after " << after;
}

TEST_F(PonyViewTest, TabsPageThroughTheirItemsWithTheArrowsDimmedAtTheEnds) {
    playToPanel();
    // Pages hold four thumbs. Tab 1 has nine, so its third page shows thumb 9 alone; tab 2 fills
    // two pages exactly.
    const struct {
        int tab;
        std::vector<std::vector<int>> pages;
    } cases[] = {{1, {{1, 2, 3, 4}, {5, 6, 7, 8}, {9}}},
                 {2, {{1, 2, 3, 4}, {5, 6, 7, 8}}},
                 {3, {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10}}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        // Skips the tap when the tab is already open, as the first one is when the panel appears.
        if (c.tab != pony->currentPanel) {
            tapNode(at("tabButtons", c.tab - 1));
            seconds(0.7);
        }
        const std::vector<ve::Sprite*>& thumbs = pony->thumbsOf(c.tab);
        for (std::size_t page = 0; page < c.pages.size(); ++page) {
            EXPECT_EQ(shown(thumbs), c.pages[page]) << "page " << page;
            // 150 is the dimmed look at an end of the list, 255 the live one. On a middle page
            // both arrows are live.
            EXPECT_EQ(pony->upButton->getOpacity(), page == 0 ? 150 : 255);
            EXPECT_EQ(pony->downButton->getOpacity(), page + 1 == c.pages.size() ? 150 : 255);
            if (page + 1 < c.pages.size()) {
                tapNode("downButton");
                seconds(0.7);
            }
        }
        // The dimmed arrow takes no tap: still the last page.
        tapNode("downButton");
        seconds(0.7);
        EXPECT_EQ(pony->panelPage, static_cast<int>(c.pages.size()) - 1);
        tapNode("upButton");
        seconds(0.7);
        // One page back from the end; this index is valid because each tab here has at least two
        // pages.
        EXPECT_EQ(shown(thumbs), c.pages[c.pages.size() - 2]);
        // Every other kind's thumbs stay collapsed.
        for (int other = 1; other <= 3; ++other)
            if (other != c.tab)
                EXPECT_TRUE(shown(pony->thumbsOf(other)).empty()) << other;
    }
    // A tab switch returns to the first page.
    tapNode("tabButtons[0]");
    // The tab before was left on a later page, so page 0 here comes from the switch.
    seconds(0.7);
    EXPECT_EQ(pony->panelPage, 0);
    EXPECT_EQ(shown(pony->shapeThumbs), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(pony->upButton->getOpacity(), 150);
    EXPECT_EQ(pony->downButton->getOpacity(), 255);
}

TEST_F(PonyViewTest, AFreshShapeGrowsTo1Point3AndShrinksTo0Point7InTenthsDimmingEachLimit) {
    playToPanel();
    tapNode("shapeThumbs[0]");
    seconds(0.6);
    ASSERT_TRUE(pony->shapeApplied);
    EXPECT_FLOAT_EQ(pony->shape->getScaleX(), 1.0f);
    ve::Sprite* grow = pony->pinchButtons[1];
    ve::Sprite* shrink = pony->pinchButtons[2];
    // 1.3 stands twice because the fourth tap meets the limit and must change nothing.
    const float growing[] = {1.1f, 1.2f, 1.3f, 1.3f};
    for (float expected : growing) {
        tapNode("pinchButtons[1]");
        seconds(0.25);
        EXPECT_NEAR(pony->shape->getScaleX(), expected, 1e-4);
        EXPECT_NEAR(pony->shape->getScaleY(), expected, 1e-4);
    }
    EXPECT_EQ(grow->getOpacity(), 150);
    // Seven taps for six tenths: the last one finds the shape already at 0.7.
    const float shrinking[] = {1.2f, 1.1f, 1.0f, 0.9f, 0.8f, 0.7f, 0.7f};
    for (float expected : shrinking) {
        tapNode("pinchButtons[2]");
        seconds(0.25);
        EXPECT_NEAR(pony->shape->getScaleX(), expected, 1e-4);
        // One step down from the limit is enough to light the grow button again.
        EXPECT_EQ(grow->getOpacity(), 255);
    }
    EXPECT_EQ(shrink->getOpacity(), 150);
    // The first of the three buttons turns the shape, by 10 degrees for a tap.
    tapNode("pinchButtons[0]");
    seconds(0.25);
    EXPECT_FLOAT_EQ(pony->shape->getRotation(), 10);
}

TEST_F(PonyViewTest, ABeltTapWhileTheBeltsFlyerMovesDoesNothingNotEvenTheSound) {
    playToPanel();
    tapNode("tabButtons[1]");
    seconds(0.7);
    tapNode("beltThumbs[0]");
    // Makes sure the belt is still in flight; if it had landed, the second tap would be accepted
    // and the test would prove nothing.
    ASSERT_GT(pony->beltFlyer->numberOfRunningActions(), 0);
    driver->sounds();
    tapNode("beltThumbs[1]");
    EXPECT_EQ(heard(driver->sounds(), "tap button.mp3"), 0);
    // The first choice stands, and its picture appears once the flight is over.
    EXPECT_EQ(pony->selectedBelt, 1);
    seconds(0.6);
    EXPECT_EQ(pony->belt->getTextureName(), "p5_usebelt1.png");
    tapNode("beltThumbs[1]");
    EXPECT_EQ(heard(driver->sounds(), "tap button.mp3"), 1);
}

TEST_F(PonyViewTest, WithNoTouchForMoreThanTenExpressionsThePonyLooksSadUntilATouch) {
    // Samples once a second for up to 400 seconds of game time; -1 means the sad face has not been
    // seen.
    int sadAt = -1;
    for (int s = 0; s < 400 && sadAt < 0; ++s) {
        seconds(1);
        if (pony->lips->getTextureName() == "p5_Lips_sad.png")
            sadAt = s;
    }
    ASSERT_GE(sadAt, 0) << "never sad";
    EXPECT_GT(pony->idleCount, 10);
    EXPECT_EQ(pony->eyebrow->getTextureName(), "p5_eyebrow_sad.png");
    // It stays sad, blinking on the sad eye.
    seconds(7);
    EXPECT_EQ(pony->lips->getTextureName(), "p5_Lips_sad.png");
    EXPECT_EQ(pony->eye->getTextureName(), "p5_eyeni_sad.png");
    driver->tap({700, 60}); // grass: nothing there but the pony's notice
    EXPECT_EQ(pony->idleCount, 0);
    bool cheered = false;
    // The touch clears the count at once, but the face changes later, so the loop gives it up to a
    // minute.
    for (int s = 0; s < 60 && !cheered; ++s) {
        seconds(1);
        cheered = pony->lips->getTextureName() != "p5_Lips_sad.png";
    }
    EXPECT_TRUE(cheered);
    // Shows that the pony cheered up from the touch and not after a new long idle spell.
    EXPECT_LE(pony->idleCount, 10);
}

TEST_F(PonyViewTest, TheShapeIsNotDraggedToY640OrAbove) {
    playToPanel();
    tapNode("shapeThumbs[0]");
    seconds(1.0); // the flight, and the dust bin idle
    ve::Vec2 finger = centre(pony->shape);
    driver->down(finger);
    // The shape rides 90 above the finger, so a finger at y 500 puts it at 590.
    driver->move({500, 500});
    EXPECT_EQ(pony->shape->getPosition(), ve::Vec2(500, 590));
    for (float y : {640.0f, 700.0f}) {
        driver->move({520, y});
        // The whole move is dropped, x included: the finger went to 520 but the shape stays at
        // 500.
        EXPECT_EQ(pony->shape->getPosition(), ve::Vec2(500, 590)) << y;
    }
    driver->move({520, 639});
    // 639 is just below the limit and is followed, 639 + 90 = 729.
    EXPECT_EQ(pony->shape->getPosition(), ve::Vec2(520, 729));
    driver->up({520, 639});
}

TEST_F(PonyViewTest, AShapeDroppedOnTheBinIsThrownAwayAndItsThumbPutsItBack) {
    playToPanel();
    tapNode("shapeThumbs[2]");
    seconds(1.0);
    ve::Vec2 finger = centre(pony->shape);
    driver->down(finger);
    // strokeTo moves the finger and keeps its position up to date, so the later lift happens at
    // the bin.
    strokeTo(finger, {573, 80});
    // The shape is thrown away on reaching the bin, while the finger is still down.
    EXPECT_FALSE(pony->shapeApplied);
    seconds(0.5);
    EXPECT_FALSE(pony->shape->isVisible());
    // Hidden, it is already back at the place where a new one will appear.
    EXPECT_EQ(pony->shape->getPosition(), ve::Vec2(470, 335));
    driver->up(finger);
    seconds(0.6);
    tapNode("shapeThumbs[2]");
    seconds(0.6);
    EXPECT_TRUE(pony->shape->isVisible());
    EXPECT_TRUE(pony->shapeApplied);
}

TEST_F(PonyViewTest, DonePulsesAtTheFourthCompletionOnly) {
    playToPanel();
    // Arriving at the panel has already counted one, so the three kinds of item bring it to 4.
    EXPECT_EQ(pony->completionCount, 1);
    const struct {
        const char* tab;
        const char* thumb;
        bool pulsing;
    } steps[] = {{"tabButtons[0]", "shapeThumbs[1]", false},
                 {"tabButtons[1]", "beltThumbs[2]", false},
                 {"tabButtons[2]", "flowerThumbs[3]", true}};
    for (const auto& step : steps) {
        // The shape tab is open from the start and needs no tap.
        if (std::string(step.tab) != "tabButtons[0]") {
            tapNode(step.tab);
            seconds(0.7);
        }
        tapNode(step.thumb);
        seconds(1.1);
        // A running action on the button is the pulse; it may start with the flower, the third
        // kind, and not sooner.
        EXPECT_EQ(pony->doneButton->numberOfRunningActions() > 0, step.pulsing) << step.thumb;
    }
    EXPECT_EQ(pony->completionCount, 4);
    // A second item of a kind already counted adds nothing.
    tapNode("flowerThumbs[0]");
    seconds(1.1);
    EXPECT_EQ(pony->completionCount, 4);
}

TEST_F(PonyViewTest, TheSharePictureIsA1024x768PngWithoutTheThreeFinalButtons) {
    waitForTool(1);
    tapNode("doneButton");
    seconds(5); // the celebration burst has faded
    // One point on each button, where a button left in the picture would show. The camera button
    // is probed 12 units in from its right edge.
    const ve::Vec2 probes[] = {centre(pony->finalHomeButton), centre(pony->shareButton),
                               {worldBoxOf(*pony->cameraButton).maxX() - 12, centre(pony->cameraButton).y}};
    std::vector<std::array<std::uint8_t, 3>> without;
    {
        // What the scene shows there without the buttons.
        for (ve::Node* b : {static_cast<ve::Node*>(pony->finalHomeButton), static_cast<ve::Node*>(pony->shareButton),
                            static_cast<ve::Node*>(pony->cameraButton)})
            b->setVisible(false);
        // Draws the scene with the buttons hidden into a canvas of screen size, centred on the
        // screen, so canvas and screen points agree.
        auto canvas = ve::RenderTexture::create(1024, 768);
        canvas->setPosition(512, 384);
        canvas->visitInto(*pony);
        ve::Image image = canvas->readPixels();
        for (ve::Vec2 p : probes) {
            // Turns y up into a row counted from the top: y 0 is row 767.
            const std::uint8_t* px = image.pixel(static_cast<int>(p.x), 767 - static_cast<int>(p.y));
            without.push_back({px[0], px[1], px[2]});
        }
        // Puts the buttons back before the share, so the share has to hide them itself.
        for (ve::Node* b : {static_cast<ve::Node*>(pony->finalHomeButton), static_cast<ve::Node*>(pony->shareButton),
                            static_cast<ve::Node*>(pony->cameraButton)})
            b->setVisible(true);
    }
    tapNode("shareButton");
    ASSERT_EQ(pony->sharesSaved(), 1);
    std::optional<ve::Image> saved = ve::ImageFile::load(savedPath());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->width, 1024);
    EXPECT_EQ(saved->height, 768);
    for (std::size_t i = 0; i < std::size(probes); ++i) {
        const std::uint8_t* px = saved->pixel(static_cast<int>(probes[i].x), 767 - static_cast<int>(probes[i].y));
        // Red, green and blue may each differ by up to 6 of 255 levels.
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(px[c], without[i][static_cast<std::size_t>(c)], 6) << "probe " << i << " channel " << c;
    }
    // The buttons are back on screen after the capture.
    EXPECT_TRUE(pony->shareButton->isVisible());
    EXPECT_TRUE(pony->finalHomeButton->isVisible());
}

TEST_F(PonyViewTest, AFailedShareWriteIsLoggedAndOpensNoShareSheet) {
    waitForTool(1);
    tapNode("doneButton");
    seconds(2.2);
    std::filesystem::create_directory(savedPath()); // nothing can be renamed over a folder
    // Empties the list of host calls, so the loop below sees those of the share alone.
    HostBridge::instance().takeCalls();
    tapNode("shareButton");
    EXPECT_EQ(pony->sharesSaved(), 0);
    EXPECT_TRUE(logged("nothing shared"));
    for (const HostBridge::Call& call : HostBridge::instance().calls())
        EXPECT_NE(call.method, "SaveImageAndroidJNI");
    // The failed write must still give the buttons back.
    EXPECT_TRUE(pony->shareButton->isVisible());
}

TEST_F(PonyViewTest, DoneStaysClearOfTheNextButtonThroughItsPulse) {
    // Done is on screen from the start, beside the setting panel's next button that takes touches first.
    ASSERT_TRUE(pony->doneButton->isVisible());
    ve::Node* next = pony->settingPanel()->nextButton;
    ASSERT_NE(next, nullptr);
    const ve::Rect done = worldBoxOf(*pony->doneButton);
    // The pulse reaches a scale of 1.1, so the factor is that divided by the present scale. At
    // scale 1 a button 100 wide grows to 110, 5 more on either side.
    const float grow = 1.1f / pony->doneButton->getScaleX();
    const ve::Rect pulsed{done.midX() - done.size.width * grow / 2, done.midY() - done.size.height * grow / 2,
                          done.size.width * grow, done.size.height * grow};
    EXPECT_FALSE(pulsed.intersectsRect(worldBoxOf(*next)));
    // A tap on Done's right edge is Done's, not the way to phase 6.
    waitForTool(1);
    // Three units inside the edge that lies nearest to the next button.
    driver->tap({done.maxX() - 3, done.midY()});
    EXPECT_TRUE(pony->phaseFinished);
    // Phase 6 would have set this to 6.
    EXPECT_EQ(whichLevel, 5);
}

TEST_F(PonyViewTest, BeforeDoneThePanelsNextButtonOpensPhaseSix) {
    waitForTool(1);
    ASSERT_TRUE(driver->tapNode("settingPanel/nextButton")) << driver->lastError();
    finishFade();
    EXPECT_EQ(whichLevel, 6);
    EXPECT_EQ(driver->scene()["scene"].asString(), "Phase6_FruitCollection");
}

TEST_F(PonyViewTest, WhileThePhotoIsOpenTheCornerTakesNoTapAndTheBackKeyClosesIt) {
    waitForTool(1);
    tapNode("doneButton");
    // Lets the final buttons come in before one of them is used.
    seconds(2.2);
    CameraView* photo = openCapture();
    ASSERT_NE(photo, nullptr);
    EXPECT_TRUE(isCameraOpen);
    driver->tap({60, 705}); // where the home button stood before Done
    EXPECT_TRUE(isCameraOpen);
    EXPECT_FALSE(leaving());
    seconds(4.1); // the back key is off for 4.0 s after the camera tap
    back();
    frames(1);
    EXPECT_FALSE(isCameraOpen);
    // One press of the back key closes the photo and goes no further; the scene itself stays.
    EXPECT_FALSE(leaving());
    for (ve::Node* button : {pony->finalHomeButton, pony->shareButton, pony->cameraButton})
        EXPECT_TRUE(button->isVisible()) << button->getName();
    // Touch must be given back once the photo is closed.
    EXPECT_TRUE(pony->isTouchEnabled());
}

TEST_F(PonyViewTest, ACancelledTouchEndsAHoldLikeALift) {
    playUpTo(2);
    const ve::Vec2 finger = rinse(20);
    ASSERT_TRUE(pony->water->isActive());
    // Sent to the dispatcher under the driver's finger id, so it ends the touch that holds the
    // shower.
    director().getTouchDispatcher().touchesCancelled(AutomationDriver::kFingerId, finger);
    frames(1);
    EXPECT_FALSE(pony->water->isActive());
    EXPECT_EQ(pony->tools[1]->getTag(), 0);
    EXPECT_EQ(pony->showerSpot->getPosition(), ve::Vec2(142, 514));
    seconds(0.5);
    EXPECT_EQ(pony->tools[1]->getPosition(), pony->toolHomes[1]);
    // The next touch holds it again.
    driver->down(grip(2));
    EXPECT_EQ(pony->tools[1]->getTag(), 1);
    driver->up(grip(2));
}

TEST_F(PonyViewTest, ASecondFingerWhileAToolIsHeldIsIgnored) {
    waitForTool(1);
    const ve::Vec2 grip1 = grip(1);
    driver->down(grip1);
    ASSERT_EQ(pony->tools[0]->getTag(), 1);
    auto& touches = director().getTouchDispatcher();
    const ve::Vec2 first = centre(pony->soapPoints[0]);
    // 9 stands for a finger other than the driver's; it runs over all the soap points while the
    // sponge is held.
    touches.touchesBegan(9, first);
    for (ve::Sprite* point : pony->soapPoints)
        touches.touchesMoved(9, centre(point));
    touches.touchesEnded(9, centre(pony->soapPoints.back()));
    frames(1);
    // A point that still has a scale above 0 has not been soaped.
    for (ve::Sprite* point : pony->soapPoints)
        EXPECT_GT(point->getScaleX(), 0) << point->getName();
    EXPECT_EQ(pony->tools[0]->getTag(), 1);
    driver->up(grip1);
    EXPECT_EQ(pony->tools[0]->getTag(), 0);
}

// Starts a headless game directly in this scene and hands it to the caller, or null when the
// launch fails. Callers declare the data folder first, so it outlives the runtime.
std::unique_ptr<GameRuntime> launchPony(const TestFolder& data, const std::string& assets, bool render) {
    GameOptions options;
    options.headless = true;
    options.render = render;
    options.dataDir = data.path();
    options.picturesDir = data.file("pictures");
    options.assetDirs = {assets};
    options.startClass = "HourseView";
    auto runtime = std::make_unique<GameRuntime>(options);
    if (!runtime->launch())
        return nullptr;
    // Runs one frame, so the scene is running before a test asks for it.
    runtime->stepFrame();
    return runtime;
}

// Borrowed from the running game: the pointer is good only while the runtime lives and this scene
// is shown.
HourseView* runningPony() { return testsupport::runningScreen<HourseView>(); }

// Soaps the pony through the driver; true when the sponge's step ended.
bool soap(AutomationDriver& driver, HourseView& pony) {
    // Gives the sponge time to reach its home, where the finger will grip it.
    driver.wait(3);
    ve::Vec2 finger = pony.toolHomes[0];
    driver.down(finger);
    for (ve::Sprite* point : pony.soapPoints) {
        const ve::Rect box = worldBoxOf(*point);
        // Steps of at most 12 units take the sponge through each point; finger follows along for
        // the next stretch.
        glide(driver, finger, {box.midX(), box.midY()}, 12);
    }
    // One more small move while still holding, made before the lift ends the stroke.
    driver.move(finger + ve::Vec2(6, 6));
    driver.up(finger);
    return pony.tool == 2;
}

TEST(HourseViewBadInput, MissingPicturesAndWaterShowStandInsAndThePlayGoesOn) {
    // One picture from each early stage and the water effect are left out; the other assets
    // remain.
    const AssetsWithout assets({"p5_tool1.png", "bodywashnew.png", "V1_Water.plist"});
    TestFolder data;
    auto runtime = launchPony(data, assets.path(), true);
    ASSERT_TRUE(runtime);
    AutomationDriver driver(*runtime);
    HourseView* pony = runningPony();
    ASSERT_NE(pony, nullptr);
    ASSERT_NE(pony->tools[0], nullptr);
    ASSERT_NE(pony->foamBody, nullptr);
    EXPECT_TRUE(soap(driver, *pony));
    driver.wait(1.5);
    // The shower still rinses with no water to show.
    ve::Vec2 finger = pony->toolHomes[1] + ve::Vec2(0, -25);
    driver.down(finger);
    // 240 moves cover the 236 that the rinse needs, and the loop stops early once the tool
    // changes. x wraps within 300 to 699, for example m = 45 gives 405 % 400 = 5 and x 305, and y
    // switches between 700 and 701.
    for (int m = 0; m < 240 && pony->tool == 2; ++m)
        driver.move({300 + static_cast<float>((m * 9) % 400), 700 + static_cast<float>(m % 2)});
    EXPECT_EQ(pony->tool, 3);
    const std::vector<std::string> missing = driver.missingPictures();
    EXPECT_NE(std::find(missing.begin(), missing.end(), "p5_tool1.png"), missing.end());
}

TEST(HourseViewBadInput, ACanvasThatCannotBeDrawnLogsOnceAndTheSpongeEndsByItsCheckpoints) {
    TestFolder data;
    // Taken before the launch, because the scene may write the message while it is being built.
    const std::size_t logStart = ve::Log::count();
    auto runtime = launchPony(data, VELMORA_TEST_ASSET_DIR, false);
    ASSERT_TRUE(runtime);
    AutomationDriver driver(*runtime);
    HourseView* pony = runningPony();
    ASSERT_NE(pony, nullptr);
    // Without a drawn canvas the step can still end, because the checkpoints decide it and not the
    // pixels.
    EXPECT_TRUE(soap(driver, *pony));
    std::size_t cursor = logStart;
    int said = 0;
    for (const std::string& line : ve::Log::linesSince(cursor))
        said += line.find("RevealCanvas: washCanvas cannot be drawn") != std::string::npos;
    EXPECT_EQ(said, 1);
}

} // namespace
} // namespace ponytest
