#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/platform/FramePresenter.h"

struct SDL_Window;
union SDL_Event;

namespace ve {

class Application;
class SdlRenderer;

// The desktop frame loop: a resizable window with the design space stretched over it, real-time
// frames of 1/60 s, the mouse and touch screens as fingers, and the keys a phone would have.
class WindowLoop {
public:
    struct Options {
        int width = 1024;
        int height = 768;
        std::string title = "Velmora";
        bool debugBoxes = false;
        int maxCatchUpFrames = 4;
        bool fullscreen = false;
        int maxFps = 0; // draws per second at most; 0: once per display refresh
        bool retained = true; // keep the picture between frames and redraw only what changed
        // A child cannot leave: the close button, Alt+F4 and the quit event are ignored; Ctrl+Alt+Q leaves.
        bool kiosk = false;
    };
    struct Hooks {
        std::function<void()> beforeFrame;             // first thing in every frame
        std::function<void(int number)> onFunctionKey; // F1..F12 pressed
        std::function<bool()> shouldQuit;              // checked after every frame
    };

    // The mouse is always finger 0; touch-screen fingers get 1, 2, ... while they are down.
    static constexpr int kMouseTouchId = 0;

    explicit WindowLoop(Options options);
    ~WindowLoop();
    WindowLoop(const WindowLoop&) = delete;
    WindowLoop& operator=(const WindowLoop&) = delete;

    // Opens the window and its renderer; false (logged) when there is no display.
    bool open();
    void setApplication(Application* app) { m_app = app; }
    void setHooks(Hooks hooks) { m_hooks = std::move(hooks); }

    // Until the window is closed or shouldQuit says so; returns the exit code.
    int run();

    // One SDL event; false when it asks the loop to end. Public so tests can feed events.
    bool handleEvent(const SDL_Event& event);

    // Window points to design space (y up), through the letterbox of the window's current size.
    Vec2 windowToDesign(float x, float y) const;
    // SDL's normalised finger coordinates (0..1 of the window, y down) to design space.
    Vec2 fingerToDesign(float x, float y) const;

    void toggleFullscreen();
    bool isFullscreen() const;
    bool isInBackground() const { return m_background; }
    // Redraws and presents without stepping (used after exposure and while stopped).
    void drawFrame(bool present = true);
    // Draws and presents only when the frame would look different from the last one presented;
    // true when it drew.
    bool drawIfChanged();
    // Frames put on screen, those of them that redrew only what changed, and frames skipped
    // because nothing visible changed.
    std::uint64_t presentedFrames() const { return m_presenter ? m_presenter->presentedFrames() : 0; }
    std::uint64_t partialFrames() const { return m_presenter ? m_presenter->partialFrames() : 0; }
    std::uint64_t skippedFrames() const { return m_presenter ? m_presenter->skippedFrames() : 0; }
    bool screenshot(const std::string& path);

    SdlRenderer* renderer() const { return m_renderer.get(); }
    SDL_Window* window() const { return m_window; }

private:
    void enterBackground();
    void enterForeground();
    int touchIdFor(std::int64_t finger, bool create);
    void cancelTouches();

    Options m_options;
    Hooks m_hooks;
    Application* m_app = nullptr;
    SDL_Window* m_window = nullptr;
    std::unique_ptr<SdlRenderer> m_renderer;
    bool m_ownsVideo = false;
    bool m_background = false;
    bool m_mouseDown = false;
    std::unique_ptr<FramePresenter> m_presenter;
    double m_lastDrawTime = -1e9;
    std::map<std::int64_t, int> m_fingers; // SDL finger id -> touch id
};

} // namespace ve
