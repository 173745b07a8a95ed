#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "phases/kit/CharacterRig.h"
#include "phases/kit/ViewSequence.h"

// The three faces of the sister, in the order of the expression table.
enum class FruitMood { Normal = 0, Happy = 1, Sad = 2 };

// Which game of the five a row belongs to, where rows differ by view.
enum class FruitView { View1 = 1, View2 = 2, View3 = 3, View4 = 4, View5 = 5 };

// One idle motion of a decoration, run forever. r is drawn once per object when it is built.
enum class DecorMotion {
    BreatheThenRest,   // scale to 1.05 in 2 s, back in 2 s, wait 1 + r s
    RestThenBreathe,   // wait 2 + r s, then breathe
    SwayThenRest,      // rotate by -10 in 5 s, by +10 in 5 s, wait 1 + r s
    RestThenSway,      // wait 1 + r s, then sway
    StaggeredBreathe,  // wait k x (0.1 + 0.4 r) s, breathe (k = object number)
};

struct DecorRow {
    ve::Vec2 at;
    ve::Vec2 anchor;
    DecorMotion motion;
};

// One branch of view 1: where it shows, where it comes from, and its place in the 6 s cycle.
struct BranchCycle {
    ve::Vec2 spot;
    ve::Vec2 entryOffset; // from the spot
    float firstWait;      // part of the repeated cycle
    float finalWait;      // after it has gone, before it turns visible again
    float rotation;
    int z;                // 0: the default
};

// A bush of view 2 and its seven leaves.
struct BushRow {
    ve::Vec2 at;
    ve::Vec2 anchor;
    float leafRotation;
};

// One step of the spoken comments shared by views 1, 2 and 5.
struct CommentRow {
    int step;
    const char* view1; // null: silent on this step
    const char* view2;
    const char* view5;
    int next;      // views 1 and 2
    int nextView5; // view 5 stops counting at 6
};

// The faces the expressions put on, per view.
struct ExpressionRow {
    FruitMood mood;
    const char* v1Part13;
    const char* v1Part11;
    const char* v2Part13;
    const char* v2Part11;
    const char* v5Part11;
    const char* v5Part12;
};

// View 1's look for the branch the sister last looked at.
struct EyeTargetRow {
    int fromTarget, toTarget;
    ve::Vec2 offset;
};

namespace FruitCollectionCatalogue {

constexpr float kW = 1024;
constexpr float kH = 768;

// The five view layers, their order, z and slides.
const std::vector<ViewRow>& views();

// The sisters. Views 1 and 2: parts 1 to 17 are rig parts 0 to 16, then the waving hand (a child of
// part 4) and, in view 1, the basket. View 5: part n is rig part n, 0 the root. Part 0 of the flyer is
// `flyer` itself, its parts 1 to 5 hang on it.
constexpr int kHandPart = 17;
const RigRow& sisterRig(FruitView view);
const RigRow& flyerRig();
const RigRow& view4SisterRig();
// Loops that start with the view (wings, hair, blinks of views 3 to 5); the lids of views 1 and 2
// start with EyeBlink.
const std::vector<RigLoop>& sisterLoops(FruitView view);
const std::vector<RigLoop>& lidLoops(FruitView view);
const std::vector<RigLoop>& flyerLoops();
const std::vector<RigLoop>& view4SisterLoops();
// The face of a mood on the sister of views 1, 2 and 5.
RigExpression face(FruitView view, FruitMood mood);
// The rig parts that are her eyeballs, and where EyeRotation makes them look.
std::array<int, 2> eyeballs(FruitView view);
ve::Vec2 eyeOffset(FruitView view, int eyeTarget);
const std::vector<DecorRow>& view1Decor();
const std::vector<BranchCycle>& branchCycles();
const std::vector<BushRow>& bushes();
const std::vector<ve::Vec2>& leafPositions();
const std::vector<ve::Vec2>& berryHomes();
const std::vector<ve::Vec2>& basketBerrySpots();
const std::vector<ve::Vec2>& view2DecorPositions();
const std::vector<ve::Vec2>& basketPartPositions();
const std::vector<CommentRow>& comments();
const std::vector<ExpressionRow>& expressions();
const std::vector<EyeTargetRow>& eyeTargets();
const std::vector<ve::Vec2>& plantSpots();
const std::vector<ve::Vec2>& basketIconSpots();
const std::vector<ve::Vec2>& treeApricotSpots();
const std::vector<ve::Vec2>& apricotHomes();
const std::vector<ve::Vec2>& basketSlots();

// Null when the step is past the table.
const CommentRow* comment(int step);
const ExpressionRow& expression(FruitMood mood);
// (0, 0) for a target outside the table.
ve::Vec2 view1EyeOffset(int eyeTarget);
// The picture of collectable i (from 0): 1, 2, 3, 4, 1, 2 ...
int collectablePicture(int index);
// Object 0 keeps the description's colours; the others sparkle blue (pictures 1, 2) or red (3, 4).
enum class Sparkle { OwnColours, Blue, Red };
Sparkle collectSparkle(int index);

// printf pattern with one %d, filled with the number.
std::string picture(const char* pattern, int number);
// "member[i]"
std::string nodeName(const char* member, int index);

} // namespace FruitCollectionCatalogue
