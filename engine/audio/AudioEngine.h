#pragma once

#include <memory>
#include <string>
#include <vector>

namespace ve {

// What the game may ask of sound: effects by id and one background music track.
// Volumes are 0..1; the effects volume applies to effects playing and to those started later.
// An id of 0 means nothing was started.
class AudioEngine {
public:
    virtual ~AudioEngine() = default;

    virtual unsigned playEffect(const std::string& file, bool loop = false) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual float getEffectsVolume() const = 0;
    virtual void preloadEffect(const std::string& file) = 0;
    // A paused effect still counts as playing.
    virtual bool isEffectPlaying(unsigned id) const = 0;

    virtual void playBackgroundMusic(const std::string& file, bool loop = true) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;
    virtual float getBackgroundMusicVolume() const = 0;
    // Playing and not paused.
    virtual bool isBackgroundMusicPlaying() const = 0;

    // Sound names that could not be found or decoded, each once, in the order they were met.
    virtual std::vector<std::string> missingSounds() const = 0;

    // The engine the game talks to; a silent recording engine until the platform layer sets one.
    static AudioEngine& instance();
    static void setInstance(std::unique_ptr<AudioEngine> engine);

protected:
    static float clampVolume(float volume);
};

inline AudioEngine& audio() { return AudioEngine::instance(); }

} // namespace ve
