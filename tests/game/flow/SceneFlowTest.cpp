/*
 * Plays one long session of the rendered game: splash, title screen, each of six phases and back,
 * then a language pick that leads to a new title screen. AutomationDriver supplies the taps, waits
 * and scene queries, and settle() lets fades finish before the next scene is checked. Every step
 * starts from the screen and settings the previous one left, so the order cannot be changed
 * freely.
 */
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/GameRuntime.h"
#include "app/Globals.h"
#include "app/TevMultiLanguageString.h"
#include "app/automation/AutomationDriver.h"
#include "app/automation/Demo.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "tests/support/TestFolder.h"
#include "screens/Main_Screen.h"
#include "tests/game/app/RuntimeFixture.h"
#include "tests/support/RunningScreen.h"

namespace {

// 600 single-frame steps, which is ten seconds at 60 frames a second.
constexpr int kSettleLimit = 10 * 60;

// The whole game from launch, played through the driver like a child would.
class SceneFlowTest : public apptest::RuntimeTest {
protected:
    // Drawing is switched on because the test saves screenshots.
    SceneFlowTest() : RuntimeTest({.render = true, .builtAssets = true}) {}

    void SetUp() override {
        launch();
        // A fatal assertion inside a helper ends only that helper, so the failure is checked here
        // before *runtime is used.
        ASSERT_FALSE(HasFailure()) << "the game did not launch";
        driver = std::make_unique<AutomationDriver>(*runtime);
        shots = std::string(VELMORA_BINARY_DIR) + "/flow-shots";
        std::filesystem::create_directories(shots);
    }
    void TearDown() override {
        // The driver was built on *runtime, so it goes before the base class tears down.
        driver.reset();
        RuntimeTest::TearDown();
    }

    std::string scene() { return driver->scene()["scene"].asString(); }

    // Steps until no fade or pending replacement is left; false when that never happens.
    bool settle() {
        // The query comes before the step, so a scene that is already settled costs no frame.
        for (int i = 0; i < kSettleLimit; ++i) {
            if (!driver->scene()["transition"].asBool())
                return true;
            driver->frames(1);
        }
        return false;
    }

    static Main_Screen* mainScreen() { return testsupport::runningScreen<Main_Screen>(); }

    // The last matching record wins, and -1 comes back when there is none. started is only ever
    // set to true, so the caller must clear it before each use.
    float musicVolumeOf(const std::vector<ve::AudioRecord>& records, const std::string& file, bool& started) {
        float volume = -1;
        for (const ve::AudioRecord& r : records)
            if (r.operation == "playBackgroundMusic" && r.file == file) {
                started = true;
                volume = r.volume;
            }
        return volume;
    }

    std::unique_ptr<AutomationDriver> driver;
    std::string shots;
};

TEST_F(SceneFlowTest, LaunchToEveryPhaseAndBackThenALanguagePickGivesANewTitle) {
    EXPECT_EQ(scene(), "SplashScreen");
    driver->wait(0.6);
    ASSERT_EQ(scene(), "Main_Screen") << "the splash hands over without a fade";
    EXPECT_FALSE(driver->scene()["transition"].asBool());
    driver->wait(5.0);
    // The launch language has a picture title. The end of the test covers the other case, where
    // titlePicture is null and titleLines holds the text.
    ASSERT_NE(mainScreen()->titlePicture, nullptr);
    EXPECT_TRUE(driver->screenshot(shots + "/title_picture_en.png")) << driver->lastError();

    // Music off here must stay off on every later screen.
    ASSERT_TRUE(driver->tapNode("settingsItem"));
    driver->wait(1.2);
    ASSERT_TRUE(driver->tapNode("musicItem"));
    ASSERT_EQ(music, 0);
    ASSERT_TRUE(driver->tapNode("settingsItem"));
    // The result is dropped on purpose: this moves past the sounds heard so far, so the next read
    // covers only what follows.
    driver->sounds();

    ASSERT_TRUE(driver->tapNode("sisters"));
    ASSERT_TRUE(settle());
    ASSERT_EQ(scene(), "LevelScreen");
    bool started = false;
    // With music off the track is still started, but at volume 0, so both the start and the volume
    // are checked.
    EXPECT_EQ(musicVolumeOf(driver->sounds(), "LEVEL SCREEN.mp3", started), 0.0f);
    EXPECT_TRUE(started);

    // One touch point per phase, in the order of Demo::phases(): zones[i] must open phases()[i].
    const ve::Vec2 zones[6] = {{84, 634}, {898, 569}, {284, 472}, {502, 619}, {705, 197}, {91, 289}};
    for (int i = 0; i < 6; ++i) {
        const Demo::Phase& phase = Demo::phases()[i];
        SCOPED_TRACE(phase.sceneClass);
        driver->wait(2.1); // the level screen takes touches after 2.0 s
        driver->tap(zones[i]);
        // The tap sets whichLevel at once, before the phase opens, and it counts from 1: zones[4]
        // gives 5.
        EXPECT_EQ(whichLevel, i + 1);
        driver->wait(0.8); // the phase opens 0.7 s after the tap
        ASSERT_TRUE(settle());
        ASSERT_EQ(scene(), phase.sceneClass);
        driver->wait(3.1); // phases take the back key after 3.0 s
        driver->back();
        ASSERT_TRUE(settle());
        ASSERT_EQ(scene(), "LevelScreen");
    }

    driver->wait(3.1); // the level screen's back key waits 3.0 s
    driver->sounds();
    driver->back();
    ASSERT_TRUE(settle());
    ASSERT_EQ(scene(), "Main_Screen");
    driver->wait(1.1);
    // Cleared because the level screen's check left it true.
    started = false;
    EXPECT_EQ(musicVolumeOf(driver->sounds(), Main_Screen::kMusic, started), 0.0f);
    EXPECT_TRUE(started);
    EXPECT_EQ(ve::audio().getBackgroundMusicVolume(), 0.0f);

    // A language picked from the level screen returns to a main screen titled in that language.
    driver->wait(1.0);
    ASSERT_TRUE(driver->tapNode("sisters"));
    ASSERT_TRUE(settle());
    ASSERT_EQ(scene(), "LevelScreen");
    driver->wait(2.1);
    ASSERT_TRUE(driver->tapNode("languageButton"));
    driver->wait(0.5);
    ASSERT_TRUE(isMultiLanguagePopupOpen);
    // The same number serves as the cell's index in the popup and as the LanguageID expected
    // afterwards.
    const int picked = 1; // "af": a language with a text title
    ASSERT_FALSE(Main_Screen::isPictureLanguage(picked));
    ASSERT_TRUE(driver->tapNode("cells[" + std::to_string(picked) + "]")) << driver->lastError();
    driver->wait(0.3);
    ASSERT_TRUE(settle());
    ASSERT_EQ(scene(), "Main_Screen");
    EXPECT_EQ(LanguageID, picked);
    EXPECT_FALSE(isMultiLanguagePopupOpen);
    // Fetched again after the scene change: a pointer taken from the earlier main screen must not
    // be used here.
    Main_Screen* fresh = mainScreen();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->titlePicture, nullptr);
    ASSERT_NE(fresh->titleLines[0], nullptr);
    EXPECT_EQ(fresh->titleLines[0]->getString(), TevMultiLanguageString("Ostra"));
    driver->wait(5.0);
    EXPECT_TRUE(driver->screenshot(shots + "/title_text_af.png")) << driver->lastError();
    EXPECT_EQ(driver->missingPictures(), std::vector<std::string>{});
    EXPECT_EQ(driver->missingSounds(), std::vector<std::string>{});
}

} // namespace
