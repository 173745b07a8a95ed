/*
 * Keeps a history of sound requests, with or without a real engine behind it. With an inner
 * engine, calls are forwarded first and then recorded with the results it gave. Without one, this
 * class hands out ids itself and models what would be playing, optionally treating absent files as
 * failures. Public methods take the mutex, and the private helpers rely on their caller holding
 * it. Records can be copied, taken, or read from a cursor.
 */
#include "engine/audio/RecordingAudioEngine.h"

#include "engine/data/FileUtils.h"

namespace ve {

RecordingAudioEngine::RecordingAudioEngine(std::unique_ptr<AudioEngine> inner, Clock clock)
    : m_inner(std::move(inner)), m_clock(std::move(clock)) {
    // Starts from the inner engine's volumes, so the first records show the levels really in use.
    if (m_inner) {
        m_effectsVolume = m_inner->getEffectsVolume();
        m_musicVolume = m_inner->getBackgroundMusicVolume();
    }
}

void RecordingAudioEngine::setClock(Clock clock) {
    std::lock_guard lock(m_mutex);
    m_clock = std::move(clock);
}

void RecordingAudioEngine::setChecksFiles(bool checks) {
    std::lock_guard lock(m_mutex);
    m_checksFiles = checks;
}

std::vector<AudioRecord> RecordingAudioEngine::records() const {
    std::lock_guard lock(m_mutex);
    return m_records.all();
}

// Empties the history, but the count goes on, so cursors used with recordsSince remain valid.
std::vector<AudioRecord> RecordingAudioEngine::takeRecords() {
    std::lock_guard lock(m_mutex);
    return m_records.take();
}

std::vector<AudioRecord> RecordingAudioEngine::recordsSince(std::size_t& cursor) const {
    std::lock_guard lock(m_mutex);
    return m_records.since(cursor);
}

std::size_t RecordingAudioEngine::recordCount() const {
    std::lock_guard lock(m_mutex);
    return m_records.count();
}

// Call with the mutex held. The clock runs under that lock too; with no clock set the time is 0.
// While muted, the recorded volume is 0 but the stored volumes are untouched.
void RecordingAudioEngine::record(const char* operation, const std::string& file, unsigned id, bool loop,
                                  float volume) {
    m_records.push({m_clock ? m_clock() : 0.0, operation, file, id, loop, m_muted ? 0.0f : volume});
}

bool RecordingAudioEngine::standaloneFileMissing(const std::string& file) {
    // With checking off, every file passes as present and nothing is reported.
    if (!m_checksFiles || FileUtils::instance().isFileExist(file))
        return false;
    m_missing.report(file, "not found in the asset folders");
    return true;
}

unsigned RecordingAudioEngine::playEffect(const std::string& file, bool loop) {
    std::lock_guard lock(m_mutex);
    unsigned id = 0;
    if (m_inner) {
        id = m_inner->playEffect(file, loop);
    } else if (!standaloneFileMissing(file)) {
        id = m_nextId++;
        if (m_nextId == 0)
            m_nextId = 1;
        // Nothing ends by itself in this mode: even an effect that does not loop counts as playing
        // until it is stopped or trimmed.
        m_effects[id] = file;
        trimIds(m_effects);
    }
    if (id != 0) {
        // Kept apart from the playing effects and not erased on stop, so a later stop can still be
        // recorded with its file name.
        m_idFiles[id] = file;
        trimIds(m_idFiles);
    }
    // A failed request is recorded as well, with id 0.
    record("playEffect", file, id, loop, m_effectsVolume);
    return id;
}

// Bounds the maps, which would otherwise grow with every effect started in a long run.
void RecordingAudioEngine::trimIds(std::map<unsigned, std::string>& ids) {
    // Ids count up, so the smallest is the oldest (after a wrap the old ones go a little late).
    while (ids.size() > kMaxNamedIds)
        ids.erase(ids.begin());
}

void RecordingAudioEngine::stopEffect(unsigned id) {
    std::lock_guard lock(m_mutex);
    if (m_inner)
        m_inner->stopEffect(id);
    m_effects.erase(id);
    auto it = m_idFiles.find(id);
    // An id that is unknown or already trimmed is recorded with an empty file name.
    record("stopEffect", it == m_idFiles.end() ? std::string() : it->second, id, false, m_effectsVolume);
}

void RecordingAudioEngine::stopAllEffects() {
    std::lock_guard lock(m_mutex);
    if (m_inner)
        m_inner->stopAllEffects();
    m_effects.clear();
    record("stopAllEffects", {}, 0, false, m_effectsVolume);
}

void RecordingAudioEngine::pauseAllEffects() {
    std::lock_guard lock(m_mutex);
    if (m_inner)
        m_inner->pauseAllEffects();
    record("pauseAllEffects", {}, 0, false, m_effectsVolume);
}

void RecordingAudioEngine::resumeAllEffects() {
    std::lock_guard lock(m_mutex);
    if (m_inner)
        m_inner->resumeAllEffects();
    record("resumeAllEffects", {}, 0, false, m_effectsVolume);
}

void RecordingAudioEngine::setEffectsVolume(float volume) {
    std::lock_guard lock(m_mutex);
    if (m_inner) {
        m_inner->setEffectsVolume(volume);
        // Reads the value back, so the record shows what the inner engine accepted and not what
        // was asked for. Without one, a request for 1.5 is stored and recorded as 1.
        m_effectsVolume = m_inner->getEffectsVolume();
    } else {
        m_effectsVolume = clampVolume(volume);
    }
    record("setEffectsVolume", {}, 0, false, m_effectsVolume);
}

float RecordingAudioEngine::getEffectsVolume() const {
    std::lock_guard lock(m_mutex);
    return m_effectsVolume;
}

void RecordingAudioEngine::preloadEffect(const std::string& file) {
    std::lock_guard lock(m_mutex);
    if (m_inner)
        m_inner->preloadEffect(file);
    else
        standaloneFileMissing(file);
    record("preloadEffect", file, 0, false, m_effectsVolume);
}

bool RecordingAudioEngine::isEffectPlaying(unsigned id) const {
    std::lock_guard lock(m_mutex);
    // The inner engine knows when a sound has really ended; the local map serves only when there
    // is none.
    if (m_inner)
        return m_inner->isEffectPlaying(id);
    return m_effects.count(id) > 0;
}

void RecordingAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    std::lock_guard lock(m_mutex);
    if (m_inner) {
        m_inner->playBackgroundMusic(file, loop);
        // With an inner engine the name is kept just for later records; whether music plays is
        // asked of that engine.
        m_musicFile = file;
    } else {
        bool missing = standaloneFileMissing(file);
        // A missing file replaces the old track with nothing, so no music counts as playing. The
        // record below still carries the requested name.
        m_musicFile = missing ? std::string() : file;
        m_musicPlaying = !missing;
        m_musicPaused = false;
    }
    record("playBackgroundMusic", file, 0, loop, m_musicVolume);
}

void RecordingAudioEngine::stopBackgroundMusic() {
    std::lock_guard lock(m_mutex);
    if (m_inner)
        m_inner->stopBackgroundMusic();
    // The file name is kept, so this record and later music records can still name the last track.
    m_musicPlaying = m_musicPaused = false;
    record("stopBackgroundMusic", m_musicFile, 0, false, m_musicVolume);
}

void RecordingAudioEngine::pauseBackgroundMusic() {
    std::lock_guard lock(m_mutex);
    if (m_inner)
        m_inner->pauseBackgroundMusic();
    // Pausing with no music playing leaves the flag false, so there is nothing to resume.
    m_musicPaused = m_musicPlaying;
    record("pauseBackgroundMusic", m_musicFile, 0, false, m_musicVolume);
}

void RecordingAudioEngine::resumeBackgroundMusic() {
    std::lock_guard lock(m_mutex);
    if (m_inner)
        m_inner->resumeBackgroundMusic();
    m_musicPaused = false;
    record("resumeBackgroundMusic", m_musicFile, 0, false, m_musicVolume);
}

void RecordingAudioEngine::setBackgroundMusicVolume(float volume) {
    std::lock_guard lock(m_mutex);
    if (m_inner) {
        m_inner->setBackgroundMusicVolume(volume);
        m_musicVolume = m_inner->getBackgroundMusicVolume();
    } else {
        m_musicVolume = clampVolume(volume);
    }
    record("setBackgroundMusicVolume", m_musicFile, 0, false, m_musicVolume);
}

float RecordingAudioEngine::getBackgroundMusicVolume() const {
    std::lock_guard lock(m_mutex);
    return m_musicVolume;
}

bool RecordingAudioEngine::isBackgroundMusicPlaying() const {
    std::lock_guard lock(m_mutex);
    if (m_inner)
        return m_inner->isBackgroundMusicPlaying();
    return m_musicPlaying && !m_musicPaused;
}

std::vector<std::string> RecordingAudioEngine::missingSounds() const {
    std::lock_guard lock(m_mutex);
    // The list comes from whichever engine did the file lookups: the inner one if present,
    // otherwise this one.
    return m_inner ? m_inner->missingSounds() : m_missing.names();
}

} // namespace ve
