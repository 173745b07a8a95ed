#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/GameRuntime.h"
#include "app/automation/AutomationMain.h"
#include "engine/Log.h"

namespace {

constexpr int kDefaultHeadlessFrames = 300; // 5 s of game time

// Everything the command line can ask for; GameOptions is what the runtime itself needs.
struct CommandLine {
    GameOptions game;
    int frames = -1;     // headless: frames to run; -1: the default
    std::string demoDir; // the headless demo's output folder
    std::string script;  // --script FILE ("-": standard input)
    bool strict = false;
    int monkey = -1;     // --monkey N: random events
};

struct OptionSpec {
    const char* name;
    const char* argument; // nullptr: a flag
    const char* help;
    std::function<bool(CommandLine&, const std::string& value)> apply;
};

bool toUnsigned(const std::string& text, unsigned long long& out) {
    if (text.empty() || text[0] == '-')
        return false;
    errno = 0;
    char* end = nullptr;
    out = std::strtoull(text.c_str(), &end, 10);
    return errno == 0 && end && *end == '\0';
}

bool toCount(const std::string& text, int& out) {
    unsigned long long value = 0;
    if (!toUnsigned(text, value) || value > 100000000ULL)
        return false;
    out = static_cast<int>(value);
    return true;
}

// One line per option.
const std::vector<OptionSpec>& optionTable() {
    static const std::vector<OptionSpec> table = {
        {"--headless", nullptr, "no window: fixed 1/60 s frames, offscreen drawing",
         [](CommandLine& c, const std::string&) { return c.game.headless = true; }},
        {"--no-render", nullptr, "headless without drawing at all",
         [](CommandLine& c, const std::string&) { c.game.render = false; return c.game.headless = true; }},
        {"--seed", "N", "seed of the game's random numbers",
         [](CommandLine& c, const std::string& v) {
             unsigned long long n = 0;
             return toUnsigned(v, n) && (c.game.seed = n, true);
         }},
        {"--lang", "CODE", "device language code (two letters)",
         [](CommandLine& c, const std::string& v) { return c.game.language = v, !v.empty(); }},
        {"--data-dir", "DIR", "writable folder (settings, saved pictures)",
         [](CommandLine& c, const std::string& v) { return c.game.dataDir = v, !v.empty(); }},
        {"--assets", "DIR", "asset folder, searched before later ones (repeatable)",
         [](CommandLine& c, const std::string& v) { return c.game.assetDirs.push_back(v), !v.empty(); }},
        {"--start", "CLASS", "open this screen right after launch instead of the splash",
         [](CommandLine& c, const std::string& v) { return c.game.startClass = v, !v.empty(); }},
        {"--debug-boxes", nullptr, "outline every node's box",
         [](CommandLine& c, const std::string&) { return c.game.debugBoxes = true; }},
        {"--frames", "N", "headless: run N frames and exit",
         [](CommandLine& c, const std::string& v) { return toCount(v, c.frames) && (c.game.headless = true); }},
        {"--demo", "OUT_DIR", "run the headless demo into OUT_DIR",
         [](CommandLine& c, const std::string& v) { return c.demoDir = v, !v.empty(); }},
        {"--script", "FILE", "headless: run driver commands from FILE (- for stdin), answers on stdout",
         [](CommandLine& c, const std::string& v) { return c.script = v, c.game.headless = true, !v.empty(); }},
        {"--strict", nullptr, "with --script: the first bad command ends the run with exit code 2",
         [](CommandLine& c, const std::string&) { return c.strict = true; }},
        {"--monkey", "N", "headless: N random events, then a JSON report; exit code 3 on a frozen screen",
         [](CommandLine& c, const std::string& v) { return toCount(v, c.monkey) && (c.game.headless = true); }},
    };
    return table;
}

void printUsage() {
    std::printf("usage: velmora [options]\n");
    for (const OptionSpec& o : optionTable()) {
        std::string left = std::string(o.name) + (o.argument ? std::string(" ") + o.argument : "");
        std::printf("  %-22s %s\n", left.c_str(), o.help);
    }
}

// 0: parsed; otherwise the exit code to leave with.
int parse(int argc, char** argv, CommandLine& out) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            printUsage();
            return -1;
        }
        const OptionSpec* spec = nullptr;
        for (const OptionSpec& o : optionTable())
            if (arg == o.name)
                spec = &o;
        if (!spec) {
            ve::log("velmora: unknown option %s (try --help)", arg.c_str());
            return 2;
        }
        std::string value;
        if (spec->argument) {
            if (i + 1 >= argc) {
                ve::log("velmora: %s needs %s", spec->name, spec->argument);
                return 2;
            }
            value = argv[++i];
        }
        if (!spec->apply(out, value)) {
            ve::log("velmora: bad value \"%s\" for %s", value.c_str(), spec->name);
            return 2;
        }
    }
    return 0;
}

int runHeadless(const CommandLine& cl, int frames) {
    GameOptions options = cl.game;
    options.headless = true;
    GameRuntime runtime(options);
    if (!runtime.launch())
        return 1;
    int ran = 0;
    while (ran < frames && !runtime.exitRequested()) {
        runtime.stepFrame();
        ++ran;
    }
    ve::log("velmora: ran %d headless frames (%.2f s of game time)", ran, runtime.gameTime());
    return 0;
}

int runDemo(const CommandLine& cl) {
    return runHeadlessDemo(cl.game, cl.demoDir.empty() ? std::string("demo") : cl.demoDir);
}

int runWindow(const CommandLine& cl) {
    {
        GameRuntime runtime(cl.game);
        if (runtime.launch())
            return runtime.runWindowLoop();
    }
    ve::log("velmora: no display; running headless instead");
    return runDemo(cl);
}

} // namespace

int main(int argc, char** argv) {
    CommandLine cl;
    if (int code = parse(argc, argv, cl))
        return code < 0 ? 0 : code;
    if (!cl.script.empty())
        return runDriverScript(cl.game, cl.script, cl.strict);
    if (cl.monkey >= 0)
        return runMonkey(cl.game, cl.monkey);
    if (!cl.demoDir.empty())
        return runDemo(cl);
    if (cl.game.headless)
        return runHeadless(cl, cl.frames >= 0 ? cl.frames : kDefaultHeadlessFrames);
    return runWindow(cl);
}
