/*
 * Keeps a busy flag and the one-shot timer that ends it. Each change of the flag goes through
 * set(), which also tells m_apply, and each timed clear goes through scheduleClear(), which merges
 * it with the one pending.
 */
#include "screens/InputGate.h"

#include <algorithm>

#include "engine/core/Node.h"

InputGate::InputGate(ve::Node& owner, std::string key, Apply apply, ReEnabler reEnabler)
    : m_owner(owner), m_key(std::move(key)), m_pendingKey(m_key), m_reEnabler(std::move(reEnabler)),
      m_apply(std::move(apply)) {}

void InputGate::lock(float seconds) { lock(seconds, m_key); }

void InputGate::lock(float seconds, const std::string& key) {
    set(true);
    scheduleClear(seconds, key);
}

void InputGate::hold() {
    set(true);
    m_owner.unschedule(m_pendingKey);
}

void InputGate::clearAfter(float seconds) { scheduleClear(seconds, m_pendingKey); }

void InputGate::clear() { set(false); }

void InputGate::set(bool busy) {
    m_busy = busy;
    if (m_apply)
        m_apply(busy);
}

// With 3 seconds left on the pending timer, a new request for 1 second gives max(1, 3), so the
// gate still clears in 3.
void InputGate::scheduleClear(float seconds, const std::string& key) {
    double delay = seconds;
    // Gates that share a re-enabler share its timer: the later time wins for all of them.
    for (const std::string* pending : {&key, static_cast<const std::string*>(&m_pendingKey)})
        if (std::optional<double> left = m_owner.timeUntil(*pending))
            delay = std::max(delay, *left);
    if (key != m_pendingKey)
        m_owner.unschedule(m_pendingKey);
    m_pendingKey = key;
    if (m_reEnabler) {
        // Copied so that the timer's callback does not depend on this gate.
        ReEnabler reEnabler = m_reEnabler;
        m_owner.scheduleOnce([reEnabler](float dt) { reEnabler(dt); }, static_cast<float>(delay), key);
    } else {
        m_owner.scheduleOnce([this](float) { clear(); }, static_cast<float>(delay), key);
    }
}
