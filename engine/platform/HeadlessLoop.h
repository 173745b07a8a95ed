#pragma once

#include <functional>
#include <memory>
#include <string>

namespace ve {

class SdlRenderer;

// Fixed 1/60 s frames with no window: drawing goes to a hidden offscreen window, or is skipped
// entirely (then SDL's video is never started).
class HeadlessLoop {
public:
    struct Options {
        bool render = true;
        bool debugBoxes = false;
        int width = 1024;
        int height = 768;
    };

    explicit HeadlessLoop(Options options);
    ~HeadlessLoop();
    HeadlessLoop(const HeadlessLoop&) = delete;
    HeadlessLoop& operator=(const HeadlessLoop&) = delete;

    // Makes the renderer when drawing; false (logged) when it cannot.
    bool open();

    // Runs first in every frame (host calls waiting for the frame loop).
    void setBeforeFrame(std::function<void()> hook) { m_beforeFrame = std::move(hook); }

    // The hook, then the director's step; drawing waits for a screenshot.
    void stepFrame();
    void runFrames(int frames);

    bool screenshot(const std::string& path);
    SdlRenderer* renderer() const { return m_renderer.get(); }
    const Options& options() const { return m_options; }

private:
    Options m_options;
    std::unique_ptr<SdlRenderer> m_renderer;
    std::function<void()> m_beforeFrame;
};

} // namespace ve
