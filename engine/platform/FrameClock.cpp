#include "engine/platform/FrameClock.h"

#include <algorithm>

namespace ve {

FrameClock::FrameClock(double frameTime, int maxFramesPerTick)
    : m_frameTime(frameTime > 0 ? frameTime : 1.0 / 60.0), m_maxFrames(std::max(1, maxFramesPerTick)) {}

void FrameClock::reset(double now) {
    m_last = now;
    m_pending = 0;
    m_started = true;
}

int FrameClock::framesDue(double now) {
    if (!m_started) {
        reset(now);
        return 0;
    }
    double elapsed = now - m_last;
    m_last = now;
    if (elapsed < 0)
        elapsed = 0; // a clock that went back gives no frames, not negative ones
    m_pending += elapsed;
    // A small margin so vsync jitter just under one frame still counts as a frame.
    int frames = static_cast<int>((m_pending + m_frameTime * 0.05) / m_frameTime);
    if (frames > m_maxFrames) {
        m_pending = 0;
        return m_maxFrames;
    }
    m_pending -= frames * m_frameTime;
    if (m_pending < 0)
        m_pending = 0;
    return frames;
}

} // namespace ve
