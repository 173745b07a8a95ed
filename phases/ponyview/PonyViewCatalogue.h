#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "phases/kit/DecorationPanel.h"
#include "phases/kit/DustBin.h"
#include "phases/kit/PinchPanel.h"
#include "phases/kit/RevealCanvas.h"
#include "screens/FinishButtons.h"

// The pony's pieces, in the order HourseView builds them; each is a member of HourseView (arrays by index).
enum class PonyPiece {
    Body,
    Shadow,
    Face,
    Eye,
    Lips,
    Ears,
    EyeWhites,
    EyeBalls,
    Eyebrow,
    WingBack,
    WingUp,
    PonyParts,
    Horn,
    DirtSpots,
    FoamBody,
    MagicParts,
    CombedParts,
};

// One sprite of the pony in `ponyLayer`. Pictures are printf patterns taking index + 1.
struct PonyPartRow {
    PonyPiece piece;
    const char* member; // node name; arrays are named member[index]
    int index;          // -1 for a single member
    const char* picture;
    ve::Vec2 at;
    int z;
};

// A looping flip-book on a pony part (the wings).
struct PonyFlapRow {
    PonyPiece piece;
    const char* pattern;
    int frames;
    float frameTime;
};

// Which hidden checkpoints a tool clears.
enum class PonyGoal { SoapPoints, Rinse, RubPoints };

// One of the four tools, in the order they come in (`tool` 1 to 4).
struct PonyToolRow {
    int tool;
    const char* picture;
    ve::Vec2 home;
    ve::Vec2 anchor;
    ve::Vec2 waiting;  // where it waits before it comes in
    ve::Vec2 leaving;  // where ToolDone sends it, relative to its home
    ve::Vec2 hold;     // the tool's place relative to the finger while held
    ve::Vec2 stamp;    // the eraser's place relative to the finger (rubbing tools)
    bool rubs;         // stamps the eraser into washCanvas
    PonyGoal goal;
    const char* rubSound; // looped once the eraser meets the foam
    float indication[4];  // hint arrow loop (x1, y1, x2, y2)
    float hintRotation;
    // What ToolDone says next: the voice line and its delay (-1: none); the snapshot delay (-1: none).
    int nextVoice;
    float nextVoiceDelay;
    float snapshotDelay;
};

namespace PonyViewCatalogue {

constexpr ve::Vec2 kParked{10000, 10000};
constexpr ve::Vec2 kCentre{512, 384};

// The pinch panel's limits: a fresh shape (1.0) can grow at once.
constexpr float kPinchMax = 1.3f;
constexpr float kPinchMin = 0.7f;
constexpr float kFreshShapeScale = 1.0f;
constexpr int kPerPage = 4;

// The worn shape: where it goes back to, how far it may be dragged and where it sits under the finger.
constexpr ve::Vec2 kShapeHome{470, 335};
constexpr float kShapeDragLimitY = 640;
constexpr ve::Vec2 kShapeCarry{0, 90};

// Done pulses once this many steps are counted (the four tools, then a shape, a belt and a flower).
constexpr int kDonePulseFrom = 4;

// Shower: the water below the shower head, the water spot it rinses with and its rest place.
constexpr ve::Vec2 kWaterBelowFinger{0, -140};
constexpr ve::Vec2 kSpotFromFinger{10, -400};
constexpr ve::Vec2 kSpotRest{142, 514};
constexpr ve::Vec2 kSpotWaiting{142, 1050};
constexpr std::uint8_t kRinseFloor = 10;  // the foam fades while its opacity is above this
constexpr std::uint8_t kRinsedAt = 19;    // and the rinse ends at or below this

// The foam's designed size: the rinse and the rub sounds test this area, so a stand-in picture for a
// missing foam does not shrink it.
constexpr ve::Size kFoamSize{560, 380};

constexpr float kEraserScale = 1.5f;
// The wash canvas over the pony; the eraser takes the canvas's alpha away.
inline const RevealRow kWashCanvas{.name = "washCanvas", .position = kCentre, .size = {1024, 768}, .z = 5,
                                   .eraser = {ve::BlendFactor::Zero, ve::BlendFactor::OneMinusSrcAlpha}};
constexpr ve::Vec2 kToolDoneBurst{521, 342};
constexpr float kIdleLimit = 10; // more expressions than this without a touch: the sad face

const std::vector<PonyPartRow>& partRows();
// The body and the parts the first wash cover is drawn from as the phase is built.
std::vector<std::string> coverPictures();
const std::vector<PonyFlapRow>& flaps();
const std::vector<ve::Vec2>& soapPointPlaces();
const std::vector<ve::Vec2>& rubPointPlaces();
const std::vector<PonyToolRow>& toolRows();
// Null outside 1..4.
const PonyToolRow* toolRow(int number);
// The decoration panel: its look, its three tabs (1 shapes, 2 belts, 3 flowers), the pinch panel and the bin.
const DecorationPanelLook& panelLook();
const std::vector<DecorationTabRow>& decorationRows();
const DecorationPinchLook& pinchLook();
const DecorationBinLook& binLook();
// Done, the final home, share and camera buttons.
const FinishRow& finishRow();
// A tap on this tab's thumbs while its flyer moves does nothing at all (the belts).
bool guardedWhileFlying(int tab);
// Where item (from 1) sits in the panel: the slot of its place in its page of four.
ve::Vec2 slotOf(int item);

// Voice lines by `vocalIndex`; null outside 0..5.
const char* stepVoice(int index);
const std::vector<const char*>& compliments();

std::string picture(const char* pattern, int index);

} // namespace PonyViewCatalogue
