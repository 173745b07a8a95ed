#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"

int main(int argc, char** argv) {
    bool headless = false;
    long frames = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--headless") == 0)
            headless = true;
        else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc)
            frames = std::strtol(argv[++i], nullptr, 10);
        else
            ve::log("velmora: unknown argument \"%s\"", argv[i]);
    }
    if (!headless) {
        ve::log("velmora: only --headless runs for now");
        return 0;
    }
    ve::Director& director = ve::Director::instance();
    director.runWithScene(ve::Scene::create());
    director.advanceFrames(frames > 0 ? static_cast<int>(frames) : 0);
    ve::log("velmora: ran %llu frames", static_cast<unsigned long long>(director.getFrameCount()));
    ve::Director::resetInstance();
    return 0;
}
