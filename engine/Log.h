#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace ve {

// printf-style debug log: every line goes to stderr and into memory so tests and the driver can read it.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

class Log {
public:
    // Every line kept so far (the oldest are dropped past a generous cap).
    static std::vector<std::string> lines();
    // Lines written after position `cursor`; moves the cursor to the end.
    static std::vector<std::string> linesSince(std::size_t& cursor);
    // Total lines ever written; a cursor for linesSince.
    static std::size_t count();
    static bool contains(const std::string& fragment);
    static void clear();
    static void setEcho(bool toStderr);
};

} // namespace ve
