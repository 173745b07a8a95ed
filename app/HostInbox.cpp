/*
 * Queues calls from any thread behind a mutex and runs them on the thread that calls drain().
 */
#include "app/HostInbox.h"

HostInbox& HostInbox::instance() {
    static HostInbox inbox;
    return inbox;
}

void HostInbox::post(std::function<void()> call) {
    std::lock_guard lock(m_mutex);
    m_calls.push_back(std::move(call));
}

void HostInbox::drain() {
    // Swapped out under the lock but run outside it, so a call may post() without deadlocking.
    std::vector<std::function<void()>> calls;
    {
        std::lock_guard lock(m_mutex);
        calls.swap(m_calls);
    }
    for (auto& call : calls)
        call();
}

bool HostInbox::empty() const {
    std::lock_guard lock(m_mutex);
    return m_calls.empty();
}

void HostInbox::clear() {
    std::lock_guard lock(m_mutex);
    m_calls.clear();
}
