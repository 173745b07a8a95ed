// Building each phase's scene, the work of the frame that enters it (nothing drawn but its canvases).
// Pictures are dropped between builds, as when a phase is entered from the map the first time.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchGame.h"
#include "app/SceneRegistry.h"
#include "engine/core/TextureCache.h"
#include "engine/render/SdlRenderer.h"

namespace {

struct Game {
    BenchGame game{"LevelScreen"};
    Game() { game.runtime->advanceSeconds(1); }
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
