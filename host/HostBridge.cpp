/*
 * Maps class, method and signature to a callable and records each call attempt in a bounded
 * history. One mutex guards the methods, the history and the clock. A call is looked up and
 * recorded under the lock, then run outside it on a copy.
 */
#include "host/HostBridge.h"

HostBridge& HostBridge::instance() {
    static HostBridge bridge;
    return bridge;
}

void HostBridge::registerMethod(const std::string& className, const std::string& method,
                                const std::string& signature, Method body) {
    std::lock_guard lock(m_mutex);
    // Registering the same three strings again replaces the earlier body.
    m_methods[{className, method, signature}] = std::move(body);
}

void HostBridge::removeMethod(const std::string& className, const std::string& method,
                              const std::string& signature) {
    std::lock_guard lock(m_mutex);
    m_methods.erase({className, method, signature});
}

void HostBridge::removeAll() {
    std::lock_guard lock(m_mutex);
    m_methods.clear();
}

bool HostBridge::call(const std::string& className, const std::string& method, const std::string& signature,
                      const std::string& argument) {
    // A copy, so the body can still run if its entry is replaced or removed meanwhile.
    Method body;
    {
        std::lock_guard lock(m_mutex);
        auto it = m_methods.find({className, method, signature});
        // Recorded before the body runs, so nested calls follow their caller. The clock runs under
        // the lock and must not call the bridge.
        Call record{m_clock ? m_clock() : 0.0, className, method, signature, argument, it != m_methods.end()};
        m_calls.push(std::move(record));
        if (it == m_methods.end())
            return false;
        body = it->second;
    }
    // Called outside the lock: a host method may call back into the bridge.
    body(argument);
    return true;
}

std::vector<HostBridge::Call> HostBridge::takeCalls() {
    std::lock_guard lock(m_mutex);
    return m_calls.take();
}

std::vector<HostBridge::Call> HostBridge::calls() const {
    std::lock_guard lock(m_mutex);
    return m_calls.all();
}

std::vector<HostBridge::Call> HostBridge::callsSince(std::size_t& cursor) const {
    std::lock_guard lock(m_mutex);
    return m_calls.since(cursor);
}

std::size_t HostBridge::callCount() const {
    std::lock_guard lock(m_mutex);
    return m_calls.count();
}

void HostBridge::setClock(std::function<double()> clock) {
    std::lock_guard lock(m_mutex);
    m_clock = std::move(clock);
}
