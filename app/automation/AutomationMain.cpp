#include "app/automation/AutomationMain.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/GameRuntime.h"
#include "app/automation/AutomationDriver.h"
#include "app/automation/Demo.h"
#include "app/automation/MonkeyRun.h"
#include "engine/Log.h"

namespace {

GameOptions headless(GameOptions options) {
    options.headless = true;
    return options;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int runDriverScript(const GameOptions& options, const std::string& file, bool strict) {
    std::ifstream opened;
    std::istream* in = &std::cin;
    if (file != "-") {
        std::error_code ec;
        // A folder opens like a file and reads as nothing: say so instead of running an empty script.
        if (!std::filesystem::is_directory(file, ec))
            opened.open(file);
        if (!opened.is_open()) {
            ve::log("driver: cannot read script %s", file.c_str());
            return 1;
        }
        in = &opened;
    }
    GameRuntime runtime(headless(options));
    if (!runtime.launch())
        return 1;
    AutomationDriver driver(runtime);
    auto start = std::chrono::steady_clock::now();
    int code = driver.runScript(*in, std::cout, strict);
    double wall = secondsSince(start);
    ve::log("driver: script done, %.1f s of game time in %.2f s (%.0fx real time)", runtime.gameTime(), wall,
            wall > 0 ? runtime.gameTime() / wall : 0.0);
    return code;
}

GameOptions demoOptions(GameOptions options, const std::string& outDir) {
    options.headless = true;
    // The demo keeps to its own folder: a run leaves the player's settings and pictures alone.
    if (options.dataDir.empty())
        options.dataDir = (std::filesystem::path(outDir) / "data").string();
    const char* pictures = std::getenv("XDG_PICTURES_DIR");
    if (options.picturesDir.empty() && !(pictures && *pictures))
        options.picturesDir = (std::filesystem::path(outDir) / "pictures").string();
    return options;
}

int runHeadlessDemo(const GameOptions& options, const std::string& outDir) {
    // stdout carries the milestones and the summary; the host's chatter stays in the debug log.
    ve::Log::setEcho(std::getenv("VELMORA_LOG") != nullptr);
    GameRuntime runtime(demoOptions(options, outDir));
    if (!runtime.launch())
        return 1;
    AutomationDriver driver(runtime);
    Demo(driver, outDir, std::cout).run();
    return 0;
}

int runMonkey(const GameOptions& options, int events) {
    GameRuntime runtime(headless(options));
    if (!runtime.launch())
        return 1;
    AutomationDriver driver(runtime);
    auto start = std::chrono::steady_clock::now();
    MonkeyRun::Report report = MonkeyRun(driver, options.seed).run(events);
    std::cout << report.toJson().dump() << std::endl;
    if (report.frozen) {
        // The scene as it stood, for whoever looks into the freeze.
        std::string path = runtime.writableFolder() + "/monkey_frozen.json";
        std::ofstream(path) << driver.dump().dump() << '\n';
        ve::log("monkey: scene at the freeze written to %s", path.c_str());
    }
    ve::log("monkey: %d events, %.1f s of game time in %.2f s", report.events, report.gameSeconds, secondsSince(start));
    return report.frozen ? 3 : 0;
}
