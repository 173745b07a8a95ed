// Renders the engine sample scene headless and saves it as a PNG for a person to look at.
#include <SDL2/SDL.h>

#include <cstdio>
#include <string>

#include "EngineSampleScene.h"
#include "engine/render/ImageFile.h"
#include "engine/render/SdlRenderer.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: enginesample OUT.png [FONT_FOLDER]\n");
        return 2;
    }
    const std::string fonts = argc > 2 ? argv[2] : VELMORA_DEFAULT_FONT_DIR;
    // Mesa keeps allocations for the life of the process; holding a GL window until exit keeps the
    // driver loaded so a leak checker does not blame them on us.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
        SDL_CreateWindow("keep-driver", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    auto renderer = ve::SdlRenderer::createHeadless(1024, 768);
    if (!renderer) {
        std::fprintf(stderr, "enginesample: no headless renderer\n");
        return 1;
    }
    ve::Image image = enginesample::render(*renderer, fonts);
    if (!ve::ImageFile::save(image, argv[1])) {
        std::fprintf(stderr, "enginesample: cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("enginesample: wrote %s (%dx%d, %s)\n", argv[1], image.width, image.height,
                renderer->driverName().c_str());
    return 0;
}
