/*
 * Supplies a sewing and decorating phase with its positions, draw order, timings, pictures and
 * sounds, so that its logic can read rows instead of literals. The tables are constant
 * function-local statics, built on first call and alive until the program ends, so the references
 * and pointers handed out stay valid and one table can draw on another without start-up order
 * trouble. The drag rows differ: they are put together on each call and returned by value.
 * Position in a table often carries meaning, as with piece numbers, sister parts and voice lines,
 * so reordering rows changes behaviour.
 */
#include "phases/dressview/DressViewCatalogue.h"

#include <cstdio>

namespace DressViewCatalogue {

const std::vector<DressPieceRow>& pieces() {
    // Row order is piece number less one. The drop target lies lower than the outline in every
    // row, by 99 for the first piece (196 against 97), so a drop is tested at one point and the
    // piece is laid at another. By placedZ the third piece ends on top with 4 and the fifth at the
    // bottom with 0.
    static const std::vector<DressPieceRow> table = {
        {.outlineAt = {392, 196}, .targetAt = {405, 97}, .home = {203, 389}, .placedZ = 1},
        {.outlineAt = {427, 190}, .targetAt = {468, 88}, .home = {125, 613}, .placedZ = 2},
        {.outlineAt = {525, 185}, .targetAt = {547, 97}, .home = {119, 189}, .placedZ = 4},
        {.outlineAt = {607, 203}, .targetAt = {605, 123}, .home = {358, 479}, .placedZ = 1},
        {.outlineAt = {623, 211}, .targetAt = {639, 178}, .home = {513, 622}, .placedZ = 0},
    };
    return table;
}

const std::vector<LeafRow>& leaves() {
    // The first petal piece is the only one at z 0; the other seven lie at 6, both as outlines and
    // once placed. Here the outline and placed depths agree in every row, so placing a petal keeps
    // its layer.
    static const std::vector<LeafRow> table = {
        {.outlineAt = {497, 389}, .home = {138, 389}, .outlineZ = 0, .placedZ = 0},
        {.outlineAt = {409, 295}, .home = {185, 602}, .outlineZ = 6, .placedZ = 6},
        {.outlineAt = {450, 279}, .home = {172, 237}, .outlineZ = 6, .placedZ = 6},
        {.outlineAt = {506, 270}, .home = {293, 465}, .outlineZ = 6, .placedZ = 6},
        {.outlineAt = {550, 290}, .home = {340, 563}, .outlineZ = 6, .placedZ = 6},
        {.outlineAt = {580, 313}, .home = {268, 323}, .outlineZ = 6, .placedZ = 6},
        {.outlineAt = {466, 489}, .home = {300, 692}, .outlineZ = 6, .placedZ = 6},
        {.outlineAt = {534, 491}, .home = {415, 622}, .outlineZ = 6, .placedZ = 6},
    };
    return table;
}

const std::vector<std::vector<ve::Vec2>>& seams() {
    // The seams go from left to right, and each starts near the top and is sewn downwards. They
    // hold 14, 16, 14, 14, 17 and 18 points, so the lengths differ and code must take each seam's
    // own size.
    static const std::vector<std::vector<ve::Vec2>> table = {
        {{445, 328}, {431, 321}, {419, 314}, {407, 306}, {396, 296}, {383, 288}, {374, 275}, {363, 265},
         {354, 254}, {346, 242}, {336, 229}, {326, 216}, {321, 199}, {312, 183}},
        {{461, 326}, {451, 316}, {440, 304}, {428, 295}, {420, 287}, {410, 272}, {401, 259}, {391, 246},
         {381, 232}, {373, 218}, {369, 204}, {363, 191}, {359, 177}, {355, 163}, {353, 150}, {352, 135}},
        {{477, 326}, {480, 313}, {474, 297}, {469, 285}, {464, 268}, {456, 250}, {451, 232}, {446, 217},
         {441, 198}, {441, 180}, {439, 164}, {439, 144}, {442, 126}, {444, 110}},
        {{494, 323}, {507, 321}, {516, 307}, {529, 295}, {541, 282}, {551, 268}, {562, 255}, {571, 239},
         {579, 227}, {588, 213}, {597, 199}, {603, 184}, {609, 170}, {616, 149}},
        {{511, 328}, {525, 332}, {537, 325}, {552, 318}, {567, 311}, {580, 302}, {594, 294}, {607, 284},
         {618, 275}, {630, 266}, {645, 256}, {655, 244}, {667, 235}, {679, 222}, {687, 211}, {695, 200},
         {699, 188}},
        {{537, 341}, {552, 339}, {567, 332}, {579, 328}, {590, 321}, {603, 314}, {617, 306}, {629, 300},
         {639, 293}, {649, 287}, {660, 278}, {669, 271}, {680, 260}, {691, 249}, {701, 238}, {709, 228},
         {714, 216}, {720, 204}},
    };
    return table;
}

const std::vector<ve::Vec2>& stitchPoints() {
    // The lambda runs once, on the first call, and joins the seams into one list, so the two can't
    // drift apart. With 14 points in the first seam and 16 in the second, the second starts at
    // index 14 and the third at 30; the last point of all is index 92.
    static const std::vector<ve::Vec2> all = [] {
        std::vector<ve::Vec2> out;
        for (const std::vector<ve::Vec2>& seam : seams())
            out.insert(out.end(), seam.begin(), seam.end());
        return out;
    }();
    return all;
}

const std::vector<ve::Vec2>& threads() {
    static const std::vector<ve::Vec2> table = {{875, 438}, {809, 651}};
    return table;
}

const RigRow& sister() {
    // Fills in what the parts have in common: attached to the root, anchored at the centre, opaque
    // and visible. Only name, picture, place and z vary.
    auto part = [](const char* name, const char* picture, ve::Vec2 at, int z) {
        return RigPart{.parent = RigPart::kRoot, .z = z, .anchor = {0.5f, 0.5f}, .position = at, .opacity = 255,
                       .visible = true, .picture = picture, .name = name};
    };
    // The parts must stay in the order of the SisterPart enum, because the expressions pick them
    // by that index: kLips is 2 and has to find "lips" third. The eye whites at z 2 and the
    // eyeballs at 7 lie behind the face at 8. The lips and eyebrow start with the same pictures as
    // happyFace, so she begins with that expression.
    static const RigRow row{.name = "sister", .pattern = "", .firstNumber = 0,
                            .parts = {
                                part("body", "p2_body.png", {578, 118}, 4),
                                part("face", "p2_face.png", {545, 527}, 8),
                                part("lips", "p2_lips_happy.png", {558, 466}, 8),
                                part("eyebrow", "p2_eyebrow_happy.png", {531, 576}, 8),
                                part("eyeWhites[0]", "p2_whitepart1.png", {480, 519}, 2),
                                part("eyeWhites[1]", "p2_whitepart2.png", {602, 549}, 2),
                                part("eyeBalls[0]", "p2_eyeball1.png", {478, 512}, 7),
                                part("eyeBalls[1]", "p2_eyeball2.png", {606, 543}, 7),
                                part("eyeLashes[0]", "p2_eyeaniLash1.png", {472, 514}, 8),
                                part("eyeLashes[1]", "p2_eyeaniLash2.png", {610, 550}, 8),
                                part("hair[0]", "p2_hair1.png", {560, 547}, 3),
                                part("hair[1]", "p2_hair2.png", {518, 631}, 8),
                                part("dress", "p2_dress.png", {593, 230}, 4),
                            }};
    return row;
}

const RigExpression& happyFace() {
    // Only the eyebrow and lips are listed, the same two parts as in normalFace, so switching
    // between the two faces replaces everything the other one set.
    static const RigExpression face{.name = "happy",
                                    .pictures = {{kEyebrow, "p2_eyebrow_happy.png"}, {kLips, "p2_lips_happy.png"}}};
    return face;
}

const RigExpression& normalFace() {
    static const RigExpression face{.name = "normal",
                                    .pictures = {{kEyebrow, "p2_eyebrow_normal.png"}, {kLips, "p2_lips_normal.png"}}};
    return face;
}

const std::vector<ve::Vec2>& wandTargets() {
    // Ten points scattered around the dress's place at (593, 230), between x 479 and 680 and y 108
    // and 327.
    static const std::vector<ve::Vec2> table = {{562, 327}, {575, 266}, {505, 201}, {595, 199}, {671, 228},
                                                {479, 166}, {571, 158}, {680, 193}, {531, 108}, {652, 113}};
    return table;
}

const std::vector<ve::Vec2>& sparkles() {
    static const std::vector<ve::Vec2> table = {{280, 542}, {869, 221}, {850, 603}, {250, 82}, {534, 643}, {0, 0}};
    return table;
}

const SewingStepRow* stepRow(int step) {
    // nextVocal is an index into stepVoices, not a step number: finishing step 1 leads to entry 1,
    // the line about stitches. Entries 0, 4 and 5 are not reached from this table. The hint arrow
    // moves sideways in the first three steps and upwards in the fourth, from y 442 to 471.
    static const std::vector<SewingStepRow> table = {
        {.step = 1, .hintFrom = {513, 421}, .hintTo = {540, 421}, .nextDelay = 1.0f, .nextVocal = 1},
        {.step = 2, .hintFrom = {333, 443}, .hintTo = {355, 443}, .nextDelay = 1.0f, .nextVocal = 2},
        {.step = 3, .hintFrom = {458, 562}, .hintTo = {480, 562}, .nextDelay = 2.0f, .nextVocal = 3},
        {.step = 4, .hintFrom = {180, 442}, .hintTo = {180, 471}, .nextDelay = 1.0f, .nextVocal = -1},
    };
    // The row is found by its step field, not by position. A step outside 1 to 4 falls through to
    // null, so the caller has to check before using the result.
    for (const SewingStepRow& row : table)
        if (row.step == step)
            return &row;
    return nullptr;
}

const RevealRow& stitchCanvas() {
    // With these blend factors a stamp adds no colour and multiplies what is there by one minus
    // its alpha: opaque parts of the stamp clear the canvas, transparent parts leave it alone.
    // Centred at (512, 384), the 1024 by 768 canvas covers exactly (0, 0) to (1024, 768). A finger
    // at (600, 500) erases at (440, 330), while kNeedleGrip puts the needle at (530, 410).
    static const RevealRow row{.name = "stitchCanvas", .position = kCentre, .size = {1024, 768}, .z = 6,
                               .eraser = {ve::BlendFactor::Zero, ve::BlendFactor::OneMinusSrcAlpha},
                               .stampOffset = kNeedlePoint};
    return row;
}

const RevealRow& magicCanvas() {
    // Erases the same way as stitchCanvas but starts parked at (10000, 10000), far outside the
    // scene, so it has to be moved into place before rubbing can reveal anything.
    static const RevealRow row{.name = "magicCanvas", .position = kParked, .size = {1024, 768}, .z = 5,
                               .eraser = {ve::BlendFactor::Zero, ve::BlendFactor::OneMinusSrcAlpha},
                               .stampOffset = kWandStar};
    return row;
}

// Nothing the player drops here makes a put sound; a piece or tool flies home in 0.4 s.
DragRow pieceRow(int n) {
    // n counts from 1 to 5 and is not checked, so the caller must keep to that range; pieceRow(3)
    // reads index 2 and flies home to (119, 189). The held z of 50 is above every placedZ, which
    // keeps a dragged piece over those already laid.
    return {.home = pieces()[static_cast<std::size_t>(n - 1)].home, .grabOffset = kPieceGrip, .heldZ = 50,
            .homeTime = 0.4f, .putSoundDelay = -1};
}

DragRow leafRow(int n) {
    // Takes n from 1 to 8 under the same rule as pieceRow. The grip holds a petal 80 above the
    // finger, against 60 for a dress piece.
    return {.home = leaves()[static_cast<std::size_t>(n - 1)].home, .grabOffset = kLeafGrip, .heldZ = 50,
            .homeTime = 0.4f, .putSoundDelay = -1};
}

DragRow needleRow() {
    // Home is the resting place, not kNeedleOff where x is negative, so a released needle stays
    // within reach. kKeepZ stands where the pieces have 50: a tool keeps its own depth while held.
    return {.home = kNeedleRest, .grabOffset = kNeedleGrip, .heldZ = DragRow::kKeepZ, .homeTime = 0.4f,
            .putSoundDelay = -1};
}

DragRow wandRow() {
    return {.home = kWandRest, .grabOffset = kWandGrip, .heldZ = DragRow::kKeepZ, .homeTime = 0.4f,
            .putSoundDelay = -1};
}

const std::vector<const char*>& stepVoices() {
    // SewingStepRow::nextVocal points into this list by position, so a new line belongs at the end
    // unless the step rows are renumbered too. The strings are file names, and their spelling has
    // to match the sound files.
    static const std::vector<const char*> table = {
        "put the pettles properly.mp3",           "time to take few stitches.mp3",
        "time to arrange another pattles.mp3",    "aw the dress is ready.mp3",
        "use the magic wand to see the magic.mp3", "thanks for all the help.mp3",
    };
    return table;
}

const std::vector<const char*>& compliments() {
    static const std::vector<const char*> table = {"exellent.mp3",        "good job.mp3", "too good.mp3",
                                                   "i love this one.mp3", "its my favourite.mp3",
                                                   "lovely.mp3",          "perfect.mp3"};
    return table;
}

const DecorationPanelLook& panelLook() {
    // The panel slides along x only, from -300 to 95, and y stays at 374. With five thumbnails to
    // a page, the ten of each tab make two pages. The press peaks are below 1, so arrows and tabs
    // shrink to 95% when pressed rather than swell.
    static const DecorationPanelLook look = {
        .panelPicture = "p5_panel.png", .offAt = {-300, 374}, .onX = 95, .scale = 1.0f, .slideTime = 0.3f,
        .capPicture = "p5_wel%d.png", .capsAt = {{137, -33}, {137, 668}},
        .upPicture = "p5_panelup.png", .upAt = {244, 536}, .downPicture = "p5_paneldown.png", .downAt = {244, 95},
        .perPage = 5,
        .paging = {.dimmedOpacity = 150, .arrowPress = {.peak = 0.95f, .upTime = 0.3f, .downTime = 0.3f, .eased = false},
                   .tabPress = {.peak = 0.95f, .upTime = 0.3f, .downTime = 0.3f, .eased = false},
                   .tabOnPicture = "p5_panelbuttonOn.png", .tabOffPicture = "p5_panelbuttonoff.png",
                   .tabShowsAtOnce = false, .growTime = 0.5f, .pageSound = "Other button.mp3",
                   .tabSound = "tap button.mp3"}};
    return look;
}

const std::vector<DecorationTabRow>& decorationTabs() {
    // thumbsAt lists ten places, five for each page, so its length and perPage belong together.
    // The fourth place is below the fifth (158 against 239 for shapes), so the numbering does not
    // run straight down the panel. Just one tab has shownAtStart set, and only shapes are
    // adjustable. Each flight ends at the first wornScale value, 0.8 for shapes and 1.0 for
    // flowers; change them together to avoid a jump in size on landing.
    static const std::vector<DecorationTabRow> table = {
        {.thumbsName = "shapeThumbs", .tabAt = {133, 388}, .iconPicture = "P2_btnitem1.png",
         .thumbPicture = "p2_shapeth%d.png",
         .thumbsAt = {{239, 469}, {240, 397}, {239, 317}, {245, 158}, {242, 239},
                      {239, 469}, {240, 397}, {239, 317}, {245, 158}, {242, 239}},
         .thumbScale = 1.0f, .shownAtStart = true, .wornName = "shape", .flyerName = "shapeFlyer",
         .wornPicture = "p2_shap%d.png", .wornAt = {556, 143}, .wornScale = {0.8f, 1.0f}, .wornZ = 7,
         .flight = {.target = {}, .flightTime = 0.5f, .scale = 0.8f, .scaleTime = 0}, .flyerZ = 100,
         .sparkleSound = "shapes sparkle.mp3", .adjustable = true},
        {.thumbsName = "flowerThumbs", .tabAt = {133, 247}, .iconPicture = "P2_btnitem2.png",
         .thumbPicture = "p2_flowerth%d.png",
         .thumbsAt = {{239, 469}, {240, 390}, {239, 317}, {245, 168}, {242, 239},
                      {239, 469}, {240, 397}, {239, 317}, {245, 158}, {242, 239}},
         .thumbScale = 0.9f, .shownAtStart = false, .wornName = "flower", .flyerName = "flowerFlyer",
         .wornPicture = "P2_flower%d.png", .wornAt = {440, 618}, .wornScale = {1.0f, 1.0f}, .wornZ = 6,
         .flight = {.target = {}, .flightTime = 0.5f, .scale = 1.0f, .scaleTime = 0}, .flyerZ = 100,
         .sparkleSound = "flower sparkle.mp3", .adjustable = false},
    };
    return table;
}

const FinishRow& finish() {
    // The final home button uses the same spot as kDonePlace, (855, 705), but the numbers are
    // written out separately, so moving one means moving the other.
    static const FinishRow row{.finalHomeAt = {855, 705}, .shareAt = {963, 706}, .cameraAt = {80, 701},
                               .donePulseTime = 0.4f,
                               .donePress = {.peak = 1.1f, .time = 0.25f, .easeInOut = true},
                               .cameraPulsePause = 0.3f, .cameraFromZero = true, .touchOffAfterDone = 2.1f,
                               .finalHomePress = {.peak = 1.1f, .time = 0.25f, .easeInOut = true},
                               .finalHomeFade = 1.5f, .sharePresses = true};
    return row;
}

const DecorationPinchLook& pinch() {
    // The preview scale of 0.8 equals the shape's starting scale in decorationTabs and is midway
    // between the limits: two steps of 0.1 reach 1.0 and two the other way reach 0.6. Hiding moves
    // the panel to x 2000, past the 1024 width, at an unchanged y.
    static const DecorationPinchLook look = {
        .panelPicture = "p5_pinchPanel.png", .y = 386, .z = 10, .previewPicture = "p2_shapeth1.png",
        .previewAt = {53, 215}, .previewScale = 0.8f, .buttonPicture = "p5_pinchbtn%d.png",
        .buttonsAt = {{{54, 375}, {54, 294}, {54, 138}, {54, 59}}},
        .row = {.minScale = 0.6f, .maxScale = 1.0f, .step = 0.1f, .turn = 10, .shownX = 957, .hiddenX = 2000}};
    return look;
}

const DecorationBinLook& dustBin() {
    // Hidden places mirror the shown ones below y 0. Parts and target therefore travel different
    // distances, 200 and 256, and the target is 28 above the parts only while the bin is shown.
    static const DecorationBinLook look = {
        .partPicture = "p5_Dustbinpart%d.png", .partZ = {6, 7}, .targetPicture = kMarker, .targetZ = 7,
        .row = {.partsShown = {852, 100}, .partsHidden = {852, -100}, .targetShown = {860, 128},
                .targetHidden = {860, -128}}};
    return look;
}


} // namespace DressViewCatalogue
