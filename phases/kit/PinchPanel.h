#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Geometry.h"

namespace ve {
class Node;
}

// A phase's pinch panel (a catalogue row): its limits, its steps and where it slides.
struct PinchRow {
    float minScale = 0.6f;          // design scales of the worn item
    float maxScale = 1.0f;
    float step = 0.1f;              // per press of grow or shrink
    float turn = 10;                // degrees per press of a turn button
    float shownX = 957;             // the panel slides along x; y stays
    float hiddenX = 2000;
    float slideTime = 0.3f;
    const char* showSound = "pannel entry.mp3";
    const char* pressSound = "Other button.mp3";
    std::uint8_t dimmed = 150;      // a button at this opacity or below does not answer
};

// The panel of four buttons that turns and resizes a worn item: turn right, grow, shrink, turn
// left (buttons 1 to 4). Grow and shrink stop at the limits and the button at a limit dims.
class PinchPanel {
public:
    enum Button { TurnRight = 1, Grow = 2, Shrink = 3, TurnLeft = 4 };

    PinchPanel(ve::Node* panel, std::array<ve::Node*, 4> buttons, const PinchRow& row);

    void show();
    void hide();
    // A fresh item: grow and shrink both answer again.
    void reset();

    // The button (1 to 4) under the touch that answers now: idle and not dimmed; 0 for none.
    int buttonAt(ve::Vec2 screenPoint) const;
    // Bounces the button, plays the press sound and turns or resizes `item`.
    void press(int button, ve::Node& item);
    // Not sliding in or out (a thumb is not taken while it moves).
    bool isIdle() const;

    ve::Node* button(int index) const; // 1 to 4, null outside

private:
    ve::Node* m_panel;
    std::array<ve::Node*, 4> m_buttons;
    PinchRow m_row;
};
