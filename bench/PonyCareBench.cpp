// The pony care scene's heaviest moments against an idle frame of the same scene, each a whole
// frame: the game's step and the full drawing, waited on until the GPU is done (one pixel read back).
//   IdleFrame: the sponge waits, the wings flap.
//   SpongeStroke: the sponge held and moved 100 units a frame over the pony: about 100 stamps of the
//     105-unit eraser into the 1024 x 768 wash canvas, each checked against the 19 soap points.
//   CombSnapshot: the comb's ForVisit (nine pictures drawn into the canvas) on top of the frame.
//   RinseFrame: the shower held and waved, the 220-particle water running, the foam fading.
// Run with --benchmark_repetitions=5 and compare medians; the ratios are what count.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "BenchGpu.h"
#include "app/GameRuntime.h"
#include "engine/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/FrameDrawer.h"
#include "engine/render/SdlRenderer.h"
#include "phases/ponyview/HourseView.h"

namespace {

constexpr int kFinger = 3;

struct Pony {
    std::unique_ptr<GameRuntime> runtime;
    HourseView* view = nullptr;

    Pony() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ve::Log::setEcho(false);
        const std::string data = (std::filesystem::temp_directory_path() / "velmora-pony-bench").string();
        std::filesystem::create_directories(data);
        GameOptions options;
        options.headless = true;
        options.render = true;
        options.dataDir = data;
        options.picturesDir = data + "/pictures";
        options.startClass = "HourseView";
        runtime = std::make_unique<GameRuntime>(options);
        if (!runtime->launch() || !runtime->renderer())
            std::abort();
        runtime->advanceSeconds(3.0); // the sponge has come in and touch is on
        ve::Scene* scene = ve::Director::instance().getRunningScene();
        for (ve::Node* child : scene ? scene->getChildren() : std::vector<ve::Node*>{})
            if (auto* pony = dynamic_cast<HourseView*>(child))
                view = pony;
        if (!view)
            std::abort();
    }

    // One whole frame: the step, then the scene drawn and finished on the GPU.
    void frame() {
        runtime->stepFrame();
        ve::SdlRenderer& renderer = *runtime->renderer();
        ve::FrameDrawer::draw(renderer, false);
        waitForGpu(renderer.sdlRenderer());
    }
    ve::TouchDispatcher& touches() { return ve::Director::instance().getTouchDispatcher(); }
};

Pony& pony() {
    static Pony p;
    return p;
}

void BM_IdleFrame(benchmark::State& state) {
    Pony& p = pony();
    for (auto _ : state)
        p.frame();
}

void BM_SpongeStroke(benchmark::State& state) {
    Pony& p = pony();
    // Back and forth over the barrel, where no soap point lies, so the sponge never finishes.
    const ve::Vec2 a{560, 470}, b{660, 470};
    p.touches().touchesBegan(kFinger, p.view->toolHomes[0]);
    p.touches().touchesMoved(kFinger, a);
    bool right = true;
    for (auto _ : state) {
        p.touches().touchesMoved(kFinger, right ? b : a);
        right = !right;
        p.frame();
    }
    p.touches().touchesEnded(kFinger, a);
    state.counters["soapPointsLeft"] = static_cast<double>(p.view->soapPoints.size()) -
                                       (p.view->wash() ? p.view->wash()->hitCount() : 0);
    p.runtime->advanceSeconds(0.5);
}

void BM_CombSnapshot(benchmark::State& state) {
    Pony& p = pony();
    const int tool = p.view->tool;
    p.view->tool = 4; // the comb's snapshot: four hair pieces, their magic pieces, the body
    for (auto _ : state) {
        p.view->ForVisit();
        p.frame();
    }
    p.view->tool = tool;
}

void BM_RinseFrame(benchmark::State& state) {
    Pony& p = pony();
    if (p.view->tool == 1) {
        p.view->ToolDone(); // on to the shower
        p.runtime->advanceSeconds(1.5);
    }
    const ve::Vec2 grip = p.view->toolHomes[1] + ve::Vec2(0, -25);
    p.touches().touchesBegan(kFinger, grip);
    for (int i = 0; i < 90; ++i) { // a second and a half of water: the system is full
        p.touches().touchesMoved(kFinger, {400 + static_cast<float>(i % 2) * 9, 700});
        p.view->foamBody->setOpacity(255);
        p.runtime->stepFrame();
    }
    int k = 0;
    for (auto _ : state) {
        p.touches().touchesMoved(kFinger, {400 + static_cast<float>(k++ % 40) * 9, 700});
        // The rinse would end after 236 moves; the foam is kept for the measurement.
        p.view->foamBody->setOpacity(255);
        p.frame();
    }
    state.counters["particles"] = p.view->water ? static_cast<double>(p.view->water->particleCount()) : 0;
    p.touches().touchesEnded(kFinger, grip);
    p.runtime->advanceSeconds(0.5); // home again, touch back on
}

} // namespace

BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpongeStroke)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CombSnapshot)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RinseFrame)->Unit(benchmark::kMicrosecond);
