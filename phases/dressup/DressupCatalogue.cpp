/*
 * Holds the wardrobe's fixed data in function-local statics, built on the first call and handed
 * out by const reference, so pointers into the tables stay valid while the scene runs. The scene
 * builds its panel, character and final buttons from these tables, then comes back with a button
 * tag, a kind or an item index to find the matching row, picture or place. Button tags, enum
 * values and row data must agree, because the lookups go from one to the other without a further
 * check.
 */
#include "phases/dressup/DressupCatalogue.h"

#include <cstdio>

#include "phases/dressup/Phase3_Dressup.h"

namespace DressupCatalogue {

// Dress 1 and hair 1 are on no page; their pictures are the defaults that a second tap puts back.
// Flowers list all ten items and have no default, so a second tap hides the part. With the counts
// given, the item tags run 11 to 20, 201 to 206 and 101 to 110 and do not overlap.
const std::vector<DressupCategory>& categories() {
    static const std::vector<DressupCategory> table = {
        {.kind = DressupKind::Dress, .buttonTag = 1, .name = "dress", .itemCount = 10, .itemTagBase = 10,
         .panelPicture = "phase3_panel_dress0%d.png", .wornPicture = "phase3_dress0%d.png",
         .wornBackPicture = nullptr, .flyerPicture = "phase3_dress0%d.png",
         .panel = {.pages = {{2, 3, 4}, {5, 6, 7}, {8, 9, 10}}, .grownScale = {1.0f, 0.9f}}, .shownAtStart = true,
         .startCollapsedScaleY = 0.9f, .popStep = 0.25f, .popEnd = 0.9f,
         .flight = {.target = {679, 340}, .flightTime = 0.5f, .scale = 1.0f, .scaleTime = 0.5f},
         .defaultPicture = "phase3_dress01.png", .defaultBackPicture = nullptr},
        {.kind = DressupKind::Hair, .buttonTag = 2, .name = "hair", .itemCount = 6, .itemTagBase = 200,
         .panelPicture = "phase3_panel_hair0%d.png", .wornPicture = "phase3_hair0%d.png",
         .wornBackPicture = "phase3_hair0%d-back.png", .flyerPicture = "phase3_panel_hair0%d.png",
         .panel = {.pages = {{2, 3, 4}, {5, 6}}, .grownScale = {1.0f, 1.0f}}, .shownAtStart = false,
         .startCollapsedScaleY = 1.0f, .popStep = 0.3f, .popEnd = 1.0f,
         .flight = {.target = {621, 566}, .flightTime = 0.5f, .scale = 1.5f, .scaleTime = 0.4f},
         .defaultPicture = "phase3_hair01.png", .defaultBackPicture = "phase3_hair01-back.png"},
        {.kind = DressupKind::Flower, .buttonTag = 3, .name = "flower", .itemCount = 10, .itemTagBase = 100,
         .panelPicture = "phase3_panel_flower0%d.png", .wornPicture = "phase3_flower0%d.png",
         .wornBackPicture = nullptr, .flyerPicture = "phase3_flower0%d.png",
         .panel = {.pages = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10}}, .grownScale = {1.0f, 1.0f}},
         .shownAtStart = false, .startCollapsedScaleY = 1.0f, .popStep = 0.25f, .popEnd = 1.0f,
         .flight = {.target = {550, 625}, .flightTime = 0.5f, .scale = 1.0f, .scaleTime = 0.5f},
         .defaultPicture = nullptr, .defaultBackPicture = nullptr},
    };
    return table;
}

// The scene also reads this row while building: the lit and unlit tab pictures and the up arrow's
// first opacity come from here, so the opening state matches what PagedPanel is given.
const PanelRow& wardrobe() {
    static const PanelRow row{.dimmedOpacity = 180,
                              .arrowPress = {.peak = 1.1f, .upTime = 0.3f, .downTime = 0.3f, .eased = true},
                              .tabPress = {.peak = 1.1f, .upTime = 0.3f, .downTime = 0.2f, .eased = true},
                              .tabOnPicture = "phase3_button-select.png",
                              .tabOffPicture = "phase3_button.png",
                              .tabShowsAtOnce = true};
    return row;
}

// FinishButtons receives this row together with the scene's button nodes. The home and share
// buttons are created parked far off screen.
const FinishRow& finish() {
    static const FinishRow row{.finalHomeAt = {850, 710}, .shareAt = {960, 710}, .cameraAt = {80, 701},
                               .donePulseTime = 0.3f,
                               .donePress = {.peak = 1.1f, .time = 0.5f, .easeInOut = false},
                               .cameraPulsePause = 0.5f, .cameraFromZero = false, .touchOffAfterDone = 2.3f,
                               .finalHomePress = {.peak = 1.15f, .time = 0.2f, .easeInOut = false},
                               .finalHomeFade = 1.0f, .sharePresses = false};
    return row;
}

// The order of rows is the stacking order: `hairBack` is second so that it lies behind the body,
// while `hair` follows the face. Each row names the scene member that receives its sprite, so a
// row moved or added here needs no change in the build loop.
const std::vector<DressupPart>& characterParts() {
    using P = Phase3_Dressup;
    // The flyers wait here at scale 0 until an item is chosen. The flower part, by contrast,
    // stands at its real place but invisible, and is shown when a flower lands.
    constexpr ve::Vec2 kParked{10000, 10000};
    static const std::vector<DressupPart> parts = {
        {"wings", &P::wings, "dressup_pankh-ani03.png", {679, 450}},
        {"hairBack", &P::hairBack, "dressup_hairback.png", {622, 567}},
        {"earLeft", &P::earLeft, "dressup_ear_L.png", {547, 543}},
        {"earRight", &P::earRight, "dressup_ear_R.png", {734, 588}},
        {"shadow", &P::shadow, "dressup_shadow.png", {812, 142}},
        {"body", &P::body, "dressup_body.png", {665, 244}},
        {"eyeWhiteLeft", &P::eyeWhiteLeft, "dressup_white_part_L.png", {594, 558}},
        {"eyeBallLeft", &P::eyeBallLeft, "dressup_eye-ball-L.png", {593, 556}},
        {"eyeWhiteRight", &P::eyeWhiteRight, "dressup_white_part_R.png", {682, 581}},
        {"eyeBallRight", &P::eyeBallRight, "dressup_eye-ball-R.png", {682, 578}},
        {"face", &P::face, "dressup_face.png", {629, 565}},
        {"eyeLidLeft", &P::eyeLidLeft, "dressup_eyeani_L1.png", {590, 558}},
        {"eyeLidRight", &P::eyeLidRight, "dressup_eyeani_R1.png", {686, 583}},
        {"eyebrow", &P::eyebrow, "dressup_eyebrow_happy.png", {629, 602}},
        {"nose", &P::nose, "dressup_nose.png", {646, 547}},
        {"lips", &P::lips, "dressup_normal.png", {648, 519}},
        {"dress", &P::dress, "phase3_dress01.png", {679, 340}},
        {"dressFlyer", &P::dressFlyer, "phase3_dress01.png", kParked, {0, 0}},
        {"hair", &P::hair, "dressup_hair.png", {621, 566}},
        {"flower", &P::flower, "phase3_flower01.png", {550, 620}, {1, 1}, false},
        {"flowerFlyer", &P::flowerFlyer, "phase3_flower01.png", kParked, {0, 0}},
        {"hairFlyer", &P::hairFlyer, "phase3_panel_hair01.png", kParked, {0, 0}},
    };
    return parts;
}

// Returns a pointer into the static table, so the caller must not free it. The null result is what
// lets the category click handler ignore an unknown tag.
const DressupCategory* byButtonTag(int tag) {
    for (const DressupCategory& c : categories())
        if (c.buttonTag == tag)
            return &c;
    return nullptr;
}

// Dereferences the lookup without a null test. This holds because the enum values 1 to 3 equal the
// button tags in the table; a new kind needs its row before it can be passed here.
const DressupCategory& of(DressupKind kind) { return *byButtonTag(static_cast<int>(kind)); }

// The zero in a pattern is literal text, not padding: "phase3_dress0%d.png" gives
// "phase3_dress01.png" for 1 and "phase3_dress010.png" for 10. A name of more than 127 characters
// is cut off, not written past the buffer.
std::string picture(const char* pattern, int index) {
    char name[128];
    std::snprintf(name, sizeof name, pattern, index);
    return name;
}

// Pages count from 0 and the first match wins. Dress 6 is in {5, 6, 7}, so its page is 1; dress 1
// is in no list and gives -1.
int pageOf(const DressupCategory& category, int index) {
    for (std::size_t p = 0; p < category.panel.pages.size(); ++p)
        for (int item : category.panel.pages[p])
            if (item == index)
                return static_cast<int>(p);
    return -1;
}

// The slot is the place within the page, also from 0, and picks the height in `kSlotY`. Dress 6 is
// second in {5, 6, 7}, so it gets slot 1 and y 350.
int slotOf(const DressupCategory& category, int index) {
    const int page = pageOf(category, index);
    if (page < 0)
        return -1;
    // The test for a negative page must come first, because -1 cast to an unsigned size would
    // index far past the pages.
    const std::vector<int>& items = category.panel.pages[static_cast<std::size_t>(page)];
    for (std::size_t s = 0; s < items.size(); ++s)
        if (items[s] == index)
            return static_cast<int>(s);
    return -1;
}


} // namespace DressupCatalogue
