/*
 * Formats debug lines, echoes them to stderr if asked, and keeps the newest ones in memory.
 * Readers poll with a cursor that counts lines ever written, not an index into the deque. All of
 * them share one state object, guarded by its mutex.
 */
#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>
#include <deque>
#include <mutex>

namespace ve {
namespace {

constexpr std::size_t kMaxLines = 20000;

struct LogState {
    std::mutex mutex;
    std::deque<std::string> lines;
    std::size_t dropped = 0; // lines before lines.front()
    bool echo = true;
};

// Built on first use, so logging also works from other static initialisers.
LogState& state() {
    static LogState s;
    return s;
}

} // namespace

void log(const char* format, ...) {
    char buffer[1024];
    va_list args;
    va_start(args, format);
    // Longer text is cut to 1023 characters plus the terminator.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);

    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.echo)
        std::fprintf(stderr, "%s\n", buffer);
    s.lines.emplace_back(buffer);
    if (s.lines.size() > kMaxLines) {
        s.lines.pop_front();
        ++s.dropped;
    }
}

std::vector<std::string> Log::lines() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    return {s.lines.begin(), s.lines.end()};
}

std::vector<std::string> Log::linesSince(std::size_t& cursor) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    // Turns the cursor into a deque index: with 100 dropped, cursor 250 starts at index 150. A
    // cursor older than the kept lines starts at the oldest one.
    std::size_t first = cursor < s.dropped ? 0 : cursor - s.dropped;
    std::vector<std::string> out;
    for (std::size_t i = first; i < s.lines.size(); ++i)
        out.push_back(s.lines[i]);
    cursor = s.dropped + s.lines.size();
    return out;
}

std::size_t Log::count() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    return s.dropped + s.lines.size();
}

bool Log::contains(const std::string& fragment) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    for (const auto& line : s.lines)
        if (line.find(fragment) != std::string::npos)
            return true;
    return false;
}

void Log::clear() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    // Cleared lines count as dropped, so cursors held by readers stay valid.
    s.dropped += s.lines.size();
    s.lines.clear();
}

void Log::setEcho(bool toStderr) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.echo = toStderr;
}

} // namespace ve
