#pragma once

#include <cstdint>

#include "engine/core/ActionManager.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/TouchDispatcher.h"

namespace ve {

class RenderSink;

// Runs the scenes and the fixed-step frame loop (1/60 s per frame).
//
// One frame, in this order:
//   1. a pending scene replacement is applied (the old scene exits and is cleaned up, or a fade begins:
//      the incoming scene enters at once and the outgoing one's timers and actions stop);
//   2. timers fire (Scheduler::update);
//   3. actions step (ActionManager::update);
//   4. a running fade moves on, and when it is over the outgoing scene exits;
//   5. frame count and game time move on.
// Drawing is not part of the step: the platform calls drawScene() whenever it presents a frame.
// replaceScene() may be called from anywhere (touch, timer, action callback); it only takes effect
// at step 1 of the next frame, so the rest of the current frame still runs with the old scene.
// Touches and the back key are delivered between frames, and not at all while a fade runs.
class Director {
public:
    static constexpr float kFrameTime = 1.0f / 60.0f;

    static Director& instance();
    // Ends the current director (its scene exits and is freed) and starts a fresh one on next use.
    static void resetInstance();
    // Null when none has been made yet (or after reset): lets nodes die quietly at shutdown.
    static Director* instanceIfExists();

    Director();
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    Size getDesignSize() const { return {1024, 768}; }
    Size getWinSize() const { return getDesignSize(); }

    // Starts the first scene at once.
    void runWithScene(RefPtr<Scene> scene);
    // Swaps scenes at the start of the next frame.
    void replaceScene(RefPtr<Scene> scene);
    // Round fade: the old scene fades to black in half the duration, then the new one fades in.
    void replaceScene(RefPtr<Scene> scene, float fadeDuration);

    // The scene the game is on; during a fade, the incoming scene.
    Scene* getRunningScene() const { return m_running.get(); }
    bool isInTransition() const { return m_outgoing.get() != nullptr; }
    bool hasPendingScene() const { return m_pending.get() != nullptr; }

    // What to show now: the outgoing scene in the first half of a fade, else the running scene,
    // under a black veil of fadeOpacity().
    Scene* sceneToDraw() const;
    // During a fade's first half: the scene that comes next, built but not drawn yet (its pictures
    // can be loaded meanwhile). Null otherwise.
    Scene* sceneComingNext() const;
    // How long until that scene shows (the middle of the fade); 0 when none is coming.
    double secondsUntilComingSceneShows() const;
    std::uint8_t fadeOpacity() const;
    void drawScene(RenderSink& sink);

    // Headless stepping: whole frames of kFrameTime. advanceSeconds rounds to the nearest frame count.
    void advanceFrames(int frames);
    void advanceSeconds(float seconds);
    void stepFrame();

    // A stopped loop advances nothing: no timers, actions, fades or frame count.
    void stopAnimation() { m_animating = false; }
    void startAnimation() { m_animating = true; }
    bool isAnimating() const { return m_animating; }

    std::uint64_t getFrameCount() const { return m_frames; }
    double getGameTime() const { return m_gameTime; }

    Scheduler& getScheduler() { return m_scheduler; }
    ActionManager& getActionManager() { return m_actions; }
    TouchDispatcher& getTouchDispatcher() { return m_touches; }

private:
    void applyPending();
    void finishTransition();
    void releaseUnusedPictures();
    void endScene(RefPtr<Scene>& scene);

    Scheduler m_scheduler;
    ActionManager m_actions;
    TouchDispatcher m_touches;

    RefPtr<Scene> m_running;
    RefPtr<Scene> m_pending;
    float m_pendingFade = 0;
    RefPtr<Scene> m_outgoing;
    float m_fadeDuration = 0;
    double m_fadeElapsed = 0;

    bool m_animating = true;
    std::uint64_t m_frames = 0;
    double m_gameTime = 0;
};

} // namespace ve
