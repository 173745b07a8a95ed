#pragma once

#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

namespace ve {

// Sound names that failed, each logged the first time only so a looping caller cannot flood the log.
class MissingSounds {
public:
    // Returns true (and logs) when the name is new.
    bool report(const std::string& name, const std::string& reason);
    bool contains(const std::string& name) const;
    std::vector<std::string> names() const;

private:
    mutable std::mutex m_mutex;
    std::unordered_set<std::string> m_seen;
    std::vector<std::string> m_order;
};

} // namespace ve
