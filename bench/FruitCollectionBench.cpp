// Frame cost of fruit collection's heaviest view against its lightest, side by side: the whole game
// headless, one frame per iteration: the director's step, the frame drawn through Mesa and the wait
// until the GPU is done. View 3 flies with the finger held, three tiles and fronts, fifteen plants and 28
// swaying objects, an object collected every 40 frames (its burst and sparkle included); view 1
// stands idle with its sister, decorations and the first branch. Medians over five runs.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameRuntime.h"
#include "engine/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Touch.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/platform/FrameDrawer.h"
#include "engine/render/SdlRenderer.h"
#include "phases/fruitcollection/Phase6_FruitCollection.h"

namespace {

struct Game {
    std::string dataDir;
    std::unique_ptr<GameRuntime> runtime;
    Phase6_FruitCollection* fruit = nullptr;

    Game() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ve::Log::setEcho(false);
        dataDir = (std::filesystem::temp_directory_path() / "velmora-fruit-bench").string();
        std::filesystem::create_directories(dataDir);
        GameOptions options;
        options.headless = true;
        options.render = true;
        options.dataDir = dataDir;
        options.picturesDir = dataDir + "/pictures";
        options.assetDirs = {VELMORA_BENCH_ASSET_DIR};
        options.startClass = "Phase6_FruitCollection";
        runtime = std::make_unique<GameRuntime>(options);
        if (!runtime->launch())
            std::abort();
        runtime->stepFrame();
        ve::Scene* scene = ve::Director::instance().getRunningScene();
        for (ve::Node* child : scene ? scene->getChildren() : std::vector<ve::Node*>{})
            if (auto* phase = dynamic_cast<Phase6_FruitCollection*>(child))
                fruit = phase;
        if (!fruit)
            std::abort();
        runtime->advanceSeconds(1.5);
    }
    // One frame as a window would show it: the step, the drawing, and the wait for the GPU.
    void frame() {
        runtime->stepFrame();
        ve::SdlRenderer* renderer = runtime->renderer();
        if (!renderer)
            return;
        ve::FrameDrawer::draw(*renderer, false);
        SDL_Renderer* sdl = renderer->sdlRenderer();
        SDL_RenderFlush(sdl);
        std::uint8_t pixel[4];
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(sdl, &one, SDL_PIXELFORMAT_RGBA32, pixel, 4);
        benchmark::DoNotOptimize(pixel[0]);
    }
    ~Game() {
        runtime.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
};

void View1Idle(benchmark::State& state) {
    Game game;
    for (auto _ : state)
        game.frame();
}

void View3Flying(benchmark::State& state) {
    Game game;
    Phase6_FruitCollection& fruit = *game.fruit;
    fruit.V1_LayerComplete();
    fruit.V2_LayerComplete();
    game.runtime->advanceSeconds(2.0);
    // Held: she rises to the top and stays in the air.
    ve::Director::instance().getTouchDispatcher().touchesBegan(1, {512, 384});
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 40 == 0 && fruit.activeA >= 0 && fruit.activeA < Phase6_FruitCollection::kCollectables) {
            state.PauseTiming();
            if (fruit.collectedCount >= Phase6_FruitCollection::kToWinView3 - 2)
                fruit.setView3(); // start over before the win: the flight goes on
            ve::Sprite* object = fruit.collectables[static_cast<std::size_t>(fruit.activeA)];
            object->setOpacity(255);
            object->setPosition(fruit.flyer->getPosition() + ve::Vec2(60, -75));
            state.ResumeTiming();
        }
        game.frame();
    }
    ve::Director::instance().getTouchDispatcher().touchesEnded(1, {512, 384});
}

} // namespace

BENCHMARK(View1Idle)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(View3Flying)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
