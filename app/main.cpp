/*
 * Builds one CommandLine from the config file and then the arguments, and runs a single mode
 * chosen from it. The exit code is that mode's own, or 2 when the arguments don't parse. A window
 * that can't open ends in the demo instead.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameRuntime.h"
#include "app/automation/AutomationMain.h"
#include "engine/Log.h"

namespace {

constexpr int kDefaultHeadlessFrames = 300; // 5 s of game time

int runHeadless(const CommandLine& cl, int frames) {
    GameOptions options = cl.game;
    options.headless = true;
    GameRuntime runtime(options);
    if (!runtime.launch())
        return 1;
    int ran = 0;
    // An exit request ends the run early and still counts as success; only a failed launch gives
    // 1.
    while (ran < frames && !runtime.exitRequested()) {
        runtime.stepFrame();
        ++ran;
    }
    ve::log("velmora: ran %d headless frames (%.2f s of game time)", ran, runtime.gameTime());
    return 0;
}

int runDemo(const CommandLine& cl) {
    return runHeadlessDemo(cl.game, cl.demoDir.empty() ? std::string("demo") : cl.demoDir);
}

int runWindow(const CommandLine& cl) {
    {
        // The inner block destroys the runtime that failed to launch before the demo starts its
        // own game.
        GameRuntime runtime(cl.game);
        if (runtime.launch())
            return runtime.runWindowLoop();
    }
    ve::log("velmora: no display; running headless instead");
    return runDemo(cl);
}

} // namespace

int main(int argc, char** argv) {
    CommandLine cl;
    applyConfigFile(configFilePath(), cl);
    switch (parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), cl)) {
    case ParseOutcome::ShowHelp:
        printUsage();
        return 0;
    case ParseOutcome::ShowVersion:
        std::printf("velmora %s\n", gameVersion());
        return 0;
    case ParseOutcome::Fail:
        return 2;
    case ParseOutcome::Run:
        break;
    }
    // A player's run, the demo and a monkey run make software GL's drawing code before the first
    // frame, not in the first frame of each screen; tests start the game without it.
    cl.game.warmUpDrawing = true;
    // The first match wins: with both a script and a monkey run asked for, only the script runs.
    if (!cl.script.empty())
        return runDriverScript(cl.game, cl.script, cl.strict);
    if (cl.monkey >= 0)
        return runMonkey(cl.game, cl.monkey);
    if (!cl.demoDir.empty())
        return runDemo(cl);
    // A negative count means none was given and becomes 300; 0 is kept and runs no frame.
    if (cl.game.headless)
        return runHeadless(cl, cl.frames >= 0 ? cl.frames : kDefaultHeadlessFrames);
    return runWindow(cl);
}
