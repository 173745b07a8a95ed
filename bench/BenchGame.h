#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameRuntime.h"
#include "engine/Log.h"

// The real game headless with every frame drawn, opened on `startClass`, its data in a fresh folder
// under /tmp that goes with it; a bench cannot run without it, so it aborts when it cannot start.
struct BenchGame {
    std::string folder;
    std::unique_ptr<GameRuntime> runtime;

    explicit BenchGame(const char* startClass) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ve::Log::setEcho(false);
        char pattern[] = "/tmp/velmora-bench-XXXXXX";
        if (!mkdtemp(pattern))
            std::abort();
        folder = pattern;
        GameOptions options;
        options.headless = true;
        options.render = true;
        options.dataDir = folder;
        options.picturesDir = folder + "/pictures";
        options.startClass = startClass;
        runtime = std::make_unique<GameRuntime>(options);
        if (!runtime->launch())
            std::abort();
    }
    ~BenchGame() {
        runtime.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;
};
