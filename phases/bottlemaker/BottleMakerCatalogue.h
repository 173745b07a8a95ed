#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "phases/kit/CharacterRig.h"
#include "phases/kit/ViewSequence.h"

// What each view opens with.
struct ViewOpening {
    int view;
    const char* openingLine;
    bool hasFairy;
};

// A voice line or sound run as a timed action: file, delay before it, length.
struct TimedLine {
    const char* file;
    float delay;
    float length;
};

// The three potion stations differ only in these fields.
struct PotionVariant {
    int view;
    int pieces;
    const char* itemPicture;   // %d from 1
    const char* shadowPicture; // %d from 1
    const char* liquidPicture;
    const char* overlayPicture; // %d over 2..6: the serving bowl's overlays
    const char* jarPicture;     // %d over 1..3; picture 2 also fills the bar
    ve::Vec2 wandTip;           // from the finger
    TimedLine bowlLine;
    std::array<const char*, 3> pieceCompliments; // r mod 3 = 1, 2, 0
    const char* sugarLine;
    std::array<const char*, 2> sugarCompliments; // odd, even
    float sugarPourLength;
    const char* stirLine;
    const char* brewedLine;
    TimedLine pourLine;
    ve::Vec2 dip; // the serving bowl's dip as it tips
    TimedLine readyLine;
    float bowlPointLift; // view 6's pieces lie higher in the bowl
};

// Where one of the station's things waits off the screen, where its slide in starts and where it rests.
struct StationPlace {
    ve::Vec2 waits;
    ve::Vec2 from;
    ve::Vec2 rest;
};

// The potion station's places, shared by views 3, 5 and 6 (view 7 has the same stone, fire and wand).
struct PotionStation {
    ve::Vec2 stone;
    ve::Vec2 fire;
    StationPlace wand; // slides in from below its waiting place
    StationPlace bowl; // both halves of the cooking bowl
    StationPlace sugar;
    StationPlace spoon;
    StationPlace servingBowl;
    StationPlace jar;
    ve::Vec2 wandHint, sugarHint, spoonHint, servingHint;
};

enum class HintMotion { Bob, Wiggle, Spin };

struct HintRow {
    const char* picture;
    HintMotion motion;
    ve::Vec2 anchor;
};

// One jar of view 7 with its loose cap and label.
struct JarRow {
    std::array<ve::Vec2, 3> partPoints; // body, label on the jar, cap on the jar
    std::array<ve::Vec2, 2> capPoints;  // loose cap, its second picture
    std::array<ve::Vec2, 2> labelPoints;
};

namespace BottleMakerCatalogue {

constexpr int kFairyParts = 27;
constexpr int kViews = 7;
constexpr int kFruits = 12;
constexpr int kStems = 7;
constexpr int kApricots = 3;
constexpr int kPotionHints = 9;
constexpr int kJars = 3;
constexpr int kMaxPieces = 7;

// The fairy: part 0, her body, waits on the scene layer until a view takes it at kFairyZ.
constexpr int kFairyZ = 2;
const RigRow& fairy();
// Faces by their picture number: 0 happy, 1 normal, 2 sad, 3 tired, 4 weird.
enum Face { kHappy = 0, kNormal = 1, kSad = 2, kTired = 3, kWeird = 4 };
const std::array<RigExpression, 5>& faces();
// Wings flapping and both lids blinking, forever.
const std::vector<RigLoop>& fairyLoops();
// The seven view layers: view 1 on screen, the others waiting shrunk to the right.
const std::vector<ViewRow>& viewRows();
const std::array<ViewOpening, kViews>& openings();
const ViewOpening& opening(int view); // 1..7, clamped

// View 1. The dust is drawn into its canvas as the phase is built.
constexpr const char* kDustCover = "P1_V1_dust.png";
const std::array<ve::Vec2, kFruits>& fruitPoints();
// View 2: berry points, and which stems spin clockwise as they fall.
const std::array<ve::Vec2, kStems>& stemPoints();
bool stemTurnsClockwise(int k);
// View 4.
const std::array<ve::Vec2, kApricots * 2>& halfPoints();
const std::array<ve::Vec2, kApricots>& apricotWaits();
const std::array<ve::Vec2, kApricots>& apricotTargets();
// Potion views: null for any other view.
const PotionVariant* potion(int view);
const std::array<PotionVariant, 3>& potions();
const std::array<HintRow, kPotionHints>& potionHints();
const PotionStation& station();
const std::array<ve::Vec2, kMaxPieces>& homePoints();
const std::array<ve::Vec2, kMaxPieces>& bowlPoints(); // views 3 and 5; add bowlPointLift
// View 7.
const std::array<JarRow, kJars>& jars();

} // namespace BottleMakerCatalogue
