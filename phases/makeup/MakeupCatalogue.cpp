/*
 * Holds the fixed data of the make-up phase: the character's parts, the tools and their tray, the
 * painting checkpoints, the two flower stages and the voice lines. Each table is a static inside
 * its function, built on the first call and handed out by reference or pointer, so callers may
 * keep what they get for the rest of the run. Tables refer to one another by plain numbers: tray
 * entries name tools by id, tools name rig parts, and steps tie tools to checkpoints. Reordering
 * one table therefore affects the others.
 */
#include "phases/makeup/MakeupCatalogue.h"

namespace MakeupCatalogue {

namespace {

using Step = MakeupSetupStep;
// Counts parts from 1, as the notes beside the rig do: P(17) is the lips, the seventeenth entry
// there.
constexpr MakeupNode P(int index) { return MakeupNode::ofPart(index); }
constexpr MakeupNode kNone{};
constexpr MakeupNode kFaceMask{MakeupNode::FaceMask};
constexpr MakeupNode kLidL{MakeupNode::EyeLidLeft};
constexpr MakeupNode kLidR{MakeupNode::EyeLidRight};
constexpr MakeupNode kLinerL{MakeupNode::EyelinerLeft};
constexpr MakeupNode kLinerR{MakeupNode::EyelinerRight};
constexpr MakeupNode kOverlay{MakeupNode::OverlaySource};
constexpr MakeupNode kCanvas{MakeupNode::PaintCanvas};
constexpr int kKeepZ = -1;
constexpr MakeupDrop kNoDrop{};

Step draw(MakeupNode node) { return {Step::Draw, node}; }
Step z(MakeupNode node, int value) { return {Step::Z, node, value}; }
Step opacity(MakeupNode node, int value) { return {Step::Opacity, node, value}; }
Step show(MakeupNode node) { return {Step::Show, node}; }
// The 0 only fills the value field, so that the name lands in the field after it.
Step picture(MakeupNode node, const char* name) { return {Step::Picture, node, 0, name}; }
Step openEye() { return {Step::OpenEye, kNone}; }

} // namespace

// The order of the parts matters. The file pattern numbers them from 1, so entry 17 goes with
// Makeup_Character_17.png, and P() counts the same way, but parent counts from 0: the hand's
// parent 18 is the nineteenth entry, the arm. Inserting or removing an entry shifts the pictures,
// P() numbers and parents after it.
const RigRow& rig() {
    // Parts 11 to 16 start hidden. The firstContact lists in tools() show 11 to 15 as their steps
    // are reached; part 16, the glow, appears in those lists only in draw steps. Designators have
    // to follow the order in which the fields are declared.
    static const RigRow row = {
        .name = "characterParts",
        .pattern = "Makeup_Character_%d.png",
        .firstNumber = 1,
        .parts = {
            {.position = {635, 243}},  {.position = {591, 133}},
            {.position = {662, 7}},    {.position = {446, 378}},
            {.position = {632, 402}},  {.position = {447, 382}}, // part 6, the spray's target
            {.position = {629, 399}},  {.position = {337, 337}}, // part 8, the left earring's
            {.position = {741, 382}},  {.position = {538, 376}}, // part 9; part 10, the face before
            {.position = {534, 421}, .visible = false},        // part 11, the eye shadow
            {.position = {440, 395}, .visible = false},        // 12 to 15 blink with the lids
            {.position = {636, 417}, .visible = false},
            {.position = {440, 371}, .visible = false},
            {.position = {635, 394}, .visible = false},
            {.position = {540, 291}, .visible = false},        // part 16, the glow
            {.z = 50, .position = {550, 275}},                 // part 17, the lips
            {.z = 50, .position = {528, 463}},                 // part 18, the hair ring's
            {.anchor = {0.9f, 0.1f}, .position = {426, -72}},  // part 19, the arm
            {.parent = 18, .anchor = {0.6f, 0.05f}, .position = {41, 204}, .name = "hand"},
        },
    };
    return row;
}

const RigLoop& wingLoop() {
    // The frames run up to 6 and back to 1, eleven in all, so one pass takes 11 x 0.05 = 0.55 s.
    // The pattern pads to two digits: frame 1 is Makeup_wing01.png.
    static const RigLoop loop{.part = 1, .framePattern = "Makeup_wing%02d.png",
                              .frames = {1, 2, 3, 4, 5, 6, 5, 4, 3, 2, 1}, .frameTime = 0.05f};
    return loop;
}

const RigExpression& happyLips() {
    // Counts parts from 0, unlike P(): 16 here and P(17) in tools() are both the lips.
    static const RigExpression face{"happy lips", {{16, "Makeup_lipshappy.png"}}};
    return face;
}

// One of the two leading numbers of an entry is 0: the first is a bowl's number, the second a
// tool's id from tools(). Tools 4 to 10 have the same rest point here as there, so the two must be
// changed together.
const std::vector<MakeupTrayEntry>& tray() {
    // Indexed by step minus one, so step 8 uses kHintAt[7]. That step offers three tools but only
    // two hints: 0 for the hair ring and 1 for the left earring, while the right earring keeps the
    // default of -1, none.
    constexpr ve::Vec2 kHintAt[8] = {{122, 400}, {122, 460}, {122, 330}, {122, 350},
                                     {122, 300}, {122, 350}, {122, 400}, {122, 400}};
    static const std::vector<MakeupTrayEntry> entries = {
        {1, 0, {.step = 1, .rest = kToolRest, .away = kOffstage, .pickHint = 0, .pickHintAt = kHintAt[0]}},
        {2, 0, {.step = 2, .rest = kToolRest, .away = kOffstage, .pickHint = 0, .pickHintAt = kHintAt[1]}},
        {3, 0, {.step = 3, .rest = kToolRest, .away = kOffstage, .pickHint = 0, .pickHintAt = kHintAt[2],
                .voice = "time for the eye shadow.mp3"}},
        // The bowls' tools wait unseen; they only show while picked, and leave with their bowls.
        {0, 1, {.step = 1, .rest = kOffstage, .away = kOffstage}},
        {0, 2, {.step = 2, .rest = kOffstage, .away = kOffstage}},
        {0, 4, {.step = 4, .rest = kToolRest, .away = kOffstage, .pickHint = 0, .pickHintAt = kHintAt[3]}},
        {0, 5, {.step = 5, .rest = kToolRest, .away = kOffstage, .pickHint = 0, .pickHintAt = kHintAt[4],
                .voice = "apply the mascara.mp3", .voiceDelay = 0.2f}},
        {0, 6, {.step = 6, .rest = kToolRest, .away = kOffstage, .pickHint = 0, .pickHintAt = kHintAt[5],
                .voice = "time to apply the lipstick.mp3"}},
        {0, 7, {.step = 7, .rest = kToolRest, .away = kOffstage, .pickHint = 0, .pickHintAt = kHintAt[6]}},
        {0, 8, {.step = 8, .rest = kToolRest, .away = kOffstage, .pickHint = 0, .pickHintAt = kHintAt[7]}},
        {0, 9, {.step = 8, .rest = kLeftEarringRest, .away = kOffstage, .pickHint = 1, .pickHintAt = {895, 259}}},
        {0, 10, {.step = 8, .rest = kRightEarringRest, .away = kOffstage}},
    };
    return entries;
}

const ToolMotion& toolMotion() {
    // The fields left out keep ToolMotion's defaults: tools take 0.5 s to come in, and the hint
    // follows 0.7 s after the start, which is 0.2 s after the tool has arrived. The hint bobs 15
    // points down and back.
    static const ToolMotion motion{.easeBack = true, .pickHintBob = {0, -15}};
    return motion;
}

// A row's place has to be its id minus one, because tool() finds it by index. Ids 1 to 7 have the
// step of the same number; 8, 9 and 10 share step 8. Tools 1 to 6 paint, tool 7 neither paints nor
// is an accessory, and the last three are accessories with a filled drop. Tools 7 to 10 have a
// null sound, and completionSounds is empty for them and for tool 5, so code using a row must
// allow for both.
const std::vector<MakeupTool>& tools() {
    // The firstContact lists assume that the steps were done in order: tool 3 shows P(11); tool 4
    // draws it and shows P(12) and P(13); tool 5 draws those and shows P(14) and P(15). Tool 3
    // also gives the lips their numbered rig picture again. Tools 1 to 3 belong to bowls and have
    // kBowlToolRest as releaseTo; the others have their own rest. In every row completionTo equals
    // releaseTo.
    static const std::vector<MakeupTool> table = {
        {.id = 1, .step = 1, .picture = "Makeup_bowlitem1.png", .bowl = 1, .startRotation = 0, .rest = kToolRest,
         .releaseTo = kBowlToolRest, .pickOffset = {0, 40}, .holdOffset = {0, 40}, .heldZ = 50, .pickArrow = 0,
         .putArrow130 = kParked, .putArrow220 = kParked, .paints = true, .brushScale = 1.0f, .target = kFaceMask,
         .stampOffset = {0, 30}, .sound = "soap rub.mp3", .soundWindow = 1.0f, .hasSides = false, .sides = {},
         .firstContact = {}, .completionSounds = {"aw so fresh.mp3", "Girl Laugh.mp3"}, .happyLips = true,
         .burstAt = kFaceMask, .blinkAgain = false, .completionTo = kBowlToolRest, .accessory = false,
         .drop = kNoDrop},
        {.id = 2, .step = 2, .picture = "Makeup_bowlitem2.png", .bowl = 2, .startRotation = 0, .rest = kToolRest,
         .releaseTo = kBowlToolRest, .pickOffset = {80, 50}, .holdOffset = {80, 50}, .heldZ = kKeepZ,
         .pickArrow = 0, .putArrow130 = {728, 232}, .putArrow220 = {374, 186}, .paints = true, .brushScale = 1.8f,
         .target = P(16), .stampOffset = {100, 70}, .sound = "Glow brush.mp3", .soundWindow = 0.5f,
         .hasSides = true, .sides = {{{{427, 262}, kNone}, {{667, 295}, kNone}}}, .firstContact = {},
         .completionSounds = {"aw i love the fregrance.mp3"}, .happyLips = false, .burstAt = P(16),
         .blinkAgain = false, .completionTo = kBowlToolRest, .accessory = false, .drop = kNoDrop},
        {.id = 3, .step = 3, .picture = "Makeup_bowlitem3.png", .bowl = 3, .startRotation = 320, .rest = kToolRest,
         .releaseTo = kBowlToolRest, .pickOffset = {20, 40}, .holdOffset = {20, 40}, .heldZ = kKeepZ,
         .pickArrow = 0, .putArrow130 = {686, 336}, .putArrow220 = {382, 308}, .paints = true, .brushScale = 0.3f,
         .target = P(11), .stampOffset = {117, 140}, .sound = "Eye shadow.mp3", .soundWindow = 0.5f,
         .hasSides = true, .sides = {{{{427, 410}, kLidL}, {{624, 430}, kLidR}}},
         .firstContact = {picture(P(17), "Makeup_Character_17.png"), draw(kOverlay), draw(P(16)), draw(kLidL),
                          draw(kLidR), z(kLidL, 4), z(kLidR, 4), show(P(11)),
                          picture(kLidL, "Makeup_eye_eb_L.png"), picture(kLidR, "Makeup_eye_eb_R.png")},
         .completionSounds = {"great shade.mp3", "Girl Laugh.mp3"}, .happyLips = true, .burstAt = P(11),
         .blinkAgain = true, .completionTo = kBowlToolRest, .accessory = false, .drop = kNoDrop},
        {.id = 4, .step = 4, .picture = "Makeup_eye-liner.png", .bowl = 0, .startRotation = 0, .rest = kToolRest,
         .releaseTo = kToolRest, .pickOffset = {20, 40}, .holdOffset = {20, 40}, .heldZ = kKeepZ, .pickArrow = 0,
         .putArrow130 = {720, 358}, .putArrow220 = {377, 315}, .paints = true, .brushScale = 0.2f,
         .target = P(11), .stampOffset = {120, 140}, .sound = "Eye liner.mp3", .soundWindow = 0.5f,
         .hasSides = true, .sides = {{{{427, 410}, P(12)}, {{624, 430}, P(13)}}},
         .firstContact = {z(kCanvas, 11), opacity(P(12), 255), opacity(P(13), 255), draw(kOverlay), draw(P(16)),
                          draw(P(11)), draw(kLinerL), draw(kLinerR), openEye(), z(P(12), 10), z(P(13), 10),
                          z(kLidL, 50), z(kLidR, 50), show(P(12)), show(P(13))},
         .completionSounds = {"wow i love the eye linner.mp3"}, .happyLips = false, .burstAt = P(11),
         .blinkAgain = true, .completionTo = kToolRest, .accessory = false, .drop = kNoDrop},
        {.id = 5, .step = 5, .picture = "Makeup_eye-brow.png", .bowl = 0, .startRotation = 0, .rest = kToolRest,
         .releaseTo = kToolRest, .pickOffset = {20, 40}, .holdOffset = {20, 40}, .heldZ = kKeepZ, .pickArrow = 0,
         .putArrow130 = {720, 358}, .putArrow220 = {377, 315}, .paints = true, .brushScale = 0.2f,
         .target = P(11), .stampOffset = {120, 140}, .sound = "Eye liner.mp3", .soundWindow = 0.5f,
         .hasSides = true, .sides = {{{{427, 410}, P(14)}, {{624, 430}, P(15)}}},
         .firstContact = {z(kCanvas, 11), opacity(P(14), 255), opacity(P(15), 255), draw(kOverlay), draw(P(16)),
                          draw(P(11)), draw(kLinerL), draw(kLinerR), draw(P(12)), draw(P(13)), openEye(),
                          z(P(14), 10), z(P(15), 10), z(kLidL, 50), z(kLidR, 50), show(P(14)), show(P(15))},
         .completionSounds = {}, .happyLips = false, .burstAt = P(11), .blinkAgain = true,
         .completionTo = kToolRest, .accessory = false, .drop = kNoDrop},
        {.id = 6, .step = 6, .picture = "Makeup_lipstick.png", .bowl = 0, .startRotation = 0, .rest = kToolRest,
         .releaseTo = kToolRest, .pickOffset = {20, 40}, .holdOffset = {20, 40}, .heldZ = kKeepZ, .pickArrow = 0,
         .putArrow130 = kParked, .putArrow220 = {463, 210}, .paints = true, .brushScale = 0.25f, .target = P(17),
         .stampOffset = {70, 120}, .sound = "Lipstick.mp3", .soundWindow = 0.5f, .hasSides = false, .sides = {},
         .firstContact = {z(P(17), 40), z(P(12), 45), z(P(13), 45), z(P(14), 50), z(P(15), 50), z(kCanvas, 45),
                          opacity(P(14), 255), opacity(P(15), 255), draw(kOverlay), draw(P(16)), draw(P(11)),
                          draw(kLinerL), draw(kLinerR), draw(P(17)), picture(P(17), "Makeup_happy_color.png"),
                          z(kLidL, 50), z(kLidR, 50), show(P(14)), show(P(15))},
         .completionSounds = {"so colorful.mp3"}, .happyLips = false, .burstAt = P(17), .blinkAgain = false,
         .completionTo = kToolRest, .accessory = false, .drop = kNoDrop},
        {.id = 7, .step = 7, .picture = "Makeup_sprey-1.png", .bowl = 0, .startRotation = 0, .rest = kToolRest,
         .releaseTo = kToolRest, .pickOffset = {0, 40}, .holdOffset = {0, 40}, .heldZ = kKeepZ, .pickArrow = 0,
         .putArrow130 = {690, 286}, .putArrow220 = {413, 250}, .paints = false, .brushScale = 0, .target = P(6),
         .stampOffset = {}, .sound = nullptr, .soundWindow = 0, .hasSides = false, .sides = {}, .firstContact = {},
         .completionSounds = {}, .happyLips = false, .burstAt = kNone, .blinkAgain = false,
         .completionTo = kToolRest, .accessory = false, .drop = kNoDrop},
        {.id = 8, .step = 8, .picture = "Makeup_hair-ring.png", .bowl = 0, .startRotation = 0, .rest = kToolRest,
         .releaseTo = kToolRest, .pickOffset = {0, 40}, .holdOffset = {0, 40}, .heldZ = 101, .pickArrow = 0,
         .putArrow130 = {701, 501}, .putArrow220 = {327, 439}, .paints = false, .brushScale = 0, .target = kNone,
         .stampOffset = {}, .sound = nullptr, .soundWindow = 0, .hasSides = false, .sides = {}, .firstContact = {},
         .completionSounds = {}, .happyLips = false, .burstAt = kNone, .blinkAgain = false,
         .completionTo = kToolRest, .accessory = true,
         .drop = {.part = 18, .around = {-50, -20, 100, 100}, .placedAt = {524, 550}, .placedScaleX = 0.9f,
                  .pickArrow = 0, .pickArrowFades = true}},
        {.id = 9, .step = 8, .picture = "Makeup_earing-L.png", .bowl = 0, .startRotation = 0,
         .rest = kLeftEarringRest, .releaseTo = kLeftEarringRest, .pickOffset = {0, 40}, .holdOffset = {0, 80},
         .heldZ = 101, .pickArrow = 1, .putArrow130 = kParked, .putArrow220 = {280, 235}, .paints = false,
         .brushScale = 0, .target = kNone, .stampOffset = {}, .sound = nullptr, .soundWindow = 0,
         .hasSides = false, .sides = {}, .firstContact = {}, .completionSounds = {}, .happyLips = false,
         .burstAt = kNone, .blinkAgain = false, .completionTo = kLeftEarringRest, .accessory = true,
         .drop = {.part = 8, .around = {-100, -150, 200, 50}, .placedAt = {383, 230}, .placedScaleX = 1.0f,
                  .pickArrow = 1, .pickArrowFades = false}},
        {.id = 10, .step = 8, .picture = "Makeup_earing-R.png", .bowl = 0, .startRotation = 0,
         .rest = kRightEarringRest, .releaseTo = kRightEarringRest, .pickOffset = {0, 40}, .holdOffset = {0, 80},
         .heldZ = 101, .pickArrow = 1, .putArrow130 = {785, 273}, .putArrow220 = kParked, .paints = false,
         .brushScale = 0, .target = kNone, .stampOffset = {}, .sound = nullptr, .soundWindow = 0,
         .hasSides = false, .sides = {}, .firstContact = {}, .completionSounds = {}, .happyLips = false,
         .burstAt = kNone, .blinkAgain = false, .completionTo = kRightEarringRest, .accessory = true,
         .drop = {.part = 9, .around = {-50, -150, 100, 50}, .placedAt = {720, 280}, .placedScaleX = 1.0f,
                  .pickArrow = 1, .pickArrowFades = false}},
    };
    return table;
}

const MakeupTool* tool(int id) {
    // Id 0, which the tray's bowl entries carry, gives null, as does any other id out of range.
    // kToolCount must not exceed the rows in tools(), or the lookup would run past the end; id 10
    // reads index 9, the last.
    if (id < 1 || id > kToolCount)
        return nullptr;
    return &tools()[static_cast<std::size_t>(id - 1)];
}

const std::array<std::vector<ve::Vec2>, 2>* checkpoints(int step) {
    // Each step has two lists of ten points. For steps 2 to 5 they split by side, left first: in
    // step 3, x goes up to 499 in the first list and starts at 575 in the second. Those are the
    // steps whose tools have hasSides set, with their sides in the same order. In steps 1 and 6
    // the two lists overlap in x.
    static const std::array<std::array<std::vector<ve::Vec2>, 2>, 6> table = {{
        {{{{400, 316}, {424, 273}, {475, 238}, {475, 305}, {555, 220}, {643, 263}, {627, 332}, {688, 337},
           {663, 305}, {547, 310}},
          {{540, 380}, {536, 430}, {505, 480}, {457, 501}, {530, 518}, {587, 517}, {555, 484}, {381, 378},
           {688, 430}, {606, 232}}}},
        {{{{395, 298}, {429, 292}, {468, 287}, {480, 256}, {488, 223}, {453, 232}, {424, 249}, {406, 270},
           {438, 273}, {457, 256}},
          {{630, 313}, {665, 323}, {702, 331}, {632, 278}, {637, 247}, {666, 273}, {661, 296}, {693, 300},
           {679, 313}, {686, 288}}}},
        {{{{389, 378}, {397, 408}, {422, 435}, {459, 438}, {495, 415}, {499, 378}, {430, 370}, {442, 409},
           {467, 389}, {456, 349}},
          {{575, 422}, {599, 449}, {636, 456}, {667, 440}, {682, 409}, {648, 380}, {584, 373}, {611, 416},
           {645, 422}, {617, 384}}}},
        {{{{396, 373}, {403, 392}, {411, 402}, {422, 411}, {434, 415}, {450, 418}, {466, 416}, {481, 405},
           {488, 394}, {394, 358}},
          {{586, 387}, {588, 403}, {594, 414}, {605, 425}, {618, 435}, {633, 435}, {648, 432}, {663, 425},
           {668, 415}, {677, 403}}}},
        {{{{395, 367}, {396, 385}, {400, 403}, {415, 418}, {437, 428}, {459, 426}, {479, 412}, {489, 396},
           {430, 406}, {455, 410}},
          {{582, 387}, {585, 411}, {597, 434}, {617, 446}, {642, 446}, {667, 436}, {677, 413}, {629, 456},
           {603, 448}, {656, 448}}}},
        {{{{487, 286}, {497, 270}, {510, 290}, {529, 288}, {548, 287}, {564, 293}, {584, 293}, {608, 305},
           {519, 273}, {543, 276}},
          {{564, 274}, {588, 281}, {609, 287}, {515, 256}, {534, 252}, {536, 266}, {551, 250}, {571, 256},
           {593, 266}, {559, 240}}}},
    }};
    // Steps count from 1, so step 3 reads entry 2. The table has six entries, one for each
    // painting tool, so kLastPaintingStep must not go above 6.
    if (step < 1 || step > kLastPaintingStep)
        return nullptr;
    return &table[static_cast<std::size_t>(step - 1)];
}

const std::vector<Shine>& shines() {
    // Three shines for each of the four effect files, twelve in all, listed from left to right
    // within a file.
    static const std::vector<Shine> table = {
        {"shineOnChandelier1.plist", {168, 81}},  {"shineOnChandelier1.plist", {191, 350}},
        {"shineOnChandelier1.plist", {196, 610}}, {"shineOnChandelier2.plist", {339, 232}},
        {"shineOnChandelier2.plist", {803, 63}},  {"shineOnChandelier2.plist", {819, 369}},
        {"shineOnChandelier3.plist", {775, 656}}, {"shineOnChandelier3.plist", {947, 533}},
        {"shineOnChandelier3.plist", {958, 94}},  {"shineOnChandelier4.plist", {39, 336}},
        {"shineOnChandelier4.plist", {126, 744}}, {"shineOnChandelier4.plist", {264, 21}},
    };
    return table;
}

// Entry i of spots, trayPoints and flowers belongs to flower i + 1. MakerLayer reads them by the
// same numbering, so the three lists must stay equally long. Spot and flower numbers inside the
// rows count from 1, pair numbers from 0.
const MakeupFlowerStage& crown() {
    // A flower's spots are tried in the order listed. Flowers 1, 2, 7 and 8 share spots 1, 2, 7
    // and 8, four for four, so the last of them still finds a place. Pair -1 marks these and
    // flower 11, which fits only its own spot. The pairs are 3 and 4, 5 and 6, 9 and 10, numbered
    // 0 to 2; pairs = 3 sizes MakerLayer's filled flags.
    static const MakeupFlowerStage stage = {
        .flowerPicture = "ML_flower%d.png",
        .spotName = "crownSpots",
        .flowerName = "crownFlowers",
        .spots = {{172, 321}, {807, 326}, {198, 397}, {797, 397}, {271, 494}, {754, 497}, {380, 673}, {645, 670},
                  {367, 575}, {651, 579}, {508, 597}},
        .trayPoints = {{414, 125}, {668, 247}, {682, 83}, {293, 80}, {360, 223}, {158, 90}, {448, 288},
                       {895, 176}, {567, 302}, {810, 124}, {538, 123}},
        .trayShift = {0, 0},
        .flowers = {{1, {1, 2, 7, 8}, -1}, {2, {2, 1, 7, 8}, -1}, {3, {3, 4}, 0}, {4, {4, 3}, 0},
                    {5, {5, 6}, 1},        {6, {6, 5}, 1},        {7, {7, 8, 1, 2}, -1}, {8, {8, 7, 1, 2}, -1},
                    {9, {9, 10}, 2},       {10, {10, 9}, 2},      {11, {11}, -1}},
        .pairs = 3,
    };
    return stage;
}

const MakeupFlowerStage& earrings() {
    // Odd spots make the left earring and even ones the right, and a flower fits only its own spot
    // or its partner's. trayShift builds the flowers out of view while the crown is made: the
    // leftmost tray x of 131 becomes 1531, beyond the 1024 wide canvas. The slide after the crown
    // ends at the points without the shift.
    static const MakeupFlowerStage stage = {
        .flowerPicture = "ML_Earingflower%d.png",
        .spotName = "earringSpots",
        .flowerName = "earringFlowers",
        .spots = {{392, 291}, {661, 293}, {395, 396}, {665, 396}, {395, 446}, {664, 446}, {409, 528}, {679, 527}},
        .trayPoints = {{879, 463}, {210, 162}, {517, 128}, {817, 88}, {653, 80}, {173, 473}, {131, 330},
                       {872, 237}},
        .trayShift = {1400, 0},
        .flowers = {{1, {1, 2}, 0}, {2, {2, 1}, 0}, {3, {3, 4}, 1}, {4, {4, 3}, 1},
                    {5, {5, 6}, 2}, {6, {6, 5}, 2}, {7, {7, 8}, 3}, {8, {8, 7}, 3}},
        .pairs = 4,
    };
    return stage;
}

const std::vector<const char*>& appreciations() {
    // The order counts if the list is given to VoiceLines::compliment(), which picks by remainder:
    // with six lines, a random 14 gives index 2, "going great.mp3".
    static const std::vector<const char*> lines = {"beautiful.mp3",    "ginius.mp3",     "going great.mp3",
                                                   "good job.mp3",     "so beautiful.mp3", "very nice.mp3"};
    return lines;
}

// Speaks for three of the nine remainders, so about one placed flower in three gets a line: 13 mod
// 9 = 4 gives "thats nice.mp3", while 14 mod 9 = 5 gives null. The caller must take null as
// silence.
const char* jigsawAppreciation(unsigned value) {
    switch (value % 9) {
    case 0: return "thats lovely.mp3";
    case 4: return "thats nice.mp3";
    case 7: return "thats perfect.mp3";
    default: return nullptr;
    }
}

} // namespace MakeupCatalogue
