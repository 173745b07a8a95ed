/*
 * Turns one line of text into a call on the AutomationDriver and a JSON answer. The line is split
 * into words, matched against a table of commands, and its arguments are checked and converted by
 * the letters in the command's kinds string before the command's lambda runs. Syntax errors are
 * therefore answered before the driver is touched, while range limits are checked inside the
 * lambdas. Failures come back as an object with an "error" key.
 */
#include "app/automation/DriverCommand.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "app/automation/AutomationDriver.h"

namespace {

// Words of the line with where each starts, so 'r' arguments can take the raw rest.
struct Word {
    std::string text;
    std::size_t start;
};

// Runs of blanks count as one separator, and start is an index into the untouched line: "tap  10
// 20" with two spaces after tap gives words starting at 0, 5 and 8.
std::vector<Word> splitWords(const std::string& line) {
    std::vector<Word> words;
    std::size_t i = 0;
    while (i < line.size()) {
        // The cast matters: std::isspace is undefined for negative values, which a plain char can
        // hold for non-ASCII bytes.
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i])))
            ++i;
        // Trailing blanks end here, so they do not add an empty last word.
        if (i >= line.size())
            break;
        std::size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
            ++i;
        words.push_back({line.substr(start, i - start), start});
    }
    return words;
}

bool readNumber(const std::string& text, double& out) {
    if (text.empty())
        return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // The whole word must be consumed: "12px" stops at 'p' and fails. strtod also accepts "inf"
    // and "nan", which the finite check turns away.
    return end && *end == '\0' && std::isfinite(out);
}

// Ten hours of game time: a typo cannot hang a script for days.
constexpr double kMaxFrames = 60.0 * 60 * 60 * 10;

// The plain answer of commands that have no data of their own. The scene is read after the action,
// so frame and time are those reached once the command has finished.
JsonValue done(AutomationDriver& d) {
    JsonValue out = JsonValue::object();
    out.set("ok", true);
    JsonValue scene = d.scene();
    out.set("frame", scene["frame"]);
    out.set("time", scene["time"]);
    return out;
}

// The caller's action has already run when ok arrives, so lastError() is read after the failure it
// describes.
JsonValue doneOrError(AutomationDriver& d, bool ok) { return ok ? done(d) : DriverCommand::error(d.lastError()); }

// i counts within numbers, not within the typed arguments. For dragnode NAME X Y STEPS the name
// goes to words, so X is numbers[0] and STEPS is numbers[2].
ve::Vec2 at(const DriverCommand::Args& a, std::size_t i) {
    return {static_cast<float>(a.numbers[i]), static_cast<float>(a.numbers[i + 1])};
}

JsonValue stringList(const std::vector<std::string>& items) {
    JsonValue out = JsonValue::array();
    for (const auto& item : items)
        out.push(item);
    return out;
}

// Each lambda indexes numbers and words without a bounds check, because execute() fills them to
// match the kinds string first. Changing a kinds string means changing the indices in its lambda
// too.
std::vector<DriverCommand> makeTable() {
    using A = DriverCommand::Args;
    using D = AutomationDriver;
    return {
        {"wait", "n", "wait SECONDS", [](D& d, const A& a) {
             if (a.numbers[0] < 0)
                 return DriverCommand::error("wait: SECONDS must not be negative");
             // At 60 frames a second the limit of 2,160,000 frames allows up to 36,000 seconds.
             if (a.numbers[0] * 60 > kMaxFrames)
                 return DriverCommand::error("wait: SECONDS is too large");
             d.wait(a.numbers[0]);
             return done(d);
         }},
        {"frames", "i", "frames N", [](D& d, const A& a) {
             if (a.numbers[0] < 0)
                 return DriverCommand::error("frames: N must not be negative");
             // Checked before the cast below, since converting a double that does not fit an int
             // is undefined.
             if (a.numbers[0] > kMaxFrames)
                 return DriverCommand::error("frames: N is too large");
             d.frames(static_cast<int>(a.numbers[0]));
             return done(d);
         }},
        {"down", "nn", "down X Y", [](D& d, const A& a) { d.down(at(a, 0)); return done(d); }},
        {"move", "nn", "move X Y", [](D& d, const A& a) { d.move(at(a, 0)); return done(d); }},
        {"up", "nn", "up X Y", [](D& d, const A& a) { d.up(at(a, 0)); return done(d); }},
        {"tap", "nn", "tap X Y", [](D& d, const A& a) { d.tap(at(a, 0)); return done(d); }},
        {"drag", "nnnni", "drag X1 Y1 X2 Y2 STEPS", [](D& d, const A& a) {
             if (a.numbers[4] < 1 || a.numbers[4] > kMaxFrames)
                 return DriverCommand::error("drag: STEPS must be at least 1");
             d.drag(at(a, 0), at(a, 2), static_cast<int>(a.numbers[4]));
             return done(d);
         }},
        {"tapnode", "s", "tapnode NAME", [](D& d, const A& a) { return doneOrError(d, d.tapNode(a.words[0])); }},
        {"dragnode", "snni", "dragnode NAME X Y STEPS", [](D& d, const A& a) {
             if (a.numbers[2] < 1 || a.numbers[2] > kMaxFrames)
                 return DriverCommand::error("dragnode: STEPS must be at least 1");
             return doneOrError(d, d.dragNode(a.words[0], at(a, 0), static_cast<int>(a.numbers[2])));
         }},
        {"back", "", "back", [](D& d, const A&) { d.back(); return done(d); }},
        {"host scale", "r", "host scale TEXT", [](D& d, const A& a) { d.hostScale(a.words[0]); return done(d); }},
        {"host sharedone", "", "host sharedone", [](D& d, const A&) { d.hostShareDone(); return done(d); }},
        {"store set", "si", "store set KEY INT", [](D& d, const A& a) {
             // The bounds of a 32-bit int, tested while the value is still a double so that the
             // cast stays defined.
             if (a.numbers[0] < -2147483648.0 || a.numbers[0] > 2147483647.0)
                 return DriverCommand::error("store set: INT is out of range");
             if (!d.storeSet(a.words[0], static_cast<int>(a.numbers[0])))
                 return DriverCommand::error("store set: the value is kept in memory but did not reach the disk");
             return done(d);
         }},
        {"store get", "s", "store get KEY", [](D& d, const A& a) {
             JsonValue out = JsonValue::object();
             out.set("key", a.words[0]);
             out.set("value", d.storeGet(a.words[0]));
             return out;
         }},
        {"scene", "", "scene", [](D& d, const A&) { return d.scene(); }},
        {"node", "s", "node NAME", [](D& d, const A& a) {
             auto record = d.node(a.words[0]);
             return record ? record->toJson() : DriverCommand::error(d.lastError());
         }},
        {"dump", "", "dump", [](D& d, const A&) { return d.dump(); }},
        {"globals", "", "globals", [](D& d, const A&) { return d.globals(); }},
        {"sounds", "", "sounds", [](D& d, const A&) {
             JsonValue out = JsonValue::object();
             out.set("sounds", AutomationDriver::soundsJson(d.sounds()));
             return out;
         }},
        {"host", "", "host", [](D& d, const A&) {
             JsonValue out = JsonValue::object();
             out.set("host", AutomationDriver::hostCallsJson(d.hostCalls()));
             return out;
         }},
        {"log", "", "log", [](D& d, const A&) {
             JsonValue out = JsonValue::object();
             out.set("log", stringList(d.log()));
             return out;
         }},
        {"screenshot", "r", "screenshot FILE", [](D& d, const A& a) {
             // An 'r' argument may be empty, so execute() lets a bare "screenshot" through and the
             // name has to be required here.
             if (a.words[0].empty())
                 return DriverCommand::error("usage: screenshot FILE");
             if (!d.screenshot(a.words[0]))
                 return DriverCommand::error(d.lastError());
             JsonValue out = done(d);
             out.set("file", a.words[0]);
             return out;
         }},
        {"missing", "", "missing", [](D& d, const A&) {
             JsonValue out = JsonValue::object();
             out.set("pictures", stringList(d.missingPictures()));
             out.set("sounds", stringList(d.missingSounds()));
             return out;
         }},
    };
}

} // namespace

// Built on the first call and kept unchanged afterwards, so execute() can hold a pointer to an
// entry.
const std::vector<DriverCommand>& DriverCommand::table() {
    static const std::vector<DriverCommand> commands = makeTable();
    return commands;
}

JsonValue DriverCommand::error(const std::string& message) {
    JsonValue out = JsonValue::object();
    out.set("error", message);
    return out;
}

JsonValue DriverCommand::execute(AutomationDriver& driver, const std::string& line) {
    std::vector<Word> words = splitWords(line);
    if (words.empty())
        return error("empty command");

    // Two-word commands first, so "host scale" wins over the "host" query.
    const DriverCommand* command = nullptr;
    // How many leading words belong to the command's name; the arguments start after them.
    std::size_t used = 0;
    for (const DriverCommand& c : table()) {
        std::size_t space = c.name.find(' ');
        if (space != std::string::npos) {
            if (words.size() >= 2 && words[0].text == c.name.substr(0, space) && words[1].text == c.name.substr(space + 1)) {
                command = &c;
                used = 2;
                break;
            }
        }
    }
    // A first word that only opens two-word commands ("host", "store") names a group, not a command.
    bool group = false;
    // rfind with position 0 is a prefix test. The added space keeps "ho" from matching "host
    // scale".
    for (const DriverCommand& c : table())
        group = group || c.name.rfind(words[0].text + " ", 0) == 0;
    // "host" alone still runs the query, but "host foo" skips this search, so the answer names
    // both words as unknown instead of a usage line for "host".
    if (!command && !(group && words.size() >= 2))
        for (const DriverCommand& c : table())
            if (c.name == words[0].text) {
                command = &c;
                used = 1;
                break;
            }
    if (!command) {
        if (group && words.size() >= 2)
            return error("unknown command: " + words[0].text + " " + words[1].text);
        return error("unknown command: " + words[0].text);
    }

    Args args;
    std::size_t next = used;
    for (char kind : command->kinds) {
        if (kind == 'r') {
            // The raw rest, without the single space that separates it from the command.
            std::size_t from = next < words.size() ? words[next].start : line.size();
            // Cut from the line rather than joined from words, so inner spacing survives:
            // "screenshot my  file.png" keeps both spaces.
            std::string rest = line.substr(from);
            while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.back())))
                rest.pop_back();
            args.words.push_back(rest);
            // The rest has taken every word, so the check for surplus words after the loop passes.
            next = words.size();
            continue;
        }
        if (next >= words.size())
            return error("usage: " + command->usage);
        const std::string& text = words[next++].text;
        if (kind == 's') {
            args.words.push_back(text);
            continue;
        }
        double value = 0;
        if (!readNumber(text, value))
            return error(command->name + ": not a number: " + text);
        // The test is on the value, not the spelling: "2.0" passes as whole and "2.5" does not.
        if (kind == 'i' && value != std::floor(value))
            return error(command->name + ": not a whole number: " + text);
        args.numbers.push_back(value);
    }
    // Surplus words are refused rather than ignored: "back now" answers with the usage of back and
    // does nothing.
    if (next < words.size())
        return error("usage: " + command->usage);
    return command->run(driver, args);
}
