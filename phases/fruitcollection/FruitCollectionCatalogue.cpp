/*
 * Supplies the fixed data for five fruit-gathering views: layers and slides, character rigs with
 * their loops and faces, positions, and the steps of the spoken comments. Each table is a local
 * static, built on the first call and handed out by const reference, so references and pointers
 * into it stay valid while the program runs. The rigs, loops, faces and eyeballs are tied together
 * by rig part index, so inserting a part in the middle of a rig shifts what the others point at.
 * Small functions at the end look up a row by step, mood or eye target, or work out pictures,
 * sparkles and names from a number.
 */
#include "phases/fruitcollection/FruitCollectionCatalogue.h"

#include <cstdio>

namespace FruitCollectionCatalogue {

namespace {

// The y of 929 lies beyond the view height kH of 768.
constexpr ve::Vec2 kV5RootStart{861, 929};
// Parts of views 3 to 5 are drawn on the size of their root and sit at its centre.
constexpr ve::Vec2 kV3Centre{140, 150};
constexpr ve::Vec2 kV4Centre{120, 150};
constexpr ve::Vec2 kV5Centre{130, 160};

// Frames 5 and 0 stand twice where the loop turns, so the wings rest there: 12 frames at 0.1 s
// make 1.2 s. The swing shows each end once, 10 frames at 0.05 s or 0.5 s. Both vectors are filled
// at static initialisation, so the loop tables that read them must not be asked for earlier than
// that.
const std::vector<int> kWingFrames{0, 1, 2, 3, 4, 5, 5, 4, 3, 2, 1, 0};
const std::vector<int> kSwingFrames{0, 1, 2, 3, 4, 5, 4, 3, 2, 1};

// Parts 1 to 17 at their places, z = part number, the lids see-through; then the hand on part 4.
RigRow sisterOfView(const char* name, const char* pattern, const std::array<ve::Vec2, 17>& at, const char* hand,
                    const char* handName, ve::Vec2 handAt, ve::Vec2 handAnchor) {
    // Numbering starts at 1 here, so rig part i shows picture i + 1, and part n is found at index
    // n - 1.
    RigRow row{.name = name, .pattern = pattern, .firstNumber = 1, .parts = {}};
    // Parts 16 and 17 start at opacity 0; lidLoops brings them up for a blink through their
    // indices 15 and 16.
    for (int n = 1; n <= 17; ++n)
        row.parts.push_back({.z = n, .position = at[static_cast<std::size_t>(n - 1)],
                             .opacity = static_cast<std::uint8_t>(n >= 16 ? 0 : 255)});
    // Added right after the 17 parts, the hand gets index 17, which kHandPart relies on. Its
    // parent index 3 is part 4, and z -1 puts it behind that part. It names its own picture
    // because the pattern has none for it.
    row.parts.push_back(
        {.parent = 3, .z = -1, .anchor = handAnchor, .position = handAt, .picture = hand, .name = handName});
    return row;
}

} // namespace

const std::vector<ViewRow>& views() {
    // The rows stand in the order of the views. Just view 1 starts on screen, and view 5 has no
    // slide out. With kW at 1024, the single step of view 2 goes to -1536 with a time of 1.5,
    // where a step to -1024 has 1.
    static const std::vector<ViewRow> rows = {
        {.name = "view1Layer", .z = 3, .startsOnScreen = true, .out = {{{-kW, 0}, 1}, {{-2 * kW, 0}, 1}}},
        {.name = "view2Layer", .z = 2, .out = {{{-1.5f * kW, 0}, 1.5f}}},
        {.name = "view3Layer", .z = 1, .out = {{{-kW, 0}, 1}, {{-2 * kW, 0}, 1}, {{-3 * kW, 0}, 1}}},
        {.name = "view4Layer", .z = 2, .out = {{{-kW, 0}, 1}, {{-2 * kW, 0}, 1}, {{-3 * kW, 0}, 1}}},
        {.name = "view5Layer", .z = 0, .out = {}},
    };
    return rows;
}

const RigRow& sisterRig(FruitView view) {
    // The table is filled inside a lambda that is called once, so the row can be extended and
    // still end up const.
    static const RigRow view1 = [] {
        RigRow row = sisterOfView("v1Parts", "V1_CharacterPart%d_0.png",
                                  {{{226, 100}, {147, 281}, {290, 251}, {85, 281}, {232, 94}, {142, 416},
                                    {204, 419}, {141, 418}, {203, 420}, {173, 424}, {172, 443}, {170, 421},
                                    {176, 382}, {139, 419}, {207, 421}, {139, 418}, {207, 419}}},
                                  "V1_CharacterPart4_1.png", "v1Hand", {81, 23}, {0.8f, 0.1f});
        // Must come after the hand, which has to keep index 17; the basket becomes index 18.
        row.parts.push_back({.z = 18, .position = {330, 109}, .picture = "V1_basket.png", .name = "v1Basket"});
        return row;
    }();
    static const RigRow view2 =
        sisterOfView("v2Parts", "V2_CharacterPart%d_0.png",
                     {{{95, 215}, {142, 384}, {-1, 372}, {125, 398}, {55, 228}, {136, 520}, {79, 522}, {79, 525},
                       {136, 521}, {106, 526}, {107, 542}, {107, 523}, {104, 487}, {137, 522}, {76, 524},
                       {137, 519}, {77, 522}}},
                     "V2_CharacterPart4_1.png", "v2Hand", {95, 40}, {0.2f, 0.2f});
    static const RigRow view5 = [] {
        // Numbering starts at 0 here, so index and picture number agree and part 0 is the root the
        // other 13 hang on.
        RigRow row{.name = "v5Parts", .pattern = "P6_V5_character_%d_0.png", .firstNumber = 0, .parts = {}};
        row.parts.push_back({.position = kV5RootStart});
        // Part 13 starts unseen, as the lid that sisterLoops blinks.
        for (int n = 1; n <= 13; ++n)
            row.parts.push_back({.parent = 0, .z = n, .position = kV5Centre,
                                 .opacity = static_cast<std::uint8_t>(n == 13 ? 0 : 255)});
        // She starts with the normal face, as in views 1 and 2.
        row.parts[11].picture = "P6_V5_character_11_1.png";
        // The pattern's own ending _0 is the happy face in view 5, as expressions() shows, so the
        // normal one has to be named.
        row.parts[12].picture = "P6_V5_character_12_1.png";
        return row;
    }();
    // Views 3 and 4 would get view 5's rig here; their characters come from flyerRig and
    // view4SisterRig.
    return view == FruitView::View1 ? view1 : view == FruitView::View2 ? view2 : view5;
}

const RigRow& flyerRig() {
    static const RigRow row = [] {
        RigRow r{.name = "flyerParts", .pattern = "P6_V3_Character_%d_0.png", .firstNumber = 0, .parts = {}};
        // Works out to (-488, 484), so the flyer begins left of the view's left edge.
        r.parts.push_back({.z = 21, .anchor = {0.85f, 0.73f}, .position = {kW / 2 - 1000, kH / 2 + 100},
                           .name = "flyer"});
        // Part 3 is drawn behind the root, the other four in front of it.
        for (int n = 1; n <= 5; ++n)
            r.parts.push_back({.parent = 0, .z = n == 3 ? -1 : 30, .position = kV3Centre});
        return r;
    }();
    return row;
}

const RigRow& view4SisterRig() {
    static const RigRow row = [] {
        // Her parts stand left of and above the layer's corner, so she is whole at the right edge.
        RigRow r{.name = "v4Parts", .pattern = "P6_V4_character_%d_0.png", .firstNumber = 0, .parts = {}};
        r.parts.push_back({.position = {-140, 150}});
        // Part 1 starts unseen and is shown by the blink in view4SisterLoops.
        for (int n = 1; n <= 3; ++n)
            r.parts.push_back({.parent = 0, .z = 1, .position = kV4Centre,
                               .opacity = static_cast<std::uint8_t>(n == 1 ? 0 : 255)});
        return r;
    }();
    return row;
}

// The part field is a rig index, not a picture number. In views 1 and 2 index 1 is part 2, hence
// the Part2 pictures, while in view 5 index 1 is part 1.
const std::vector<RigLoop>& sisterLoops(FruitView view) {
    static const std::vector<RigLoop> view1{{.part = 1, .framePattern = "V1_CharacterPart2_%d.png",
                                             .frames = kWingFrames, .frameTime = 0.1f}};
    static const std::vector<RigLoop> view2{{.part = 1, .framePattern = "V2_CharacterPart2_%d.png",
                                             .frames = kWingFrames, .frameTime = 0.1f}};
    // The second loop is the blink: 3.5 s hidden and 0.2 s shown, a round of 3.7 s.
    static const std::vector<RigLoop> view5{
        {.part = 1, .framePattern = "P6_V5_character_1_%d.png", .frames = kSwingFrames, .frameTime = 0.05f},
        {.part = 13, .hiddenFor = 3.5f, .shownFor = 0.2f}};
    return view == FruitView::View1 ? view1 : view == FruitView::View2 ? view2 : view5;
}

// Other views get an empty list, so a caller can run through the result without a special case.
// View 5 has its blink in sisterLoops instead.
const std::vector<RigLoop>& lidLoops(FruitView view) {
    static const std::vector<RigLoop> lids{{.part = 15, .hiddenFor = 2.0f, .shownFor = 0.3f},
                                           {.part = 16, .hiddenFor = 2.0f, .shownFor = 0.3f}};
    static const std::vector<RigLoop> none;
    return view == FruitView::View1 || view == FruitView::View2 ? lids : none;
}

const std::vector<RigLoop>& flyerLoops() {
    // The flyer's numbering starts at 0, so part 3 uses the pictures of part 3. Part 1 blinks in a
    // round of 3.3 s.
    static const std::vector<RigLoop> loops{
        {.part = 3, .framePattern = "P6_V3_Character_3_%d.png", .frames = kSwingFrames, .frameTime = 0.05f},
        {.part = 4, .framePattern = "P6_V3_Character_4_%d.png", .frames = kSwingFrames, .frameTime = 0.05f},
        {.part = 1, .hiddenFor = 3.0f, .shownFor = 0.3f}};
    return loops;
}

const std::vector<RigLoop>& view4SisterLoops() {
    static const std::vector<RigLoop> loops{
        {.part = 2, .framePattern = "P6_V4_character_2_%d.png", .frames = kSwingFrames, .frameTime = 0.05f},
        {.part = 3, .framePattern = "P6_V4_character_3_%d.png", .frames = kSwingFrames, .frameTime = 0.05f},
        {.part = 1, .hiddenFor = 3.5f, .shownFor = 0.2f}};
    return loops;
}

// Indices 12 and 10 are parts 13 and 11 in views 1 and 2, where numbering starts at 1; in view 5
// index and part number are the same. Views 3 and 4 fall into the default and get view 5's faces.
RigExpression face(FruitView view, FruitMood mood) {
    const ExpressionRow& row = expression(mood);
    switch (view) {
    case FruitView::View1: return {"face", {{12, row.v1Part13}, {10, row.v1Part11}}};
    case FruitView::View2: return {"face", {{12, row.v2Part13}, {10, row.v2Part11}}};
    default: return {"face", {{11, row.v5Part11}, {12, row.v5Part12}}};
    }
}

// View 5's indices are its part numbers, while 7 and 8 are one less than theirs.
std::array<int, 2> eyeballs(FruitView view) {
    if (view == FruitView::View5)
        return {4, 5};
    return {7, 8}; // parts 8 and 9
}

// The target matters in view 1 alone; elsewhere the eyes get one fixed offset.
ve::Vec2 eyeOffset(FruitView view, int eyeTarget) {
    switch (view) {
    case FruitView::View1: return view1EyeOffset(eyeTarget);
    case FruitView::View2: return {2, 0};
    default: return {-1, -2};
    }
}

const std::vector<DecorRow>& view1Decor() {
    using M = DecorMotion;
    // Row order matters for the staggered rows, whose wait grows with the object number: object 4
    // with r = 0.5 waits 4 x 0.3 = 1.2 s.
    static const std::vector<DecorRow> rows = {
        {{892, 330}, {0.5f, 0.2f}, M::BreatheThenRest}, {{376, 338}, {0.5f, 0.2f}, M::RestThenBreathe},
        {{-30, 258}, {0, 0}, M::SwayThenRest},          {{1092, 98}, {0.5f, 0}, M::RestThenSway},
        {{127, 676}, {0.5f, 0.5f}, M::StaggeredBreathe}, {{-40, 302}, {0.5f, 0.5f}, M::StaggeredBreathe},
        {{177, 38}, {0.5f, 0.5f}, M::StaggeredBreathe},  {{583, 434}, {0.5f, 0.5f}, M::StaggeredBreathe},
        {{1022, 569}, {0.5f, 0.5f}, M::StaggeredBreathe}, {{907, 53}, {0.5f, 0.5f}, M::StaggeredBreathe},
    };
    return rows;
}

// In each row the two waits add up to 4.2 s, which leaves 1.8 s of the 6 s cycle for the branch's
// appearance. The first waits are 1.4 s apart, so the branches come in the order 1, 4, 2, 3.
// Change one wait and the other must make up for it, or the branches drift apart.
const std::vector<BranchCycle>& branchCycles() {
    static const std::vector<BranchCycle> rows = {
        {.spot = {202, 733}, .entryOffset = {-200, 200}, .firstWait = 0, .finalWait = 4.2f, .rotation = 160, .z = 0},
        {.spot = {601, 494}, .entryOffset = {0, -200}, .firstWait = 2.8f, .finalWait = 1.4f, .rotation = 0, .z = 0},
        {.spot = {876, 550}, .entryOffset = {300, -50}, .firstWait = 4.2f, .finalWait = 0, .rotation = 320, .z = 0},
        {.spot = {837, 163}, .entryOffset = {200, -200}, .firstWait = 1.4f, .finalWait = 2.8f, .rotation = 340, .z = 9},
    };
    return rows;
}

// The same four points stand first in view2DecorPositions, so moving a bush here alone makes the
// two tables disagree.
const std::vector<BushRow>& bushes() {
    static const std::vector<BushRow> rows = {
        {{426, 137}, {0.75f, 0.05f}, 270},
        {{584, 142}, {0.6f, 0}, 250},
        {{647, 148}, {0, 0}, 0},
        {{828, 172}, {0.07f, 0.15f}, 50},
    };
    return rows;
}

// 28 places, seven for each of the four bushes.
const std::vector<ve::Vec2>& leafPositions() {
    static const std::vector<ve::Vec2> rows = {
        {-6, 502},  {54, 129},  {30, 393},  {125, 389}, {146, 233}, {56, 131},  {176, 452},
        {155, 439}, {46, 290},  {35, 180},  {160, 272}, {128, 86},  {137, 146}, {79, 404},
        {85, 365},  {220, 428}, {142, 121}, {102, 224}, {175, 332}, {281, 446}, {60, 100},
        {121, 107}, {95, 344},  {134, 218}, {47, 223},  {196, 357}, {117, 133}, {170, 258}};
    return rows;
}

const std::vector<ve::Vec2>& berryHomes() {
    static const std::vector<ve::Vec2> rows = {{383, 414}, {545, 379}, {592, 533}, {807, 415}, {710, 309},
                                               {474, 461}, {953, 417}, {883, 279}, {550, 227}, {276, 562}};
    return rows;
}

// Ten spots, as many as there are berry homes.
const std::vector<ve::Vec2>& basketBerrySpots() {
    static const std::vector<ve::Vec2> rows = {{122, 131}, {158, 161}, {172, 133}, {209, 119}, {257, 125},
                                               {214, 177}, {300, 121}, {260, 174}, {322, 144}, {232, 154}};
    return rows;
}

const std::vector<ve::Vec2>& view2DecorPositions() {
    static const std::vector<ve::Vec2> rows = {{426, 137}, {584, 142}, {647, 148}, {828, 172}, {566, 108},
                                               {496, 60},  {823, 124}, {840, 80},  {955, 32}};
    return rows;
}

const std::vector<ve::Vec2>& basketPartPositions() {
    static const std::vector<ve::Vec2> rows = {{227, 179}, {235, 131}, {226, 182}};
    return rows;
}

// For views 1 and 2 the steps run from 1 to 7 and back to 1, with speech at 1, 4 and 7. View 5
// speaks at 1 and 4 and then stays on the silent step 6, whose next step is itself.
const std::vector<CommentRow>& comments() {
    static const std::vector<CommentRow> rows = {
        {1, "i love the strawberries.mp3", "i wish to have that fruits.mp3", "i wish to have that fruits.mp3", 2, 2},
        {2, nullptr, nullptr, nullptr, 3, 3},
        {3, nullptr, nullptr, nullptr, 4, 4},
        {4, "let me collect some more berries.mp3", "i am very exited.mp3", "wow so many.mp3", 5, 5},
        {5, nullptr, nullptr, nullptr, 6, 6},
        {6, nullptr, nullptr, nullptr, 7, 6},
        {7, "aha so many.mp3", "wow.mp3", nullptr, 1, 7},
    };
    return rows;
}

// Normal has to stay the first row, because expression() falls back on it. The picture endings
// follow the enum values in views 1 and 2, but in view 5 normal is _1 and happy is _0.
const std::vector<ExpressionRow>& expressions() {
    static const std::vector<ExpressionRow> rows = {
        {FruitMood::Normal, "V1_CharacterPart13_0.png", "V1_CharacterPart11_0.png", "V2_CharacterPart13_0.png",
         "V2_CharacterPart11_0.png", "P6_V5_character_11_1.png", "P6_V5_character_12_1.png"},
        {FruitMood::Happy, "V1_CharacterPart13_1.png", "V1_CharacterPart11_1.png", "V2_CharacterPart13_1.png",
         "V2_CharacterPart11_1.png", "P6_V5_character_11_0.png", "P6_V5_character_12_0.png"},
        {FruitMood::Sad, "V1_CharacterPart13_2.png", "V1_CharacterPart11_2.png", "V2_CharacterPart13_2.png",
         "V2_CharacterPart11_2.png", "P6_V5_character_11_2.png", "P6_V5_character_12_2.png"},
    };
    return rows;
}

// Both ends of a range belong to it. The ranges 1 to 3, 4 to 8 and 9 to 10 join without overlap,
// so the order of the rows makes no difference.
const std::vector<EyeTargetRow>& eyeTargets() {
    static const std::vector<EyeTargetRow> rows = {{1, 3, {2, 3}}, {4, 8, {2, 1}}, {9, 10, {2, -1}}};
    return rows;
}

const std::vector<ve::Vec2>& plantSpots() {
    static const std::vector<ve::Vec2> rows = {{96, 10}, {216, 73}, {468, 5}, {708, 112}, {930, 10}};
    return rows;
}

const std::vector<ve::Vec2>& basketIconSpots() {
    static const std::vector<ve::Vec2> rows = {
        {181.15f, 50.78f}, {177.15f, 40.78f}, {241.15f, 52.78f}, {244.15f, 40.78f}, {197.15f, 43.78f},
        {191.15f, 36.78f}, {229.15f, 50.78f}, {232.15f, 37.78f}, {213.15f, 50.78f}, {198.15f, 31.78f},
        {216.15f, 40.78f}, {208.15f, 32.78f}, {192.15f, 57.78f}, {204.15f, 52.78f}, {225.15f, 58.78f},
        {225.15f, 46.78f}, {190.15f, 51.78f}, {181.15f, 47.78f}, {199.15f, 48.78f}, {211.15f, 56.78f},
        {207.15f, 42.78f}, {202.15f, 50.78f}, {231.15f, 52.78f}, {236.15f, 40.78f}, {218.15f, 38.78f},
        {195.15f, 39.78f}, {216.15f, 51.78f}, {225.15f, 38.78f}};
    return rows;
}

const std::vector<ve::Vec2>& treeApricotSpots() {
    static const std::vector<ve::Vec2> rows = {{147, 579}, {574, 558}, {537, 267}, {830, 655}, {151, 294}};
    return rows;
}

const std::vector<ve::Vec2>& apricotHomes() {
    static const std::vector<ve::Vec2> rows = {{760, 270}, {499, 196}, {879, 196}, {604, 296}, {679, 137}};
    return rows;
}

// Five slots, matching the five apricots of apricotHomes.
const std::vector<ve::Vec2>& basketSlots() {
    static const std::vector<ve::Vec2> rows = {{161, 273.5f}, {262, 274.5f}, {130, 211.5f}, {282, 198.5f},
                                               {199, 202.5f}};
    return rows;
}

// Searches by the step field, not by position. Steps such as 0 or 8 give null, which the caller
// must check.
const CommentRow* comment(int step) {
    for (const CommentRow& row : comments())
        if (row.step == step)
            return &row;
    return nullptr;
}

// A mood without a row gets the normal face, so the reference returned is valid in either case.
const ExpressionRow& expression(FruitMood mood) {
    for (const ExpressionRow& row : expressions())
        if (row.mood == mood)
            return row;
    return expressions().front();
}

// Target 8 still finds (2, 1), while target 9 gives (2, -1).
ve::Vec2 view1EyeOffset(int eyeTarget) {
    for (const EyeTargetRow& row : eyeTargets())
        if (eyeTarget >= row.fromTarget && eyeTarget <= row.toTarget)
            return row.offset;
    return {0, 0};
}

// Index 5 gives 5 % 4 + 1 = 2. The index must not be negative: -1 would give 0, outside the
// pictures 1 to 4.
int collectablePicture(int index) { return index % 4 + 1; }

Sparkle collectSparkle(int index) {
    if (index <= 0)
        return Sparkle::OwnColours;
    // Shifted by one because object 0 is already dealt with. Index 1 gives k = 0, picture 2 and
    // blue; index 2 gives k = 1, picture 3 and red; index 4 gives k = 3, picture 1 and blue again.
    // A change to collectablePicture has to be followed here.
    const int k = (index - 1) % 4;
    return k == 0 || k == 3 ? Sparkle::Blue : Sparkle::Red;
}

std::string picture(const char* pattern, int number) {
    // A name longer than 127 characters is cut off, since snprintf keeps one place for the end
    // mark.
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, pattern, number);
    return buffer;
}

std::string nodeName(const char* member, int index) { return std::string(member) + "[" + std::to_string(index) + "]"; }

} // namespace FruitCollectionCatalogue
