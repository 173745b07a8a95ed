#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/automation/JsonValue.h"

class AutomationDriver;

// One command of the text protocol: its words, the kinds of its arguments and what it does.
// Argument kinds, one letter each: 'n' a finite number, 'i' a whole number, 's' one word,
// 'r' the rest of the line as typed (may hold spaces or be empty).
struct DriverCommand {
    struct Args {
        std::vector<double> numbers; // 'n' and 'i', in order
        std::vector<std::string> words; // 's' and 'r', in order
    };
    // Returns the answer; an object with "error" reports a failure.
    using Run = std::function<JsonValue(AutomationDriver&, const Args&)>;

    std::string name;   // one or two words: "tap", "host scale"
    std::string kinds;  // e.g. "nn"
    std::string usage;  // e.g. "tap X Y"
    Run run;

    static const std::vector<DriverCommand>& table();
    // Splits, looks up and runs one line (already known not to be blank or a comment).
    static JsonValue execute(AutomationDriver& driver, const std::string& line);
    static JsonValue error(const std::string& message);
};
