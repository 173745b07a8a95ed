#pragma once

#include <string>
#include <vector>

class InputGate;

namespace ve {
class Node;
}

// A character's voice: one line at a time. A new line stops the one playing; a compliment is said
// only while the vocal gate is free, and locks it.
class VoiceLines {
public:
    static constexpr const char* kTimerKey = "voiceLine";

    // `owner` carries the timer of delayed lines (the phase layer); `vocalGate` is the phase's
    // compliment gate (vocalBusy, or complimentBusy in phase 1), locked for `complimentLock` seconds.
    VoiceLines(ve::Node& owner, InputGate& vocalGate, float complimentLock);

    // Stops the line playing and plays `file`; returns the new line's sound id.
    unsigned say(const std::string& file);
    // The same after `delay`; a delayed line not yet said is replaced.
    void sayAfter(float delay, const std::string& file);
    // Says `file` only when no line is playing; returns 0 when another plays.
    unsigned sayIfQuiet(const std::string& file);
    // When the gate is free: locks it and says lines[r mod n] for a fresh 32-bit random r (list the
    // lines in the order of r mod n: 0, 1, 2, ...). Returns false, saying nothing, while it is set.
    bool compliment(const std::vector<const char*>& lines);

    void stop();
    bool isSpeaking() const;
    unsigned playingId() const { return m_playing; }

private:
    ve::Node& m_owner;
    InputGate& m_gate;
    float m_lock;
    unsigned m_playing = 0;
};
