#pragma once

namespace ve {

// Turns real time into whole fixed-length frames. After a stall only a few frames are caught up;
// the rest of the lost time is dropped so the game never races to replay it.
class FrameClock {
public:
    explicit FrameClock(double frameTime = 1.0 / 60.0, int maxFramesPerTick = 4);

    void reset(double now);
    // Frames to step now; the unused remainder of a frame carries over.
    int framesDue(double now);
    double frameTime() const { return m_frameTime; }
    // How long until the next frame is due, from the last framesDue() call.
    double secondsUntilNext() const { return m_pending < m_frameTime ? m_frameTime - m_pending : 0.0; }

private:
    double m_frameTime;
    int m_maxFrames;
    double m_last = 0;
    double m_pending = 0;
    bool m_started = false;
};

} // namespace ve
