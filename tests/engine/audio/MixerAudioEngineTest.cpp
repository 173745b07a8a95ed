/*
 * Drives the SDL_mixer engine through its public calls and checks ids, play state, volumes, log
 * lines and the list of missing sounds. Each test gets its own folder of sound files, and SetUp
 * points the FileUtils singleton at it before the test body builds an engine. SDL's dummy driver
 * stands in for a device unless the environment already names a driver. Playback runs in real
 * time, so a test that needs a sound to end has to wait for it.
 */
#include <chrono>
#include <functional>
#include <cstdlib>
#include <thread>

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/audio/MixerAudioEngine.h"
#include "engine/audio/SoundFiles.h"
#include "engine/data/FileUtils.h"
#include "tests/support/TestFolder.h"

namespace {

class MixerAudioEngineTest : public testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        // The short sound can end within a test, while the long one outlasts the checks made on
        // it. The broken file exists but cannot be decoded, which is a different case from a
        // missing one.
        m_folder.write("tap.wav", makeWav(0.1));
        m_folder.write("long.wav", makeWav(3.0));
        m_folder.write("broken.mp3", "ID3 but nothing that decodes");
        ve::FileUtils::resetInstance();
        ve::FileUtils::instance().setSearchPaths({m_folder.path()});
    }
    // Keeps this test's search path from reaching later tests.
    void TearDown() override { ve::FileUtils::resetInstance(); }

    // Polls every 10 ms for about 3 s at most. It returns quietly on a timeout, so the caller must
    // check the condition again.
    static void waitUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 300 && !done(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    TestFolder m_folder;
};

} // namespace

TEST_F(MixerAudioEngineTest, MissingOrBrokenSoundLogsOnceAndPlaysNothing) {
    ve::MixerAudioEngine engine;
    ASSERT_TRUE(engine.hasDevice());
    for (const char* name : {"nothere.mp3", "broken.mp3"}) {
        // Taken anew for each name, so the single line expected below covers all three calls with
        // that name.
        std::size_t cursor = ve::Log::count();
        // Id 0 means that nothing was started.
        EXPECT_EQ(engine.playEffect(name), 0u) << name;
        EXPECT_EQ(engine.playEffect(name, true), 0u) << name;
        engine.preloadEffect(name);
        auto lines = ve::Log::linesSince(cursor);
        ASSERT_EQ(lines.size(), 1u) << name;
        EXPECT_NE(lines[0].find(name), std::string::npos) << lines[0];
    }
    // Names appear once each, in the order they were first asked for.
    EXPECT_EQ(engine.missingSounds(), (std::vector<std::string>{"nothere.mp3", "broken.mp3"}));

    std::size_t cursor = ve::Log::count();
    engine.playBackgroundMusic("nomusic.mp3");
    engine.playBackgroundMusic("nomusic.mp3");
    EXPECT_FALSE(engine.isBackgroundMusicPlaying());
    EXPECT_EQ(ve::Log::linesSince(cursor).size(), 1u);
    // The two effects above plus one entry for the music file, although it was asked for twice.
    EXPECT_EQ(engine.missingSounds().size(), 3u);
}

TEST_F(MixerAudioEngineTest, EffectsPlayEndAndLoop) {
    ve::MixerAudioEngine engine;
    ASSERT_TRUE(engine.hasDevice());
    unsigned once = engine.playEffect("tap.wav");
    unsigned looped = engine.playEffect("tap.wav", true);
    ASSERT_NE(once, 0u);
    ASSERT_NE(looped, 0u);
    EXPECT_NE(once, looped);
    EXPECT_TRUE(engine.isEffectPlaying(looped));

    // Both ids play the same 0.1 s file, so once the first has ended, the second can still be
    // playing only because it loops.
    waitUntil([&] { return !engine.isEffectPlaying(once); });
    EXPECT_FALSE(engine.isEffectPlaying(once)) << "a 0.1 s sound ends";
    EXPECT_TRUE(engine.isEffectPlaying(looped)) << "a looping sound goes on";
    engine.stopEffect(looped);
    EXPECT_FALSE(engine.isEffectPlaying(looped));
    EXPECT_FALSE(engine.isEffectPlaying(0));
    EXPECT_FALSE(engine.isEffectPlaying(12345));
    engine.stopEffect(12345); // unknown ids are ignored
}

TEST_F(MixerAudioEngineTest, StopAllPauseAndManyEffectsAtOnce) {
    ve::MixerAudioEngine engine;
    ASSERT_TRUE(engine.hasDevice());
    std::vector<unsigned> ids;
    // At 3 s each, the first sounds are still playing when the last have started.
    for (int i = 0; i < 40; ++i) // more than the first channel allocation
        ids.push_back(engine.playEffect("long.wav"));
    for (unsigned id : ids) {
        ASSERT_NE(id, 0u);
        EXPECT_TRUE(engine.isEffectPlaying(id));
    }
    engine.pauseAllEffects();
    // A paused effect still counts as playing, unlike paused music, which reports false.
    EXPECT_TRUE(engine.isEffectPlaying(ids[0]));
    engine.resumeAllEffects();
    engine.stopAllEffects();
    for (unsigned id : ids)
        EXPECT_FALSE(engine.isEffectPlaying(id));
}

TEST_F(MixerAudioEngineTest, EffectsVolumeReachesPlayingAndLaterEffects) {
    ve::MixerAudioEngine engine;
    ASSERT_TRUE(engine.hasDevice());
    unsigned early = engine.playEffect("long.wav", true);
    engine.setEffectsVolume(0.0f);
    unsigned silent = engine.playEffect("long.wav", true);
    ASSERT_NE(silent, 0u);
    // With -1 for both arguments Mix_Volume changes nothing and returns the average over all
    // channels. Volumes are not negative, so an average of 0 means that each one is 0.
    EXPECT_EQ(Mix_Volume(-1, -1), 0) << "every channel, the playing one included, is at 0";
    EXPECT_TRUE(engine.isEffectPlaying(early));

    engine.setEffectsVolume(0.5f);
    // The mixer's scale ends at 128, so 0.5 becomes 64.
    EXPECT_EQ(Mix_Volume(-1, -1), 64);
    struct Case {
        float asked, kept;
    };
    // Requests are clamped to 0..1 and NaN becomes 0. The 0.25 case comes last because the mixer
    // check after the loop relies on it.
    for (Case c : {Case{2.0f, 1.0f}, Case{-1.0f, 0.0f}, Case{std::nanf(""), 0.0f}, Case{0.25f, 0.25f}}) {
        engine.setEffectsVolume(c.asked);
        EXPECT_FLOAT_EQ(engine.getEffectsVolume(), c.kept);
        engine.setBackgroundMusicVolume(c.asked);
        EXPECT_FLOAT_EQ(engine.getBackgroundMusicVolume(), c.kept);
    }
    // Asks the mixer itself rather than the engine's getter: 0.25 * 128 = 32.
    EXPECT_EQ(Mix_VolumeMusic(-1), 32);
}

TEST_F(MixerAudioEngineTest, BackgroundMusicPlaysPausesAndStops) {
    ve::MixerAudioEngine engine;
    ASSERT_TRUE(engine.hasDevice());
    engine.playBackgroundMusic("long.wav", true);
    EXPECT_TRUE(engine.isBackgroundMusicPlaying());
    engine.pauseBackgroundMusic();
    EXPECT_FALSE(engine.isBackgroundMusicPlaying());
    engine.resumeBackgroundMusic();
    EXPECT_TRUE(engine.isBackgroundMusicPlaying());
    engine.stopBackgroundMusic();
    EXPECT_FALSE(engine.isBackgroundMusicPlaying());
    engine.resumeBackgroundMusic();
    EXPECT_FALSE(engine.isBackgroundMusicPlaying()) << "resume does not restart stopped music";
    engine.playBackgroundMusic("long.wav");
    EXPECT_TRUE(engine.isBackgroundMusicPlaying());
    // The previous track is still playing here, so the failed request itself has to end it.
    engine.playBackgroundMusic("gone.mp3");
    EXPECT_FALSE(engine.isBackgroundMusicPlaying()) << "a missing track replaces the old one with silence";
}

TEST_F(MixerAudioEngineTest, PlaysMp3) {
    std::string mp3 = m_folder.file("tone.mp3");
    // The tone is made when the test runs, and any failure of the command, a missing sox included,
    // skips the test.
    if (std::system(("sox -q -n -r 22050 -c 1 " + mp3 + " synth 2 sine 440 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "sox cannot write MP3 here";
    ve::MixerAudioEngine engine;
    ASSERT_TRUE(engine.hasDevice());
    std::size_t cursor = ve::Log::count();
    unsigned id = engine.playEffect("tone.mp3");
    EXPECT_NE(id, 0u);
    EXPECT_TRUE(engine.isEffectPlaying(id));
    engine.playBackgroundMusic("tone.mp3");
    EXPECT_TRUE(engine.isBackgroundMusicPlaying());
    // Neither the effect nor the music path logged a problem with the MP3.
    EXPECT_TRUE(ve::Log::linesSince(cursor).empty());
}

TEST_F(MixerAudioEngineTest, NoDeviceMeansSilenceNotACrash) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied because the setenv call below may invalidate the pointer from getenv. Afterwards the
    // pointer only tells whether the variable was set.
    std::string saved = old ? old : "";
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::size_t cursor = ve::Log::count();
    {
        // Built after the driver name is changed, because the engine looks for its device when
        // constructed. The block ends its life before the variable is restored.
        ve::MixerAudioEngine engine;
        EXPECT_FALSE(engine.hasDevice());
        EXPECT_EQ(ve::Log::linesSince(cursor).size(), 1u);
        EXPECT_EQ(engine.playEffect("tap.wav"), 0u);
        EXPECT_EQ(engine.playEffect("nothere.mp3"), 0u);
        engine.stopAllEffects();
        engine.pauseAllEffects();
        engine.setEffectsVolume(0.5f);
        // The volume is remembered even though there is nothing to apply it to.
        EXPECT_FLOAT_EQ(engine.getEffectsVolume(), 0.5f);
        engine.playBackgroundMusic("long.wav");
        engine.pauseBackgroundMusic();
        EXPECT_FALSE(engine.isBackgroundMusicPlaying());
        // Files are still looked up without a device: tap.wav also returned 0 but exists, so it is
        // not listed.
        EXPECT_EQ(engine.missingSounds(), std::vector<std::string>{"nothere.mp3"});
    }
    if (old) ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1); else ::unsetenv("SDL_AUDIODRIVER");
}
