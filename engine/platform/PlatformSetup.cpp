#include "engine/platform/PlatformSetup.h"

#include <memory>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/audio/MixerAudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/ImageInfo.h"
#include "engine/core/TextureCache.h"
#include "engine/data/FileUtils.h"
#include "engine/platform/PictureSizes.h"
#include "engine/render/SdlRenderer.h"

namespace ve {
namespace {

std::string resolveAsset(const std::string& name) {
    std::string path = FileUtils::instance().fullPathForFilename(name);
    // An unknown name stays as it is so the missing-picture line names what the game asked for.
    return path.empty() ? name : path;
}

} // namespace

void PlatformSetup::keepLargeBlocksReturnable() {
#ifdef __GLIBC__
    // glibc raises its mmap threshold to the size of each big block freed, so decoded pictures,
    // captures and Mesa's textures soon come from the heap and fragment it. Held at 128 KiB they get
    // pages of their own, given back when freed. The trim threshold goes up with it, else the heap's
    // top is given back and faulted in again every frame (10-20 % on the chooser); screen changes trim
    // anyway. Measured: 3-6 MiB less after round 2 of the screens, 6-9 after round 10.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, 16 * 1024 * 1024);
#endif
}

void PlatformSetup::wireFiles(SdlRenderer* renderer) {
    TextureCache& cache = TextureCache::instance();
    cache.setPathResolver(resolveAsset);
    auto readAhead = std::make_shared<PictureSizes>(FileUtils::instance().getSearchPaths());
    cache.setImageInfoProvider([readAhead](const std::string& name) -> std::optional<Size> {
        // What was read ahead holds while the folders searched are the ones it read.
        if (std::optional<Size> known = readAhead->find(name))
            if (FileUtils::instance().getSearchPaths() == readAhead->folders())
                return known;
        std::string path = FileUtils::instance().fullPathForFilename(name);
        if (path.empty())
            return std::nullopt;
        return ImageInfo::readSize(path);
    });
    if (renderer)
        renderer->setPathResolver(resolveAsset);
}

RecordingAudioEngine& PlatformSetup::installAudio(bool realAudio) {
    std::unique_ptr<AudioEngine> inner;
    if (realAudio)
        inner = std::make_unique<MixerAudioEngine>();
    auto recorder = std::make_unique<RecordingAudioEngine>(std::move(inner), [] {
        Director* director = Director::instanceIfExists();
        return director ? director->getGameTime() : 0.0;
    });
    // Without a device, missing sounds are still reported as a real engine would.
    if (!realAudio)
        recorder->setChecksFiles(true);
    RecordingAudioEngine& ref = *recorder;
    AudioEngine::setInstance(std::move(recorder));
    return ref;
}

} // namespace ve
