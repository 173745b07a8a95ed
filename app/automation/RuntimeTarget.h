/*
 * Adapts a GameRuntime to the DriverTarget interface, so the driver can step, time and inspect a
 * launched game through that interface.
 */
#pragma once

#include "app/automation/DriverTarget.h"

class GameRuntime;

// The driver's view of a launched game.
class RuntimeTarget : public DriverTarget {
public:
    explicit RuntimeTarget(GameRuntime& runtime) : m_runtime(runtime) {}

    void stepFrame() override;
    void advanceFrames(int frames) override;
    double gameTime() const override;
    bool rendering() const override;
    bool screenshot(const std::string& path) override;
    ve::RecordingAudioEngine* audio() override;
    ve::KeyValueStore& store() override;
    bool exitRequested() const override;

private:
    // Held by reference and not owned: the runtime must outlive this target.
    GameRuntime& m_runtime;
};
