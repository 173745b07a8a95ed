#pragma once

#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "phases/kit/CharacterRig.h"
#include "phases/kit/DecorationPanel.h"
#include "phases/kit/DragItem.h"
#include "phases/kit/DustBin.h"
#include "phases/kit/PinchPanel.h"
#include "phases/kit/RevealCanvas.h"
#include "screens/FinishButtons.h"

// The sewing table's cut pieces, from 1: where each waits, where it lands and how it lies there.
struct DressPieceRow {
    ve::Vec2 outlineAt; // the outline on the pattern; the placed piece lies here
    ve::Vec2 targetAt;  // the hidden drop target
    ve::Vec2 home;      // its waiting place
    int placedZ;        // z once it lies on the pattern, so the panels overlap as a dress
};

// The petal pieces, from 1.
struct LeafRow {
    ve::Vec2 outlineAt;
    ve::Vec2 home;
    int outlineZ;
    int placedZ;
};


// What ToolEntry and ToolDone do differently per step.
struct SewingStepRow {
    int step;
    ve::Vec2 hintFrom, hintTo; // the hint arrow's loop while the step's tools wait
    float nextDelay;           // ToolDone: the next step's tools (or the sister, or the panel) after this
    int nextVocal;             // the voice line 1.0 s after ToolDone; -1 none
};

namespace DressViewCatalogue {

constexpr ve::Vec2 kParked{10000, 10000};
constexpr ve::Vec2 kCentre{512, 384};

// Pictures, printf patterns taking the index from 1.
constexpr const char* kPiecePicture = "p2_dresspart%d.png";
constexpr const char* kPieceOutlinePicture = "p2_sh_dresspart%d.png";
constexpr const char* kLeafPicture = "p2_leaf%d.png";
constexpr const char* kLeafOutlinePicture = "p2_sh_leaf%d.png";
constexpr const char* kThreadPicture = "p2_thread%d.png";
constexpr const char* kMarker = "CloseNormal.png";
constexpr const char* kEraser = "CloseSelected.png";

const std::vector<DressPieceRow>& pieces();
const std::vector<LeafRow>& leaves();
// The six seams in sewing order; 93 points in all.
const std::vector<std::vector<ve::Vec2>>& seams();
// All stitch points, seam after seam (k counts on through the seams).
const std::vector<ve::Vec2>& stitchPoints();
const std::vector<ve::Vec2>& threads();
// The sister in her character layer, parts named after the members; her parts by index.
enum SisterPart { kBody, kFace, kLips, kEyebrow, kEyeWhite1, kEyeWhite2, kEyeBall1, kEyeBall2, kLash1, kLash2,
                  kHairBack, kFringe, kDress };
const RigRow& sister();
const RigExpression& happyFace();
const RigExpression& normalFace();
const std::vector<ve::Vec2>& wandTargets();
// Six systems, five placed: the sixth bursts at the scene's origin.
const std::vector<ve::Vec2>& sparkles();
const SewingStepRow* stepRow(int step);

// Offsets from the finger, in scene space.
constexpr ve::Vec2 kPieceGrip{0, 60};
constexpr ve::Vec2 kLeafGrip{0, 80};
constexpr ve::Vec2 kNeedleGrip{-70, -90};
constexpr ve::Vec2 kNeedlePoint{-160, -170}; // where its eraser lands: (-90, -80) from the needle
constexpr ve::Vec2 kWandGrip{10, 30};
constexpr ve::Vec2 kWandStar{0, 100}; // where its eraser lands: 70 above the wand
constexpr ve::Vec2 kShapeGrip{0, 80};
constexpr float kShapeDragTop = 620; // a shape is never dragged up among the buttons
constexpr ve::Vec2 kBinnedShapeRest{596, 143};

constexpr ve::Vec2 kNeedleOff{-250, 429};
constexpr ve::Vec2 kNeedleRest{188, 429};
constexpr ve::Vec2 kNeedleGone{-188, 429};
constexpr ve::Vec2 kWandOff{-200, 217};
constexpr ve::Vec2 kWandRest{137, 217};
constexpr ve::Vec2 kWandGone{-2000, 217};
constexpr ve::Vec2 kDonePlace{855, 705};
constexpr ve::Vec2 kSewnBurst{503, 210};
constexpr ve::Vec2 kMagicBurst{580, 234};

// The two erase-to-reveal canvases: the seams still to sew over the sewn line, the plain dress
// over the magic one.
const RevealRow& stitchCanvas();
const RevealRow& magicCanvas();
// How the pieces, petals and tools are held and fly home.
DragRow pieceRow(int n);
DragRow leafRow(int n);
DragRow needleRow();
DragRow wandRow();

// The voice line of each step, by `vocalIndex`.
const std::vector<const char*>& stepVoices();
const std::vector<const char*>& compliments();

// The decoration panel: the look both phases share, and this phase's two tabs.
const DecorationPanelLook& panelLook();
const std::vector<DecorationTabRow>& decorationTabs();
const FinishRow& finish();
const DecorationPinchLook& pinch();
const DecorationBinLook& dustBin();


} // namespace DressViewCatalogue
