#pragma once

#include <functional>
#include <string>

namespace ve {
class Node;
}

// One input gate of a phase: set when the action it guards starts, cleared by its re-enabler, a
// one-shot timer on the phase under the re-enabler's name. Locked again before it clears, it clears
// at the later of the two times, so a short lock never cuts a longer one short.
class InputGate {
public:
    using ReEnabler = std::function<void(float)>;
    // Told the new state (the touch and back-key gates switch the layer's input with it).
    using Apply = std::function<void(bool busy)>;

    // The timer clears the gate, or calls `reEnabler` (gates that share a re-enabler give the one
    // that clears them all, or the later lock's timer would leave the other set).
    InputGate(ve::Node& owner, std::string key, Apply apply = {}, ReEnabler reEnabler = {});
    InputGate(const InputGate&) = delete;
    InputGate& operator=(const InputGate&) = delete;

    // Set now; the re-enabler runs after `seconds`, or at a later pending time.
    void lock(float seconds);
    // The same under another re-enabler's name; a pending clear under the old name moves over.
    void lock(float seconds, const std::string& key);
    // Set until clear() is called: no timer (the end of a photo capture ends the touch lock).
    void hold();
    // The re-enabler runs after `seconds` without setting the gate now.
    void clearAfter(float seconds);
    void clear();

    bool busy() const { return m_busy; }
    operator bool() const { return m_busy; }
    // The name the pending re-enabler is scheduled under (the gate's own when none is).
    const std::string& pendingKey() const { return m_pendingKey; }

private:
    void set(bool busy);
    void scheduleClear(float seconds, const std::string& key);

    ve::Node& m_owner;
    std::string m_key;
    std::string m_pendingKey;
    ReEnabler m_reEnabler;
    Apply m_apply;
    bool m_busy = false;
};
