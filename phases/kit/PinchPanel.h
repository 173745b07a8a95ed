#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Sprite.h"

// The pinch panel's look and its limits: turn right, grow, shrink, turn left, from the top.
struct PinchRow {
    const char* panelPicture;
    ve::Vec2 offAt; // parked right of the screen
    float onX;
    float slideTime;
    const char* previewPicture; // the first preview; the phase swaps it for the worn item's thumb
    ve::Vec2 previewAt;
    float previewScale;
    const char* buttonPicture; // printf pattern, buttons from 1
    std::vector<ve::Vec2> buttonsAt;
    float maxScale, minScale; // times the design scale
    float scaleStep;          // times the design scale
    float turnStep;           // degrees
    std::uint8_t dimmed;      // a button at the limit
    const char* showSound;
    const char* pressSound;
};

// The panel that turns and resizes the worn shape. Buttons count from 1 in the row's order.
class PinchPanel {
public:
    enum Button { TurnRight = 1, Grow = 2, Shrink = 3, TurnLeft = 4 };

    void build(ve::Node& parent, const PinchRow& row, float uniformScale, int z);
    void show();
    void hide();
    bool idle() const;
    // A live button under the point (parent space): idle, not dimmed; 0 when none.
    int buttonAt(ve::Vec2 point) const;
    // The button dips, then turns or resizes `shape` within the limits and dims a button at its limit.
    void press(int button, ve::Node& shape);
    // A fresh shape: both size buttons live again.
    void resetLimits();
    void setPreview(const std::string& picture);

    float maxScale() const { return m_row.maxScale * m_uniform; }
    float minScale() const { return m_row.minScale * m_uniform; }

    ve::Sprite* pinchPanel = nullptr;
    ve::Sprite* pinchPreview = nullptr;
    std::vector<ve::Sprite*> pinchButtons;

private:
    void setOpacity(int button, std::uint8_t opacity);

    PinchRow m_row{};
    float m_uniform = 1;
};
