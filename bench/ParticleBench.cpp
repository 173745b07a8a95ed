/*
 * Measures the cost of one particle frame, an update followed by a draw, for several pool sizes
 * and both emitter modes. A system built from a fixed dictionary is stepped past its start-up
 * phase, then timed while it draws into a sink that only counts quads, so rendering those quads
 * stays out of the figure.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Director.h"
#include "engine/core/RenderSink.h"
#include "engine/particles/ParticleSystem.h"

namespace {

class CountingSink : public ve::RenderSink {
public:
    std::size_t quads = 0;
    void drawQuad(ve::Texture*, const ve::Vertex (&)[4], ve::BlendFunc) override { ++quads; }
    void pushClip(const ve::Rect&) override {}
    void popClip() override {}
};

// A busy celebration burst: a full pool, every particle alive, with variances everywhere.
ve::RefPtr<ve::ParticleSystem> busySystem(int pool, int mode) {
    ve::PlistValue d = ve::PlistValue::makeDictionary();
    d.set("maxParticles", pool);
    d.set("emitterType", mode);
    d.set("particleLifespan", 2.0);
    d.set("particleLifespanVariance", 0.5);
    d.set("speed", 120.0);
    d.set("speedVariance", 40.0);
    d.set("angleVariance", 180.0);
    d.set("gravityy", -80.0);
    d.set("radialAcceleration", 10.0);
    d.set("tangentialAcceleration", 5.0);
    d.set("maxRadius", 200.0);
    d.set("minRadius", 20.0);
    d.set("rotatePerSecond", 90.0);
    d.set("startParticleSize", 24.0);
    d.set("finishParticleSize", 4.0);
    d.set("rotationEnd", 360.0);
    d.set("textureFileName", "spark.png");
    auto system = ve::ParticleSystem::createWithDictionary(d, "bench");
    system->setPosition(512, 384);
    // The longest life is 2.0 + 0.5 = 2.5 s, and 240 steps at 60 a second cover 4 s, so timing
    // starts after the filling phase.
    for (int i = 0; i < 240; ++i)
        system->update(ve::Director::kFrameTime);
    return system;
}

void BM_ParticleFrame(benchmark::State& state) {
    auto system = busySystem(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    CountingSink sink;
    for (auto _ : state) {
        system->update(ve::Director::kFrameTime);
        system->draw(sink, ve::AffineTransform::identity(), 255);
    }
    // The count runs on over all iterations; consuming it here keeps the compiler from dropping
    // the work behind it.
    benchmark::DoNotOptimize(sink.quads);
    state.counters["particles"] = static_cast<double>(system->particleCount());
}
// Pool sizes around what the bursts use; mode 0 gravity, 1 radius.
BENCHMARK(BM_ParticleFrame)->Args({200, 0})->Args({1000, 0})->Args({1000, 1});

} // namespace
