// Frame cost of the built screens: the real game headless, driven by the driver's commands to each
// screen, every frame stepped, drawn the way the window draws it and finished (one pixel read back).
//   bench_ScreenBench [--full] [--frames N] [--rounds R] [--trace] [--memory] [--audio] [--play] [--whole-pictures]
// --full draws every frame whole (no retained picture, no skipped frames), for a side-by-side figure.
// Prints per screen the median and worst frame, and the worst of the first frames after entering:
// the two frames of the tap (or key) that enters the screen, the fade if one follows (the new screen
// shows from its middle on), and the 30 frames after that; the median is of the frames after those. A frame is timed from
// the end of the one before, so the touch handling before it counts, as in the window's loop.
// --trace prints each of those first frames, how much of each was input handling and the step, and
// how many picture files it read on the main thread or waited for. --rounds R then goes round every screen R more times
// (back to the title by the wardrobe's end and the map, then every screen) and prints the resident
// memory after each, and the last round's against the first; --memory adds where it lies (SCREENBENCH_FILES=1: the file
// maps by name). --audio decodes and plays the sounds (SDL's dummy device) as the windowed game does;
// without it they are only recorded. The phases 1, 2, 4, 5 and 6 are entered from the map last.
// --play then plays every phase to its end with its demo bot and shows its slowest frames.
// --whole-pictures uploads every picture file whole instead of the box round its ink.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <unistd.h>

#include "BenchMemory.h"
#include "app/GameRuntime.h"
#include "app/automation/AutomationDriver.h"
#include "app/automation/DemoBot.h"
#include "app/automation/DemoBotRegistry.h"
#include "app/automation/bots/SceneWaits.h"
#include "app/automation/DriverTarget.h"
#include "app/automation/RuntimeTarget.h"
#include "engine/Log.h"
#include "engine/core/Director.h"
#include "engine/core/TextureCache.h"
#include "engine/platform/FramePresenter.h"
#include "engine/render/SdlRenderer.h"
#include "engine/text/TextRasterizer.h"

namespace {

using Clock = std::chrono::steady_clock;

// Time this thread has run on a CPU, in ms.
double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Steps the game like RuntimeTarget and draws every frame as the window would, timing each.
class TimedTarget : public RuntimeTarget {
public:
    TimedTarget(GameRuntime& runtime, ve::FramePresenter& presenter, ve::SdlRenderer& renderer, bool full)
        : RuntimeTarget(runtime), m_presenter(presenter), m_renderer(renderer), m_full(full) {}
    void stepFrame() override {
        // Since the last frame ended: what the driver did in between (touches, back key) is part of it.
        const auto begun = Clock::now();
        const auto start = m_lastEnd.value_or(begun);
        const double cpuBefore = threadCpuMs();
        RuntimeTarget::stepFrame();
        const auto stepped = Clock::now();
        updateCpu.push_back(threadCpuMs() - cpuBefore);
        m_renderer.resetStats();
        if (m_full)
            m_presenter.drawAll();
        else if (m_presenter.drawIfChanged() == ve::FramePresenter::Outcome::Skipped)
            redrawn.push_back(0);
        else
            redrawn.push_back(m_presenter.lastDamage());
        m_renderer.readPixel(0, 0); // wait until the frame is really done
        m_lastEnd = Clock::now();
        times.push_back(std::chrono::duration<double, std::milli>(*m_lastEnd - start).count());
        own.push_back(std::chrono::duration<double, std::milli>(*m_lastEnd - begun).count());
        quads.push_back(m_renderer.stats().quads);
        uploads.push_back(static_cast<int>(m_renderer.backgroundLoads() - m_uploadsBefore));
        m_uploadsBefore = m_renderer.backgroundLoads();
        toDestroy.push_back(m_renderer.texturesToDestroy());
        calls.push_back(m_renderer.stats().drawCalls);
        readNames.push_back(std::move(m_readNow));
        m_readNow.clear();
        updates.push_back(std::chrono::duration<double, std::milli>(stepped - start).count());
        reads.push_back(static_cast<int>(m_renderer.drawLoads() + m_renderer.waitedLoads() - m_readsBefore));
        m_readsBefore = m_renderer.drawLoads() + m_renderer.waitedLoads();
        fading.push_back(ve::Director::instance().isInTransition() || ve::Director::instance().hasPendingScene());
    }
    // The driver's own bookkeeping between frames (reading the scene, printing) is not the game's.
    void restartClock() { m_lastEnd.reset(); }
    void advanceFrames(int frames) override {
        for (int i = 0; i < frames; ++i)
            stepFrame();
    }
    std::vector<double> times;
    std::vector<double> updates; // of which input handling and the game's step
    std::vector<double> updateCpu; // the step's time on this thread's CPU (the rest it waited or was preempted)
    std::vector<int> reads; // picture files read on the main thread
    std::vector<bool> fading; // a fade ran (or was about to begin) after the frame
    std::vector<double> redrawn; // share of the screen each frame drew
    std::vector<double> own; // the step and the draw alone, without what the driver did before it
    std::vector<std::string> readNames; // the pictures each frame read on the main thread
    std::vector<std::uint32_t> quads, calls; // what each frame handed the GPU
    std::vector<int> uploads; // pictures read in the background that went up in the frame
    std::vector<std::size_t> toDestroy; // textures let go of, still to be destroyed after the frame
    void noteRead(const std::string& name) { m_readNow += (m_readNow.empty() ? "" : " ") + name; }

private:
    ve::FramePresenter& m_presenter;
    ve::SdlRenderer& m_renderer;
    bool m_full;
    std::optional<Clock::time_point> m_lastEnd;
    std::uint64_t m_readsBefore = 0;
    std::uint64_t m_uploadsBefore = 0;
    std::string m_readNow;
};

// From a phase (the photo closed first if it is open) back to the map, ready for the next zone.
bool backToMap(AutomationDriver& d) {
    if (d.scene()["scene"].asString() == "LevelScreen")
        return true;
    d.wait(3);
    if (d.node("CameraView")) {
        d.tap({512, 384}); // closes the photo
        d.wait(2);
    }
    for (const char* home : {"finalHomeButton", "homeButton"}) {
        auto button = d.node(home);
        if (button && button->visible && d.tapNode(home))
            break;
    }
    d.wait(2.5);
    return d.scene()["scene"].asString() == "LevelScreen";
}

double median(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Each phase played to its end by its demo bot, every frame timed (the step and the draw, not the
// driver's own reading of the scene): the median, the 99th percentile, how many frames took more than
// twice the median, and the worst five with the pictures they read on the main thread.
void playEveryPhase(AutomationDriver& driver, TimedTarget& target, const ve::FramePresenter& presenter) {
    registerDemoBots();
    const std::pair<const char*, const char*> zones[] = {
        {"zoneTargets[0]", "Phase_1_BottleMaker"}, {"zoneTargets[1]", "Phase2_DressView"},
        {"zoneTargets[2]", "Phase3_Dressup"},      {"zoneTargets[3]", "Phase4_MakeUp"},
        {"zoneTargets[4]", "HourseView"},          {"zoneTargets[5]", "Phase6_FruitCollection"},
    };
    std::printf("\n%-24s %8s %8s %8s %8s %8s  worst five (ms: pictures read in the frame)\n", "played by its bot",
                "frames", "median", "p99", "worst", "> 2x");
    for (const auto& [zone, sceneClass] : zones) {
        DemoBot* bot = DemoBotRegistry::instance().find(sceneClass);
        const bool onMap = bot && backToMap(driver);
        if (onMap)
            driver.wait(2.2); // the map takes touches 2 s after it shows
        // As the demo starts a bot: on the phase, its fade over.
        if (!onMap || !driver.tapNode(zone) || !waitForScene(driver, sceneClass, 600)) {
            std::printf("%-24s could not be played\n", sceneClass);
            continue;
        }
        target.own.clear();
        target.readNames.clear();
        target.redrawn.clear();
        target.quads.clear();
        target.uploads.clear();
        target.toDestroy.clear();
        target.calls.clear();
        const auto partial0 = presenter.partialFrames(), skipped0 = presenter.skippedFrames();
        const DemoBot::Result result = bot->run(driver, [](const std::string&) {});
        std::vector<double> own = target.own;
        std::vector<std::size_t> order(own.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::sort(order.begin(), order.end(), [&own](std::size_t a, std::size_t b) { return own[a] > own[b]; });
        std::vector<double> sorted = own;
        std::sort(sorted.begin(), sorted.end());
        const double mid = median(own);
        const double p99 = sorted.empty() ? 0 : sorted[sorted.size() * 99 / 100];
        const auto slow = std::count_if(own.begin(), own.end(), [mid](double t) { return t > 2 * mid; });
        std::printf("%-24s %8zu %8.2f %8.2f %8.2f %8ld %s\n", sceneClass, own.size(), mid, p99,
                    sorted.empty() ? 0 : sorted.back(), static_cast<long>(slow), result.completed ? "" : "(not completed)");
        double redrawn = 0;
        for (double share : target.redrawn)
            redrawn += share / static_cast<double>(std::max<std::size_t>(1, target.redrawn.size()));
        double quads = 0, calls = 0;
        for (std::size_t i = 0; i < target.quads.size(); ++i) {
            quads += target.quads[i] / static_cast<double>(target.quads.size());
            calls += target.calls[i] / static_cast<double>(target.calls.size());
        }
        std::printf("%-24s %llu partial, %llu skipped; %.0f %% of the screen redrawn, %.0f quads in %.0f draw calls a "
                    "frame\n", "", static_cast<unsigned long long>(presenter.partialFrames() - partial0),
                    static_cast<unsigned long long>(presenter.skippedFrames() - skipped0), 100 * redrawn, quads, calls);
        for (std::size_t k = 0; k < std::min<std::size_t>(5, order.size()); ++k)
            std::printf("%-24s frame %zu: %.1f ms%s%s\n", "", order[k], own[order[k]],
                        target.readNames[order[k]].empty() ? "" : ": ", target.readNames[order[k]].c_str());
    }
}

struct Screen {
    const char* name;
    std::function<bool(AutomationDriver&)> enter; // from the previous screen
};

} // namespace

int main(int argc, char** argv) {
    bool full = false;
    bool trace = false;
    int frames = 300;
    int rounds = 0;
    bool memory = false;
    bool audio = false;
    bool play = false;
    bool wholePictures = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--full")
            full = true;
        else if (a == "--frames" && i + 1 < argc)
            frames = std::max(10, std::atoi(argv[++i]));
        else if (a == "--trace")
            trace = true;
        else if (a == "--rounds" && i + 1 < argc)
            rounds = std::max(0, std::atoi(argv[++i]));
        else if (a == "--memory")
            memory = true;
        else if (a == "--audio")
            audio = true;
        else if (a == "--play")
            play = true;
        else if (a == "--whole-pictures")
            wholePictures = true;
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ve::Log::setEcho(false);
    // One folder per run: two runs side by side (alternated builds) must not clear each other's.
    std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("velmora-screenbench-" + std::to_string(getpid()));
    std::filesystem::remove_all(data);
    GameOptions options;
    options.headless = true;
    options.dataDir = (data / "data").string();
    options.picturesDir = (data / "pictures").string();
    options.language = "en";
    options.realAudio = audio;
    options.warmUpDrawing = true; // as the game starts
    GameRuntime runtime(options);
    if (!runtime.launch() || !runtime.renderer()) {
        std::fprintf(stderr, "screenbench: the game did not start with a renderer\n");
        return 1;
    }
    ve::SdlRenderer& renderer = *runtime.renderer();
    renderer.setCropsPictures(!wholePictures);
    ve::FramePresenter presenter(renderer, false, !full);
    TimedTarget target(runtime, presenter, renderer, full);
    AutomationDriver driver(target);
    renderer.setDrawLoadObserver([&target](const std::string& name) { target.noteRead(name); });

    const Screen screens[] = {
        {"title", [](AutomationDriver& d) { d.wait(4); return d.scene()["scene"].asString() == "Main_Screen"; }},
        {"title with the chooser", [](AutomationDriver& d) { return d.tapNode("languageButton"); }},
        {"map", [](AutomationDriver& d) {
             d.back();
             d.wait(1);
             return d.tapNode("sisters");
         }},
        {"dress-up entering", [](AutomationDriver& d) {
             d.wait(2);
             return d.tapNode("zoneTargets[2]");
         }},
        {"dressed", [](AutomationDriver& d) {
             d.wait(3);
             return d.tapNode("dressItems[2]") && (d.wait(1), d.tapNode("categoryButtons[1]")) &&
                    (d.wait(1), d.tapNode("hairItems[3]"));
         }},
        {"photo", [](AutomationDriver& d) {
             d.wait(1);
             if (!d.tapNode("doneButton"))
                 return false;
             d.wait(2.5);
             auto camera = d.node("cameraButton");
             if (!camera)
                 return false;
             d.tap({camera->worldBox.maxX() - 6, camera->worldBox.midY()});
             return true;
         }},
    };
    std::printf("%-24s %8s %8s %8s %12s %10s (ms per frame)\n", "screen", "median", "p90", "worst", "worst first",
                "resident");
    std::printf("%-24s %58.0f MiB\n", "launched", residentMiB());
    auto breakdown = [&] {
        if (memory)
            std::printf("    %zu textures on the GPU (%.1f MiB); text pictures remembered %.1f MiB; %s\n",
                        renderer.textureCount(), renderer.textureBytes() / 1048576.0,
                        ve::TextRasterizer::shared().cachedBytes() / 1048576.0, memoryBreakdown().c_str());
    };
    breakdown();
    // The entering tap's two frames, any fade that follows, and the 30 frames after it; then a steady stretch.
    constexpr std::size_t kEnteringFrames = 2, kAfterFade = 30;
    auto measure = [&](const Screen& screen) {
        target.times.clear();
        target.updates.clear();
        target.updateCpu.clear();
        target.reads.clear();
        target.quads.clear();
        target.uploads.clear();
        target.toDestroy.clear();
        target.readNames.clear();
        target.fading.clear();
        target.restartClock();
        bool entered = screen.enter(driver);
        const std::size_t entering = std::min(kEnteringFrames, target.times.size());
        std::vector<double> times(target.times.end() - static_cast<std::ptrdiff_t>(entering), target.times.end());
        std::vector<bool> fading(target.fading.end() - static_cast<std::ptrdiff_t>(entering), target.fading.end());
        std::vector<double> updates(target.updates.end() - static_cast<std::ptrdiff_t>(entering), target.updates.end());
        std::vector<double> updateCpu(target.updateCpu.end() - static_cast<std::ptrdiff_t>(entering),
                                      target.updateCpu.end());
        std::vector<int> reads(target.reads.end() - static_cast<std::ptrdiff_t>(entering), target.reads.end());
        std::vector<std::uint32_t> quads(target.quads.end() - static_cast<std::ptrdiff_t>(entering), target.quads.end());
        std::vector<int> uploads(target.uploads.end() - static_cast<std::ptrdiff_t>(entering), target.uploads.end());
        std::vector<std::size_t> toDestroy(target.toDestroy.end() - static_cast<std::ptrdiff_t>(entering),
                                           target.toDestroy.end());
        std::vector<std::string> readNames(target.readNames.end() - static_cast<std::ptrdiff_t>(entering),
                                           target.readNames.end());
        target.times.clear();
        target.updates.clear();
        target.updateCpu.clear();
        target.reads.clear();
        target.quads.clear();
        target.uploads.clear();
        target.toDestroy.clear();
        target.readNames.clear();
        target.fading.clear();
        target.redrawn.clear();
        const auto p0 = presenter.presentedFrames(), q0 = presenter.partialFrames(), k0 = presenter.skippedFrames();
        driver.frames(frames);
        times.insert(times.end(), target.times.begin(), target.times.end());
        fading.insert(fading.end(), target.fading.begin(), target.fading.end());
        updates.insert(updates.end(), target.updates.begin(), target.updates.end());
        updateCpu.insert(updateCpu.end(), target.updateCpu.begin(), target.updateCpu.end());
        reads.insert(reads.end(), target.reads.begin(), target.reads.end());
        quads.insert(quads.end(), target.quads.begin(), target.quads.end());
        uploads.insert(uploads.end(), target.uploads.begin(), target.uploads.end());
        toDestroy.insert(toDestroy.end(), target.toDestroy.begin(), target.toDestroy.end());
        readNames.insert(readNames.end(), target.readNames.begin(), target.readNames.end());
        std::size_t fadeEnd = 0; // the frames up to the end of the entering fade (the first one)
        for (std::size_t i = 0; i < fading.size() && (fadeEnd == 0 || fading[i]); ++i)
            if (fading[i])
                fadeEnd = i + 1;
        const std::size_t firstCount = std::min(std::max(fadeEnd, entering) + kAfterFade, times.size());
        std::vector<double> first(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(firstCount));
        std::vector<double> steady(times.begin() + static_cast<std::ptrdiff_t>(firstCount), times.end());
        std::sort(steady.begin(), steady.end());
        double p90 = steady.empty() ? 0 : steady[steady.size() * 9 / 10];
        double worstFirst = first.empty() ? 0 : *std::max_element(first.begin(), first.end());
        std::printf("%-24s %8.2f %8.2f %8.2f %12.2f %6.0f MiB %s\n", screen.name, median(steady), p90,
                    steady.empty() ? 0 : steady.back(), worstFirst, residentMiB(),
                    entered ? "" : "(could not enter: figures are of the screen before)");
        double redrawn = 0;
        for (double share : target.redrawn)
            redrawn += share / static_cast<double>(std::max<std::size_t>(1, target.redrawn.size()));
        std::printf("%-24s %llu presented, %llu of them partial, %llu skipped; %.0f %% of the screen redrawn a frame; "
                    "worst first / median %.2f\n", "",
                    static_cast<unsigned long long>(presenter.presentedFrames() - p0),
                    static_cast<unsigned long long>(presenter.partialFrames() - q0),
                    static_cast<unsigned long long>(presenter.skippedFrames() - k0), 100 * redrawn,
                    median(steady) > 0 ? worstFirst / median(steady) : 0.0);
        if (trace) {
            // One line a figure, a value for each first frame.
            auto row = [&first](const char* label, const auto& values) {
                std::printf("%-24s", label);
                for (std::size_t i = 0; i < first.size(); ++i) {
                    if constexpr (std::is_floating_point_v<std::decay_t<decltype(values[i])>>)
                        std::printf(" %.1f", values[i]);
                    else
                        std::printf(" %llu", static_cast<unsigned long long>(values[i]));
                }
                std::printf("\n");
            };
            row("  first frames (ms):", first);
            row("  of which the update:", updates);
            row("  the step on the CPU:", updateCpu);
            row("  quads drawn:", quads);
            row("  uploaded in it:", uploads);
            row("  left to destroy:", toDestroy);
            row("  pictures read or waited for:", reads);
            for (std::size_t i = 0; i < first.size(); ++i)
                if (!readNames[i].empty())
                    std::printf("  read in first frame %zu: %s\n", i, readNames[i].c_str());
        }
    };
    for (const Screen& screen : screens)
        measure(screen);
    // From the photo back to the title, ready for the next round.
    auto backToTitle = [](AutomationDriver& d) {
        d.wait(3);
        d.tap({512, 384});
        d.wait(2);
        d.tapNode("finalHomeButton");
        d.wait(2.5);
        d.tapNode("homeButton");
        d.wait(2.5);
        return d.scene()["scene"].asString() == "Main_Screen";
    };
    if (rounds > 0) {
        // A round goes back to the title by the wardrobe's end and the map, which the measured pass
        // above does not: the rounds are compared with the first of them, the pass is shown beside.
        std::printf("measured pass: %.1f MiB resident\n", residentMiB());
        breakdown();
        double first = 0;
        for (int r = 1; r <= rounds; ++r) {
            std::string missed = backToTitle(driver) ? "" : " back to the title";
            for (const Screen& screen : screens) {
                if (!screen.enter(driver))
                    missed += std::string(" ") + screen.name;
                driver.frames(30);
            }
            const double resident = residentMiB();
            if (r == 1)
                first = resident;
            std::printf("round %d: %.1f MiB resident, %zu pictures held%s%s\n", r, resident,
                        ve::TextureCache::instance().textureCount(), missed.empty() ? "" : "; not reached:",
                        missed.c_str());
            breakdown();
            if (r == rounds && r > 1)
                std::printf("round %d / round 1: %.3f\n", r, resident / first);
        }
    }
    // The other phases, each entered from the map and left by its home button.
    const Screen phases[] = {
        {"phase 1 entering", [](AutomationDriver& d) { return backToMap(d) && d.tapNode("zoneTargets[0]"); }},
        {"phase 2 entering", [](AutomationDriver& d) { return backToMap(d) && d.tapNode("zoneTargets[1]"); }},
        {"phase 4 entering", [](AutomationDriver& d) { return backToMap(d) && d.tapNode("zoneTargets[3]"); }},
        {"phase 5 entering", [](AutomationDriver& d) { return backToMap(d) && d.tapNode("zoneTargets[4]"); }},
        {"phase 6 entering", [](AutomationDriver& d) { return backToMap(d) && d.tapNode("zoneTargets[5]"); }},
    };
    if (play)
        playEveryPhase(driver, target, presenter);
    else
        for (const Screen& phase : phases)
            measure(phase);
    std::printf("frames: %llu presented, %llu of them partial, %llu skipped%s\n",
                static_cast<unsigned long long>(presenter.presentedFrames()),
                static_cast<unsigned long long>(presenter.partialFrames()),
                static_cast<unsigned long long>(presenter.skippedFrames()), full ? " (--full)" : "");
    std::filesystem::remove_all(data);
    return 0;
}
