#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "engine/History.h"

// The host application's static methods, looked up by class, method name and signature, as a
// registry: the desktop host registers its methods, tests register, remove or record them.
class HostBridge {
public:
    using Method = std::function<void(const std::string& argument)>;

    struct Call {
        double time = 0;
        std::string className;
        std::string method;
        std::string signature;
        std::string argument;
        bool found = false; // false: the lookup failed and nothing happened
    };

    // Host class names the game calls into.
    static constexpr const char* kActivityClass = "org/velmora/app/AppActivity";
    static constexpr const char* kBridgeClass = "org/velmora/app/NativeBridge";
    static constexpr const char* kAnalyticsClass = "org/velmora/app/Analytics";
    static constexpr const char* kStringArg = "(Ljava/lang/String;)V";
    static constexpr const char* kNoArg = "()V";

    static HostBridge& instance();

    void registerMethod(const std::string& className, const std::string& method,
                        const std::string& signature, Method body);
    void removeMethod(const std::string& className, const std::string& method, const std::string& signature);
    void removeAll();

    // Looks the method up and calls it; a failed lookup does nothing. Every attempt is recorded.
    bool call(const std::string& className, const std::string& method, const std::string& signature,
              const std::string& argument = {});

    // The newest kMaxCalls are kept.
    static constexpr std::size_t kMaxCalls = 20000;
    // Calls recorded since the previous takeCalls().
    std::vector<Call> takeCalls();
    std::vector<Call> calls() const;
    // Calls made after `cursor` (a callCount()), still kept; moves the cursor on.
    std::vector<Call> callsSince(std::size_t& cursor) const;
    std::size_t callCount() const;
    void setClock(std::function<double()> clock);

private:
    using Key = std::tuple<std::string, std::string, std::string>;
    mutable std::mutex m_mutex;
    std::map<Key, Method> m_methods;
    ve::History<Call> m_calls{kMaxCalls};
    std::function<double()> m_clock;
};
