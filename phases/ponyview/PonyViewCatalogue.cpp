/*
 * Supplies the pony phase with its fixed places, picture names, timings and sounds as tables, with
 * a few small lookups over them. Each table is a function-local static, built on the first call
 * and kept until the program ends, so the references and row pointers given out stay valid. The
 * tables lean on each other by number: a tool's row names the voice line that follows it, and the
 * page size in the panel's look also decides which slot a thumbnail gets. Nothing changes after it
 * is built, so the functions can be called in any order.
 */
#include "phases/ponyview/PonyViewCatalogue.h"

#include <cstdio>

namespace PonyViewCatalogue {

// Rows with index -1 are single sprites and their pictures hold no %d; array rows count from 0
// while their files count from 1, so ears 0 is p5_Ear1.png. The four magicParts repeat the places
// of ponyParts index for index, so moving one of these means moving its partner too. The two ears
// sit on either side of the body's z of 5: ear 0 at 0, ear 1 at 8.
const std::vector<PonyPartRow>& partRows() {
    static const std::vector<PonyPartRow> rows = {
        {PonyPiece::Body, "body", -1, "p5_hoursebody.png", {538, 298}, 5},
        {PonyPiece::Shadow, "shadow", -1, "p5_shadow.png", {546, 118}, 4},
        {PonyPiece::Face, "face", -1, "p5_face 3.png", {363, 528}, 7},
        {PonyPiece::Eye, "eye", -1, "p5_eyeni.png", {357, 534}, 8},
        {PonyPiece::Lips, "lips", -1, "p5_Lips_happy.png", {348, 452}, 7},
        {PonyPiece::Ears, "ears", 0, "p5_Ear%d.png", {298, 568}, 0},
        {PonyPiece::Ears, "ears", 1, "p5_Ear%d.png", {447, 606}, 8},
        {PonyPiece::EyeWhites, "eyeWhites", 0, "p5_eye_white%d.png", {312, 517}, 6},
        {PonyPiece::EyeWhites, "eyeWhites", 1, "p5_eye_white%d.png", {392, 534}, 6},
        {PonyPiece::EyeBalls, "eyeBalls", 0, "p5_eyeball%d.png", {319, 515}, 6},
        {PonyPiece::EyeBalls, "eyeBalls", 1, "p5_eyeball%d.png", {396, 535}, 6},
        {PonyPiece::Eyebrow, "eyebrow", -1, "p5_eyebrow_normal.png", {352, 583}, 10},
        {PonyPiece::WingBack, "wingBack", -1, "p5_wingback1.png", {504, 584}, 1},
        {PonyPiece::WingUp, "wingUp", -1, "p5_wingup1.png", {587, 524}, 7},
        {PonyPiece::PonyParts, "ponyParts", 0, "p5_housePart%d.png", {384, 393}, 1},
        {PonyPiece::PonyParts, "ponyParts", 1, "p5_housePart%d.png", {699, 282}, 1},
        {PonyPiece::PonyParts, "ponyParts", 2, "p5_housePart%d.png", {363, 618}, 1},
        {PonyPiece::PonyParts, "ponyParts", 3, "p5_housePart%d.png", {333, 601}, 1},
        {PonyPiece::Horn, "horn", -1, "p5_horn.png", {282, 598}, 1},
        {PonyPiece::DirtSpots, "dirtSpots", 0, "p5_dust%d.png", {534, 352}, 6},
        {PonyPiece::DirtSpots, "dirtSpots", 1, "p5_dust%d.png", {432, 166}, 6},
        {PonyPiece::DirtSpots, "dirtSpots", 2, "p5_dust%d.png", {648, 180}, 6},
        {PonyPiece::DirtSpots, "dirtSpots", 3, "p5_dust%d.png", {735, 292}, 6},
        {PonyPiece::DirtSpots, "dirtSpots", 4, "p5_dust%d.png", {328, 346}, 6},
        {PonyPiece::DirtSpots, "dirtSpots", 5, "p5_dust%d.png", {339, 629}, 9},
        {PonyPiece::FoamBody, "foamBody", -1, "bodywashnew.png", {519, 380}, -1},
        {PonyPiece::MagicParts, "magicParts", 0, "p5_bluepart%d.png", {384, 393}, -1},
        {PonyPiece::MagicParts, "magicParts", 1, "p5_bluepart%d.png", {699, 282}, -1},
        {PonyPiece::MagicParts, "magicParts", 2, "p5_bluepart%d.png", {363, 618}, -1},
        {PonyPiece::MagicParts, "magicParts", 3, "p5_bluepart%d.png", {333, 601}, -1},
        {PonyPiece::CombedParts, "combedParts", 0, "p5_brush%d.png", {463, 509}, -1},
        {PonyPiece::CombedParts, "combedParts", 1, "p5_brush%d.png", {344, 378}, -1},
        {PonyPiece::CombedParts, "combedParts", 2, "p5_brush%d.png", {705, 293}, -1},
        {PonyPiece::CombedParts, "combedParts", 3, "p5_brush%d.png", {328, 619}, -1},
    };
    return rows;
}

// Three frames of 0.3 s make a 0.9 s loop. The wings' pictures in partRows() are number 1 of these
// same patterns, so a renamed set has to be changed in both tables.
const std::vector<PonyFlapRow>& flaps() {
    static const std::vector<PonyFlapRow> rows = {
        {PonyPiece::WingBack, "p5_wingback%d.png", 3, 0.3f},
        {PonyPiece::WingUp, "p5_wingup%d.png", 3, 0.3f},
    };
    return rows;
}

// Checkpoints for the goal SoapPoints, which only tool 1 has. Changing the list changes how much
// of the pony that one step asks for.
const std::vector<ve::Vec2>& soapPointPlaces() {
    static const std::vector<ve::Vec2> points = {
        {276, 497}, {310, 360}, {396, 385}, {339, 320}, {374, 223}, {348, 628}, {478, 531},
        {492, 447}, {403, 362}, {453, 384}, {427, 155}, {511, 314}, {563, 340}, {651, 334},
        {599, 185}, {705, 188}, {729, 228}, {698, 271}, {733, 379},
    };
    return points;
}

// Checkpoints for the goal RubPoints. Tools 3 and 4 both name that goal, so an edit here reaches
// the magic step and the combing step alike.
const std::vector<ve::Vec2>& rubPointPlaces() {
    static const std::vector<ve::Vec2> points = {
        {535, 425}, {382, 217}, {320, 292}, {358, 317}, {297, 377}, {360, 406}, {286, 419},
        {288, 496}, {322, 612}, {368, 640}, {481, 562}, {477, 494}, {507, 427}, {746, 368},
        {699, 304}, {769, 319}, {724, 249}, {771, 264}, {750, 195},
    };
    return points;
}

const std::vector<PonyToolRow>& toolRows() {
    static const std::vector<PonyToolRow> rows = {
        {1, "p5_tool1.png", {130, 311}, {0.5f, 0.5f}, {-370, 311}, {-500, 0}, {0, 30}, {0, 0}, true,
         PonyGoal::SoapPoints, "soap rub.mp3", {130, 466, 130, 434}, 0, 1, 0.7f, -1},
        {2, "p5_tool2.png", {134, 650}, {0.5f, 0.2f}, {134, 2000}, {-500, 1050}, {0, 0}, {0, 0}, false,
         PonyGoal::Rinse, nullptr, {143, 440, 143, 460}, 180, 2, 1.1f, 0.5f},
        {3, "p5_tool3.png", {151, 291}, {0.5f, 0.5f}, {-349, 291}, {-500, 0}, {0, 30}, {0, 100}, true,
         PonyGoal::RubPoints, "Magic stick1.mp3", {196, 507, 196, 551}, 0, 3, 1.1f, 0.5f},
        {4, "p5_tool4.png", {140, 256}, {0.5f, 0.5f}, {-360, 256}, {-500, 0}, {0, 30}, {0, 0}, true,
         PonyGoal::RubPoints, "brush.mp3", {143, 367, 143, 398}, 0, -1, 0, -1},
    };
    return rows;
}

// Searches by the row's own `tool` number and not by position, so reordering the table does not
// break it. The pointer leads into the static table: the caller must not free it, and must check
// for null when the number has no row.
const PonyToolRow* toolRow(int number) {
    for (const PonyToolRow& row : toolRows())
        if (row.tool == number)
            return &row;
    return nullptr;
}

// The fields are set by name, and C++ wants such names in the order the struct declares them, so a
// new field goes in at its declared place. `perPage` takes kPerPage, the same constant slotOf()
// wraps on; a separate number here would put thumbnails in slots of the wrong page layout.
const DecorationPanelLook& panelLook() {
    static const DecorationPanelLook look{.panelPicture = "p5_panel.png",
                                          .offAt = {-300, 374},
                                          .onX = 95,
                                          .scale = 0.9f,
                                          .slideTime = 0.3f,
                                          .capPicture = "p5_wel%d.png",
                                          .capsAt = {{137, -33}, {137, 668}},
                                          .upPicture = "p5_panelup.png",
                                          .upAt = {244, 536},
                                          .downPicture = "p5_paneldown.png",
                                          .downAt = {244, 95},
                                          .perPage = kPerPage,
                                          .paging = {.dimmedOpacity = 150,
                                                     .arrowPress = {.peak = 0.95f, .upTime = 0.3f, .downTime = 0.3f, .eased = false},
                                                     .tabPress = {.peak = 0.95f, .upTime = 0.3f, .downTime = 0.3f, .eased = false},
                                                     .tabOnPicture = "p5_panelbuttonOn.png",
                                                     .tabOffPicture = "p5_panelbuttonoff.png",
                                                     .tabShowsAtOnce = false,
                                                     .growTime = 0.5f,
                                                     .pageSound = "Other button.mp3",
                                                     .tabSound = "tap button.mp3"}};
    return look;
}

// Items count from 1 and wrap every kPerPage: item 5 gives (5 - 1) % 4 = 0, the same slot as item
// 1, and item 8 gives 3, the last slot. The check for item >= 1 is needed because in C++ (0 - 1) %
// 4 is -1, which would read before the array; such items get a default Vec2. There is no upper
// limit, so a number past the last thumbnail still returns a slot.
ve::Vec2 slotOf(int item) {
    static const ve::Vec2 slots[kPerPage] = {{239, 454}, {232, 363}, {235, 269}, {245, 158}};
    return item >= 1 ? slots[(item - 1) % kPerPage] : ve::Vec2();
}

namespace {

// Entry i is the place of item i + 1. Places repeat from page to page: a count of 9 gives two full
// pages and a ninth entry equal to the first. A count of 0 gives an empty list.
std::vector<ve::Vec2> placesOf(int count) {
    std::vector<ve::Vec2> places;
    for (int item = 1; item <= count; ++item)
        places.push_back(slotOf(item));
    return places;
}

} // namespace

// Row order is the tab number, counted from 1, and guardedWhileFlying() relies on it. The count
// passed to placesOf() sets how many thumbnails a tab has, so it must agree with the numbered
// pictures: 9 shapes, 8 belts, 10 flowers. Only the shapes start out shown and are adjustable.
// Their wornAt repeats the value of kShapeHome, (470, 335), so the two have to be changed
// together.
const std::vector<DecorationTabRow>& decorationRows() {
    static const std::vector<DecorationTabRow> rows = {
        {.thumbsName = "shapeThumbs", .tabAt = {120, 431}, .iconPicture = "p5_btnitem1.png",
         .thumbPicture = "p5_panelshape%d.png", .thumbsAt = placesOf(9), .thumbScale = 1.0f, .shownAtStart = true,
         .wornName = "shape", .flyerName = "shapeFlyer", .wornPicture = "p5_useshape%d.png", .wornAt = {470, 335},
         .wornScale = {1, 1}, .wornZ = 7, .flight = {.target = {}, .flightTime = 0.5f, .scale = 1.0f, .scaleTime = 0}, .flyerZ = 100, .sparkleSound = "shapes sparkle.mp3",
         .adjustable = true},
        {.thumbsName = "beltThumbs", .tabAt = {120, 300}, .iconPicture = "p5_btnitem2.png",
         .thumbPicture = "p5_panelbelt%d.png", .thumbsAt = placesOf(8), .thumbScale = 1.0f, .shownAtStart = false,
         .wornName = "belt", .flyerName = "beltFlyer", .wornPicture = "p5_usebelt%d.png", .wornAt = {442, 396},
         .wornScale = {1, 1}, .wornZ = 6, .flight = {.target = {}, .flightTime = 0.5f, .scale = 1.0f, .scaleTime = 0}, .flyerZ = 100, .sparkleSound = "belt sparkle.mp3",
         .adjustable = false},
        {.thumbsName = "flowerThumbs", .tabAt = {120, 170}, .iconPicture = "p5_btnitem3.png",
         .thumbPicture = "p5_panelflower%d.png", .thumbsAt = placesOf(10), .thumbScale = 1.0f, .shownAtStart = false,
         .wornName = "flower", .flyerName = "flowerFlyer", .wornPicture = "p5_useflower%d.png", .wornAt = {348, 618},
         .wornScale = {1, 1}, .wornZ = 6, .flight = {.target = {}, .flightTime = 0.5f, .scale = 1.0f, .scaleTime = 0}, .flyerZ = 100, .sparkleSound = "flower sparkle.mp3",
         .adjustable = false},
    };
    return rows;
}

// The limits come from kPinchMin and kPinchMax, 0.7 and 1.3, so that a fresh shape at 1.0 has room
// both ways. The hidden x of 2000 lies well past the 1024 width of the wash canvas.
const DecorationPinchLook& pinchLook() {
    static const DecorationPinchLook look{
        .panelPicture = "p5_pinchPanel.png",
        .y = 386,
        .z = 10,
        .previewPicture = "p5_panelshape1.png",
        .previewAt = {53, 215},
        .previewScale = 1.0f,
        .buttonPicture = "p5_pinchbtn%d.png",
        .buttonsAt = {{{54, 375}, {54, 294}, {54, 138}, {54, 59}}},
        .row = {.minScale = kPinchMin, .maxScale = kPinchMax, .shownX = 957, .hiddenX = 2000}};
    return look;
}

// Each hidden place is its shown place with y negated, 132 to -132 and 165 to -165, so the bin
// goes straight down out of view. The target is a separate sprite with its own pair of places, and
// moving the bin means moving both pairs.
const DecorationBinLook& binLook() {
    static const DecorationBinLook look{.partPicture = "p5_Dustbinpart%d.png",
                                        .partZ = {6, 7},
                                        .targetPicture = "CloseNormal.png",
                                        .targetZ = 7,
                                        .row = {.partsShown = {572, 132}, .partsHidden = {572, -132},
                                                .targetShown = {573, 165}, .targetHidden = {573, -165}}};
    return look;
}

bool guardedWhileFlying(int tab) { return tab == 2; }

const FinishRow& finishRow() {
    static const FinishRow row{.finalHomeAt = {855, 705}, .shareAt = {963, 706}, .cameraAt = {80, 701},
                               .donePulseTime = 0.4f,
                               .donePress = {.peak = 1.1f, .time = 0.25f, .easeInOut = true},
                               .cameraPulsePause = 0.5f, .cameraFromZero = true, .touchOffAfterDone = 2.1f,
                               .finalHomePress = {.peak = 1.1f, .time = 0.25f, .easeInOut = true},
                               .finalHomeFade = 1.5f, .sharePresses = true};
    return row;
}

// The count comes from the array itself, so an added line is reachable without touching the check.
// Out of range returns null, which PalyVocal() takes as nothing to say. finishPony() sets the
// index to 5 for the thanks, so new lines belong after it, not before.
const char* stepVoice(int index) {
    static const char* const lines[] = {
        "put some soap on it.mp3",
        "time for some shower.mp3",
        "use the magic wond to see the magic.mp3",
        "lets comb the hair and make unicorn shiny.mp3",
        "time for some makeover.mp3",
        "thanks for all the help.mp3",
    };
    if (index < 0 || index >= static_cast<int>(sizeof lines / sizeof lines[0]))
        return nullptr;
    return lines[index];
}

// RandomVocal() takes a random number modulo the size of this list, so it must never be empty.
const std::vector<const char*>& compliments() {
    static const std::vector<const char*> lines = {"lovely.mp3",   "aw amazing.mp3", "too good.mp3",
                                                   "perfect.mp3",  "so cute.mp3",    "very sweet.mp3",
                                                   "wow thats nice.mp3"};
    return lines;
}

// The pattern is used as a printf format, so it may hold at most one %d and no other conversion. A
// pattern without %d comes back unchanged, since printf ignores spare arguments; that lets single
// parts and array parts go through the same call. The result is cut at 127 characters, the buffer
// less its closing zero.
std::string picture(const char* pattern, int index) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, pattern, index);
    return buffer;
}

// Gives five names in row order: the body, then p5_housePart1.png to p5_housePart4.png. The body's
// index of -1 becomes 0, which has no effect as its name has no %d. The list is made anew on each
// call and belongs to the caller.
std::vector<std::string> coverPictures() {
    std::vector<std::string> names;
    for (const PonyPartRow& row : partRows())
        if (row.piece == PonyPiece::Body || row.piece == PonyPiece::PonyParts)
            names.push_back(picture(row.picture, row.index + 1));
    return names;
}

} // namespace PonyViewCatalogue
