#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "phases/kit/DustBin.h"
#include "phases/kit/PinchPanel.h"
#include "phases/kit/RevealCanvas.h"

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

// One tab of the decoration panel.
struct PonyDecorationRow {
    int tab;                 // 1 shapes, 2 belts, 3 flowers
    const char* name;        // thumb node names: name + "Thumbs[i]"
    int itemCount;
    const char* thumbPicture;
    const char* wornPicture;
    ve::Vec2 wornAt;
    int wornZ;
    float flyerEndScale;
    const char* sparkleSound;
    bool guardWhileFlying; // a tap while the flyer moves does nothing at all
    bool marksShape;       // the put-on marks `shapeApplied` and shows the pinch panel
};

namespace PonyViewCatalogue {

constexpr ve::Vec2 kParked{10000, 10000};
constexpr ve::Vec2 kCentre{512, 384};

// Panel, in its own unscaled space.
constexpr float kPanelScale = 0.9f;
constexpr ve::Vec2 kPanelHidden{-300, 374};
constexpr float kPanelShownX = 95;
constexpr ve::Vec2 kPanelCaps[2] = {{137, -33}, {137, 668}};
constexpr ve::Vec2 kTabs[3] = {{120, 431}, {120, 300}, {120, 170}};
constexpr ve::Vec2 kUpButton{244, 536};
constexpr ve::Vec2 kDownButton{244, 95};
constexpr ve::Vec2 kSlots[4] = {{239, 454}, {232, 363}, {235, 269}, {245, 158}};
constexpr int kPerPage = 4;
constexpr float kThumbScale = 1.0f;
constexpr std::uint8_t kDimmed = 150;

// Pinch panel, in its own unscaled space.
constexpr ve::Vec2 kPinchHidden{2000, 386};
constexpr float kPinchShownX = 957;
constexpr ve::Vec2 kPinchPreview{53, 215};
constexpr ve::Vec2 kPinchButtons[4] = {{54, 375}, {54, 294}, {54, 138}, {54, 59}};
constexpr float kPinchMax = 1.3f;
constexpr float kPinchMin = 0.7f;
constexpr float kFreshShapeScale = 1.0f; // so a fresh shape can grow at once
inline const PinchRow kPinchRow{.minScale = kPinchMin, .maxScale = kPinchMax, .shownX = kPinchShownX,
                                .hiddenX = kPinchHidden.x};

// The worn shape: where it goes back to, how far it may be dragged and where it sits under the finger.
constexpr ve::Vec2 kShapeHome{470, 335};
constexpr float kShapeDragLimitY = 640;
constexpr ve::Vec2 kShapeCarry{0, 90};

// Dust bin: shown and hidden places of its parts and its target.
inline const DustBinRow kDustBinRow{.partsShown = {572, 132}, .partsHidden = {572, -132},
                                    .targetShown = {573, 165}, .targetHidden = {573, -165}};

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
const std::vector<PonyFlapRow>& flaps();
const std::vector<ve::Vec2>& soapPointPlaces();
const std::vector<ve::Vec2>& rubPointPlaces();
const std::vector<PonyToolRow>& toolRows();
// Null outside 1..4.
const PonyToolRow* toolRow(int number);
const std::vector<PonyDecorationRow>& decorationRows();
// Null outside 1..3.
const PonyDecorationRow* decorationRow(int tab);

// Page of an item (from 1) and its slot there.
int itemPage(int item);
int itemSlot(int item);
int lastPage(const PonyDecorationRow& row);

// Voice lines by `vocalIndex`; null outside 0..5.
const char* stepVoice(int index);
const std::vector<const char*>& compliments();

std::string picture(const char* pattern, int index);

} // namespace PonyViewCatalogue
