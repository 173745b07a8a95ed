/*
 * Drives the director in real time from an SDL window and turns mouse, finger and key input into
 * touches, back-key calls and hook calls. While the director animates, each pass of run() drains
 * the events through handleEvent(), steps the frames the clock says are due and lets the presenter
 * draw. Going to the background cancels the touches in progress and pauses through the application
 * or the director; while the director is stopped, run() waits for events instead. Window, renderer
 * and presenter come from open(), and drawing does nothing until there is a presenter.
 */
#include "engine/platform/WindowLoop.h"

#include <SDL.h>

#include <algorithm>

#include "engine/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/Application.h"
#include "engine/platform/FrameClock.h"
#include "engine/platform/FrameDrawer.h"
#include "engine/platform/FramePresenter.h"
#include "engine/render/Letterbox.h"
#include "engine/render/SdlRenderer.h"

namespace ve {
namespace {

double nowSeconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

TouchDispatcher& touches() { return Director::instance().getTouchDispatcher(); }

} // namespace

WindowLoop::WindowLoop(Options options) : m_options(std::move(options)) {}

WindowLoop::~WindowLoop() {
    // The presenter was built on a reference to the renderer, and the renderer on the window, so
    // they go in reverse order. Left to the members' own destruction, both would outlive the
    // window destroyed below.
    m_presenter.reset();
    m_renderer.reset();
    if (m_window)
        SDL_DestroyWindow(m_window);
    if (m_ownsVideo)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool WindowLoop::open() {
    if (m_window)
        return true;
    // Fingers and the mouse are told apart here; SDL must not fake one from the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        ve::log("WindowLoop: no display: %s", SDL_GetError());
        return false;
    }
    // Set before the checks below, so the destructor shuts video down even when open() gives up
    // halfway.
    m_ownsVideo = true;
    // SDL falls back to an invisible driver when no display exists; a window there is no window at all
    // (unless someone asked for that driver on purpose, as the tests do).
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
    std::string name = driver ? driver : "";
    // With SDL_VIDEODRIVER unset, the "dummy" driver counts as no display; with
    // SDL_VIDEODRIVER=dummy the two names match and the window is made.
    if ((name == "offscreen" || name == "dummy") && !(wanted && name == wanted)) {
        ve::log("WindowLoop: no display (only the %s video driver)", name.c_str());
        return false;
    }
    m_window = SDL_CreateWindow(m_options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                m_options.width, m_options.height,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE |
                                    (m_options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    if (!m_window) {
        ve::log("WindowLoop: no window: %s", SDL_GetError());
        return false;
    }
    m_renderer = SdlRenderer::createForWindow(m_window);
    if (!m_renderer) {
        ve::log("WindowLoop: no renderer for the window");
        return false;
    }
    m_renderer->setDesignSize(Director::instance().getDesignSize());
    m_presenter = std::make_unique<FramePresenter>(*m_renderer, m_options.debugBoxes, m_options.retained);
    return true;
}

Vec2 WindowLoop::windowToDesign(float x, float y) const {
    // The configured size stands in while there is no window, so events can be converted before
    // open(). For example, a 1024x768 design in a 1280x768 window has scale 1 and side bars of
    // 128, so window point (128, 0) becomes design point (0, 768).
    int w = m_options.width, h = m_options.height;
    if (m_window)
        SDL_GetWindowSize(m_window, &w, &h);
    Size design = Director::instance().getDesignSize();
    return Letterbox::fit(design, w, h).toDesign(design, x, y);
}

Vec2 WindowLoop::fingerToDesign(float x, float y) const {
    int w = m_options.width, h = m_options.height;
    if (m_window)
        SDL_GetWindowSize(m_window, &w, &h);
    // The fraction is scaled by the whole window, bars included, because windowToDesign() takes
    // the bars off afterwards. In a window 1280 wide, 0.5 becomes 640.
    return windowToDesign(x * static_cast<float>(w), y * static_cast<float>(h));
}

int WindowLoop::touchIdFor(std::int64_t finger, bool create) {
    auto it = m_fingers.find(finger);
    if (it != m_fingers.end())
        return it->second;
    // Moves and lifts pass create = false: a finger forgotten by cancelTouches() gives -1, and its
    // remaining events are dropped until it comes down again.
    if (!create)
        return -1;
    // The smallest id not in use, so ids stay small and readable in logs.
    int id = kMouseTouchId + 1;
    // With ids 1 and 3 taken, the next finger gets 2. The search starts above the mouse's id, so a
    // finger cannot collide with it.
    while (std::any_of(m_fingers.begin(), m_fingers.end(), [id](const auto& entry) { return entry.second == id; }))
        ++id;
    m_fingers[finger] = id;
    return id;
}

void WindowLoop::cancelTouches() {
    // A finger that was down when the window lost focus will never be seen lifting.
    if (m_mouseDown)
        touches().touchesCancelled(kMouseTouchId, {0, 0});
    // Clearing the flag also makes handleEvent() ignore the later motion and release of this
    // press, so a cancelled touch is not ended a second time.
    m_mouseDown = false;
    for (const auto& entry : m_fingers)
        touches().touchesCancelled(entry.second, {0, 0});
    m_fingers.clear();
}

void WindowLoop::enterBackground() {
    // Minimizing can bring focus-lost, minimized and hidden events together; the flag lets only
    // the first one through, so the application is told once.
    if (m_background)
        return;
    m_background = true;
    cancelTouches();
    // With an application set, stopping the animation is left to it. run() looks only at the
    // director's isAnimating(), not at m_background, to decide whether to sleep.
    if (m_app)
        m_app->onEnterBackground();
    else
        Director::instance().stopAnimation();
}

void WindowLoop::enterForeground() {
    if (!m_background)
        return;
    m_background = false;
    if (m_app)
        m_app->onEnterForeground();
    else
        Director::instance().startAnimation();
}

bool WindowLoop::isFullscreen() const {
    // The desktop flag includes SDL's plain full-screen bit, so a non-zero result covers either
    // kind of full screen.
    return m_window && (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void WindowLoop::toggleFullscreen() {
    if (!m_window)
        return;
    if (SDL_SetWindowFullscreen(m_window, isFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        ve::log("WindowLoop: cannot change full screen: %s", SDL_GetError());
}

// Returns false only for a quit request, the close button or Ctrl+Alt+Q, the first two only
// outside kiosk mode. Every other path breaks out to the final return true, including events that
// are ignored.
bool WindowLoop::handleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        if (m_options.kiosk) {
            ve::log("WindowLoop: kiosk mode, the quit request is ignored (Ctrl+Alt+Q leaves)");
            break;
        }
        return false;
    case SDL_APP_WILLENTERBACKGROUND:
        enterBackground();
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        enterForeground();
        break;
    case SDL_WINDOWEVENT:
        // Windows that are gone (or not ours) still leave events behind in the queue.
        if (m_window && event.window.windowID != SDL_GetWindowID(m_window))
            break;
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            enterBackground();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            enterForeground();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // A resized or uncovered window needs a new picture even if no frame was stepped;
            // run() asks mustDraw() for that case.
            if (m_presenter)
                m_presenter->invalidate();
            break;
        case SDL_WINDOWEVENT_CLOSE:
            if (m_options.kiosk) {
                ve::log("WindowLoop: kiosk mode, the close button is ignored (Ctrl+Alt+Q leaves)");
                break;
            }
            return false;
        default:
            break;
        }
        break;
    case SDL_KEYDOWN: {
        // A held key repeats its key-down event; skipping the repeats keeps a held F11 from
        // flipping full screen back and forth.
        if (event.key.repeat)
            break;
        SDL_Keycode key = event.key.keysym.sym;
        const Uint16 mod = event.key.keysym.mod;
        // Tested before the other keys and without looking at the kiosk option. Either the left or
        // the right Ctrl and Alt will do.
        if (key == SDLK_q && (mod & KMOD_CTRL) && (mod & KMOD_ALT))
            return false; // the parents' way out, in kiosk mode too
        // F11 is taken before the function-key range is tested, so the hook receives 1 to 10 and
        // 12. F5 is four past F1 and arrives as 5.
        if (key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK)
            touches().backKey();
        else if (key == SDLK_F11)
            toggleFullscreen();
        else if (key >= SDLK_F1 && key <= SDLK_F12 && m_hooks.onFunctionKey)
            m_hooks.onFunctionKey(static_cast<int>(key - SDLK_F1) + 1);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
        // Mouse events that SDL made from a touch are dropped, since the finger events below
        // already carry them. A second press while the button is down is dropped too, so each
        // mouse touch begins once.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || m_mouseDown)
            break;
        m_mouseDown = true;
        touches().touchesBegan(kMouseTouchId, windowToDesign(float(event.button.x), float(event.button.y)));
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID || !m_mouseDown)
            break;
        touches().touchesMoved(kMouseTouchId, windowToDesign(float(event.motion.x), float(event.motion.y)));
        break;
    case SDL_MOUSEBUTTONUP:
        // A release without a known press, such as one cancelled by losing focus, must not end a
        // touch.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !m_mouseDown)
            break;
        m_mouseDown = false;
        touches().touchesEnded(kMouseTouchId, windowToDesign(float(event.button.x), float(event.button.y)));
        break;
    case SDL_FINGERDOWN: {
        int id = touchIdFor(event.tfinger.fingerId, true);
        touches().touchesBegan(id, fingerToDesign(event.tfinger.x, event.tfinger.y));
        break;
    }
    case SDL_FINGERMOTION: {
        int id = touchIdFor(event.tfinger.fingerId, false);
        if (id >= 0)
            touches().touchesMoved(id, fingerToDesign(event.tfinger.x, event.tfinger.y));
        break;
    }
    case SDL_FINGERUP: {
        int id = touchIdFor(event.tfinger.fingerId, false);
        if (id >= 0) {
            touches().touchesEnded(id, fingerToDesign(event.tfinger.x, event.tfinger.y));
            // Forgetting the finger frees its touch id for the next one that comes down.
            m_fingers.erase(event.tfinger.fingerId);
        }
        break;
    }
    default:
        break;
    }
    return true;
}

void WindowLoop::drawFrame(bool present) {
    if (m_presenter)
        m_presenter->drawAll(present);
}

bool WindowLoop::drawIfChanged() {
    // Any outcome except Skipped counts as a draw, whether the whole picture or only a part was
    // redrawn.
    return m_presenter && m_presenter->drawIfChanged() != FramePresenter::Outcome::Skipped;
}

bool WindowLoop::screenshot(const std::string& path) {
    if (!m_renderer)
        return false;
    return FrameDrawer::screenshot(*m_renderer, m_options.debugBoxes, path);
}

// Gives 1 only when the window cannot be opened; each way of leaving the loop gives 0.
int WindowLoop::run() {
    if (!m_window && !open())
        return 1;
    Director& director = Director::instance();
    FrameClock clock(Director::kFrameTime, m_options.maxCatchUpFrames);
    clock.reset(nowSeconds());
    SDL_Event event;
    while (true) {
        if (!director.isAnimating()) {
            // Stopped (in the background): sleep until something happens instead of spinning.
            if (SDL_WaitEvent(&event) && !handleEvent(event))
                return 0;
            // The wait hands over a single event, so the rest of the queue is emptied before the
            // picture is drawn once for all of them.
            while (SDL_PollEvent(&event))
                if (!handleEvent(event))
                    return 0;
            if (m_hooks.shouldQuit && m_hooks.shouldQuit())
                return 0;
            drawFrame();
            // No catch-up for the time spent away.
            clock.reset(nowSeconds());
            // Back to the top, where isAnimating() is asked again, since one of those events may
            // have started the director.
            continue;
        }
        while (SDL_PollEvent(&event))
            if (!handleEvent(event))
                return 0;
        const double now = nowSeconds();
        int frames = clock.framesDue(now);
        // The director is asked before each step: if three frames are due and the first stops the
        // animation, the other two are not run.
        for (int i = 0; i < frames && director.isAnimating(); ++i) {
            if (m_hooks.beforeFrame)
                m_hooks.beforeFrame();
            director.stepFrame();
            // A frame that asked to leave is the last one, even when more were due.
            if (m_hooks.shouldQuit && m_hooks.shouldQuit())
                return 0;
        }
        // Asked again here because no step, and so no check, happens in a pass with zero frames
        // due.
        if (m_hooks.shouldQuit && m_hooks.shouldQuit())
            return 0;
        // A draw only after a step (vsync then holds it to one per refresh), no more often than
        // --max-fps, and only when the picture changed; otherwise sleep until the next frame is due.
        const double minInterval = m_options.maxFps > 0 ? 1.0 / m_options.maxFps : 0.0;
        bool drew = false;
        const bool invalid = m_presenter && m_presenter->mustDraw();
        // The 2 ms slack lets a draw through that comes slightly early. At maxFps 30 the interval
        // is 33.3 ms, so 31.3 ms since the last draw is enough; without slack a frame at 33 ms
        // would wait for a later pass. The very negative starting value of m_lastDrawTime lets the
        // first draw pass.
        if ((frames > 0 || invalid) && now - m_lastDrawTime >= minInterval - 0.002) {
            drew = drawIfChanged();
            if (drew)
                m_lastDrawTime = now;
        }
        if (!drew) {
            // Rounded down so the sleep does not overshoot the next frame: 12.5 ms becomes 12. The
            // minimum of 1 keeps a nearly due frame from spinning the loop, and a negative value
            // from turning into a huge unsigned delay.
            const int ms = static_cast<int>(clock.secondsUntilNext() * 1000.0);
            SDL_Delay(static_cast<Uint32>(std::max(1, ms)));
        }
    }
}

} // namespace ve
