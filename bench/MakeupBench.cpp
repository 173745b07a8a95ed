// The make-up scene's heaviest moments against an idle frame of the same scene, each frame drawn
// and waited for on the GPU:
//   a fast glow stroke: one finger move of 100 units, 100 stamps of the 126-unit brush into the
//     1024 x 768 paint canvas, then the twenty checkpoint tests;
//   a side bake: a new 1024 x 768 canvas, the paint canvas drawn into it and it drawn back.
// BM_SideBySide takes the three in turn within each run, so a busy machine slows them alike, and
// reports the ratios of their medians; the three plain ones give the times.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "BenchGpu.h"
#include "app/GameRuntime.h"
#include "engine/core/Director.h"
#include "engine/platform/FrameDrawer.h"
#include "engine/render/RenderTexture.h"
#include "phases/makeup/Phase4_MakeUp.h"
#include "tests/support/RunningScreen.h"

namespace {

constexpr int kFinger = 3;

struct Scene {
    std::unique_ptr<GameRuntime> runtime;
    Phase4_MakeUp* makeup = nullptr;

    Scene() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        ve::Log::setEcho(false);
        GameOptions options;
        options.headless = true;
        options.render = true;
        options.dataDir = "/tmp/velmora-makeup-bench";
        options.startClass = "Phase4_MakeUp";
        runtime = std::make_unique<GameRuntime>(options);
        if (!runtime->launch())
            std::abort();
        runtime->advanceSeconds(2.4);
        makeup = testsupport::runningScreen<Phase4_MakeUp>();
        if (!makeup)
            std::abort();
        makeup->completeTool(1); // on to the glow
        runtime->advanceSeconds(2.4);
        // Out of the brush's reach: every move still tests all twenty, none is ever hit, the tool never ends.
        for (std::size_t k = 0; k < 10; ++k) {
            makeup->checkpointsA[k]->setPosition(9000 + 30.0f * k, 9000);
            makeup->checkpointsB[k]->setPosition(9000 + 30.0f * k, 9100);
        }
        ve::Node* bowlTool = makeup->bowlItems[1];
        const ve::Rect box = bowlTool->getParent()->nodeToWorldTransform().apply(bowlTool->boundingBox());
        ve::Director::instance().getTouchDispatcher().touchesBegan(kFinger, {box.midX(), box.midY()});
        runtime->stepFrame();
    }
    void frame() {
        runtime->stepFrame();
        ve::FrameDrawer::draw(*runtime->renderer(), false);
        waitForGpu(runtime->renderer()->sdlRenderer());
    }
};

Scene& scene() {
    static Scene s;
    return s;
}

struct Moves {
    Scene& s;
    ve::TouchDispatcher& touches = ve::Director::instance().getTouchDispatcher();
    // Across the cheeks and back, 100 units a move, the brush over its target (part 16) all the way.
    ve::Vec2 left = s.makeup->fromCharacter(ve::Vec2(480, 300) - ve::Vec2(100, 70));
    ve::Vec2 right = s.makeup->fromCharacter(ve::Vec2(580, 300) - ve::Vec2(100, 70));
    bool toRight = true;

    void stroke() {
        touches.touchesMoved(kFinger, toRight ? right : left);
        toRight = !toRight;
        s.frame();
    }
    void bake() {
        s.makeup->painter().bake(s.makeup->eyeLidLeft);
        s.frame();
        // One canvas per run, not thousands: the next run bakes afresh.
        ve::RenderTexture* made = s.makeup->bakeCanvases.back();
        s.makeup->bakeCanvases.pop_back();
        made->removeFromParent();
    }
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_IdleFrame(benchmark::State& state) {
    Scene& s = scene();
    for (auto _ : state)
        s.frame();
}

void BM_FastGlowStroke(benchmark::State& state) {
    Moves m{scene()};
    for (auto _ : state)
        m.stroke();
}

void BM_SideBake(benchmark::State& state) {
    Moves m{scene()};
    for (auto _ : state)
        m.bake();
}

void BM_SideBySide(benchmark::State& state) {
    Moves m{scene()};
    std::vector<double> idle, stroke, bake;
    auto timed = [](auto&& what) {
        const auto start = std::chrono::steady_clock::now();
        what();
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    };
    for (auto _ : state) {
        idle.push_back(timed([&] { m.s.frame(); }));
        stroke.push_back(timed([&] { m.stroke(); }));
        bake.push_back(timed([&] { m.bake(); }));
    }
    const double idleMedian = median(idle);
    state.counters["idle_us"] = idleMedian;
    state.counters["strokeOverIdle"] = median(stroke) / idleMedian;
    state.counters["bakeOverIdle"] = median(bake) / idleMedian;
}

BENCHMARK(BM_IdleFrame)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FastGlowStroke)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SideBake)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SideBySide)->UseRealTime()->Unit(benchmark::kMicrosecond)->MinTime(3.0);

} // namespace
