#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Image.h"

namespace ve {
class Node;
}

// The one way to turn what a screen shows into a picture file: the snapshot and the framed photo of
// the camera, the main screen's screenshot and the phases' share pictures.
class PictureCapture {
public:
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 768;

    // Draws `root` by its own transform into a 1024 x 768 picture and writes it as a PNG to `file`
    // in the writable folder (beside the old file, then renamed over it). For the drawing only, every
    // screen layer in the tree stands at full height (the host's shrink is undone) and `hidden` nodes
    // are hidden; both are put back afterwards. False, with one log line naming the file and ending
    // with `lost` (what the caller gives up), when it could not be drawn or written. `written`, when
    // given, receives the pixels that reached the file, so a caller that shows them need not read it back.
    static bool save(ve::Node& root, const std::vector<ve::Node*>& hidden, const std::string& file,
                     const char* lost = "nothing saved", ve::Color4B background = {0, 0, 0, 0},
                     ve::Image* written = nullptr);

    // As save, but only the drawing happens now: the picture is encoded and written on a worker, and
    // `done` gets the answer and the pixels in the first update after this call, on `owner`'s timers
    // (waiting there for the worker if need be): the update of this same frame when asked from a
    // touch, the next frame's when asked from a timer or an action, so every run answers at the same
    // frame. When `owner` has left by then nothing is called; the file is written all the same.
    using Done = std::function<void(bool saved, ve::Image written)>;
    static void saveSoon(ve::Node& owner, ve::Node& root, const std::vector<ve::Node*>& hidden,
                         const std::string& file, const char* lost, Done done);

private:
    // Draws the picture as the player would see the screen; empty when it could not be drawn.
    static ve::Image draw(ve::Node& root, const std::vector<ve::Node*>& hidden, ve::Color4B background);
};
