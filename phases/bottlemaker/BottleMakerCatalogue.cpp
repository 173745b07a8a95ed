/*
 * Supplies the fixed data of the bottle-making phase: the fairy's rig, the views with their
 * recordings, the places of fruits, stems, apricots and jars, and the three potions. Most
 * functions return a reference to a table built on the first call and kept until the program ends,
 * so callers may hold on to it but can't change it. Tables are tied together by position or by
 * number, so reordering one can break another. View numbers count from 1 while array positions
 * count from 0; opening() and potion() do that translation for their callers.
 */
#include "phases/bottlemaker/BottleMakerCatalogue.h"

#include <algorithm>

namespace BottleMakerCatalogue {

namespace {

constexpr ve::Vec2 kCentre{0.5f, 0.5f};

} // namespace

// The order of the rows matters. The first field of a row names another row by position, counted
// from 0: rows 6 to 17 name row 5, row 23 names 22 and row 26 names 25. faces() and fairyLoops()
// refer to parts by number as well, so a row inserted in the middle means renumbering in all three
// places. Rows 21 to 26 are the ones that start transparent.
const RigRow& fairy() {
    constexpr std::uint8_t kClap = 0; // the clapping arms are transparent until a clap shows them
    static const RigRow row = {"characterParts", "P1_Character_%d_0.png", 0, {
        {RigPart::kRoot, 0, {0.5f, 0}, {820, 60}},
        {0, -1, kCentre, {108.5f, 417}},
        {0, -1, {0.5f, 0.22f}, {127.5f, 440}},
        {0, 0, {0.9f, 0.9f}, {87.5f, 424}},
        {0, 0, {0.9f, 0.1f}, {60.5f, 355}},
        {0, 0, {0.5f, 0}, {127.5f, 440}},
        {5, -1, kCentre, {-2.5f, 98}},
        {5, -1, kCentre, {167.5f, 91}},
        {5, -1, kCentre, {40.5f, 100}},
        {5, -1, kCentre, {123.5f, 94}},
        {5, -1, kCentre, {40.5f, 96}},
        {5, -1, kCentre, {122.5f, 89}},
        {5, 0, kCentre, {38.5f, 99}},
        {5, 0, kCentre, {125.5f, 91}},
        {5, 0, kCentre, {84.5f, 126}},
        {5, 0, kCentre, {80.5f, 163}},
        {5, 0, kCentre, {80.5f, 68}},
        {5, 0, kCentre, {80.5f, 48}},
        {0, 1, kCentre, {171.5f, 400}},
        {0, 0, kCentre, {171.5f, 355}},
        {0, 0, kCentre, {151.5f, 345}},
        {0, 0, kCentre, {77.5f, 385}, kClap},
        {0, 0, {0.2f, 0.1f}, {75.5f, 346}, kClap},
        {22, 0, {0.3f, 0.1f}, {47.8f, 65.3f}, kClap},
        {0, 1, kCentre, {159.5f, 388}, kClap},
        {0, 0, {0.85f, 0.1f}, {167.5f, 348}, kClap},
        {25, 0, {0.7f, 0.1f}, {7.75f, 64}, kClap},
    }};
    return row;
}

// An expression changes parts 14 and 17 together. The last number in a picture's name follows the
// row, 0 for "happy" to 4 for "weird". The pattern in fairy() ends in 0, so for these two parts it
// gives the "happy" pictures.
const std::array<RigExpression, 5>& faces() {
    static const std::array<RigExpression, 5> rows = {{
        {"happy", {{14, "P1_Character_14_0.png"}, {17, "P1_Character_17_0.png"}}},
        {"normal", {{14, "P1_Character_14_1.png"}, {17, "P1_Character_17_1.png"}}},
        {"sad", {{14, "P1_Character_14_2.png"}, {17, "P1_Character_17_2.png"}}},
        {"tired", {{14, "P1_Character_14_3.png"}, {17, "P1_Character_17_3.png"}}},
        {"weird", {{14, "P1_Character_14_4.png"}, {17, "P1_Character_17_4.png"}}},
    }};
    return rows;
}

// Part 1 runs 12 frames of 0.05 s, 0.6 s a round, up to picture 5 and back. It begins and ends on
// picture 0, so the round closes without a jump.
const std::vector<RigLoop>& fairyLoops() {
    static const std::vector<RigLoop> loops = [] {
        std::vector<int> blink = {0, 1, 2, 1, 0};
        // Five blink frames and 20 resting ones make 25 frames of 0.1 s. Parts 12 and 13 use the
        // same list and frame time, which keeps them in step.
        blink.insert(blink.end(), 20, 0); // a 0.5 s blink every 2.5 s
        return std::vector<RigLoop>{
            {1, "P1_Character_1_%d.png", {0, 1, 2, 3, 4, 5, 5, 4, 3, 2, 1, 0}, 0.05f},
            {12, "P1_Character_12_%d.png", blink, 0.1f},
            {13, "P1_Character_13_%d.png", blink, 0.1f},
        };
    }();
    return loops;
}

// Builds one row per view, in view order, and only once: the lambda runs when the static is first
// set up.
const std::vector<ViewRow>& viewRows() {
    static const std::vector<ViewRow> rows = [] {
        std::vector<ViewRow> out;
        for (int i = 0; i < kViews; ++i) {
            // The list has to grow with kViews; a larger kViews alone would still compile and
            // leave null names at the end.
            static const char* const names[kViews] = {"viewLayers[0]", "viewLayers[1]", "viewLayers[2]", "viewLayers[3]",
                                                      "viewLayers[4]", "viewLayers[5]", "viewLayers[6]"};
            ViewRow row;
            row.name = names[i];
            // i counts from 0, so 1 and 3 are the views numbered 2 and 4 in openings(), the ones
            // whose recordings speak of stems and of cutting the apricot.
            row.z = i == 1 || i == 3 ? 2 : 1; // the stem and apricot tables slide over the forest
            row.startsOnScreen = i == 0;
            row.shrinksWhileAway = true;
            out.push_back(row);
        }
        return out;
    }();
    return rows;
}

// Rows must stay in the order of their first number, because opening() goes by position and never
// compares that number. Views 3, 5, 6 and 7 share one recording.
const std::array<ViewOpening, kViews>& openings() {
    static const std::array<ViewOpening, kViews> rows = {{
        {1, "lets wash the fruits.mp3", true},
        {2, "need to remove the stems.mp3", false},
        {3, "use the magic wond to see the magic.mp3", true},
        {4, "cut the appricot in to half.mp3", false},
        {5, "use the magic wond to see the magic.mp3", true},
        {6, "use the magic wond to see the magic.mp3", true},
        {7, "use the magic wond to see the magic.mp3", true},
    }};
    return rows;
}

// A number out of range gets the nearest row instead of reading past the table: 0 gives the row of
// view 1 and 9 that of view 7, while 3 gives position 2. The clamp comes before the cast because a
// negative number would turn into a huge index.
const ViewOpening& opening(int view) {
    return openings()[static_cast<std::size_t>(std::clamp(view, 1, kViews) - 1)];
}

// As with the other fixed-size tables here, too many points fail to compile, but too few compile
// and leave default points at the end.
const std::array<ve::Vec2, kFruits>& fruitPoints() {
    static const std::array<ve::Vec2, kFruits> points = {{{597.93f, 355.95f},
                                                          {749.68f, 315.01f},
                                                          {479.09f, 282.1f},
                                                          {217.41f, 314.04f},
                                                          {332.36f, 320.04f},
                                                          {308.37f, 257.13f},
                                                          {200.55f, 232.17f},
                                                          {393.16f, 195.28f},
                                                          {491.09f, 176.31f},
                                                          {573.93f, 179.23f},
                                                          {649.81f, 189.28f},
                                                          {608.95f, 264.11f}}};
    return points;
}

const std::array<ve::Vec2, kStems>& stemPoints() {
    static const std::array<ve::Vec2, kStems> points = {
        {{238, 441}, {449, 561}, {246, 190}, {541, 110}, {808, 222}, {549, 336}, {778, 476}}};
    return points;
}

// A k other than 1, 2 or 4 gives false, numbers outside the table included.
bool stemTurnsClockwise(int k) { return k == 1 || k == 2 || k == 4; }

// Two neighbouring points per apricot, at 2k and 2k + 1, in the order of apricotTargets(). The
// first pair, x 456 and 656, lies on either side of target x 561. The middle pair has its
// right-hand point first, 354 before 142, unlike the other two.
const std::array<ve::Vec2, kApricots * 2>& halfPoints() {
    static const std::array<ve::Vec2, kApricots * 2> points = {
        {{456, 500}, {656, 498}, {354, 221}, {142, 216}, {669, 171}, {853, 179}}};
    return points;
}

// Each waiting point is derived from the target at the same position: x becomes -(2000 + x) and y
// becomes y + 2000, so {561, 516} waits at {-2561, 2516}. A target that moves needs its waiting
// point moved as well.
const std::array<ve::Vec2, kApricots>& apricotWaits() {
    static const std::array<ve::Vec2, kApricots> points = {{{-2561, 2516}, {-2259, 2253}, {-2747, 2205}}};
    return points;
}

const std::array<ve::Vec2, kApricots>& apricotTargets() {
    static const std::array<ve::Vec2, kApricots> points = {{{561, 516}, {259, 253}, {747, 205}}};
    return points;
}

// One row per potion, filled by position, so the values must follow the field order of
// PotionVariant. The first value is the view number that potion() searches for. Names with %d are
// patterns: 4 turns the first one into "P1_V3_strawberry04.png". The number closing the bowl
// pattern goes 0, 1, 2 with the rows, while the jar pattern ends in 0 in all three.
const std::array<PotionVariant, 3>& potions() {
    static const std::array<PotionVariant, 3> rows = {{
        {3, 7, "P1_V3_strawberry0%d.png", "P1_V3_strawberry0%d-shadow.png", "P1_V3_strawberry-liquid.png",
         "P1_V3_cross_Bowl_%d_0.png", "P1_V3_jar_%d_0.png", {33, 120},
         {"now put the strawberry in the bowl.mp3", 1.5f, 2.0f}, {"too good.mp3", "wow.mp3", "very good.mp3"},
         "you can add some extra sweetness.mp3", {"wow.mp3", "very good.mp3"}, 2.0f,
         "its time to stir the ingredients.mp3", "perfest.mp3", {"now pour the mixture in a jar.mp3", 4.5f, 3.5f},
         {0, 0}, {"wow its ready.mp3", 2.5f, 2.0f}, 0},
        {5, 6, "P1_V5_apricot0%d.png", "P1_V5_apricot0%d_shadow.png", "P1_V5_apricot-liquid 2.png",
         "P1_V5_cross_Bowl_%d_1.png", "P1_V5_jar_%d_0.png", {33, 80}, {"put the appricot in the bowl.mp3", 2.0f, 3.5f},
         {"too good.mp3", "wow.mp3", "very good.mp3"}, "you can add some sugar to it.mp3",
         {"lovely.mp3", "very good.mp3"}, 1.5f, "stir it perfectly.mp3", "lovely.mp3",
         {"now put the ingredient in the jar.mp3", 4.5f, 4.5f}, {0, -10}, {"ha so good its ready.mp3", 2.5f, 4.0f}, 0},
        {6, 7, "P1_V6_blue-berry-0%d.png", "P1_V6_blue-berry-0%d_shadow.png", "P1_V6_blueberry-liquid 2.png",
         "P1_V6_cross_Bowl_%d_2.png", "P1_V6_jar_%d_0.png", {33, 80},
         {"its time to put the berries in the bowl.mp3", 2.0f, 3.5f}, {"too good.mp3", "wow.mp3", "lovely.mp3"},
         "add some sugar to it.mp3", {"lovely.mp3", "very nice.mp3"}, 1.5f, "its time to stir it well.mp3",
         "lovely.mp3", {"pour it in the jar.mp3", 4.5f, 3.3f}, {0, 0}, {"yipee its ready.mp3", 2.5f, 4.0f}, 10},
    }};
    return rows;
}

// Searches by view number because the potion views, 3, 5 and 6, are not consecutive. Views 1, 2, 4
// and 7 have no potion and give null, so the caller has to check. The pointer leads into the
// static table and must not be deleted.
const PotionVariant* potion(int view) {
    for (const PotionVariant& row : potions())
        if (row.view == view)
            return &row;
    return nullptr;
}

// A hint is known by its position, so the row that is never shown still holds its place; taking it
// out would move each later hint up by one. The spinning picture is given its centre instead of
// its foot, so that it can turn about its middle.
const std::array<HintRow, kPotionHints>& potionHints() {
    constexpr ve::Vec2 kFoot{0.5f, 0};
    static const std::array<HintRow, kPotionHints> rows = {{
        {"arrow3.png", HintMotion::Bob, kFoot},    // over the wand
        {"arrow2.png", HintMotion::Wiggle, kFoot}, // at the fire while the wand is held
        {"arrow3.png", HintMotion::Bob, kFoot},    // never shown
        {"arrow2.png", HintMotion::Wiggle, kFoot}, // over the bowl while a piece is held
        {"arrow3.png", HintMotion::Bob, kFoot},    // over the sugar pot
        {"arrow2.png", HintMotion::Wiggle, kFoot}, // over the bowl while the sugar is held
        {"arrow3.png", HintMotion::Bob, kFoot},    // over the spoon
        {"rub_indication.png", HintMotion::Spin, {0.5f, 0.5f}}, // over the bowl while stirring
        {"arrow3.png", HintMotion::Bob, kFoot},                 // over the serving bowl
    }};
    return rows;
}

// Filled by position, so the order must match the fields of PotionStation. In each group of three
// points the first two have a negative x, and the second has the same y as the third: {-1479, 391}
// and {479, 391} differ only in x.
const PotionStation& station() {
    static const PotionStation places = {
        {460, 264},
        {489, 300},
        {{-2142, 2205}, {-2142, 205}, {142, 205}},
        {{-2479, 2391}, {-1479, 391}, {479, 391}},
        {{-2146, 2365}, {-1146, 365}, {146, 365}},
        {{-2492, 2717}, {-1287, 555}, {287, 555}},
        {{-2072, 2544}, {-1072, 544}, {72, 544}},
        {{-2228, 2232}, {-1228, 232}, {228, 232}},
        {142, 355},
        {126, 500},
        {287, 655},
        {90, 580},
    };
    return places;
}

// Has the same length as bowlPoints(), kMaxPieces, so one index is valid in both tables.
const std::array<ve::Vec2, kMaxPieces>& homePoints() {
    static const std::array<ve::Vec2, kMaxPieces> points = {
        {{136, 287}, {206, 238}, {268, 176}, {175, 169}, {51, 249}, {350, 122}, {79, 190}}};
    return points;
}

const std::array<ve::Vec2, kMaxPieces>& bowlPoints() {
    static const std::array<ve::Vec2, kMaxPieces> points = {
        {{230.5f, 117}, {173.5f, 111}, {333.5f, 119}, {291.5f, 115}, {207.5f, 112}, {122.5f, 121}, {251.5f, 110}}};
    return points;
}

// Each jar has three groups, of three, two and two points. The two points within a pair are at
// most 2 units apart in x or y, and in one case equal, yet both entries are needed to fill the
// group. The doubled braces are there because a std::array wraps a plain array.
const std::array<JarRow, kJars>& jars() {
    static const std::array<JarRow, kJars> rows = {{
        {{{{270, 343}, {250, 323}, {254, 470}}}, {{{92, 226}, {92, 226}}}, {{{620, 148}, {622, 148}}}},
        {{{{526, 371}, {532, 346}, {513, 455}}}, {{{226, 138}, {226, 137}}}, {{{777, 167}, {775, 168}}}},
        {{{{763, 364}, {745, 356}, {741, 493}}}, {{{246, 207}, {247, 205}}}, {{{435, 134}, {435, 135}}}},
    }};
    return rows;
}

} // namespace BottleMakerCatalogue
