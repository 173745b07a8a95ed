/*
 * Checks the engine that writes down each audio command, both alone and wrapped around the mixer
 * engine. Commands enter through the ordinary engine calls and come back as records with time,
 * operation, file, id, loop flag and volume. Alone, the recorder keeps play state and volumes
 * itself; wrapped, it passes commands on and records the ids the inner engine gives. Further tests
 * cover the shared instance behind ve::audio() and the limits on kept records and id names. Tests
 * that change the FileUtils search path reset it at the end.
 */
#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/audio/MixerAudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/audio/SoundFiles.h"
#include "engine/data/FileUtils.h"
#include "tests/support/TestFolder.h"

TEST(RecordingAudioEngine, RecordsEveryCommandWithItsGameTime) {
    double now = 0.0;
    // No inner engine is given, and the clock reads the local variable by reference, so each
    // assignment to it sets the time of the commands that follow.
    ve::RecordingAudioEngine audio(nullptr, [&now] { return now; });

    now = 0.5;
    unsigned shower = audio.playEffect("shower.mp3", true);
    now = 1.25;
    audio.setEffectsVolume(0.0f);
    unsigned quiet = audio.playEffect("welldone.mp3");
    now = 2.0;
    audio.stopEffect(shower);
    audio.playBackgroundMusic("bg.mp3", true);
    audio.setBackgroundMusicVolume(0.5f);
    now = 3.0;
    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic();
    audio.stopBackgroundMusic();
    audio.pauseAllEffects();
    audio.resumeAllEffects();
    audio.preloadEffect("particle.mp3");
    audio.stopAllEffects();

    struct Expected {
        double time;
        const char* operation;
        const char* file;
        unsigned id;
        bool loop;
        float volume;
    };
    // The stop call passes only an id, yet its record names the file, looked up from the earlier
    // play. Music commands carry the current track and the music volume; effect commands carry the
    // effects volume, which stays 0 after 1.25 s. The loop flag is set only on play commands.
    const Expected expected[] = {
        {0.5, "playEffect", "shower.mp3", shower, true, 1.0f},
        {1.25, "setEffectsVolume", "", 0, false, 0.0f},
        {1.25, "playEffect", "welldone.mp3", quiet, false, 0.0f}, // started at volume 0: silent
        {2.0, "stopEffect", "shower.mp3", shower, false, 0.0f},
        {2.0, "playBackgroundMusic", "bg.mp3", 0, true, 1.0f},
        {2.0, "setBackgroundMusicVolume", "bg.mp3", 0, false, 0.5f},
        {3.0, "pauseBackgroundMusic", "bg.mp3", 0, false, 0.5f},
        {3.0, "resumeBackgroundMusic", "bg.mp3", 0, false, 0.5f},
        {3.0, "stopBackgroundMusic", "bg.mp3", 0, false, 0.5f},
        {3.0, "pauseAllEffects", "", 0, false, 0.0f},
        {3.0, "resumeAllEffects", "", 0, false, 0.0f},
        {3.0, "preloadEffect", "particle.mp3", 0, false, 0.0f},
        {3.0, "stopAllEffects", "", 0, false, 0.0f},
    };
    auto records = audio.records();
    // The loop below indexes the expected table by record number, so the sizes must agree first.
    ASSERT_EQ(records.size(), std::size(expected));
    for (std::size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(records[i].time, expected[i].time);
        EXPECT_EQ(records[i].operation, expected[i].operation);
        EXPECT_EQ(records[i].file, expected[i].file);
        EXPECT_EQ(records[i].id, expected[i].id);
        EXPECT_EQ(records[i].loop, expected[i].loop);
        EXPECT_FLOAT_EQ(records[i].volume, expected[i].volume);
    }
    EXPECT_NE(shower, 0u);
    EXPECT_NE(quiet, shower);

    // Taking returns the records and empties the list; the next command then starts a new one.
    EXPECT_EQ(audio.takeRecords().size(), std::size(expected));
    EXPECT_TRUE(audio.records().empty());
    audio.stopAllEffects();
    EXPECT_EQ(audio.takeRecords().size(), 1u);
}

TEST(RecordingAudioEngine, StandaloneKeepsPlayStateAndVolumeRules) {
    ve::RecordingAudioEngine audio;
    unsigned a = audio.playEffect("a.mp3");
    unsigned b = audio.playEffect("b.mp3", true);
    EXPECT_TRUE(audio.isEffectPlaying(a));
    // With no inner engine the play state is the recorder's own, and stopping one id leaves the
    // other playing.
    audio.stopEffect(a);
    EXPECT_FALSE(audio.isEffectPlaying(a));
    EXPECT_TRUE(audio.isEffectPlaying(b));
    audio.stopAllEffects();
    EXPECT_FALSE(audio.isEffectPlaying(b));

    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.playBackgroundMusic("bg.mp3");
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic();
    // Resume acts only on paused music, the same rule the mixer engine follows.
    audio.resumeBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());

    // Effects and music volumes are separate; both clamp to 0..1.
    audio.setEffectsVolume(3.0f);
    audio.setBackgroundMusicVolume(-2.0f);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.0f);
    // The record holds the clamped volume, not the -2 that was asked for.
    EXPECT_FLOAT_EQ(audio.records().back().volume, 0.0f);
}

TEST(RecordingAudioEngine, StandaloneCanReportMissingFiles) {
    TestFolder folder;
    // The content is no real sound. That is enough here, because nothing decodes it and only its
    // presence counts.
    folder.write("here.mp3", "x");
    ve::FileUtils::resetInstance();
    ve::FileUtils::instance().setSearchPaths({folder.path()});
    ve::RecordingAudioEngine audio;
    // Checking is off by default, which lets the other standalone tests play names that have no
    // file behind them.
    audio.setChecksFiles(true);

    std::size_t cursor = ve::Log::count();
    EXPECT_NE(audio.playEffect("here.mp3"), 0u);
    EXPECT_EQ(audio.playEffect("gone.mp3"), 0u);
    EXPECT_EQ(audio.playEffect("gone.mp3", true), 0u);
    audio.playBackgroundMusic("gone.mp3");
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    auto lines = ve::Log::linesSince(cursor);
    // Three calls failed on the same name, but it is logged and listed once.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("gone.mp3"), std::string::npos);
    EXPECT_EQ(audio.missingSounds(), std::vector<std::string>{"gone.mp3"});
    EXPECT_EQ(audio.records().size(), 4u) << "failed calls are recorded too";
    ve::FileUtils::resetInstance();
}

TEST(RecordingAudioEngine, WrapsTheMixerAndRecordsItsIds) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    TestFolder folder;
    folder.write("tap.wav", makeWav(2.0));
    ve::FileUtils::resetInstance();
    ve::FileUtils::instance().setSearchPaths({folder.path()});
    {
        // The block destroys the mixer engine before the search paths are reset.
        double now = 7.0;
        ve::RecordingAudioEngine audio(std::make_unique<ve::MixerAudioEngine>(), [&now] { return now; });
        unsigned id = audio.playEffect("tap.wav");
        unsigned none = audio.playEffect("gone.mp3");
        ASSERT_NE(id, 0u);
        EXPECT_EQ(none, 0u);
        EXPECT_TRUE(audio.isEffectPlaying(id));
        // The wrapper hands out the inner engine's id unchanged, so the same number works on both.
        EXPECT_TRUE(audio.inner()->isEffectPlaying(id));
        audio.setEffectsVolume(1.5f);
        EXPECT_FLOAT_EQ(audio.inner()->getEffectsVolume(), 1.0f);
        audio.stopEffect(id);
        EXPECT_FALSE(audio.inner()->isEffectPlaying(id));
        EXPECT_EQ(audio.missingSounds(), std::vector<std::string>{"gone.mp3"});

        auto records = audio.takeRecords();
        // Two plays, one volume change and one stop. Queries such as isEffectPlaying leave no
        // record.
        ASSERT_EQ(records.size(), 4u);
        EXPECT_EQ(records[0].id, id);
        EXPECT_EQ(records[1].id, 0u);
        EXPECT_EQ(records[1].file, "gone.mp3");
        EXPECT_FLOAT_EQ(records[2].volume, 1.0f);
        EXPECT_DOUBLE_EQ(records[3].time, 7.0);
    }
    ve::FileUtils::resetInstance();
}

TEST(AudioEngine, InstanceIsSilentUntilTheHostSetsOne) {
    // Clearing the instance makes the next access fall back to a recorder without an inner engine.
    ve::AudioEngine::setInstance(nullptr);
    auto* standalone = dynamic_cast<ve::RecordingAudioEngine*>(&ve::audio());
    ASSERT_NE(standalone, nullptr);
    EXPECT_EQ(standalone->inner(), nullptr);
    EXPECT_EQ(&ve::audio(), &ve::AudioEngine::instance());

    auto replacement = std::make_unique<ve::RecordingAudioEngine>();
    // Remembered before the move, which leaves the unique_ptr empty.
    ve::AudioEngine* expected = replacement.get();
    ve::AudioEngine::setInstance(std::move(replacement));
    EXPECT_EQ(&ve::audio(), expected);
    ve::audio().playEffect("Other button.mp3");
    EXPECT_EQ(static_cast<ve::RecordingAudioEngine&>(ve::audio()).records().at(0).file, "Other button.mp3");
    // Puts the silent default back for tests that run later.
    ve::AudioEngine::setInstance(nullptr);
}

TEST(RecordingAudioEngine, AGameLeftRunningKeepsOnlyTheNewestRecords) {
    ve::RecordingAudioEngine audio;
    std::size_t reader = 0;
    // With 500 more than the limit, tap0 to tap499 are dropped and tap500 is the oldest one left.
    const std::size_t total = ve::RecordingAudioEngine::kMaxRecords + 500;
    for (std::size_t i = 0; i < total; ++i)
        audio.playEffect("tap" + std::to_string(i) + ".mp3");
    EXPECT_EQ(audio.records().size(), ve::RecordingAudioEngine::kMaxRecords);
    // The count includes dropped records, so positions held by readers stay valid.
    EXPECT_EQ(audio.recordCount(), total);
    // Reading moves the cursor to the end. A reader that starts at 0 gets what is still kept, and
    // its next read returns only the stop command.
    std::vector<ve::AudioRecord> seen = audio.recordsSince(reader);
    ASSERT_EQ(seen.size(), ve::RecordingAudioEngine::kMaxRecords);
    EXPECT_EQ(seen.front().file, "tap500.mp3");
    audio.stopAllEffects();
    seen = audio.recordsSince(reader);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].operation, "stopAllEffects");
}

TEST(RecordingAudioEngine, AGameLeftRunningKeepsOnlyTheNewestIdNames) {
    ve::RecordingAudioEngine audio;
    std::vector<unsigned> ids;
    // With 100 more ids than names kept, the ids at index 0 to 99 lose their names and index 100
    // is the oldest that still has one.
    const std::size_t total = ve::RecordingAudioEngine::kMaxNamedIds + 100;
    for (std::size_t i = 0; i < total; ++i)
        ids.push_back(audio.playEffect("tap" + std::to_string(i) + ".mp3"));
    // Clears the play records, so only the three stops below remain to be read.
    audio.takeRecords();
    audio.stopEffect(ids.front());
    audio.stopEffect(ids[100]);
    audio.stopEffect(ids.back());
    auto records = audio.takeRecords();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].file, "") << "the oldest names are let go";
    EXPECT_EQ(records[1].file, "tap100.mp3");
    EXPECT_EQ(records[2].file, "tap" + std::to_string(total - 1) + ".mp3");
    EXPECT_FALSE(audio.isEffectPlaying(ids.front()));
    // This id still has its name and was not stopped.
    EXPECT_TRUE(audio.isEffectPlaying(ids[101]));
}
