// Frame cost of the built screens: the real game headless, driven by the driver's commands to each
// screen, every frame stepped, drawn the way the window draws it and finished (one pixel read back).
//   bench_ScreenBench [--full] [--frames N] [--rounds R] [--trace] [--memory] [--audio] [--play] [--whole-pictures]
// --full draws every frame whole (no retained picture, no skipped frames), for a side-by-side figure.
// Prints per screen the median and worst frame, and the worst of the first frames after entering:
// the two frames of the tap (or key) that enters the screen, the fade if one follows (the new screen
// shows from its middle on), and the 30 frames after that; the median is of the frames after those.
// That worst over the median is given again for only the first frames that show the new screen: the
// screen left, its tap's effects and its fade-out can cost more than the new one. A frame is timed from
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
        Frame frame;
        frame.updateCpu = threadCpuMs() - cpuBefore;
        frame.update = std::chrono::duration<double, std::milli>(stepped - start).count();
        m_renderer.resetStats();
        if (m_full)
            m_presenter.drawAll();
        else if (m_presenter.drawIfChanged() == ve::FramePresenter::Outcome::Skipped)
            frame.redrawn = 0;
        else
            frame.redrawn = m_presenter.lastDamage();
        m_renderer.readPixel(0, 0); // wait until the frame is really done
        m_lastEnd = Clock::now();
        frame.time = std::chrono::duration<double, std::milli>(*m_lastEnd - start).count();
        frame.own = std::chrono::duration<double, std::milli>(*m_lastEnd - begun).count();
        frame.quads = m_renderer.stats().quads;
        frame.calls = m_renderer.stats().drawCalls;
        frame.uploads = static_cast<int>(m_renderer.backgroundLoads() - m_uploadsBefore);
        m_uploadsBefore = m_renderer.backgroundLoads();
        frame.toDestroy = m_renderer.texturesToDestroy();
        frame.readNames = std::move(m_readNow);
        m_readNow.clear();
        frame.reads = static_cast<int>(m_renderer.drawLoads() + m_renderer.waitedLoads() - m_readsBefore);
        m_readsBefore = m_renderer.drawLoads() + m_renderer.waitedLoads();
        const ve::Director& director = ve::Director::instance();
        frame.fading = director.isInTransition() || director.hasPendingScene();
        frame.drawn = director.sceneToDraw();
        frames.push_back(std::move(frame));
    }
    // The driver's own bookkeeping between frames (reading the scene, printing) is not the game's.
    void restartClock() { m_lastEnd.reset(); }
    void advanceFrames(int count) override {
        for (int i = 0; i < count; ++i)
            stepFrame();
    }
    struct Frame {
        double time = 0;
        double own = 0;       // the step and the draw alone, without what the driver did before it
        double update = 0;    // of which input handling and the game's step
        double updateCpu = 0; // the step's time on this thread's CPU (the rest it waited or was preempted)
        double redrawn = 1;   // share of the screen it drew
        int reads = 0;        // picture files read on the main thread or waited for there
        int uploads = 0;      // pictures read in the background that went up in it
        std::uint32_t quads = 0, calls = 0; // what it handed the GPU
        std::size_t toDestroy = 0;          // textures let go of, still to be destroyed after it
        bool fading = false;                // a fade ran (or was about to begin) after it
        const void* drawn = nullptr;        // the scene it showed (compared, never followed)
        std::string readNames;              // the pictures it read on the main thread
    };
    std::vector<Frame> frames;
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
        target.frames.clear();
        const auto partial0 = presenter.partialFrames(), skipped0 = presenter.skippedFrames();
        const DemoBot::Result result = bot->run(driver, [](const std::string&) {});
        const std::vector<TimedTarget::Frame>& played = target.frames;
        std::vector<double> own;
        for (const TimedTarget::Frame& f : played)
            own.push_back(f.own);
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
        double redrawn = 0, quads = 0, calls = 0;
        for (const TimedTarget::Frame& f : played) {
            const double share = 1.0 / static_cast<double>(played.size());
            redrawn += f.redrawn * share;
            quads += f.quads * share;
            calls += f.calls * share;
        }
        std::printf("%-24s %llu partial, %llu skipped; %.0f %% of the screen redrawn, %.0f quads in %.0f draw calls a "
                    "frame\n", "", static_cast<unsigned long long>(presenter.partialFrames() - partial0),
                    static_cast<unsigned long long>(presenter.skippedFrames() - skipped0), 100 * redrawn, quads, calls);
        for (std::size_t k = 0; k < std::min<std::size_t>(5, order.size()); ++k)
            std::printf("%-24s frame %zu: %.1f ms%s%s\n", "", order[k], own[order[k]],
                        played[order[k]].readNames.empty() ? "" : ": ", played[order[k]].readNames.c_str());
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
        using Frame = TimedTarget::Frame;
        target.frames.clear();
        target.restartClock();
        const bool entered = screen.enter(driver);
        const std::size_t entering = std::min(kEnteringFrames, target.frames.size());
        std::vector<Frame> all(target.frames.end() - static_cast<std::ptrdiff_t>(entering), target.frames.end());
        target.frames.clear();
        const auto p0 = presenter.presentedFrames(), q0 = presenter.partialFrames(), k0 = presenter.skippedFrames();
        driver.frames(frames);
        all.insert(all.end(), target.frames.begin(), target.frames.end());
        std::size_t fadeEnd = 0; // the frames up to the end of the entering fade (the first one)
        for (std::size_t i = 0; i < all.size() && (fadeEnd == 0 || all[i].fading); ++i)
            if (all[i].fading)
                fadeEnd = i + 1;
        const std::size_t firstCount = std::min(std::max(fadeEnd, entering) + kAfterFade, all.size());
        std::vector<double> times;
        for (const Frame& f : all)
            times.push_back(f.time);
        std::vector<double> first(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(firstCount));
        std::vector<double> steady(times.begin() + static_cast<std::ptrdiff_t>(firstCount), times.end());
        std::sort(steady.begin(), steady.end());
        double p90 = steady.empty() ? 0 : steady[steady.size() * 9 / 10];
        double worstFirst = first.empty() ? 0 : *std::max_element(first.begin(), first.end());
        // Of those, the ones that show the screen entered: not the screen left, with its tap's effects,
        // fading out (it may well cost more than the new one).
        const void* shown = ve::Director::instance().getRunningScene();
        double worstShown = 0;
        for (std::size_t i = 0; i < firstCount; ++i)
            if (all[i].drawn == shown)
                worstShown = std::max(worstShown, all[i].time);
        std::printf("%-24s %8.2f %8.2f %8.2f %12.2f %6.0f MiB %s\n", screen.name, median(steady), p90,
                    steady.empty() ? 0 : steady.back(), worstFirst, residentMiB(),
                    entered ? "" : "(could not enter: figures are of the screen before)");
        double redrawn = 0;
        for (const Frame& f : target.frames)
            redrawn += f.redrawn / static_cast<double>(std::max<std::size_t>(1, target.frames.size()));
        const double mid = median(steady);
        std::printf("%-24s %llu presented, %llu of them partial, %llu skipped; %.0f %% of the screen redrawn a frame; "
                    "worst first / median %.2f, of those showing it %.2f\n", "",
                    static_cast<unsigned long long>(presenter.presentedFrames() - p0),
                    static_cast<unsigned long long>(presenter.partialFrames() - q0),
                    static_cast<unsigned long long>(presenter.skippedFrames() - k0), 100 * redrawn,
                    mid > 0 ? worstFirst / mid : 0.0, mid > 0 ? worstShown / mid : 0.0);
        if (trace) {
            // One line a figure, a value for each first frame.
            auto row = [&all, firstCount](const char* label, auto value) {
                std::printf("%-24s", label);
                for (std::size_t i = 0; i < firstCount; ++i) {
                    const auto v = value(all[i]);
                    if constexpr (std::is_floating_point_v<decltype(v)>)
                        std::printf(" %.1f", v);
                    else
                        std::printf(" %llu", static_cast<unsigned long long>(v));
                }
                std::printf("\n");
            };
            row("  first frames (ms):", [](const Frame& f) { return f.time; });
            row("  of which the update:", [](const Frame& f) { return f.update; });
            row("  the step on the CPU:", [](const Frame& f) { return f.updateCpu; });
            row("  showing it:", [shown](const Frame& f) { return f.drawn == shown ? 1 : 0; });
            row("  quads drawn:", [](const Frame& f) { return f.quads; });
            row("  uploaded in it:", [](const Frame& f) { return f.uploads; });
            row("  left to destroy:", [](const Frame& f) { return f.toDestroy; });
            row("  pictures read or waited for:", [](const Frame& f) { return f.reads; });
            for (std::size_t i = 0; i < firstCount; ++i)
                if (!all[i].readNames.empty())
                    std::printf("  read in first frame %zu: %s\n", i, all[i].readNames.c_str());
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
            target.frames.clear(); // the bench's own records are not the game's memory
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
