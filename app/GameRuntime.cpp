/*
 * Runs one game session, from setup through frames to teardown. The constructor only stores the
 * options and makes the AppDelegate; launch() clears leftovers, then sets up files, store, loop,
 * audio, host and scenes in that order and starts the application. After that exactly one of the
 * headless loop and the window loop exists, and stepFrame() or runWindowLoop() drives it. Host
 * calls wait in HostInbox and are drained before the director steps. The destructor takes
 * everything down through Impl::teardown(), whose order matters because scenes and textures depend
 * on the renderer.
 */
#include "app/GameRuntime.h"

#include <atomic>
#include <cmath>
#include <filesystem>

#include "app/AppDelegate.h"
#include "app/GameDrawStates.h"
#include "app/Globals.h"
#include "app/HostInbox.h"
#include "app/Languages.h"
#include "app/NativeBridge.h"
#include "app/SceneRegistry.h"
#include "engine/Log.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/core/TextureCache.h"
#include "engine/data/FileUtils.h"
#include "engine/data/KeyValueStore.h"
#include "engine/platform/FrameDrawer.h"
#include "engine/platform/HeadlessLoop.h"
#include "engine/platform/PlatformSetup.h"
#include "engine/platform/WindowLoop.h"
#include "engine/render/SdlRenderer.h"
#include "host/DesktopHost.h"
#include "host/HostBridge.h"

namespace {

// Not owning: set by the constructor and cleared by the destructor of the runtime it points to.
GameRuntime* g_current = nullptr;

// Asks for the director only if one exists, so reading the clock never creates one; between a
// reset and the next launch the time is 0.0.
double directorTime() {
    ve::Director* director = ve::Director::instanceIfExists();
    return director ? director->getGameTime() : 0.0;
}

void stopAllSound() {
    ve::AudioEngine& audio = ve::audio();
    audio.stopAllEffects();
    audio.stopBackgroundMusic();
}

// The keys a developer uses to try the host's shrink requests on the desktop.
const char* shrinkRequestForKey(int functionKey) {
    switch (functionKey) {
    case 2: return "80";
    case 3: return "-81";
    case 4: return "99";
    default: return nullptr;
    }
}

// An installed game keeps its assets in ../share/velmora next to the program; a build uses its own.
std::string defaultAssetFolder() {
    // The error_code overloads keep a failed lookup from throwing, so the build's own folder is
    // used instead. A program at /opt/game/bin/prog gives /opt/game/share/velmora, and that counts
    // only if it is a directory.
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        std::filesystem::path installed = exe.parent_path().parent_path() / "share" / "velmora";
        if (std::filesystem::is_directory(installed, ec))
            return installed.string();
    }
    return VELMORA_DEFAULT_ASSET_DIR;
}

} // namespace

struct GameRuntime::Impl {
    GameOptions options;
    // At most one of headless and window is set; both are null before launch and after a failed
    // open, and renderer() then answers null.
    std::unique_ptr<ve::HeadlessLoop> headless;
    std::unique_ptr<ve::WindowLoop> window;
    std::unique_ptr<DesktopHost> host;
    std::unique_ptr<AppDelegate> app;
    // Borrowed from installAudio(), not owned. It must be nulled whenever the engine it points to
    // is replaced, as teardown() does.
    ve::RecordingAudioEngine* recorder = nullptr;
    // Atomic so that the host's exit callback and the loop's quit check need not run on the same
    // thread.
    std::atomic<bool> exitRequested{false};
    bool launched = false;

    ve::SdlRenderer* renderer() const {
        if (headless)
            return headless->renderer();
        if (window)
            return window->renderer();
        return nullptr;
    }

    void teardown() {
        // The launched check keeps a runtime that never launched from touching the store's
        // singleton just to flush it.
        if (ve::KeyValueStore* store = launched ? &ve::KeyValueStore::instance() : nullptr)
            store->flush();
        if (launched)
            stopAllSound();
        HostBridge::instance().setClock(nullptr);
        // The host goes while Impl is still whole, because its exit callback holds a raw pointer
        // to Impl.
        host.reset();
        // Scenes go first, then the textures, while the renderer that holds their pixels still exists.
        ve::Director::resetInstance();
        ve::TextureCache::resetInstance();
        headless.reset();
        window.reset();
        if (recorder) {
            // A fresh recording engine takes the place of the installed one, so later sound calls
            // in this process still find an engine.
            ve::AudioEngine::setInstance(std::make_unique<ve::RecordingAudioEngine>());
            recorder = nullptr;
        }
        ve::KeyValueStore::resetInstance();
        HostInbox::instance().clear();
        // onLaunch() pushed this run's language in; left there, it would answer for the locale
        // after the run has ended.
        setDeviceLanguageID(-1);
        launched = false;
    }
};

GameRuntime::GameRuntime(GameOptions options) : m_impl(std::make_unique<Impl>()) {
    m_impl->options = std::move(options);
    // The language is read from the stored options because the parameter has already been moved
    // from.
    m_impl->app = std::make_unique<AppDelegate>(
        AppDelegate::Settings{DesktopHost::trackingIdFromEnvironment(), m_impl->options.language});
    if (g_current)
        ve::log("GameRuntime: a second runtime replaces the first as current");
    g_current = this;
}

GameRuntime::~GameRuntime() {
    // Also runs after a failed or skipped launch, so each step in teardown() has to cope with
    // members that were never set.
    m_impl->teardown();
    if (g_current == this)
        g_current = nullptr;
}

GameRuntime* GameRuntime::current() { return g_current; }

// A repeated call after success returns true and changes nothing. A failed open returns false with
// launched still unset, so stepFrame() keeps refusing to run.
bool GameRuntime::launch() {
    Impl& d = *m_impl;
    if (d.launched)
        return true;
    const GameOptions& o = d.options;

    // Each run starts from launch defaults, whatever an earlier run in this process left behind.
    resetGlobals();
    HostInbox::instance().clear();
    ve::Director::resetInstance();
    ve::TextureCache::resetInstance();
    HostBridge::instance().takeCalls();

    ve::FileUtils& files = ve::FileUtils::instance();
    files.setSearchPaths(o.assetDirs.empty() ? std::vector<std::string>{defaultAssetFolder()} : o.assetDirs);
    ve::log("GameRuntime: assets from %s", files.getSearchPaths().front().c_str());
    files.setWritablePath(o.dataDir.empty() ? ve::FileUtils::defaultWritablePath() : o.dataDir);
    ve::FileUtils::removeStaleTempFiles(files.getWritablePath());
    // Dropped and made again only after the writable path is set, so no store from an earlier run
    // or path carries over.
    ve::KeyValueStore::resetInstance();
    ve::KeyValueStore::instance();
    ve::Random::global().setSeed(o.seed);

    ve::PlatformSetup::keepLargeBlocksReturnable();
    if (o.headless) {
        d.headless = std::make_unique<ve::HeadlessLoop>(ve::HeadlessLoop::Options{o.render, o.debugBoxes, 1024, 768});
        if (!d.headless->open()) {
            ve::log("GameRuntime: cannot start the headless loop");
            d.headless.reset();
            return false;
        }
        // The headless loop drains the inbox through this hook, which is why stepFrame() doesn't
        // drain it for headless runs.
        d.headless->setBeforeFrame([] { HostInbox::instance().drain(); });
    } else {
        ve::WindowLoop::Options windowOptions;
        windowOptions.debugBoxes = o.debugBoxes;
        windowOptions.fullscreen = o.fullscreen;
        windowOptions.kiosk = o.kiosk;
        windowOptions.maxFps = o.maxFps;
        windowOptions.width = o.windowWidth;
        windowOptions.height = o.windowHeight;
        d.window = std::make_unique<ve::WindowLoop>(windowOptions);
        if (!d.window->open()) {
            ve::log("GameRuntime: cannot open the window");
            d.window.reset();
            return false;
        }
    }
    // The loop has to be open by now, since renderer() gets its answer from it; with no renderer
    // there is nothing to warm up.
    if (o.warmUpDrawing && d.renderer())
        d.renderer()->warmUp(GameDrawStates::all());
    ve::PlatformSetup::wireFiles(d.renderer());
    // The argument is true for a windowed run, or a headless one with realAudio, but mute
    // overrides both: realAudio and mute together give false.
    d.recorder = &ve::PlatformSetup::installAudio((o.realAudio || !o.headless) && !o.mute);
    d.recorder->setMuted(o.mute);
    HostBridge::instance().setClock(directorTime);

    DesktopHost::Options hostOptions;
    hostOptions.writableFolder = files.getWritablePath();
    hostOptions.picturesFolder = o.picturesDir;
    hostOptions.trackingId = DesktopHost::trackingIdFromEnvironment();
    // Flushes after each value, so a host write doesn't wait for the flush at exit.
    hostOptions.storeInt = [](const std::string& key, int value) {
        ve::KeyValueStore& kv = ve::KeyValueStore::instance();
        kv.setInt(key, value);
        kv.flush();
    };
    hostOptions.onShareFinished = [] { NativeBridge::saveShareCallback(); };
    Impl* impl = m_impl.get();
    const bool kiosk = o.kiosk;
    // Leaving is only requested here: the window loop sees the flag through its shouldQuit hook.
    // Store and sound are dealt with at once rather than when the loop ends. In kiosk mode the
    // request is logged and dropped.
    hostOptions.onExit = [impl, kiosk] {
        if (kiosk) {
            ve::log("GameRuntime: kiosk mode, the game stays open (Ctrl+Alt+Q leaves)");
            return;
        }
        impl->exitRequested = true;
        ve::KeyValueStore::instance().flush();
        stopAllSound();
    };
    hostOptions.clock = directorTime;
    d.host = std::make_unique<DesktopHost>(std::move(hostOptions));

    // Must come before SceneRegistry::make() below, which finds the start screen by its class
    // name.
    registerGameScenes();
    if (d.window)
        d.window->setApplication(d.app.get());
    // From here on stepFrame() works, and teardown() flushes the store and stops the sound.
    d.launched = true;
    d.app->onLaunch();

    // Comes after onLaunch(), which starts the director with the splash; the start screen then
    // replaces that scene.
    if (!o.startClass.empty()) {
        if (ve::RefPtr<ve::Scene> start = SceneRegistry::instance().make(o.startClass))
            ve::Director::instance().replaceScene(start); // no transition; applied first thing next frame
        else
            ve::log("GameRuntime: unknown screen class \"%s\"; staying on the splash", o.startClass.c_str());
    }
    return true;
}

void GameRuntime::stepFrame() {
    Impl& d = *m_impl;
    if (!d.launched) {
        ve::log("GameRuntime: stepFrame before launch");
        return;
    }
    if (d.headless) {
        d.headless->stepFrame();
        return;
    }
    // Waiting host calls run first so that their effects are part of this frame's step and
    // drawing.
    HostInbox::instance().drain();
    ve::Director::instance().stepFrame();
    if (d.window)
        d.window->drawFrame();
}

void GameRuntime::advanceFrames(int frames) {
    for (int i = 0; i < frames; ++i)
        stepFrame();
}

void GameRuntime::advanceSeconds(double seconds) {
    if (seconds <= 0)
        return;
    // With frames of 1/60 s, 0.02 s is 1.2 frames and runs one, 0.03 s is 1.8 and runs two, and
    // 0.008 s is 0.48 and runs none.
    advanceFrames(static_cast<int>(std::lround(seconds / ve::Director::kFrameTime)));
}

bool GameRuntime::screenshot(const std::string& path) {
    ve::SdlRenderer* renderer = m_impl->renderer();
    if (!renderer) {
        ve::log("screenshot: not rendering, %s not written", path.c_str());
        return false;
    }
    return ve::FrameDrawer::screenshot(*renderer, m_impl->options.debugBoxes, path);
}

// Blocks until the loop ends and passes on its exit code, or returns 1 when the runtime has no
// window. The hooks do what stepFrame() does for the inbox and add the developer keys and the exit
// flag.
int GameRuntime::runWindowLoop() {
    Impl& d = *m_impl;
    if (!d.window) {
        ve::log("GameRuntime: runWindowLoop without a window");
        return 1;
    }
    ve::WindowLoop::Hooks hooks;
    hooks.beforeFrame = [] { HostInbox::instance().drain(); };
    hooks.onFunctionKey = [](int key) {
        if (const char* request = shrinkRequestForKey(key))
            NativeBridge::ScaleMyView(request);
    };
    Impl* impl = m_impl.get();
    hooks.shouldQuit = [impl] { return impl->exitRequested.load(); };
    d.window->setHooks(std::move(hooks));
    int code = d.window->run();
    // The loop can also end without the host's exit callback, so the flush and the silencing are
    // repeated here.
    ve::KeyValueStore::instance().flush();
    stopAllSound();
    return code;
}

bool GameRuntime::exitRequested() const { return m_impl->exitRequested; }
const GameOptions& GameRuntime::options() const { return m_impl->options; }
AppDelegate& GameRuntime::app() { return *m_impl->app; }
// Valid only after a successful launch(), which creates the host; app() works from construction
// on.
DesktopHost& GameRuntime::host() { return *m_impl->host; }
ve::RecordingAudioEngine& GameRuntime::audioRecorder() {
    if (m_impl->recorder)
        return *m_impl->recorder;
    ve::log("GameRuntime: audioRecorder before launch; answering with an empty recorder");
    // One static recorder shared by all early callers, so the returned reference stays valid;
    // launch() doesn't install it, so the game's sounds don't appear in it.
    static ve::RecordingAudioEngine unused;
    return unused;
}
ve::SdlRenderer* GameRuntime::renderer() { return m_impl->renderer(); }
std::string GameRuntime::writableFolder() const { return ve::FileUtils::instance().getWritablePath(); }
double GameRuntime::gameTime() const { return directorTime(); }
