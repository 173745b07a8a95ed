/*
 * Plays one voice line at a time and keeps its sound id in m_playing, which say() replaces and
 * stop() clears. Immediate, delayed and compliment lines all go through say().
 */
#include "phases/kit/VoiceLines.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "screens/InputGate.h"

VoiceLines::VoiceLines(ve::Node& owner, InputGate& vocalGate, float complimentLock)
    : m_owner(owner), m_gate(vocalGate), m_lock(complimentLock) {}

unsigned VoiceLines::say(const std::string& file) {
    stop();
    m_playing = ve::audio().playEffect(file);
    return m_playing;
}

void VoiceLines::sayAfter(float delay, const std::string& file) {
    m_owner.scheduleOnce([this, file](float) { say(file); }, delay, kTimerKey);
}

unsigned VoiceLines::sayIfQuiet(const std::string& file) { return isSpeaking() ? 0 : say(file); }

bool VoiceLines::compliment(const std::vector<const char*>& lines) {
    // The empty check also keeps the remainder below from dividing by zero.
    if (m_gate.busy() || lines.empty())
        return false;
    m_gate.lock(m_lock);
    say(lines[ve::Random::global().next() % lines.size()]);
    return true;
}

void VoiceLines::stop() {
    if (m_playing)
        ve::audio().stopEffect(m_playing);
    m_playing = 0;
}

// The id stays set after a line runs out by itself, so the engine has to be asked as well.
bool VoiceLines::isSpeaking() const { return m_playing && ve::audio().isEffectPlaying(m_playing); }
