#pragma once

#include <functional>
#include <mutex>
#include <vector>

// The host may call into the game from any thread; its calls wait here and run on the frame loop
// at the start of the next frame.
class HostInbox {
public:
    static HostInbox& instance();

    void post(std::function<void()> call);
    // Runs every waiting call in arrival order; calls posted meanwhile wait for the next frame.
    void drain();
    bool empty() const;
    // Drops every waiting call unrun (a new run of the game starts clean).
    void clear();

private:
    mutable std::mutex m_mutex;
    std::vector<std::function<void()>> m_calls;
};
