#pragma once

#include <vector>

#include "engine/render/SdlRenderer.h"

// The ways the game draws, made ready before its first frame (see SdlRenderer::warmUp). Read from
// what the renderer drew over the screen bench's screens and every phase played to its end; a way
// left out costs only a stall the first time it is drawn.
namespace GameDrawStates {
const std::vector<ve::SdlRenderer::DrawState>& all();
}
