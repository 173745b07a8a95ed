/*
 * Launches the whole game headless and checks what a player, the host and the disk see from it.
 * The tests prepare the environment, the store or the options first, because launch() reads them,
 * then step frames and inspect the global engine objects. Host calls are read from the bridge's
 * record, and stored values are checked by opening a second store on the same folder. RuntimeTest
 * destroys the runtime after each test.
 */
#include <chrono>
#include <filesystem>
#include <optional>

#include "app/AppDelegate.h"
#include "app/SplashScreen.h"
#include "app/demoClass.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/Log.h"
#include "engine/core/Random.h"
#include "engine/data/FileUtils.h"
#include "engine/data/KeyValueStore.h"
#include "host/DesktopHost.h"
#include "host/HostBridge.h"
#include "tests/game/app/RuntimeFixture.h"

namespace {

using apptest::RuntimeTest;

// Returns copies in recorded order, so a test can check both how often a method was called and
// with which argument.
std::vector<HostBridge::Call> callsNamed(const std::string& method) {
    std::vector<HostBridge::Call> out;
    for (const auto& call : HostBridge::instance().calls())
        if (call.method == method)
            out.push_back(call);
    return out;
}

TEST_F(RuntimeTest, LaunchSetsTheTrackerFirstWithTheDeploymentsId) {
    // The variable must be set before launch() and stays set until the end of the test body, when
    // the earlier value returns.
    apptest::ScopedEnv id("VELMORA_TRACKING_ID", "UA-test-7");
    launch();
    auto calls = HostBridge::instance().calls();
    ASSERT_FALSE(calls.empty());
    // Looking at the front of the list, rather than searching it, is what proves that no other
    // host call came before the tracker.
    EXPECT_EQ(calls.front().method, "setTrackerWithTrackingId");
    EXPECT_EQ(calls.front().className, HostBridge::kAnalyticsClass);
    EXPECT_EQ(calls.front().argument, "UA-test-7");
    EXPECT_TRUE(calls.front().found);
}

// The variable is removed first because a value inherited from the shell would otherwise reach the
// launch. The call is still made once, with an empty argument.
TEST_F(RuntimeTest, TrackingIdIsEmptyWhenTheDeploymentSetsNone) {
    ::unsetenv("VELMORA_TRACKING_ID");
    launch();
    auto tracker = callsNamed("setTrackerWithTrackingId");
    ASSERT_EQ(tracker.size(), 1u);
    EXPECT_EQ(tracker[0].argument, "");
}

struct LanguageCase {
    const char* name;
    // No value means the store is not written at all, as on a first start; `storedId` is then
    // ignored.
    std::optional<bool> storedFlag;
    int storedId;
    const char* device;
    int expected;
};

class LaunchLanguage : public RuntimeTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(LaunchLanguage, ResolvesAndTellsTheHost) {
    const LanguageCase& c = GetParam();
    if (c.storedFlag) {
        // The store is flushed and goes out of scope before launch(), so the game finds the values
        // on disk when it opens its own store.
        ve::KeyValueStore store(data.path());
        store.setBool("IsLocalAppLanguage", *c.storedFlag);
        store.setInt("MyMultiLanguageID", c.storedId);
        store.flush();
    }
    GameOptions o = options();
    o.language = c.device;
    launch(o);

    // The global, the host's own state and the one call that informed it must all agree. A second
    // call would fail the size check even with the right id.
    EXPECT_EQ(LanguageID, c.expected);
    EXPECT_EQ(runtime->host().languageId(), c.expected);
    auto told = callsNamed("call_multilang");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].argument, std::to_string(c.expected));
}

// A flagged stored id wins if it is in range, and 0 counts as in range. Otherwise the device code
// decides: "fr" gives 19 although 30 is stored unflagged, and "de" gives 10 when the stored id is
// 55 or -1. A code that matches nothing, such as "xx" or "FR", gives 13.
INSTANTIATE_TEST_SUITE_P(
    Cases, LaunchLanguage,
    ::testing::Values(LanguageCase{"DeviceFrench", std::nullopt, 0, "fr", 19},
                      LanguageCase{"UnknownDeviceCode", std::nullopt, 0, "xx", 13},
                      LanguageCase{"CodesAreCaseSensitive", std::nullopt, 0, "FR", 13},
                      LanguageCase{"StoredChoiceWins", true, 30, "fr", 30},
                      LanguageCase{"StoredZeroIsALanguage", true, 0, "fr", 0},
                      LanguageCase{"ChoiceNotFlagged", false, 30, "fr", 19},
                      LanguageCase{"StoredIdTooLarge", true, 55, "de", 10},
                      LanguageCase{"StoredIdNegative", true, -1, "de", 10}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RuntimeTest, OutOfRangeStoredIdIsLogged) {
    {
        // The inner block closes this store before the game opens the same folder.
        ve::KeyValueStore store(data.path());
        store.setBool("IsLocalAppLanguage", true);
        store.setInt("MyMultiLanguageID", 99);
        store.flush();
    }
    launch();
    EXPECT_TRUE(ve::Log::contains("\"MyMultiLanguageID\" 99"));
}

TEST_F(RuntimeTest, LaunchRunsTheSplashWithItsPicture) {
    launch();
    EXPECT_EQ(runningScreenClass(), "SplashScreen");
    auto* splash = dynamic_cast<SplashScreen*>(screen());
    ASSERT_NE(splash, nullptr);
    ASSERT_NE(splash->splashSprite, nullptr);
    EXPECT_EQ(splash->splashSprite->getName(), "splashSprite");
    EXPECT_EQ(splash->splashSprite->getTextureName(), "Default~ipad 2.png");
    // (512, 384) is the middle of the 1024 by 768 screen checked at the end.
    EXPECT_EQ(splash->splashSprite->getPosition(), ve::Vec2(512, 384));
    EXPECT_FLOAT_EQ(splash->splashSprite->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(splash->splashSprite->getScaleY(), 1.0f);
    EXPECT_TRUE(splash->isTouchEnabled());
    EXPECT_FALSE(isMainScreen);
    EXPECT_FALSE(runtime->host().moreButtonShown());
    EXPECT_FALSE(runtime->host().mainScreenShown());
    EXPECT_EQ(callsNamed("hideMore").size(), 1u);
    EXPECT_EQ(callsNamed("mainScreenFalse").size(), 1u);
    EXPECT_EQ(My_ScreenSize, ve::Size(1024, 768));
}

TEST_F(RuntimeTest, StartClassReplacesTheSplashBeforeItsTimer) {
    GameOptions o = options();
    o.startClass = "PlaceholderScene";
    launch(o);
    // The start class takes over within the first frame, well before the splash's half second is
    // up.
    runtime->stepFrame();
    EXPECT_EQ(runningScreenClass(), "PlaceholderScene");
    EXPECT_FALSE(ve::Director::instance().isInTransition());
    // The splash's timer went with the splash: nothing replaces the start screen later.
    runtime->advanceSeconds(1.0);
    EXPECT_EQ(runningScreenClass(), "PlaceholderScene");
}

TEST_F(RuntimeTest, UnknownStartClassIsLoggedAndTheSplashStays) {
    GameOptions o = options();
    o.startClass = "No_Such_Screen";
    launch(o);
    // The step is needed because the start class is not looked up for the test until a frame has
    // run; the splash must survive that failed lookup.
    runtime->stepFrame();
    EXPECT_TRUE(ve::Log::contains("unknown screen class \"No_Such_Screen\""));
    EXPECT_EQ(runningScreenClass(), "SplashScreen");
}

TEST_F(RuntimeTest, SeedAndFoldersComeFromTheOptions) {
    // Two seeds are used so that a seed fixed in the code could not pass both rounds.
    for (std::uint64_t seed : {5u, 8u}) {
        SCOPED_TRACE(seed);
        GameOptions o = options();
        o.seed = seed;
        launch(o);
        // The launch itself draws nothing: the game's first number is the seed's first.
        EXPECT_EQ(ve::Random::global().next(), ve::Random(seed).next());
        EXPECT_EQ(ve::FileUtils::instance().getSearchPaths(), std::vector<std::string>{assets.path()});
        EXPECT_EQ(runtime->writableFolder(), data.path());
        EXPECT_TRUE(std::filesystem::exists(data.file(ve::KeyValueStore::kFileName)));
        EXPECT_EQ(GameRuntime::current(), runtime.get());
        // Assigning a new runtime in launch() would construct it while the old one still exists.
        // Resetting here ends the first run before the second begins.
        runtime.reset();
    }
}

TEST_F(RuntimeTest, LaunchRemovesTheTemporaryFilesAKilledRunLeftInTheDataFolder) {
    namespace fs = std::filesystem;
    std::string stale = data.write(".Image_Save.png.tmp-Q1w2E3", "half a picture");
    // The age is set back three hours so the file counts as left over rather than as one still
    // being written.
    fs::last_write_time(stale, fs::file_time_type::clock::now() - std::chrono::hours(3));
    std::string kept = data.write("Image_Save.png", "the last whole picture");
    launch();
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_EQ(TestFolder::read(kept), "the last whole picture");
}

TEST_F(RuntimeTest, AdvanceSecondsRoundsToWholeFrames) {
    launch();
    std::uint64_t before = ve::Director::instance().getFrameCount();
    runtime->advanceSeconds(0.5);
    // Half a second at 60 frames per second is 30 frames; the next step of 1.56 rounds up to 2,
    // which makes 32.
    EXPECT_EQ(ve::Director::instance().getFrameCount() - before, 30u);
    runtime->advanceSeconds(0.026); // 1.56 frames
    EXPECT_EQ(ve::Director::instance().getFrameCount() - before, 32u);
    // Game time follows the frames that ran, about 0.5333 s, not the 0.526 s that were asked for.
    EXPECT_NEAR(runtime->gameTime(), 32.0 / 60.0, 1e-6);
}

TEST_F(RuntimeTest, LeavingThroughTheHostEndsTheRunAndKeepsTheStore) {
    assets.write("bg.mp3", "recorded, never decoded");
    launch();
    ve::KeyValueStore::instance().setInt("sound_UI", 0);
    ve::audio().playBackgroundMusic("bg.mp3");
    ASSERT_TRUE(ve::audio().isBackgroundMusicPlaying());
    demoClass::ExitApp();
    EXPECT_TRUE(runtime->exitRequested());
    EXPECT_FALSE(ve::audio().isBackgroundMusicPlaying());
    // Reads the folder through a separate store, so the value must have reached the disk without a
    // flush by the test. The default of -1 tells a missing key from the stored 0.
    ve::KeyValueStore reopened(data.path());
    EXPECT_EQ(reopened.getInt("sound_UI", -1), 0);
}

TEST_F(RuntimeTest, KioskStaysOpenWhenTheGameAsksToLeave) {
    GameOptions o = options();
    o.kiosk = true;
    launch(o);
    // The same call ends the run in the previous test; with `kiosk` set it leaves just a log line.
    demoClass::ExitApp();
    EXPECT_FALSE(runtime->exitRequested());
    EXPECT_TRUE(ve::Log::contains("kiosk mode, the game stays open"));
}

TEST_F(RuntimeTest, MuteRecordsEverySoundAtVolumeZero) {
    assets.write("bg.mp3", "recorded, never decoded");
    assets.write("tap.mp3", "recorded, never decoded");
    GameOptions o = options();
    o.mute = true;
    o.realAudio = true; // asked for a device, but muted wins
    launch(o);
    EXPECT_EQ(runtime->audioRecorder().inner(), nullptr) << "no sound device is opened";
    // Raised after the launch, to show that the game's own volume setting cannot undo the mute.
    ve::audio().setEffectsVolume(1.0f);
    ve::audio().playBackgroundMusic("bg.mp3");
    ve::audio().playEffect("tap.mp3");
    EXPECT_FLOAT_EQ(ve::audio().getEffectsVolume(), 1.0f) << "the game's own switches read back as set";
    std::vector<ve::AudioRecord> records = runtime->audioRecorder().records();
    // Without this count, the volume loop would also pass on an empty record list.
    int plays = 0;
    for (const ve::AudioRecord& r : records) {
        EXPECT_EQ(r.volume, 0.0f) << r.operation << " " << r.file;
        plays += r.operation == "playEffect" || r.operation == "playBackgroundMusic";
    }
    EXPECT_EQ(plays, 2);
}

} // namespace
