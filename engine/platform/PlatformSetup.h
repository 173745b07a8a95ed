#pragma once

namespace ve {

class RecordingAudioEngine;
class SdlRenderer;

// Ties the engine's parts to the files on disk and to the sound device, the same way for both loops.
class PlatformSetup {
public:
    // Picture names go through FileUtils' search path for sizes (texture cache) and pixels (renderer).
    static void wireFiles(SdlRenderer* renderer);
    // Every sound command is recorded at the director's game time; with realAudio it also plays.
    static RecordingAudioEngine& installAudio(bool realAudio);
    // Before anything big is allocated: blocks of 128 KiB and more (decoded pictures, textures) get
    // pages of their own that go back to the system when freed; the heap is trimmed at screen changes.
    static void keepLargeBlocksReturnable();
};

} // namespace ve
