/*
 * Plays effects and music through SDL_mixer. An effect name is resolved to a path, decoded once
 * into a cached chunk and started on a free channel, and the caller gets an id that is later
 * mapped back to that channel. Music has a separate path with one loaded track at a time. Names
 * that fail go to a shared missing list, which is consulted before any new attempt. When the
 * device did not open, calls do little more than keep volumes and report missing files.
 */
#include "engine/audio/MixerAudioEngine.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/Log.h"
#include "engine/data/FileUtils.h"

namespace ve {
namespace {

constexpr int kChannels = 32;
// Growth stops once the table reaches this size. Doubling from 32 goes through 64 and 128 to 256.
constexpr int kMaxChannels = 256;

// Maps 0..1 to the mixer's integer scale, where the maximum is 128: 0.5 becomes 64.
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

} // namespace

MixerAudioEngine::MixerAudioEngine() {
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            ve::log("AudioEngine: no audio device (%s); sounds are silent", SDL_GetError());
            return;
        }
        // Only a subsystem started here is shut down in the destructor; one that was already
        // running belongs to someone else.
        m_ownsSubsystem = true;
    }
    // Not fatal: the device is still opened, so other formats can play.
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0)
        ve::log("AudioEngine: no MP3 decoder (%s); MP3 sounds will not play", Mix_GetError());
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        ve::log("AudioEngine: cannot open the audio device (%s); sounds are silent", Mix_GetError());
        return;
    }
    m_open = true;
    // The table is indexed by channel number, so it takes the count the mixer really allocated. An
    // id of 0 marks a channel with no effect.
    m_channelIds.assign(static_cast<std::size_t>(Mix_AllocateChannels(kChannels)), 0);
    Mix_Volume(-1, mixerVolume(m_effectsVolume));
    Mix_VolumeMusic(mixerVolume(m_musicVolume));
}

MixerAudioEngine::~MixerAudioEngine() {
    if (m_open) {
        // Playback stops before the chunks and music are freed, and they are freed before the
        // device closes, since the mixer may still be reading them.
        Mix_HaltChannel(-1);
        freeMusic();
        for (auto& [name, chunk] : m_chunks)
            Mix_FreeChunk(chunk);
        m_chunks.clear();
        Mix_CloseAudio();
        Mix_Quit();
    }
    if (m_ownsSubsystem)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string MixerAudioEngine::resolve(const std::string& file) {
    std::string path = FileUtils::instance().fullPathForFilename(file);
    if (path.empty())
        m_missing.report(file, "not found in the asset folders");
    return path;
}

Mix_Chunk* MixerAudioEngine::chunkFor(const std::string& file) {
    // A name that failed once is not searched for or decoded again.
    if (m_missing.contains(file))
        return nullptr;
    auto it = m_chunks.find(file);
    if (it != m_chunks.end())
        return it->second;
    std::string path = resolve(file);
    // The path is resolved before the device is checked, so missing files are reported even on a
    // silent machine.
    if (path.empty() || !m_open)
        return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        m_missing.report(file, std::string("cannot decode: ") + Mix_GetError());
        return nullptr;
    }
    m_chunks.emplace(file, chunk);
    return chunk;
}

int MixerAudioEngine::channelOf(unsigned id) const {
    // Unused channels hold 0, so without this test id 0 would match the first of them.
    if (id == 0)
        return -1;
    for (std::size_t c = 0; c < m_channelIds.size(); ++c)
        if (m_channelIds[c] == id)
            return static_cast<int>(c);
    return -1;
}

unsigned MixerAudioEngine::playEffect(const std::string& file, bool loop) {
    Mix_Chunk* chunk = chunkFor(file);
    if (!chunk)
        return 0;
    // Channel -1 asks for any free one. The last argument counts extra plays: 0 plays once, -1
    // loops forever.
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 && m_channelIds.size() < kMaxChannels) {
        // Every channel busy: grow rather than drop the sound.
        m_channelIds.resize(static_cast<std::size_t>(Mix_AllocateChannels(static_cast<int>(m_channelIds.size()) * 2)),
                            0);
        // The added channels have not been given the effects volume yet.
        Mix_Volume(-1, mixerVolume(m_effectsVolume));
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (channel < 0 || static_cast<std::size_t>(channel) >= m_channelIds.size()) {
        ve::log("AudioEngine: no free channel for '%s'", file.c_str());
        return 0;
    }
    Mix_Volume(channel, mixerVolume(m_effectsVolume));
    unsigned id = m_nextId++;
    // When the counter wraps, 0 is skipped because it means nothing was started.
    if (m_nextId == 0)
        m_nextId = 1;
    // This replaces the id of the effect that used the channel before, so a late stop for that
    // older effect finds no channel and leaves the new one alone.
    m_channelIds[static_cast<std::size_t>(channel)] = id;
    return id;
}

void MixerAudioEngine::stopEffect(unsigned id) {
    int channel = channelOf(id);
    if (channel < 0)
        return;
    Mix_HaltChannel(channel);
    m_channelIds[static_cast<std::size_t>(channel)] = 0;
}

void MixerAudioEngine::stopAllEffects() {
    if (!m_open)
        return;
    Mix_HaltChannel(-1);
    std::fill(m_channelIds.begin(), m_channelIds.end(), 0);
}

void MixerAudioEngine::pauseAllEffects() {
    if (m_open)
        Mix_Pause(-1);
}

void MixerAudioEngine::resumeAllEffects() {
    if (m_open)
        Mix_Resume(-1);
}

void MixerAudioEngine::setEffectsVolume(float volume) {
    m_effectsVolume = clampVolume(volume);
    if (m_open)
        Mix_Volume(-1, mixerVolume(m_effectsVolume));
}

void MixerAudioEngine::preloadEffect(const std::string& file) {
    chunkFor(file);
}

bool MixerAudioEngine::isEffectPlaying(unsigned id) const {
    int channel = channelOf(id);
    // The id stays in the table after its sound ends, so the mixer must be asked as well.
    return channel >= 0 && Mix_Playing(channel) != 0;
}

// Clears the name along with the track, so a failed load afterwards leaves no stale name to match.
void MixerAudioEngine::freeMusic() {
    if (!m_music)
        return;
    Mix_HaltMusic();
    Mix_FreeMusic(m_music);
    m_music = nullptr;
    m_musicFile.clear();
}

void MixerAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    // The old track stops first, so asking for a missing file leaves silence. Asking for the
    // loaded track again restarts it without another load.
    if (m_open)
        Mix_HaltMusic();
    if (m_missing.contains(file))
        return;
    if (file != m_musicFile || !m_music) {
        freeMusic();
        std::string path = resolve(file);
        if (path.empty() || !m_open)
            return;
        m_music = Mix_LoadMUS(path.c_str());
        if (!m_music) {
            m_missing.report(file, std::string("cannot decode: ") + Mix_GetError());
            return;
        }
        m_musicFile = file;
    }
    Mix_VolumeMusic(mixerVolume(m_musicVolume));
    // Music counts total plays, unlike effect channels: 1 plays once, -1 loops forever.
    if (Mix_PlayMusic(m_music, loop ? -1 : 1) != 0)
        ve::log("AudioEngine: cannot play music '%s': %s", file.c_str(), Mix_GetError());
}

void MixerAudioEngine::stopBackgroundMusic() {
    if (m_open)
        Mix_HaltMusic();
}

void MixerAudioEngine::pauseBackgroundMusic() {
    if (m_open)
        Mix_PauseMusic();
}

void MixerAudioEngine::resumeBackgroundMusic() {
    if (m_open)
        Mix_ResumeMusic();
}

void MixerAudioEngine::setBackgroundMusicVolume(float volume) {
    m_musicVolume = clampVolume(volume);
    if (m_open)
        Mix_VolumeMusic(mixerVolume(m_musicVolume));
}

bool MixerAudioEngine::isBackgroundMusicPlaying() const {
    // Paused music still counts as playing for the mixer, hence the separate pause test.
    return m_open && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

} // namespace ve
