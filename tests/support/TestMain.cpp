#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/Log.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Headless by default: offscreen video (OpenGL through Mesa) and a silent audio device.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Mesa's shader-cache thread can still be running at exit, where it trips LeakSanitizer's thread
    // tracer; the cache also has no business in a test run's home folder.
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);

    // A test that forgets to name its folders must not write into the user's pictures or game data.
    char tmpl[] = "/tmp/velmora-test-home-XXXXXX";
    const char* home = mkdtemp(tmpl);
    if (home) {
        setenv("XDG_PICTURES_DIR", (std::string(home) + "/Pictures").c_str(), 1);
        setenv("XDG_DATA_HOME", (std::string(home) + "/data").c_str(), 1);
    }

    // Tests read the log from memory; stderr stays quiet unless asked for.
    ve::Log::setEcho(std::getenv("VELMORA_LOG") != nullptr);
    int result = RUN_ALL_TESTS();
    if (home) {
        std::error_code ec;
        std::filesystem::remove_all(home, ec);
    }
    return result;
}
