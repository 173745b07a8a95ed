/*
 * Remembers failed sound names under a lock, pairing a set for quick lookup with a vector for
 * order.
 */
#include "engine/audio/MissingSounds.h"

#include "engine/Log.h"

namespace ve {

bool MissingSounds::report(const std::string& name, const std::string& reason) {
    std::lock_guard lock(m_mutex);
    // The insert itself tells whether the name is new, so test and insertion are one step.
    if (!m_seen.insert(name).second)
        return false;
    m_order.push_back(name);
    ve::log("AudioEngine: cannot play '%s': %s", name.c_str(), reason.c_str());
    return true;
}

bool MissingSounds::contains(const std::string& name) const {
    std::lock_guard lock(m_mutex);
    return m_seen.count(name) > 0;
}

std::vector<std::string> MissingSounds::names() const {
    std::lock_guard lock(m_mutex);
    return m_order;
}

} // namespace ve
