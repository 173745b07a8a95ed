#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AppDelegate;
class DesktopHost;
namespace ve {
class RecordingAudioEngine;
class SdlRenderer;
}

// How the game is started: by main(), the automation driver, the demo, the monkey run and tests.
struct GameOptions {
    bool headless = false;               // fixed 1/60 s frames, no window, offscreen drawing
    bool render = true;                  // false: skip drawing entirely (--no-render)
    std::uint64_t seed = 1;              // the one random source
    std::string language;                // device language code (--lang); empty: from the locale
    std::string dataDir;                 // writable folder (--data-dir); empty: the default
    std::vector<std::string> assetDirs;  // asset folders (--assets); empty: the build's asset folder
    std::string startClass;              // --start: this screen instead of the splash, after launch
    bool debugBoxes = false;             // draw node boxes (--debug-boxes)
    bool realAudio = false;              // play through the sound device as well as recording
    std::string picturesDir;             // where gallery and share copies go; empty: the desktop default
    bool fullscreen = false;             // --fullscreen (--windowed turns it off again)
    int windowWidth = 1024;              // --size WxH: the window's first size
    int windowHeight = 768;
    int maxFps = 0;                      // --max-fps N: draws a second at most; 0: the display's rate
    bool mute = false;                   // --mute: no sound device, every sound recorded at volume 0
    bool kiosk = false;                  // --kiosk: the game cannot be left but by Ctrl+Alt+Q
    bool warmUpDrawing = false;          // make software GL's code for every way the game draws at launch
};

// Owns one run of the game: files, store, audio, renderer, the desktop host, the application object,
// and the frame loop. One at a time per process.
class GameRuntime {
public:
    explicit GameRuntime(GameOptions options);
    ~GameRuntime();
    GameRuntime(const GameRuntime&) = delete;
    GameRuntime& operator=(const GameRuntime&) = delete;

    // Sets everything up and runs the application's launch; false (with a log line) when it cannot.
    bool launch();

    // One frame: host calls waiting in the inbox, the director's step, drawing (when rendering).
    void stepFrame();
    void advanceFrames(int frames);
    void advanceSeconds(double seconds); // whole frames, rounded to the nearest

    // The current frame as a PNG at `path`; false when not rendering or on failure.
    bool screenshot(const std::string& path);

    // The desktop window loop until the player leaves; returns the exit code.
    int runWindowLoop();

    bool exitRequested() const;
    const GameOptions& options() const;
    AppDelegate& app();
    DesktopHost& host();
    ve::RecordingAudioEngine& audioRecorder();
    ve::SdlRenderer* renderer(); // null when not rendering
    std::string writableFolder() const;
    double gameTime() const;

    static GameRuntime* current();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
