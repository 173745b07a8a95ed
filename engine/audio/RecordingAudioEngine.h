#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/History.h"
#include "engine/audio/MissingSounds.h"

namespace ve {

// One call made to the audio engine. `volume` is the volume of the channel the call is about
// (effects or music) once the call is done.
struct AudioRecord {
    double time = 0.0;
    std::string operation; // the method name, e.g. "playEffect"
    std::string file;
    unsigned id = 0;
    bool loop = false;
    float volume = 0.0f;
};

// Keeps every command with the game time it was made at. Wraps a real engine, or stands alone and
// stays silent (effects then play until stopped, as there is no sound to end them).
class RecordingAudioEngine : public AudioEngine {
public:
    using Clock = std::function<double()>;

    explicit RecordingAudioEngine(std::unique_ptr<AudioEngine> inner = nullptr, Clock clock = nullptr);

    void setClock(Clock clock);
    // Standing alone, report names the asset search path cannot find (as a real engine would).
    void setChecksFiles(bool checks);
    // Muted (the player asked for silence): every record says volume 0, while the game still reads
    // back the volumes it set, so its own switches behave as usual.
    void setMuted(bool muted) { m_muted = muted; }
    bool muted() const { return m_muted; }
    // The newest kMaxRecords are kept.
    static constexpr std::size_t kMaxRecords = 20000;
    // The names of the newest kMaxNamedIds effect ids are kept for the stop records (and, standing
    // alone, that many effects count as playing); a long session must not grow with every sound.
    static constexpr std::size_t kMaxNamedIds = 4096;
    std::vector<AudioRecord> records() const;
    // The records so far; the list starts over empty.
    std::vector<AudioRecord> takeRecords();
    // Records made after `cursor` (a recordCount()), still kept; moves the cursor on.
    std::vector<AudioRecord> recordsSince(std::size_t& cursor) const;
    std::size_t recordCount() const;
    AudioEngine* inner() const { return m_inner.get(); }

    unsigned playEffect(const std::string& file, bool loop = false) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;
    float getEffectsVolume() const override;
    void preloadEffect(const std::string& file) override;
    bool isEffectPlaying(unsigned id) const override;

    void playBackgroundMusic(const std::string& file, bool loop = true) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void setBackgroundMusicVolume(float volume) override;
    float getBackgroundMusicVolume() const override;
    bool isBackgroundMusicPlaying() const override;

    std::vector<std::string> missingSounds() const override;

private:
    void record(const char* operation, const std::string& file, unsigned id, bool loop, float volume);
    bool standaloneFileMissing(const std::string& file);
    // Drops the oldest ids of `ids` past kMaxNamedIds.
    static void trimIds(std::map<unsigned, std::string>& ids);

    mutable std::mutex m_mutex;
    std::unique_ptr<AudioEngine> m_inner;
    Clock m_clock;
    History<AudioRecord> m_records{kMaxRecords};
    bool m_checksFiles = false;
    bool m_muted = false;
    MissingSounds m_missing;

    // Standalone state, and the names of ids for the records of either mode.
    std::map<unsigned, std::string> m_effects;
    std::map<unsigned, std::string> m_idFiles;
    unsigned m_nextId = 1;
    float m_effectsVolume = 1.0f;
    float m_musicVolume = 1.0f;
    std::string m_musicFile;
    bool m_musicPlaying = false;
    bool m_musicPaused = false;
};

} // namespace ve
