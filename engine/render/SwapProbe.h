#pragma once

struct SDL_Renderer;

namespace ve {

// Whether the window's back buffer still holds the last frame after a present, so a frame may redraw
// only what changed straight into it. Asked only of software GL on X11 or offscreen, where the
// buffer is the client's own memory copied out on a swap (GPU drivers may flip buffers, and their fill
// is cheap anyway); then checked by presenting two nearly black frames and reading the second back.
bool backBufferSurvivesPresent(SDL_Renderer* renderer);

} // namespace ve
