/*
 * Passes the driver's requests on to a running GameRuntime, and defines the AutomationDriver
 * constructor that wraps one in a target the driver owns. The store does not come from the
 * runtime: it is the shared KeyValueStore instance, so changes made through it reach its other
 * users too.
 */
#include "app/automation/RuntimeTarget.h"

#include "app/GameRuntime.h"
#include "app/automation/AutomationDriver.h"
#include "engine/data/KeyValueStore.h"

// Lives here so the driver's own tests link without the runtime.
AutomationDriver::AutomationDriver(GameRuntime& runtime)
    : m_ownedTarget(std::make_unique<RuntimeTarget>(runtime)), m_target(m_ownedTarget.get()) {}

void RuntimeTarget::stepFrame() { m_runtime.stepFrame(); }
void RuntimeTarget::advanceFrames(int frames) { m_runtime.advanceFrames(frames); }
double RuntimeTarget::gameTime() const { return m_runtime.gameTime(); }
// Having a renderer is the whole test; no frame is drawn to find out.
bool RuntimeTarget::rendering() const { return const_cast<GameRuntime&>(m_runtime).renderer() != nullptr; }
bool RuntimeTarget::screenshot(const std::string& path) { return m_runtime.screenshot(path); }
ve::RecordingAudioEngine* RuntimeTarget::audio() { return &m_runtime.audioRecorder(); }
ve::KeyValueStore& RuntimeTarget::store() { return ve::KeyValueStore::instance(); }
bool RuntimeTarget::exitRequested() const { return m_runtime.exitRequested(); }
