// The bottle maker's heaviest frame: view 1 while the shower sweeps fast over the dust, one eraser
// stamp per unit moved (100 or 300 a frame), against an idle view-1 frame, the whole game headless
// with every frame drawn. Each runs five times; the medians are the figures to read.
//   CPU time: the frame's update, drawing and stamps queued and flushed to the driver.
//   "Finished" (wall time): also waits until the GPU is done, by reading one pixel back.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "BenchGame.h"
#include "BenchGpu.h"
#include "app/GameRuntime.h"
#include "engine/core/Director.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/platform/FrameDrawer.h"
#include "engine/render/SdlRenderer.h"

namespace {

ve::TouchDispatcher& touches();

struct Game {
    BenchGame game{"Phase_1_BottleMaker"};
    std::unique_ptr<GameRuntime>& runtime = game.runtime;

    Game() {
        runtime->advanceSeconds(5.2); // view 1 is set up and the shower rests at (438, 625)
        touches().touchesBegan(0, {438, 700});
        runtime->stepFrame();
        move({250, 420});
    }
    // One finger move, then the frame that answers it.
    void move(ve::Vec2 to) {
        touches().touchesMoved(0, to);
        runtime->stepFrame();
    }
};

ve::TouchDispatcher& touches() { return ve::Director::instance().getTouchDispatcher(); }

Game& game() {
    static Game g;
    return g;
}

// Back and forth along y 420 over the dust, never over the low fruits, so the view never ends.
void frames(benchmark::State& state, float sweep, bool finish) {
    Game& g = game();
    bool right = true;
    for (auto _ : state) {
        if (sweep > 0) {
            g.move({right ? 250 + sweep : 250.0f, 420});
            right = !right;
        } else {
            g.runtime->stepFrame();
        }
        // A headless frame is drawn only when asked: draw it, as a screen would every frame.
        ve::SdlRenderer* renderer = ve::SdlRenderer::active();
        if (!renderer)
            std::abort();
        ve::FrameDrawer::draw(*renderer, false);
        if (finish)
            waitForGpu(renderer->sdlRenderer());
    }
    state.counters["stampsPerFrame"] = sweep;
}

void BM_View1Idle(benchmark::State& state) { frames(state, 0, false); }
void BM_View1Sweep100(benchmark::State& state) { frames(state, 100, false); }
void BM_View1Sweep300(benchmark::State& state) { frames(state, 300, false); }
void BM_View1IdleFinished(benchmark::State& state) { frames(state, 0, true); }
void BM_View1Sweep100Finished(benchmark::State& state) { frames(state, 100, true); }
void BM_View1Sweep300Finished(benchmark::State& state) { frames(state, 300, true); }

#define VIEW1_BENCH(fn) BENCHMARK(fn)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true)
VIEW1_BENCH(BM_View1Idle);
VIEW1_BENCH(BM_View1Sweep100);
VIEW1_BENCH(BM_View1Sweep300);
VIEW1_BENCH(BM_View1IdleFinished)->UseRealTime();
VIEW1_BENCH(BM_View1Sweep100Finished)->UseRealTime();
VIEW1_BENCH(BM_View1Sweep300Finished)->UseRealTime();

} // namespace
