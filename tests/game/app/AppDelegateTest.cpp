/*
 * Checks what the app does when it leaves the foreground and returns, and which language id it
 * takes from a device code. The parameterised test plays music, sets the two switches and volumes,
 * then calls the background and foreground handlers in that order. A second test reads the audio
 * recorder to pin down the order and game time of the background calls. The language test needs no
 * running game and builds an AppDelegate directly.
 */
#include "app/AppDelegate.h"
#include "app/Globals.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/core/Director.h"
#include "tests/game/app/RuntimeFixture.h"

namespace {

using apptest::RuntimeTest;

// The first two fields are the switches set before the app goes to the background, the last two
// the volumes expected after it returns.
struct SwitchCase {
    int music;
    int musicVocal;
    float musicVolume;
    float effectsVolume;
};

class BackgroundForeground : public RuntimeTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(BackgroundForeground, SwitchedOffChannelsStaySilent) {
    const SwitchCase& c = GetParam();
    assets.write("bg_music.mp3", "recorded, never decoded");
    launch();
    ve::AudioEngine& audio = ve::audio();
    audio.playBackgroundMusic("bg_music.mp3");
    ASSERT_TRUE(audio.isBackgroundMusicPlaying());
    music = c.music;
    musicVocal = c.musicVocal;
    audio.setBackgroundMusicVolume(c.music ? 1.0f : 0.0f);
    audio.setEffectsVolume(c.musicVocal ? 1.0f : 0.0f);

    // Both volumes drop to 0 here whatever the switches say, so the values checked after the
    // return must have been set anew.
    runtime->app().onEnterBackground();
    EXPECT_FALSE(ve::Director::instance().isAnimating());
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 0.0f);
    EXPECT_EQ(audio.getEffectsVolume(), 0.0f);
    double time = runtime->gameTime();
    runtime->advanceFrames(10);
    EXPECT_EQ(runtime->gameTime(), time) << "a stopped loop advances nothing";

    runtime->app().onEnterForeground();
    EXPECT_TRUE(ve::Director::instance().isAnimating());
    EXPECT_TRUE(audio.isBackgroundMusicPlaying()) << "resumed even when silent";
    EXPECT_EQ(audio.getBackgroundMusicVolume(), c.musicVolume);
    EXPECT_EQ(audio.getEffectsVolume(), c.effectsVolume);
}

// All four switch combinations; the two mixed ones would expose music and effects being swapped.
INSTANTIATE_TEST_SUITE_P(Switches, BackgroundForeground,
                         ::testing::Values(SwitchCase{1, 1, 1.0f, 1.0f}, SwitchCase{0, 1, 0.0f, 1.0f},
                                           SwitchCase{1, 0, 1.0f, 0.0f}, SwitchCase{0, 0, 0.0f, 0.0f}));

TEST_F(RuntimeTest, BackgroundCallsAreRecordedAtGameTime) {
    launch();
    runtime->advanceFrames(6);
    // Throws away what the launch and the six frames recorded, leaving only the background calls
    // to count.
    runtime->audioRecorder().takeRecords();
    runtime->app().onEnterBackground();
    auto records = runtime->audioRecorder().takeRecords();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].operation, "pauseBackgroundMusic");
    EXPECT_EQ(records[1].operation, "setBackgroundMusicVolume");
    EXPECT_EQ(records[2].operation, "setEffectsVolume");
    // Six frames of 1/60 s make 0.1 s of game time.
    EXPECT_NEAR(records[0].time, 0.1, 1e-6);
}

TEST(AppDelegate, CurrentLanguageComesFromTheDeviceCode) {
    struct Case {
        const char* code;
        int id;
    };
    // "ad" shows that 0 is a real id and not a failure value; the unknown "xx" and the wrongly
    // cased "En" both fall back to 13.
    for (Case c : {Case{"fr", 19}, Case{"zh", 54}, Case{"ad", 0}, Case{"xx", 13}, Case{"En", 13}}) {
        AppDelegate app({"", c.code});
        EXPECT_EQ(app.getCurrentLanguageID(), c.id) << c.code;
    }
}

} // namespace
