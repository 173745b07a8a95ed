#pragma once

#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Image.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"

namespace ve {
class SdlRenderer;
}

// One scene showing what the engine draws, shared by the sample test (which probes its pixels) and
// the enginesample tool (which saves it as a PNG), so the picture a person looks at is the one tested.
namespace enginesample {

// Where things are, in design units (1024 x 768, origin bottom-left); the test probes around these.
inline constexpr ve::Color4B kBackground{28, 32, 48, 255};
inline constexpr float kSpriteY = 680;
inline constexpr float kSpriteScale = 5; // the 16 x 16 quadrant picture becomes 80 x 80
inline constexpr float kPlainX = 70, kRotatedX = 180, kStretchedX = 320, kTintedX = 460, kFadedX = 570;
inline constexpr ve::Color3B kTint{255, 128, 255};
inline constexpr std::uint8_t kFadedOpacity = 128;
inline constexpr ve::Vec2 kBurstCentre{850, 660};
inline constexpr int kBurstFrames = 20;
inline constexpr float kLabelY = 540;
inline constexpr float kLabelX[4] = {140, 390, 640, 890};
inline constexpr ve::Size kLatinBox{200, 90};
// The canvas: opaque orange, a white stroke erased with each blend pair and a grey dab of each.
inline constexpr ve::Rect kCanvasRect{40, 280, 440, 180};
inline constexpr ve::Color4B kCanvasFill{230, 120, 40, 255};
inline constexpr float kColourEraseX = 150, kAlphaEraseX = 370; // canvas-space centres of the two halves
inline constexpr float kStrokeY = 120, kDabY = 45;              // canvas-space heights
inline constexpr std::uint8_t kDabGrey = 128;
// The same canvas shown again by a plain sprite at a quarter of its size.
inline constexpr ve::Vec2 kThumbCentre{620, 130};
inline constexpr float kThumbScale = 0.25f;
inline constexpr ve::Rect kBarRect{560, 420, 420, 40};
inline constexpr ve::Rect kPanelRect{560, 280, 420, 110};
inline constexpr float kPanelRim = 6; // corners keep the frame picture's 6-pixel rim whatever the size
// The clipped list: rows of 40 with gaps of 10 scroll through a window of 5 rows' height.
inline constexpr ve::Rect kListWindow{60, 40, 400, 190};
inline constexpr float kListScroll = 25; // the first rows sit below the window's bottom edge
inline constexpr int kListRows = 8;
inline constexpr float kRowHeight = 40, kRowGap = 10;
inline constexpr ve::Color4B kRowColours[2] = {{60, 160, 230, 255}, {240, 230, 90, 255}};
inline constexpr ve::Vec2 kMissingCentre{800, 130};
inline constexpr const char* kMissingName = "engine_sample_missing.png";
inline constexpr const char* kTexts[4] = {"Latin text wraps in its box", "مرحبا بالعالم", "नमस्ते दुनिया",
                                           "你好世界"};

// Builds the scene with `renderer` (canvases are drawn into at once). `fontFolder` is searched for
// fonts before the system's ("" for none).
ve::RefPtr<ve::Node> build(ve::SdlRenderer& renderer, const std::string& fontFolder);
// Builds the scene and draws one frame of it; the returned pixels are the window's.
ve::Image render(ve::SdlRenderer& renderer, const std::string& fontFolder);

} // namespace enginesample
