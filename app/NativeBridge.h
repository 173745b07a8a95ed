#pragma once

#include <string>

// The host's calls into the game. Safe from any thread: the work waits in the HostInbox and runs on
// the frame loop at the start of the next frame.
class NativeBridge {
public:
    // The vertical shrink request, a decimal integer as text.
    static void ScaleMyView(const std::string& text);
    // The share sheet closed.
    static void saveShareCallback();
};
