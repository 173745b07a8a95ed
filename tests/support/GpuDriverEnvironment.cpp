// Mesa keeps allocations for the life of the process; unloading it with the last GL window orphans them
// and the leak checker blames us. A hidden GL window held for the whole run keeps the driver loaded.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

namespace {

class GpuDriverEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
            m_window = SDL_CreateWindow("keep-driver", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    }

private:
    SDL_Window* m_window = nullptr; // kept until exit on purpose
};

[[maybe_unused]] const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new GpuDriverEnvironment());

} // namespace
