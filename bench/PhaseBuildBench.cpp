// Building each phase's scene, the work of the frame that enters it (CPU only, nothing drawn).
// Pictures are dropped between builds, as when a phase is entered from the map the first time.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameRuntime.h"
#include "app/SceneRegistry.h"
#include "engine/core/Director.h"
#include "engine/Log.h"
#include "engine/core/TextureCache.h"
#include "engine/render/SdlRenderer.h"

namespace {

struct Game {
    std::string folder;
    std::unique_ptr<GameRuntime> runtime;
    Game() {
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
        options.startClass = "LevelScreen";
        runtime = std::make_unique<GameRuntime>(options);
        if (!runtime->launch())
            std::abort();
        runtime->advanceSeconds(1);
    }
    ~Game() {
        runtime.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

Game& game() {
    static Game g;
    return g;
}

void BM_Build(benchmark::State& state, const char* className) {
    game();
    // The map reads these ahead when the zone is tapped.
    std::vector<ve::RefPtr<ve::Texture>> ahead;
    for (const std::string& name : SceneRegistry::instance().picturesDrawnWhileBuilt(className)) {
        ahead.push_back(ve::TextureCache::instance().addImage(name));
        ve::SdlRenderer::active()->prepare(*ahead.back());
    }
    for (auto _ : state) {
        auto scene = SceneRegistry::instance().make(className);
        benchmark::DoNotOptimize(scene.get());
        state.PauseTiming();
        scene = nullptr;
        ve::TextureCache::instance().removeUnusedTextures();
        state.ResumeTiming();
    }
}

BENCHMARK_CAPTURE(BM_Build, phase1, "Phase_1_BottleMaker")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Build, phase2, "Phase2_DressView")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Build, phase4, "Phase4_MakeUp")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Build, phase5, "HourseView")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Build, phase6, "Phase6_FruitCollection")->Unit(benchmark::kMillisecond);

} // namespace
