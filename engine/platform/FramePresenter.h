#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

#include "engine/core/FrameSignature.h"

namespace ve {

class SdlRenderer;

// Puts frames on a renderer's window doing as little as it can: nothing when the picture would not
// change, only the changed parts when the renderer keeps its picture (retained), else everything.
class FramePresenter {
public:
    enum class Outcome { Skipped, Partial, Full };

    // More changed parts than this, or more of the screen, redraw the whole frame instead.
    static constexpr std::size_t kMaxPartialRects = 64;
    static constexpr float kMaxPartialArea = 0.4f;
    // Where the window keeps its own picture a part costs only itself (and a walk of the scene).
    static constexpr float kMaxPartialAreaKept = 0.7f;
    // Keeping the picture costs a copy of it every frame, which pays only while little changes: the
    // presenter keeps it while the changed share of the screen stays low, and draws straight to the
    // window while most of it moves.
    static constexpr float kKeepBelow = 0.2f, kDropAbove = 0.35f;

    // `retained`: the presenter may keep the picture between frames (see above).
    FramePresenter(SdlRenderer& renderer, bool debugBoxes, bool retained = true);

    // Each frame during a fade, before the next scene shows: its pictures are loaded a little at a
    // time, so its first frame costs no more than any other. What is left to upload is spread over
    // the frames left before it shows, a quarter to spare, at least kLeastPreload and at most
    // kUsualPreload a frame, or up to kMostPreload when even that would not get it all up. At a
    // steady 1.5 ms a screen's pictures went up in the fade's first few frames, each of them
    // 1.5-2.5 ms dearer.
    static constexpr std::chrono::microseconds kLeastPreload{400};
    static constexpr std::chrono::microseconds kUsualPreload{1500};
    static constexpr std::chrono::microseconds kMostPreload{3000};
    static std::chrono::microseconds fadePreloadBudget(double pendingMicros, double framesLeft);
    // Any other frame: what a screen names for later (its popups, the phases its arrows open, a
    // flip-book's frames) is wanted a second or more ahead, and at 1.5 ms a frame it went up in the
    // first frames after the fade, making them the dearest of entering a phase.
    static constexpr std::chrono::microseconds kReadAheadBudget{500};
    // How often a running screen is looked over for pictures waiting off screen, how far round it
    // (in screens), and how small a picture parked further away must be (see preloadComingScene).
    static constexpr int kParkedLookFrames = 15;
    static constexpr float kParkedMargin = 1;
    static constexpr float kSmallPictureTexels = 256 * 256;

    Outcome drawIfChanged();
    void preloadComingScene();
    // Draws everything now; presents unless told not to (a frame drawn only to be read back).
    void drawAll(bool present = true);
    // The next frame draws everything whatever it shows (exposed, resized).
    void invalidate() { m_mustDraw = true; }
    bool mustDraw() const { return m_mustDraw; }

    std::uint64_t presentedFrames() const { return m_presented; }
    std::uint64_t partialFrames() const { return m_partial; }
    std::uint64_t skippedFrames() const { return m_skipped; }
    // Share of the screen the last partial frame redrew.
    float lastDamage() const { return m_lastDamage; }

private:
    SdlRenderer& m_renderer;
    bool m_debugBoxes;
    bool m_mustDraw = true;
    FrameSignature m_shown; // what the screen shows now
    std::uint64_t m_shownWholeFrames = 0; // the renderer's count when it was shown
    std::uint64_t m_presented = 0;
    std::uint64_t m_partial = 0;
    std::uint64_t m_skipped = 0;
    float m_lastDamage = 1;
    bool m_mayRetain;
    float m_recentDamage = 1; // changed share of the screen, averaged over the last frames
    const void* m_parkedLookScene = nullptr; // the screen last looked over for parked pictures
    int m_framesToParkedLook = 0;
};

} // namespace ve
