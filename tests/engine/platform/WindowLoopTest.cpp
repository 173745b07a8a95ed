/*
 * Feeds hand-made SDL events to the window loop, or lets it run for a few frames, and checks what
 * reaches the game. Mouse and finger events pass through the loop's conversion from window to
 * design coordinates and arrive at a recording layer in the running scene; window events reach a
 * counting application. Other tests use the loop's hooks to change the scene, count frames and end
 * the run. The scene belongs to the shared Director, so it is reset around tests, and tests are
 * skipped where no window can be opened.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/WindowLoop.h"
#include "engine/render/SdlRenderer.h"

namespace {

// Counts the moves to and from the background and passes them on to the Director, so a test can
// check both the number of calls and whether animation really stopped.
class CountingApp : public ve::Application {
public:
    bool onLaunch() override { return true; }
    void onEnterBackground() override {
        ++background;
        ve::Director::instance().stopAnimation();
    }
    void onEnterForeground() override {
        ++foreground;
        ve::Director::instance().startAnimation();
    }
    int background = 0, foreground = 0;
};

// Writes down the touches it receives in order of arrival. It must switch on touches and the back
// key in init, as a test adds it to the scene with no further setup.
class Probe : public ve::Layer {
public:
    bool init() override {
        setTouchEnabled(true);
        setBackKeyEnabled(true);
        return true;
    }
    struct Seen {
        char phase;
        int id;
        ve::Vec2 at;
    };
    std::vector<Seen> seen;
    int backKeys = 0;
    void handleTouchesBegan(const ve::TouchSet& t) override { record('b', t); }
    void handleTouchesMoved(const ve::TouchSet& t) override { record('m', t); }
    void handleTouchesEnded(const ve::TouchSet& t) override { record('e', t); }
    void handleTouchesCancelled(const ve::TouchSet& t) override { record('c', t); }
    void handleBackKey() override { ++backKeys; }

private:
    void record(char phase, const ve::TouchSet& touches) {
        // One entry is made per touch, not per call, so the size of the list counts touches. Id
        // and place are stored as values and stay readable after the event is over.
        for (ve::Touch* t : touches)
            seen.push_back({phase, t->getId(), t->getLocation()});
    }
};

// SDL puts the mouse's id in `which`; SDL_TOUCH_MOUSEID there marks a mouse event that SDL made up
// from a touch.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// The motion's button state stays zero, so the loop can tell a drag from a hover only by
// remembering the earlier button events.
SDL_Event mouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window, from 0 to 1 with y counting down, unlike
// the pixel positions of the mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// The modifiers stay zero; a test that needs Ctrl or Alt sets them on the returned event.
SDL_Event key(SDL_Keycode code, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// The window's id is filled in because the loop ignores events that carry another window's id.
SDL_Event windowEvent(SDL_Window* window, Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(window);
    e.window.event = what;
    return e;
}

// The loop's window on SDL's offscreen driver (asked for explicitly, as the tests' environment does).
class WindowLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        ve::Director::resetInstance();
        loop = std::make_unique<ve::WindowLoop>(ve::WindowLoop::Options{});
        // A skip here leaves probe null and the test body does not run, but TearDown still does,
        // so it has to cope with a half-finished setup.
        if (!loop->open())
            GTEST_SKIP() << "no offscreen window";
        loop->setApplication(&app);
        probe = ve::create<Probe>();
        auto scene = ve::Scene::create();
        scene->addChild(probe);
        ve::Director::instance().runWithScene(scene);
    }
    void TearDown() override {
        // The order matters: the probe and the Director's scene are let go first, so the nodes are
        // gone before the loop takes its window and renderer with it.
        probe = nullptr;
        ve::Director::resetInstance();
        loop.reset();
    }

    // Declared before the loop, which is given its address, so the application is destroyed after
    // the loop.
    CountingApp app;
    std::unique_ptr<ve::WindowLoop> loop;
    ve::RefPtr<Probe> probe;
};

TEST_F(WindowLoopTest, MouseIsFingerZeroInDesignSpace) {
    loop->handleEvent(mouseMotion(10, 10)); // no button: not a touch
    loop->handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 0, 0));
    loop->handleEvent(mouseMotion(512, 384));
    loop->handleEvent(mouseButton(SDL_MOUSEBUTTONUP, 1024, 768));
    // Four events give three touches, because the motion before the press is dropped. The window's
    // top-left (0, 0) becomes design (0, 768), as y is turned over.
    ASSERT_EQ(probe->seen.size(), 3u);
    EXPECT_EQ(probe->seen[0].phase, 'b');
    EXPECT_EQ(probe->seen[0].id, 0);
    EXPECT_EQ(probe->seen[0].at, ve::Vec2(0, 768));
    EXPECT_EQ(probe->seen[1].phase, 'm');
    EXPECT_EQ(probe->seen[1].at, ve::Vec2(512, 384));
    EXPECT_EQ(probe->seen[2].phase, 'e');
    EXPECT_EQ(probe->seen[2].at, ve::Vec2(1024, 0));
}

TEST_F(WindowLoopTest, LetterboxesDesignSpaceInAResizedWindow) {
    // The scale is the smaller of 2048 / 1024 = 2 and 384 / 768 = 0.5, so the picture is 512 wide
    // and leaves (2048 - 512) / 2 = 768 on each side.
    SDL_SetWindowSize(loop->window(), 2048, 384);
    int w = 0, h = 0;
    SDL_GetWindowSize(loop->window(), &w, &h);
    if (w != 2048 || h != 384)
        GTEST_SKIP() << "this video driver does not resize windows";
    // Half size, centred: the picture spans x 768..1280 of the window.
    EXPECT_EQ(loop->windowToDesign(1024, 192), ve::Vec2(512, 384));
    EXPECT_EQ(loop->windowToDesign(768, 0), ve::Vec2(0, 768));
    EXPECT_EQ(loop->windowToDesign(1280, 384), ve::Vec2(1024, 0));
    // Here x is (100 - 768) / 0.5 = -1336: positions on a bar are not clamped to the picture's
    // edge.
    EXPECT_LT(loop->windowToDesign(100, 100).x, 0) << "a tap on a bar lands outside the design";
}

// A node that paints one design-space rectangle.
class Patch : public ve::Node {
public:
    ve::Rect rect;
    ve::Color4B color;
    void draw(ve::RenderSink& sink, const ve::AffineTransform&, std::uint8_t opacity) override {
        ve::Color4B shown = color;
        shown.a = static_cast<std::uint8_t>(color.a * opacity / 255);
        // The transform is built from the rectangle alone and the node's own is ignored, so moving
        // this node or its parent would not move what it paints.
        sink.drawSolidRect(ve::AffineTransform{1, 0, 0, 1, rect.origin.x, rect.origin.y}, rect.size, shown);
    }
};

TEST(WindowLoopShape, ATapInAWideWindowLandsWhereItIsDrawn) {
    ve::Director::resetInstance();
    ve::WindowLoop::Options options;
    options.width = 1280; // 5:3, so the 4:3 picture has bars of 128 at each side
    options.height = 768;
    ve::WindowLoop loop(options);
    if (!loop.open())
        GTEST_SKIP() << "no offscreen window";
    auto probe = ve::create<Probe>();
    auto patch = ve::create<Patch>();
    patch->rect = ve::Rect(100, 100, 100, 100);
    patch->color = {0, 255, 0, 255};
    auto scene = ve::Scene::create();
    scene->addChild(probe);
    scene->addChild(patch);
    ve::Director::instance().runWithScene(scene);
    ve::Director::instance().stepFrame();

    // Window (128 + 150, 768 - 150) is design (150, 150), inside the green patch.
    loop.handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 128 + 150, 768 - 150));
    ASSERT_EQ(probe->seen.size(), 1u);
    EXPECT_EQ(probe->seen[0].at, ve::Vec2(150, 150));
    // The same point as a fraction of the whole window, bars included: 278 / 1280 and 618 / 768.
    // Going through floats may cost a little precision, hence the margin below.
    loop.handleEvent(finger(SDL_FINGERDOWN, 3, (128 + 150) / 1280.f, (768 - 150) / 768.f));
    ASSERT_EQ(probe->seen.size(), 2u);
    EXPECT_NEAR(probe->seen[1].at.x, 150, 0.01);
    EXPECT_NEAR(probe->seen[1].at.y, 150, 0.01);

    loop.drawFrame(false);
    ve::Image shown = loop.renderer()->readPixels();
    ASSERT_EQ(shown.width, 1024) << "the picture is the letterbox, not the whole window";
    ASSERT_EQ(shown.height, 768);
    // The picture read back starts at the letterbox's own corner, so design x 150 is column 150
    // and the bar's 128 is not added.
    const std::uint8_t* p = shown.pixel(150, 768 - 150);
    EXPECT_EQ(p[1], 255);
    EXPECT_EQ(p[0], 0);
    const std::uint8_t* q = shown.pixel(250, 768 - 150);
    EXPECT_NE(q[1], 255) << "right of the patch";
    probe = nullptr;
    patch = nullptr;
    ve::Director::resetInstance();
}

TEST(WindowLoopShape, KioskIgnoresCloseAndQuitButCtrlAltQLeaves) {
    struct Case {
        bool kiosk;
        bool closeEnds;
    };
    // A new loop is made for each case, since the kiosk setting is handed over when the loop is
    // built.
    for (Case c : {Case{false, true}, Case{true, false}}) {
        ve::Director::resetInstance();
        ve::WindowLoop::Options options;
        options.kiosk = c.kiosk;
        ve::WindowLoop loop(options);
        if (!loop.open())
            GTEST_SKIP() << "no offscreen window";
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        // handleEvent returns false when the loop should end, so the result is negated to compare
        // it with closeEnds.
        EXPECT_EQ(!loop.handleEvent(quit), c.closeEnds) << "kiosk " << c.kiosk;
        EXPECT_EQ(!loop.handleEvent(windowEvent(loop.window(), SDL_WINDOWEVENT_CLOSE)), c.closeEnds);
        SDL_Event q = key(SDLK_q);
        EXPECT_TRUE(loop.handleEvent(q)) << "q alone is nothing";
        q.key.keysym.mod = KMOD_LCTRL;
        EXPECT_TRUE(loop.handleEvent(q));
        // The same key is tried alone, with Ctrl and then with Ctrl and Alt; just the last may end
        // the loop, and it must do so in both modes.
        q.key.keysym.mod = KMOD_LCTRL | KMOD_LALT;
        EXPECT_FALSE(loop.handleEvent(q)) << "Ctrl+Alt+Q always leaves";
    }
    ve::Director::resetInstance();
}

// SDL can report one tap as both a finger and a mouse event; taking both would give the game two
// touches for it.
TEST_F(WindowLoopTest, MouseEventsMadeFromTouchesAreIgnored) {
    loop->handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID));
    loop->handleEvent(mouseButton(SDL_MOUSEBUTTONUP, 5, 5, SDL_TOUCH_MOUSEID));
    EXPECT_TRUE(probe->seen.empty());
}

TEST_F(WindowLoopTest, FingersGetTheirOwnSmallIds) {
    loop->handleEvent(finger(SDL_FINGERDOWN, 9001, 0.25f, 0.25f));
    loop->handleEvent(finger(SDL_FINGERDOWN, 42, 0.5f, 1.0f));
    loop->handleEvent(finger(SDL_FINGERMOTION, 9001, 0.5f, 0.5f));
    loop->handleEvent(finger(SDL_FINGERUP, 9001, 0.5f, 0.5f));
    // Id 0 is the mouse's, so fingers count from 1: 9001 gets 1 and 42 gets 2. Once 9001 lifts, 1
    // is the lowest free id and goes to finger 7, while 42 still holds 2.
    loop->handleEvent(finger(SDL_FINGERDOWN, 7, 0.0f, 0.0f)); // reuses the freed id
    loop->handleEvent(finger(SDL_FINGERMOTION, 555, 0.1f, 0.1f)); // never went down
    ASSERT_EQ(probe->seen.size(), 5u);
    EXPECT_EQ(probe->seen[0].id, 1);
    // 0.25 of 1024 is 256, and 0.25 down from the top is 768 - 192 = 576.
    EXPECT_EQ(probe->seen[0].at, ve::Vec2(256, 576));
    EXPECT_EQ(probe->seen[1].id, 2);
    EXPECT_EQ(probe->seen[1].at, ve::Vec2(512, 0));
    EXPECT_EQ(probe->seen[2].phase, 'm');
    EXPECT_EQ(probe->seen[2].id, 1);
    EXPECT_EQ(probe->seen[3].phase, 'e');
    EXPECT_EQ(probe->seen[4].phase, 'b');
    EXPECT_EQ(probe->seen[4].id, 1);
}

TEST_F(WindowLoopTest, EscapeAndBackspaceAreTheBackKey) {
    loop->handleEvent(key(SDLK_ESCAPE));
    loop->handleEvent(key(SDLK_BACKSPACE));
    loop->handleEvent(key(SDLK_BACKSPACE, true)); // held down: one press only
    loop->handleEvent(key(SDLK_a));
    // Escape and the first Backspace count; the repeat and the letter do not.
    EXPECT_EQ(probe->backKeys, 2);
}

TEST_F(WindowLoopTest, FunctionKeysReachTheHook) {
    std::vector<int> pressed;
    ve::WindowLoop::Hooks hooks;
    hooks.onFunctionKey = [&](int n) { pressed.push_back(n); };
    loop->setHooks(hooks);
    loop->handleEvent(key(SDLK_F2));
    loop->handleEvent(key(SDLK_F3));
    loop->handleEvent(key(SDLK_F4));
    EXPECT_EQ(pressed, (std::vector<int>{2, 3, 4}));
}

TEST_F(WindowLoopTest, FocusAndMinimiseMoveTheAppBetweenBackgroundAndForeground) {
    // A finger has to be down before focus goes, or there would be nothing to cancel.
    loop->handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 100));
    loop->handleEvent(windowEvent(loop->window(), SDL_WINDOWEVENT_FOCUS_LOST));
    loop->handleEvent(windowEvent(loop->window(), SDL_WINDOWEVENT_MINIMIZED)); // already away: no second call
    EXPECT_EQ(app.background, 1);
    EXPECT_TRUE(loop->isInBackground());
    EXPECT_FALSE(ve::Director::instance().isAnimating());
    ASSERT_EQ(probe->seen.size(), 2u);
    EXPECT_EQ(probe->seen[1].phase, 'c') << "the finger held when focus went is cancelled";

    loop->handleEvent(windowEvent(loop->window(), SDL_WINDOWEVENT_RESTORED));
    loop->handleEvent(windowEvent(loop->window(), SDL_WINDOWEVENT_FOCUS_GAINED));
    // Being restored and gaining focus are two events but one return, so the application is told
    // once.
    EXPECT_EQ(app.foreground, 1);
    EXPECT_FALSE(loop->isInBackground());
    EXPECT_TRUE(ve::Director::instance().isAnimating());
}

TEST_F(WindowLoopTest, EventsOfOtherWindowsAreIgnored) {
    SDL_Event lost = windowEvent(loop->window(), SDL_WINDOWEVENT_FOCUS_LOST);
    // Any id other than the loop's own window will do; the event is otherwise the one that sends
    // the application to the background.
    lost.window.windowID += 1000;
    loop->handleEvent(lost);
    EXPECT_EQ(app.background, 0);
    EXPECT_TRUE(ve::Director::instance().isAnimating());
}

TEST_F(WindowLoopTest, QuitAndCloseEndTheLoop) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(loop->handleEvent(quit));
    EXPECT_FALSE(loop->handleEvent(windowEvent(loop->window(), SDL_WINDOWEVENT_CLOSE)));
    // The loop does not remember the two refusals above: the answer belongs to the event just
    // handled.
    EXPECT_TRUE(loop->handleEvent(key(SDLK_a)));
}

TEST_F(WindowLoopTest, RunStopsWhenTheGameAsksAndStepsFrames) {
    int frames = 0;
    ve::WindowLoop::Hooks hooks;
    hooks.beforeFrame = [&] { ++frames; };
    // Both counters end at 3, so the third frame is still stepped before the request to quit takes
    // effect.
    hooks.shouldQuit = [&] { return frames >= 3; };
    loop->setHooks(hooks);
    EXPECT_EQ(loop->run(), 0);
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(ve::Director::instance().getFrameCount(), 3u);
}

TEST_F(WindowLoopTest, AStillScreenPresentsNothingUntilSomethingChanges) {
    auto patch = ve::create<Patch>();
    patch->rect = ve::Rect(0, 0, 200, 200);
    patch->color = {255, 0, 0, 255};
    probe->addChild(patch);
    int frames = 0;
    std::uint64_t presentedBeforeChange = 0;
    ve::Image before, after;
    ve::WindowLoop::Hooks hooks;
    hooks.beforeFrame = [&] {
        // At frame 40 the count is taken first, then the old picture is drawn and read, and the
        // opacity changes last, so `before` cannot show the change. This direct draw is not among
        // the two presented frames expected at the end.
        if (++frames == 40) {
            presentedBeforeChange = loop->presentedFrames();
            loop->drawFrame(false);
            before = loop->renderer()->readPixels();
            patch->setOpacity(128); // the only change on an otherwise still screen
        }
    };
    hooks.shouldQuit = [&] {
        // The change is made in the hook of frame 40, so by frame 41 the loop has had its chance
        // to draw it. The empty check keeps the first reading; later passes leave it alone.
        if (frames >= 41 && after.empty()) {
            after = loop->renderer()->readPixels(); // what the loop drew after the change
        }
        return frames >= 60;
    };
    loop->setHooks(hooks);
    EXPECT_EQ(loop->run(), 0);
    EXPECT_EQ(presentedBeforeChange, 1u) << "only the first frame of a still screen is drawn";
    EXPECT_EQ(loop->presentedFrames(), 2u) << "the change is drawn once, then the screen is still again";
    // Two of the 60 frames are drawn, which leaves about 58 skipped; the bound allows some slack.
    EXPECT_GE(loop->skippedFrames(), 50u);
    ASSERT_FALSE(before.empty());
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(before.pixel(100, 768 - 100)[0], 255);
    // Red at opacity 128 over black comes to about 128, well under 200, while a stale picture
    // would still show 255.
    EXPECT_LT(after.pixel(100, 768 - 100)[0], 200) << "the frame after the change shows it, not a stale picture";
}

TEST_F(WindowLoopTest, MaxFpsDrawsLessOftenWhileTheGameStillStepsEveryFrame) {
    auto patch = ve::create<Patch>();
    patch->rect = ve::Rect(0, 0, 200, 200);
    // The fixture's own scene and loop are given up here, because this test needs a loop built
    // with other options. The old loop goes before the new one opens its window.
    probe = nullptr;
    ve::Director::resetInstance();
    ve::WindowLoop::Options options;
    options.maxFps = 20;
    auto capped = std::make_unique<ve::WindowLoop>(options);
    loop.reset();
    if (!capped->open())
        GTEST_SKIP() << "no offscreen window";
    auto scene = ve::Scene::create();
    scene->addChild(patch);
    ve::Director::instance().runWithScene(scene);
    int frames = 0;
    ve::WindowLoop::Hooks hooks;
    // The opacity runs from 1 to 60 and differs on each frame, so frames left undrawn are due to
    // the cap and not to a still screen.
    hooks.beforeFrame = [&] { patch->setOpacity(static_cast<std::uint8_t>(++frames)); }; // changes every frame
    hooks.shouldQuit = [&] { return frames >= 60; };
    capped->setHooks(hooks);
    EXPECT_EQ(capped->run(), 0);
    EXPECT_EQ(ve::Director::instance().getFrameCount(), 60u) << "game time keeps its 60 steps a second";
    // 60 steps are one second of game time, which at 20 draws a second gives about 20. The bounds
    // of 10 and 24 leave room for uneven timing, but a loop that ignored the cap would fail.
    EXPECT_LE(capped->presentedFrames(), 24u) << "about 20 draws in the second, not 60";
    EXPECT_GE(capped->presentedFrames(), 10u);
    patch = nullptr;
}

} // namespace
