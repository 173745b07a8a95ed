// Renders the engine sample scene headless and saves it as a PNG for a person to look at.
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
