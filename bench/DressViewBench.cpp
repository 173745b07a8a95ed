// Phase 2's heaviest move: one needle move of 100 units across the seams (100 stamps into the
// 1024 x 768 stitch canvas and the 93 stitch points tested against them), then the frame drawn,
// against an idle frame of the same scene drawn the same way. Both are timed in turn inside one
// loop, finished on the GPU (one pixel read back), and compared by their medians.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "BenchGpu.h"
#include "app/GameRuntime.h"
#include "engine/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/TouchDispatcher.h"
#include "phases/dressview/DressViewCatalogue.h"
#include "phases/dressview/Phase2_DressView.h"

namespace {

namespace cat = DressViewCatalogue;

struct Sewing {
    std::unique_ptr<GameRuntime> runtime;
    Phase2_DressView* phase = nullptr;
    int sewn = 0; // stitch points the last move reached

    Sewing() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        ve::Log::setEcho(false);
        const std::string data = (std::filesystem::temp_directory_path() / "velmora-dressview-bench").string();
        GameOptions options;
        options.headless = true;
        options.render = true;
        options.dataDir = data;
        options.picturesDir = data + "/pictures";
        options.startClass = "Phase2_DressView";
        runtime = std::make_unique<GameRuntime>(options);
        if (!runtime->launch())
            std::abort();
        runtime->advanceSeconds(4.7); // the pieces are in
        ve::TouchDispatcher& touches = ve::Director::instance().getTouchDispatcher();
        phase = dynamic_cast<Phase2_DressView*>(ve::Director::instance().getRunningScene()->getChildren().front());
        if (!phase)
            std::abort();
        for (std::size_t i = 0; i < phase->dressParts.size(); ++i) {
            touches.touchesBegan(1, phase->dressParts[i]->getPosition());
            touches.touchesMoved(1, cat::pieces()[i].targetAt - cat::kPieceGrip);
            touches.touchesEnded(1, cat::pieces()[i].targetAt - cat::kPieceGrip);
            runtime->advanceSeconds(1.1);
        }
        runtime->advanceSeconds(2.1); // the needle is in, the seams drawn into the canvas
        touches.touchesBegan(1, cat::kNeedleRest);
        if (phase->step != 2 || !phase->hand->held())
            std::abort();
    }

    // Across the seams below the stitch points' tops, so no move finishes the step.
    void frame(bool stroke, bool right) {
        if (stroke) {
            const float y = 250 - cat::kNeedlePoint.y;
            const float from = right ? 330.0f : 430.0f;
            ve::Director::instance().getTouchDispatcher().touchesMoved(1, {from - cat::kNeedlePoint.x + (right ? 100 : -100), y});
            sewn = 93 - phase->stitchesLeft();
            // The stitch points it met come back, so every move does the same work.
            for (ve::Sprite* point : phase->stitchPoints)
                point->setScale(0.2f);
            phase->stitches->resetHits();
        }
        runtime->stepFrame();
        ve::SdlRenderer* renderer = runtime->renderer();
        renderer->beginFrame();
        ve::Director::instance().getRunningScene()->visit(*renderer);
        waitForGpu(renderer->sdlRenderer());
    }
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_NeedleStrokeAgainstIdleFrame(benchmark::State& state) {
    static Sewing sewing;
    std::vector<double> idle, stroke;
    bool right = true;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        sewing.frame(false, right);
        const auto t1 = Clock::now();
        sewing.frame(true, right);
        const auto t2 = Clock::now();
        right = !right;
        idle.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        stroke.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
    }
    const double idleUs = median(idle), strokeUs = median(stroke);
    state.counters["idle_us"] = idleUs;
    state.counters["stroke_us"] = strokeUs;
    state.counters["ratio"] = idleUs > 0 ? strokeUs / idleUs : 0;
    state.counters["stitchesPerMove"] = sewing.sewn;
}

BENCHMARK(BM_NeedleStrokeAgainstIdleFrame)->UseRealTime()->Unit(benchmark::kMicrosecond)->Iterations(60)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
