#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/Log.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Headless by default: offscreen video (OpenGL through Mesa) and a silent audio device.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Tests read the log from memory; stderr stays quiet unless asked for.
    ve::Log::setEcho(std::getenv("VELMORA_LOG") != nullptr);
    return RUN_ALL_TESTS();
}
