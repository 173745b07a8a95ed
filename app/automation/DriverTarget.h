#pragma once

#include <string>

namespace ve {
class KeyValueStore;
class RecordingAudioEngine;
}

// What the automation driver steps and reads besides the engine's singletons: the game runtime in the
// binary and the end-to-end tests, or a bare director in the driver's own tests.
class DriverTarget {
public:
    virtual ~DriverTarget() = default;

    virtual void stepFrame() = 0;
    virtual void advanceFrames(int frames) {
        for (int i = 0; i < frames; ++i)
            stepFrame();
    }
    virtual double gameTime() const = 0;
    virtual bool rendering() const = 0;
    // A PNG of the current frame; false when it could not be written.
    virtual bool screenshot(const std::string& path) = 0;
    virtual ve::RecordingAudioEngine* audio() = 0;
    virtual ve::KeyValueStore& store() = 0;
    virtual bool exitRequested() const { return false; }
};
