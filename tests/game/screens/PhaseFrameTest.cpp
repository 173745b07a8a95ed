/*
 * Starts the game on one phase at a time and checks what the phase sets up, how the back key and
 * the home button leave it, and how its photo capture opens, takes a picture and closes. A test
 * starts a phase by class name, steps time by hand, sends a touch or the back key, and steps a
 * frame before reading the outcome. Waits add up within a test, so changing one shifts every later
 * check against the phase's timers. Globals such as isCameraOpen and CameraP1 are read beside the
 * phase itself, because both have to agree.
 */
#include <cmath>

#include "PhaseFixture.h"
#include "effects/ParticleSetup.h"
#include "engine/core/Director.h"
#include "engine/core/TextureCache.h"
#include "screens/CameraView.h"
#include "screens/PhaseGlobals.h"

namespace phasetest {
namespace {

// Each name serves as the start class, as the key for phaseRowForClass and as the tail of the
// screen name reported to the host, so the spelling has to match in all three.
const char* const kPhases[] = {"Phase_1_BottleMaker", "Phase2_DressView", "Phase3_Dressup",
                               "Phase4_MakeUp",       "HourseView",       "Phase6_FruitCollection"};

// The row holds the addresses of globals, not their values. It is looked up once and dereferenced
// twice: while the phase runs, when the globals must point at its nodes, and after the game is
// gone, when they must be null.
TEST_F(PhaseTest, EveryPhaseFillsItsRowsGlobalsAndClearsThemWhenItGoes) {
    for (const char* name : kPhases) {
        SCOPED_TRACE(name);
        start(name);
        const PhaseRow* row = phaseRowForClass(name);
        ASSERT_NE(row, nullptr);
        PhaseFrame* p = phase();
        EXPECT_EQ(whichLevel, row->level);
        ASSERT_NE(*row->panel, nullptr);
        EXPECT_EQ(*row->panel, p->settingPanel());
        EXPECT_EQ(p->settingPanel()->getParent(), p);
        EXPECT_EQ(p->settingPanel()->getZOrder(), row->panelZ);
        EXPECT_EQ(p->settingPanel()->prevButton != nullptr, row->hasPrev);
        EXPECT_EQ(p->settingPanel()->nextButton != nullptr, row->hasNext);
        // A row may have no particle global, so the pointer is tested before it is dereferenced,
        // both here and after the reset.
        if (row->particle) {
            ASSERT_NE(*row->particle, nullptr);
            EXPECT_EQ((*row->particle)->getParent(), p);
            EXPECT_EQ((*row->particle)->getZOrder(), row->particleZ);
        }
        EXPECT_EQ(p->cameraButton != nullptr, row->camera != nullptr);
        // Read while the phase runs, so the camera's tap reads no picture in its frame.
        EXPECT_EQ(ve::Director::instance().getRunningScene()->expectedPictures(),
                  row->camera ? CameraView::pictures() : std::vector<std::string>{});
        // start() has already drained the bridge's calls into startCalls, so the screen report is
        // looked for there and not in the bridge.
        bool named = false;
        for (const HostBridge::Call& call : startCalls)
            named |= call.method == "sendScreen" && call.argument == std::string("Velmora_") + name;
        EXPECT_TRUE(named);
        // Destroying the game ends the phase. A global still set after this would point at a freed
        // node when the next phase starts.
        runtime.reset();
        EXPECT_EQ(*row->panel, nullptr);
        if (row->particle)
            EXPECT_EQ(*row->particle, nullptr);
    }
}

// An arrow's tap builds its phase at once, and phases 1, 4 and 5 draw pictures into canvases as
// they are built: while a phase plays, those of the phases its arrows open are held to be read ahead.
TEST_F(PhaseTest, ThePicturesItsArrowsPhasesDrawAsTheyAreBuiltAreHeldWhileAPhasePlays) {
    // Phases 4 and 6 expect the same five pictures, so they share one list.
    const std::vector<std::string> pony{"p5_hoursebody.png", "p5_housePart1.png", "p5_housePart2.png",
                                        "p5_housePart3.png", "p5_housePart4.png"};
    const struct {
        const char* phase;
        std::vector<std::string> held;
    } cases[] = {{"Phase_1_BottleMaker", {}},
                 {"Phase2_DressView", {"P1_V1_dust.png"}},
                 {"Phase3_Dressup", {"Makeup_Character_10.png"}},
                 {"Phase4_MakeUp", pony},
                 {"HourseView", {"Makeup_Character_10.png"}},
                 {"Phase6_FruitCollection", pony}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phase);
        start(c.phase);
        // The count together with the names fixes the exact set: for Phase4_MakeUp five must be
        // held, and the loop finds those five, leaving no room for an extra one. For phase 1 the
        // count alone checks that nothing is held.
        EXPECT_EQ(phase()->arrowPicturesHeld(), c.held.size());
        for (const std::string& name : c.held) {
            ve::Texture* picture = ve::TextureCache::instance().textureForName(name);
            ASSERT_NE(picture, nullptr) << name;
            EXPECT_TRUE(picture->isHeldForLater()) << name;
        }
    }
}

TEST_F(PhaseTest, BackKeyIsDeadForTheFirstThreeSecondsThenLeavesForTheLevelScreen) {
    for (const char* name : kPhases) {
        SCOPED_TRACE(name);
        start(name);
        // 2.9 s is just short of the 3 s lock; the further 0.15 s below makes about 3.05 s, just
        // past it.
        seconds(2.9);
        back();
        frames(1);
        EXPECT_FALSE(leaving());
        seconds(0.15);
        back();
        frames(1);
        EXPECT_TRUE(leaving());
        finishFade();
        EXPECT_EQ(phase(), nullptr);
        const std::string now = runningScreenClass();
        EXPECT_TRUE(now == "LevelScreen" || now == "PlaceholderScene") << now;
    }
}

TEST_F(PhaseTest, HomeButtonLeavesStoppingEffectsButNotTheMusic) {
    start("Phase4_MakeUp");
    seconds(2.4); // the make-up takes touches 2.3 s in
    ASSERT_TRUE(phase()->isTouchEnabled());
    ve::Node* home = phase()->homeButton;
    ASSERT_NE(home, nullptr);
    // Marks the end of the sounds played so far, so that the scan below starts with what the tap
    // caused.
    const std::size_t before = runtime->audioRecorder().records().size();
    // The button's position is in the phase's coordinates while touches arrive in world
    // coordinates, hence the conversion.
    tap(phase()->convertToWorldSpace(home->getPosition()));
    frames(1);
    EXPECT_TRUE(leaving());
    EXPECT_EQ(effectsPlayed("Other button.mp3"), 1);
    // Up to the button's sound: what comes after belongs to the level screen, which picks its own music.
    bool stoppedEffects = false, stoppedMusic = false;
    const auto records = runtime->audioRecorder().records();
    for (std::size_t i = before; i < records.size() && records[i].file != "Other button.mp3"; ++i) {
        const ve::AudioRecord& r = records[i];
        stoppedEffects |= r.operation == "stopAllEffects";
        stoppedMusic |= r.operation == "stopBackgroundMusic";
    }
    EXPECT_TRUE(stoppedEffects);
    EXPECT_FALSE(stoppedMusic);
}

TEST_F(PhaseTest, BackKeyIsDeadForFourSecondsAfterTheCameraTapThenClosesTheCaptureOnly) {
    start("Phase_1_BottleMaker");
    seconds(3.5);
    CameraView* camera = openCapture();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(isCameraOpen);
    EXPECT_EQ(CameraP1, camera);

    // Still inside the 4 s lock that the camera tap began. The 0.2 s below brings the waits to 4.0
    // s, and the single frames stepped in between carry the total past it.
    seconds(3.8);
    back();
    frames(1);
    EXPECT_TRUE(isCameraOpen);
    EXPECT_EQ(phase()->cameraView(), camera);

    seconds(0.2);
    back();
    frames(1);
    // One press closes the capture and must not also leave the phase.
    EXPECT_FALSE(leaving());
    EXPECT_FALSE(isCameraOpen);
    EXPECT_EQ(phase()->cameraView(), nullptr);
    EXPECT_EQ(CameraP1, nullptr);
    EXPECT_EQ(phase()->getChildByName("CameraView"), nullptr);
    EXPECT_TRUE(phase()->cameraButton->isVisible()); // CheckCamera brought the overlays back

    // Closing the capture locks the key again: a press 0.9 s later does nothing, and one a further
    // 0.2 s on, about 1.1 s after closing, leaves.
    seconds(0.9);
    back();
    frames(1);
    EXPECT_FALSE(leaving());

    seconds(0.2);
    back();
    frames(1);
    EXPECT_TRUE(leaving());
}

TEST_F(PhaseTest, CameraTapBeforeTheStartLockEndsStillKeepsTheBackKeyOffForFourSeconds) {
    start("Phase_1_BottleMaker");
    seconds(2.2); // touch is on, the start's back-key timer is still pending
    ASSERT_NE(openCapture(), nullptr);
    // That makes 3.7 s since the start but only 1.5 s since the camera tap. If the start's pending
    // timer still fired, it would unlock the key here and the press would close the capture.
    seconds(1.5); // past the start's 3.0 s
    back();
    frames(1);
    EXPECT_TRUE(isCameraOpen);
    // 1.5 s and 2.5 s make the camera's 4 s, and the frames stepped on the way take it just over.
    seconds(2.5);
    back();
    frames(1);
    EXPECT_FALSE(isCameraOpen);
}

TEST_F(PhaseTest, PhotoIgnoresTapsUntilFramedThenParksAndTheButtonsReturnWithinAFrame) {
    start("Phase4_MakeUp");
    seconds(2.4); // the make-up takes touches 2.3 s in
    CameraView* camera = openCapture();
    ASSERT_NE(camera, nullptr);
    EXPECT_FALSE(phase()->cameraButton->isVisible());
    EXPECT_FALSE(phase()->settingPanel()->menu->isVisible());

    // At 1.0 s the photo is not framed yet, so the tap must neither move the view nor send a
    // gallery request.
    seconds(1.0);
    tap({512, 384});
    frames(1);
    EXPECT_FALSE(camera->photoReady);
    EXPECT_EQ(camera->getPosition(), ve::Vec2(0, 0));
    EXPECT_EQ(gallerySaves(), 0);

    // About 1.6 s after opening, the photo is framed and its single gallery request has gone out,
    // before any tap is accepted.
    seconds(0.6);
    EXPECT_TRUE(camera->photoReady);
    EXPECT_EQ(gallerySaves(), 1);
    tap({512, 384});
    frames(1);
    EXPECT_EQ(camera->getPosition(), ve::Vec2(10000, 10000));
    EXPECT_TRUE(isCameraOpen);

    // Counts the frames until the flag drops. The limit of 60 keeps the loop from running forever
    // if it never does, and the time check then fails if those frames last longer than 0.7 s.
    int waited = 0;
    while (isCameraOpen && waited < 60) {
        frames(1);
        ++waited;
    }
    EXPECT_NEAR(waited * ve::Director::kFrameTime, 0.65, 0.05);
    // One more frame lets the scheduled check see the lowered flag, bring the buttons back and
    // unschedule itself.
    frames(1);
    EXPECT_TRUE(phase()->cameraButton->isVisible());
    EXPECT_TRUE(phase()->settingPanel()->menu->isVisible());
    EXPECT_FALSE(phase()->isScheduled(PhaseFrame::kCheckCameraKey));
    EXPECT_EQ(camera->getParent(), phase()); // parked, kept until the phase ends
}

TEST_F(PhaseTest, BackKeyBeforeTheFramingRemovesTheCaptureAndNoGalleryRequestFollows) {
    start("Phase_1_BottleMaker");
    seconds(3.5);
    ASSERT_NE(openCapture(), nullptr);
    seconds(0.5);
    // Called directly because a key sent through the dispatcher would still be locked 0.5 s after
    // the camera tap.
    phase()->handleBackKey();
    // Waits well beyond the moment the photo would have been framed, so a request left pending by
    // the removed capture would show up.
    seconds(3.0);
    EXPECT_EQ(gallerySaves(), 0);
    std::size_t cursor = logStart;
    int captured = 0;
    for (const std::string& line : ve::Log::linesSince(cursor))
        captured += line.find("Image Captured Successfully") != std::string::npos;
    EXPECT_EQ(captured, 1) << "the snapshot only; no framed photo was written";
    EXPECT_EQ(phase()->getChildByName("CameraView"), nullptr);
}

TEST_F(PhaseTest, PhaseSixHasNoCameraAndItsBackKeyAlwaysLeaves) {
    start("Phase6_FruitCollection");
    EXPECT_EQ(phase()->cameraButton, nullptr);
    isCameraOpen = true; // even a stale flag cannot hold it
    // Just past the 3 s start lock, so the flag set above is the one thing that could still hold
    // the key.
    seconds(3.1);
    back();
    frames(1);
    EXPECT_TRUE(leaving());
}

} // namespace
} // namespace phasetest
