#include "engine/core/Director.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/core/RenderSink.h"
#include "engine/core/TextureCache.h"
#include "engine/core/VeiledSink.h"

namespace ve {
namespace {

// Never destroyed at exit, so nodes freed late by static owners still find it (or its absence).
Director* g_director = nullptr;

} // namespace

Director& Director::instance() {
    if (!g_director)
        g_director = new Director();
    return *g_director;
}

Director* Director::instanceIfExists() { return g_director; }

void Director::resetInstance() {
    // g_director keeps pointing at the old director while its destructor runs, so scene exit code
    // that goes through the singleton does not create a second one.
    Director* old = g_director;
    delete old;
    g_director = nullptr;
}

Director::Director() : m_touches(*this) {}

Director::~Director() {
    // Scenes leave while the scheduler and action manager still exist.
    m_pending = nullptr;
    endScene(m_outgoing);
    endScene(m_running);
}

void Director::endScene(RefPtr<Scene>& scene) {
    if (!scene)
        return;
    // The slot is emptied before the scene's hooks run, and this local reference keeps the scene
    // alive until cleanup() has returned.
    RefPtr<Scene> leaving = std::move(scene);
    scene = nullptr;
    if (leaving->isRunning())
        leaving->onExit();
    leaving->cleanup();
}

void Director::runWithScene(RefPtr<Scene> scene) {
    if (!scene) {
        ve::log("Director::runWithScene: no scene given");
        return;
    }
    if (m_running) {
        replaceScene(std::move(scene));
        return;
    }
    m_running = std::move(scene);
    m_running->onEnter();
}

void Director::replaceScene(RefPtr<Scene> scene) { replaceScene(std::move(scene), 0); }

void Director::replaceScene(RefPtr<Scene> scene, float fadeDuration) {
    if (!scene) {
        ve::log("Director::replaceScene: no scene given");
        return;
    }
    // A later request in the same frame wins.
    m_pending = std::move(scene);
    m_pendingFade = fadeDuration > 0 ? fadeDuration : 0;
}

void Director::applyPending() {
    if (!m_pending)
        return;
    RefPtr<Scene> incoming = std::move(m_pending);
    m_pending = nullptr;
    // A fade still under way is cut short here, because m_outgoing must be free before the next
    // scene can move into it.
    finishTransition();
    m_touches.forgetTouches();
    if (m_pendingFade > 0 && m_running) {
        m_outgoing = std::move(m_running);
        m_outgoing->pauseTree();
        m_fadeDuration = m_pendingFade;
        m_fadeElapsed = 0;
    } else {
        endScene(m_running);
    }
    m_running = std::move(incoming);
    m_running->onEnter();
    // After a plain cut the purge waits until the incoming scene has entered; with a fade,
    // finishTransition does it later.
    if (!m_outgoing)
        releaseUnusedPictures();
}

void Director::finishTransition() {
    if (!m_outgoing)
        return;
    endScene(m_outgoing);
    m_fadeDuration = 0;
    m_fadeElapsed = 0;
    releaseUnusedPictures();
}

void Director::releaseUnusedPictures() {
    // The screen that left takes its pictures with it; what the new one uses stays. The window
    // frees their memory over the next frames and gives it back to the system.
    TextureCache::instance().removeUnusedTextures();
}

Scene* Director::sceneToDraw() const {
    if (m_outgoing && m_fadeElapsed < m_fadeDuration / 2)
        return m_outgoing.get();
    return m_running.get();
}

Scene* Director::sceneComingNext() const {
    return m_outgoing && m_fadeElapsed < m_fadeDuration / 2 ? m_running.get() : nullptr;
}

double Director::secondsUntilComingSceneShows() const {
    return sceneComingNext() ? std::max(0.0, m_fadeDuration / 2 - m_fadeElapsed) : 0.0;
}

std::uint8_t Director::fadeOpacity() const {
    if (!m_outgoing || m_fadeDuration <= 0)
        return 0;
    // The veil rises to the midpoint and falls again: in a 1 s fade, 0.25 s gives t = 0.5 and
    // opacity 128, 0.5 s gives 255, and 0.75 s gives 128 again.
    double half = m_fadeDuration / 2;
    double t = m_fadeElapsed < half ? m_fadeElapsed / half : (m_fadeDuration - m_fadeElapsed) / half;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return static_cast<std::uint8_t>(std::lround(t * 255));
}

void Director::drawScene(RenderSink& sink) {
    Scene* scene = sceneToDraw();
    if (!scene)
        return;
    const std::uint8_t veil = fadeOpacity();
    if (veil == 0) {
        scene->visit(sink, AffineTransform::identity(), 255);
        return;
    }
    // Darkened quads rather than a veil blended over the whole screen: the same picture for less.
    VeiledSink veiled(sink, veil);
    scene->visit(veiled, AffineTransform::identity(), 255);
}

void Director::stepFrame() {
    if (!m_animating)
        return;
    applyPending();
    m_scheduler.update(kFrameTime);
    m_actions.update(kFrameTime);
    if (m_outgoing) {
        m_fadeElapsed += kFrameTime;
        // The small tolerance absorbs rounding in the summed frame times, which could otherwise
        // cost one more frame.
        if (m_fadeElapsed >= m_fadeDuration - 1e-6)
            finishTransition();
    }
    ++m_frames;
    m_gameTime += kFrameTime;
}

void Director::advanceFrames(int frames) {
    for (int i = 0; i < frames; ++i)
        stepFrame();
}

void Director::advanceSeconds(float seconds) {
    if (seconds <= 0)
        return;
    // For example, 0.5 s runs 30 frames, 0.01 s runs one, and 0.005 s runs none.
    advanceFrames(static_cast<int>(std::lround(seconds / kFrameTime)));
}

} // namespace ve
