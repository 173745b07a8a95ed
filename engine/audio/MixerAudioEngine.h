#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/MissingSounds.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace ve {

// Sound through SDL2_mixer. Files are found through FileUtils and decoded effects are kept by name.
// Without an audio device it logs once and stays silent.
class MixerAudioEngine : public AudioEngine {
public:
    MixerAudioEngine();
    ~MixerAudioEngine() override;
    MixerAudioEngine(const MixerAudioEngine&) = delete;
    MixerAudioEngine& operator=(const MixerAudioEngine&) = delete;

    // False when no device could be opened (everything is then silent).
    bool hasDevice() const { return m_open; }

    unsigned playEffect(const std::string& file, bool loop = false) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;
    float getEffectsVolume() const override { return m_effectsVolume; }
    void preloadEffect(const std::string& file) override;
    bool isEffectPlaying(unsigned id) const override;

    void playBackgroundMusic(const std::string& file, bool loop = true) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void setBackgroundMusicVolume(float volume) override;
    float getBackgroundMusicVolume() const override { return m_musicVolume; }
    bool isBackgroundMusicPlaying() const override;

    std::vector<std::string> missingSounds() const override { return m_missing.names(); }

private:
    Mix_Chunk* chunkFor(const std::string& file);
    // Full path of a sound, or empty after reporting it missing.
    std::string resolve(const std::string& file);
    int channelOf(unsigned id) const;
    void freeMusic();

    bool m_ownsSubsystem = false;
    bool m_open = false;
    float m_effectsVolume = 1.0f;
    float m_musicVolume = 1.0f;
    unsigned m_nextId = 1;
    std::vector<unsigned> m_channelIds; // id of the effect last started on each channel
    std::unordered_map<std::string, Mix_Chunk*> m_chunks;
    Mix_Music* m_music = nullptr;
    std::string m_musicFile;
    MissingSounds m_missing;
};

} // namespace ve
