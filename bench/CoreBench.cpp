/*
 * Times two engine costs in isolation: updating a large scene of animated nodes, and building a
 * large layer of sprites. Both work on the engine's shared singletons, so each resets them before
 * its setup and again at the end, leaving nothing behind for the other.
 */
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/CompositeActions.h"
#include "engine/core/Director.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"
#include "engine/core/TextureCache.h"

namespace {

// One frame's update of 10,000 nodes, each looping move-by, rotate-by and scale-to.
void BM_FrameUpdate10000Nodes(benchmark::State& state) {
    ve::Director::resetInstance();
    ve::Director& director = ve::Director::instance();
    director.runWithScene(ve::Scene::create());
    ve::Scene* scene = director.getRunningScene();
    for (int i = 0; i < 10000; ++i) {
        ve::RefPtr<ve::Node> node = ve::Node::create();
        node->setPosition(static_cast<float>(i % 1024), static_cast<float>(i % 768));
        scene->addChild(node);
        // One loop lasts 0.5 + 0.3 + 0.4 = 1.2 s, so a long run keeps crossing from one action to
        // the next and restarting the sequence.
        node->runAction(ve::RepeatForever::create(ve::Sequence::create(
            ve::MoveBy::create(0.5f, {10, 5}), ve::RotateBy::create(0.3f, 45), ve::ScaleTo::create(0.4f, 1.5f))));
    }
    director.advanceFrames(1); // first step outside the timing
    for (auto _ : state)
        director.stepFrame();
    // Counts node updates, so the reported rate is nodes per second rather than frames.
    state.SetItemsProcessed(state.iterations() * 10000);
    ve::Director::resetInstance();
}
BENCHMARK(BM_FrameUpdate10000Nodes)->Unit(benchmark::kMillisecond);

// Building 5,000 sprites whose picture sizes come from the provider (50 distinct pictures).
void BM_Build5000Sprites(benchmark::State& state) {
    ve::Director::resetInstance();
    ve::TextureCache::resetInstance();
    // Every name gets the size 64 x 48 from this function, so the picture names need no files
    // behind them.
    ve::TextureCache::instance().setImageInfoProvider(
        [](const std::string&) -> std::optional<ve::Size> { return ve::Size(64, 48); });
    std::vector<std::string> names;
    for (int i = 0; i < 50; ++i)
        names.push_back("picture_" + std::to_string(i) + ".png");
    for (auto _ : state) {
        ve::RefPtr<ve::Layer> layer = ve::Layer::create();
        for (int i = 0; i < 5000; ++i) {
            // The index wraps at 50, so each picture is shared by 100 of the 5,000 sprites.
            ve::RefPtr<ve::Sprite> sprite = ve::Sprite::create(names[static_cast<std::size_t>(i) % names.size()]);
            sprite->setPosition(static_cast<float>(i % 1024), static_cast<float>(i % 768));
            // The z order cycles through 0 to 6, so children don't arrive already sorted.
            layer->addChild(sprite, i % 7);
        }
        benchmark::DoNotOptimize(layer.get());
        state.PauseTiming();
        // The layer must go first: its sprites hold the textures, which count as unused only once
        // they are released. Clearing them makes the next pass start without the pictures cached,
        // and the pause keeps this teardown out of the figure.
        layer = nullptr;
        ve::TextureCache::instance().removeUnusedTextures();
        state.ResumeTiming();
    }
    ve::TextureCache::resetInstance();
    ve::Director::resetInstance();
}
BENCHMARK(BM_Build5000Sprites)->Unit(benchmark::kMillisecond);

} // namespace
