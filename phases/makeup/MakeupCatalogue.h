#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "phases/kit/CharacterRig.h"
#include "phases/kit/ToolTray.h"

// A node of the make-up scene that a table row names: a character part (1 to 19) or one of the
// face's overlays. Rows refer to nodes this way; the scene turns them into its members.
struct MakeupNode {
    enum Kind { None, Part, FaceMask, EyeLidLeft, EyeLidRight, EyelinerLeft, EyelinerRight, OverlaySource, PaintCanvas };
    Kind kind = None;
    int part = 0; // 1..19 for Part

    static constexpr MakeupNode ofPart(int index) { return {Part, index}; }
    constexpr bool operator==(const MakeupNode&) const = default;
};

// What comes in and leaves for a step: a bowl (steps 1 to 3) or a tool sprite, with its tray row.
struct MakeupTrayEntry {
    int bowl; // 1..3, or 0
    int tool; // 1..10 when not a bowl
    ToolRow row;
};

// One side of a painting tool: its particle burst and the node baked in when it is finished.
struct MakeupSide {
    ve::Vec2 burstAt;
    MakeupNode bake; // None: no bake
};

// One step of a first-contact setup, walked in order. Consecutive Draw steps share one opening of
// the canvas.
struct MakeupSetupStep {
    enum Op { Draw, Z, Opacity, Show, Picture, OpenEye };
    Op op;
    MakeupNode node;
    int value = 0;                   // Z, Opacity
    const char* picture = nullptr;  // Picture
};

// Where an accessory is put on: a drop rectangle round a character part and its place there.
struct MakeupDrop {
    int part;         // the part whose position the rectangle is built from
    ve::Rect around;  // offsets from the part's position, with the rectangle's size
    ve::Vec2 placedAt;
    float placedScaleX;
    int pickArrow;    // the pick arrow sent away
    bool pickArrowFades;
};

// One row of the tool table: what the tool is, how it is held, what it paints, how it reacts.
struct MakeupTool {
    int id;   // heldTool; tools[id - 1]
    int step; // toolStep in which it is offered
    const char* picture;
    int bowl; // 1..3: picked from that bowl's content; 0: the tool itself
    float startRotation;
    ve::Vec2 rest;        // where it waits to be picked and is set back after a release
    ve::Vec2 releaseTo;   // where a release sends it
    ve::Vec2 pickOffset;  // the tool at the touch plus this when picked
    ve::Vec2 holdOffset;  // ... and while it moves
    int heldZ;            // z while it moves; -1 keeps its own
    int pickArrow;        // index of the pick arrow a pick hides
    // The put arrows of putIndication: 130 degrees, 220 degrees; parked when away.
    ve::Vec2 putArrow130;
    ve::Vec2 putArrow220;

    // Painting tools (1 to 6).
    bool paints;
    float brushScale;
    MakeupNode target;
    ve::Vec2 stampOffset;
    const char* sound;
    float soundWindow;
    bool hasSides;                  // tools 2 to 5 finish side A and side B on their own
    std::array<MakeupSide, 2> sides; // A, B
    std::vector<MakeupSetupStep> firstContact;

    // Completion (tools 1 to 7).
    std::vector<const char*> completionSounds;
    bool happyLips;
    MakeupNode burstAt; // None for the spray: the face mask's place
    bool blinkAgain;
    ve::Vec2 completionTo;

    // Accessories (tools 8 to 10).
    bool accessory;
    MakeupDrop drop;
};

// A flower of the decoration layer and the spots it may take, in the order they are tried.
struct MakeupFlower {
    int index;                // 1..11 (crown) or 1..8 (earrings)
    std::vector<int> spots;   // tried in order
    int pair;                 // -1: the spot's own emptiness decides; else the pair's flags do
};

// One stage of the decoration layer: the crown or the earrings.
struct MakeupFlowerStage {
    const char* flowerPicture;   // printf pattern with the index
    const char* spotName;        // node names, "crownSpots" -> "crownSpots[0]"
    const char* flowerName;
    std::vector<ve::Vec2> spots;      // by index - 1
    std::vector<ve::Vec2> trayPoints; // by index - 1
    ve::Vec2 trayShift;               // where the flowers wait until the stage starts
    std::vector<MakeupFlower> flowers;
    int pairs;
};

namespace MakeupCatalogue {

constexpr ve::Vec2 kParked{10000, 10000};
constexpr ve::Vec2 kCentre{512, 384};
constexpr float kCharacterScaleX = 0.8f;

constexpr ve::Vec2 kToolRest{134, 187};
constexpr ve::Vec2 kBowlToolRest{132, 250};
constexpr ve::Vec2 kLeftEarringRest{852, 181};
constexpr ve::Vec2 kRightEarringRest{946, 181};
constexpr ve::Vec2 kOffstage{-334, 187};
constexpr ve::Vec2 kFaceMaskAt{537, 349};

constexpr int kToolCount = 10;
constexpr int kCheckpointsPerSet = 10;
constexpr int kLastPaintingStep = 6;
constexpr int kAccessoryStep = 8;

// The nineteen parts "Makeup_Character_%d.png" (1 to 19, nodes characterParts[0] to [18]) and the
// hand on the arm; the wings' flap.
const RigRow& rig();
constexpr int kHandPart = 19; // the rig's index of the hand
// The face the painter draws into its canvas as the phase is built.
constexpr const char* kOverlaySource = "Makeup_Character_10.png";
constexpr ve::Vec2 kOverlaySourceAt{538, 376}; // under part 10, in the character's space
const RigLoop& wingLoop();
const RigExpression& happyLips();

// The tray, in the order of its nodes; how its tools come and go.
const std::vector<MakeupTrayEntry>& tray();
const ToolMotion& toolMotion();
// Tool rows by id 1..10; null outside.
const MakeupTool* tool(int id);
const std::vector<MakeupTool>& tools();

// The checkpoints of steps 1 to 6: set A then set B; empty for other steps.
const std::array<std::vector<ve::Vec2>, 2>* checkpoints(int step);


// The chandelier sparkles: description and place.
struct Shine {
    const char* description;
    ve::Vec2 at;
};
const std::vector<Shine>& shines();

const MakeupFlowerStage& crown();
const MakeupFlowerStage& earrings();

// Voice lines.
const std::vector<const char*>& appreciations(); // RandomAppreciation, by a random number mod 6
// JigshowAppreciation: a random number mod 9; null for the values that say nothing.
const char* jigsawAppreciation(unsigned value);

} // namespace MakeupCatalogue
