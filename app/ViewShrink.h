#pragma once

namespace ve {
class Node;
}

// The host-requested vertical shrink, shared by every screen that takes part in it.
class ViewShrink {
public:
    static constexpr float kDuration = 0.5f;
    static constexpr int kActionTag = 0x5C4A; // so a newer request replaces a shrink still running
    static constexpr const char* kTimerKey = "ScaleMyView";

    // From a screen's init: the current size at once, and no animation left pending.
    static void ScaleMyView_Init(ve::Node& layer);
    // Every frame: animates a pending request on this screen, if no other screen took it first.
    static void ScaleMyView(ve::Node& layer);
    // Both of the above for a screen without its own members: Init now and ScaleMyView every frame.
    static void attach(ve::Node& layer);
};
