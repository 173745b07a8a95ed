/*
 * Turns a config file and the program's arguments into a CommandLine, using one table that gives
 * each setting its name, argument, help text and the function that stores it. parseCommandLine
 * stops at the first bad argument, while applyConfigText logs a bad line and goes on. Both look
 * settings up through findOption, so a new table row works in both and in printUsage. Later values
 * overwrite earlier ones, which is why the config file has to be applied first; asset folders
 * instead add up in order.
 */
#include "app/CommandLine.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/Log.h"

#ifndef VELMORA_VERSION
#define VELMORA_VERSION "0.0.0"
#endif

namespace {

// apply returns false for a value it refuses, but may have written to the CommandLine by then; a
// caller that must keep the old settings passes a copy. Flags ignore the value.
struct OptionSpec {
    const char* name;
    const char* argument; // nullptr: a flag
    const char* help;
    std::function<bool(CommandLine&, const std::string& value)> apply;
};

bool toUnsigned(const std::string& text, unsigned long long& out) {
    // strtoull would wrap a leading minus round to a huge number, and an empty text would pass the
    // end test below as 0, so both are refused first.
    if (text.empty() || text[0] == '-')
        return false;
    // strtoull sets errno on overflow but never clears it, so a stale error would otherwise reject
    // a good number.
    errno = 0;
    char* end = nullptr;
    out = std::strtoull(text.c_str(), &end, 10);
    return errno == 0 && end && *end == '\0';
}

bool toCount(const std::string& text, int& out) {
    unsigned long long value = 0;
    // The cap of 100 million keeps the cast to int in range; out is left alone on failure.
    if (!toUnsigned(text, value) || value > 100000000ULL)
        return false;
    out = static_cast<int>(value);
    return true;
}

// "WxH", each side 64..16384: a window smaller than that is no use, larger is a typo.
bool toWindowSize(const std::string& text, int& w, int& h) {
    // The text is cut at the first x, so "800x600x2" fails on its second part "600x2" and "800x"
    // on an empty one. w and h are written only after both sides pass.
    std::size_t x = text.find('x');
    if (x == std::string::npos)
        return false;
    int width = 0, height = 0;
    if (!toCount(text.substr(0, x), width) || !toCount(text.substr(x + 1), height))
        return false;
    if (width < 64 || height < 64 || width > 16384 || height > 16384)
        return false;
    w = width;
    h = height;
    return true;
}

// One line per option.
const std::vector<OptionSpec>& optionTable() {
    // Built on first use and kept for the program's life, so the pointers findOption returns stay
    // valid. A flag's lambda returns the value of its assignment; --windowed negates its false so
    // that it too reports success.
    static const std::vector<OptionSpec> table = {
        {"--fullscreen", nullptr, "start in full screen",
         [](CommandLine& c, const std::string&) { return c.game.fullscreen = true; }},
        {"--windowed", nullptr, "start in a window (the default)",
         [](CommandLine& c, const std::string&) { return !(c.game.fullscreen = false); }},
        {"--size", "WxH", "the window's size (the picture keeps its shape inside it)",
         [](CommandLine& c, const std::string& v) { return toWindowSize(v, c.game.windowWidth, c.game.windowHeight); }},
        {"--max-fps", "N", "draw at most N times a second (the game still steps 60 times); 30 suits software GL",
         [](CommandLine& c, const std::string& v) { return toCount(v, c.game.maxFps) && c.game.maxFps >= 1; }},
        {"--mute", nullptr, "no music and no sounds",
         [](CommandLine& c, const std::string&) { return c.game.mute = true; }},
        {"--kiosk", nullptr, "the child cannot leave the game; a parent leaves with Ctrl+Alt+Q",
         [](CommandLine& c, const std::string&) { return c.game.kiosk = true; }},
        {"--lang", "CODE", "device language code (two letters)",
         [](CommandLine& c, const std::string& v) { return c.game.language = v, !v.empty(); }},
        {"--data-dir", "DIR", "writable folder (settings, saved pictures)",
         [](CommandLine& c, const std::string& v) { return c.game.dataDir = v, !v.empty(); }},
        {"--assets", "DIR", "asset folder, searched before later ones (repeatable)",
         [](CommandLine& c, const std::string& v) { return c.game.assetDirs.push_back(v), !v.empty(); }},
        {"--headless", nullptr, "no window: fixed 1/60 s frames, offscreen drawing",
         [](CommandLine& c, const std::string&) { return c.game.headless = true; }},
        {"--no-render", nullptr, "headless without drawing at all",
         [](CommandLine& c, const std::string&) { c.game.render = false; return c.game.headless = true; }},
        {"--seed", "N", "seed of the game's random numbers",
         [](CommandLine& c, const std::string& v) {
             unsigned long long n = 0;
             return toUnsigned(v, n) && (c.game.seed = n, true);
         }},
        {"--start", "CLASS", "open this screen right after launch instead of the splash",
         [](CommandLine& c, const std::string& v) { return c.game.startClass = v, !v.empty(); }},
        {"--debug-boxes", nullptr, "outline every node's box",
         [](CommandLine& c, const std::string&) { return c.game.debugBoxes = true; }},
        {"--frames", "N", "headless: run N frames and exit",
         [](CommandLine& c, const std::string& v) { return toCount(v, c.frames) && (c.game.headless = true); }},
        {"--demo", "OUT_DIR", "run the headless demo into OUT_DIR (its data and pictures too)",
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

const OptionSpec* findOption(const std::string& name) {
    for (const OptionSpec& o : optionTable())
        if (name == o.name)
            return &o;
    return nullptr;
}

std::string trim(const std::string& text) {
    // The carriage return is there for files with CRLF line ends, which getline leaves in place.
    const char* space = " \t\r";
    std::size_t first = text.find_first_not_of(space);
    // Without this exit substr would be given npos as its start and throw.
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// A flag in the file says yes or no; "no" leaves the default alone.
bool toSwitch(const std::string& value, bool& on) {
    for (const char* yes : {"1", "yes", "true", "on"})
        if (value == yes)
            return on = true;
    for (const char* no : {"0", "no", "false", "off"})
        if (value == no)
            return !(on = false);
    return false;
}

} // namespace

const char* gameVersion() { return VELMORA_VERSION; }

void printUsage() {
    std::printf("usage: velmora [options]\n");
    for (const OptionSpec& o : optionTable()) {
        std::string left = std::string(o.name) + (o.argument ? std::string(" ") + o.argument : "");
        std::printf("  %-22s %s\n", left.c_str(), o.help);
    }
    // These two are not in the table because parseCommandLine answers them before any lookup, so
    // the config file treats them as unknown.
    std::printf("  %-22s %s\n", "--version", "print the version and exit");
    std::printf("  %-22s %s\n", "--help", "print this list and exit");
    std::printf("Options can also be set in %s, one \"name = value\" a line\n"
                "(e.g. \"fullscreen = yes\", \"lang = fr\"); the command line wins.\n",
                configFilePath().c_str());
}

ParseOutcome parseCommandLine(const std::vector<std::string>& args, CommandLine& out) {
    // Arguments apply to out from left to right, so those before a --help or a bad argument have
    // already taken effect on return.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h")
            return ParseOutcome::ShowHelp;
        if (arg == "--version")
            return ParseOutcome::ShowVersion;
        const OptionSpec* spec = findOption(arg);
        if (!spec) {
            ve::log("velmora: unknown option %s (try --help)", arg.c_str());
            return ParseOutcome::Fail;
        }
        std::string value;
        if (spec->argument) {
            if (i + 1 >= args.size()) {
                ve::log("velmora: %s needs %s", spec->name, spec->argument);
                return ParseOutcome::Fail;
            }
            // The next argument is the value whatever it looks like: "--lang --mute" stores
            // "--mute" as the language and leaves the sound on.
            value = args[++i];
        }
        if (!spec->apply(out, value)) {
            ve::log("velmora: bad value \"%s\" for %s", value.c_str(), spec->name);
            return ParseOutcome::Fail;
        }
    }
    return ParseOutcome::Run;
}

void applyConfigText(const std::string& text, const std::string& origin, CommandLine& out) {
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        // A # cuts the line wherever it stands, so a value cannot contain one. Without a #, find
        // gives npos and substr keeps the whole line.
        std::string content = trim(line.substr(0, line.find('#')));
        if (content.empty())
            continue;
        // Only the first = splits, so "data-dir = /a=b" gives the value "/a=b". A line without one
        // is skipped even if its name is known.
        std::size_t equals = content.find('=');
        std::string key = trim(content.substr(0, equals));
        std::string value = equals == std::string::npos ? std::string() : trim(content.substr(equals + 1));
        const OptionSpec* spec = findOption("--" + key);
        if (!spec || equals == std::string::npos) {
            ve::log("config: %s line %d: unknown setting \"%s\", skipped", origin.c_str(), number, key.c_str());
            continue;
        }
        bool ok = false;
        if (spec->argument) {
            // With 30 already set, "max-fps = 0" stores the 0 before the check for at least 1
            // fails; the copy takes that write and out keeps 30.
            CommandLine trial = out; // a bad value leaves nothing half-applied
            ok = !value.empty() && spec->apply(trial, value);
            if (ok)
                out = trial;
        } else {
            bool on = false;
            // A "no" is accepted but applies nothing, so it does not undo an earlier "fullscreen =
            // yes"; "windowed = yes" does.
            ok = toSwitch(value, on);
            if (ok && on)
                spec->apply(out, value);
        }
        if (!ok)
            ve::log("config: %s line %d: bad value \"%s\" for %s, skipped", origin.c_str(), number, value.c_str(),
                    key.c_str());
    }
}

std::string configFilePath() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored, as the XDG base directory specification asks.
    if (xdg && *xdg == '/')
        return std::string(xdg) + "/velmora/velmora.conf";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.config/velmora/velmora.conf";
}

void applyConfigFile(const std::string& path, CommandLine& out) {
    std::ifstream file(path);
    if (!file)
        return;
    std::ostringstream text;
    text << file.rdbuf();
    applyConfigText(text.str(), path, out);
}
