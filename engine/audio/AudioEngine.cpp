/*
 * Holds the one engine the game plays sound through and swaps it under a lock.
 */
#include "engine/audio/AudioEngine.h"

#include <cmath>
#include <mutex>

#include "engine/audio/RecordingAudioEngine.h"

namespace ve {
namespace {

std::unique_ptr<AudioEngine>& slot() {
    static std::unique_ptr<AudioEngine> s;
    return s;
}

std::mutex& slotMutex() {
    static std::mutex m;
    return m;
}

} // namespace

// The reference is good only until setInstance replaces the engine. After a null engine is set,
// the next call here makes a new recording one.
AudioEngine& AudioEngine::instance() {
    std::lock_guard lock(slotMutex());
    if (!slot())
        slot() = std::make_unique<RecordingAudioEngine>();
    return *slot();
}

void AudioEngine::setInstance(std::unique_ptr<AudioEngine> engine) {
    std::unique_ptr<AudioEngine> old;
    {
        std::lock_guard lock(slotMutex());
        old = std::move(slot());
        slot() = std::move(engine);
    }
    // The old engine shuts down outside the lock: its destructor may take a while.
}

float AudioEngine::clampVolume(float volume) {
    // NaN fails both range comparisons, so without its own test it would pass through unchanged.
    if (std::isnan(volume) || volume < 0.0f)
        return 0.0f;
    return volume > 1.0f ? 1.0f : volume;
}

} // namespace ve
