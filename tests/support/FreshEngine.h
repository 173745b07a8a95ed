#pragma once

#include <memory>
#include <string>

#include "app/Globals.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/TextureCache.h"
#include "engine/data/FileUtils.h"

namespace testsupport {

// The game's globals, the director, the texture cache and the file search started afresh on `searchPath`,
// with sounds recorded against `clock`; the recorder stays owned by the engine.
inline ve::RecordingAudioEngine* freshEngine(const std::string& searchPath, ve::RecordingAudioEngine::Clock clock) {
    resetGlobals();
    ve::Director::resetInstance();
    ve::TextureCache::resetInstance();
    ve::FileUtils::resetInstance();
    ve::FileUtils::instance().setSearchPaths({searchPath});
    auto recorder = std::make_unique<ve::RecordingAudioEngine>(nullptr, std::move(clock));
    ve::RecordingAudioEngine* audio = recorder.get();
    ve::AudioEngine::setInstance(std::move(recorder));
    return audio;
}

// Audio first: sounds stopped while the scene is torn down must not reach a clock that asks the dying director.
inline void releaseEngine() {
    ve::AudioEngine::setInstance(nullptr);
    ve::Director::resetInstance();
    ve::TextureCache::resetInstance();
    ve::FileUtils::resetInstance();
}

} // namespace testsupport
