/*
 * Holds the map's contents and idle motions as constant tables, with small lookups that turn rows
 * into picture names, node names and phase classes. Each table is built on first call and returned
 * by reference, so pointers into it stay valid while the program runs. Several tables are tied
 * together by index alone, so reordering a member's elements means reordering the table that
 * refers to them.
 */
#include "screens/LevelScreenLayout.h"

#include <algorithm>
#include <cstdio>

namespace LevelScreenLayout {

// Expects an index within positions. A row without pictures gives "".
std::string MemberRow::pictureFor(int index) const {
    if (pictures.empty())
        return "";
    // Equal counts mean one picture per element, taken as written. A row with one picture and one
    // position ends here too, so a "%d" pattern is only filled in for rows with two or more
    // positions.
    if (pictures.size() == positions.size())
        return pictures[static_cast<std::size_t>(index)];
    const std::string& picture = pictures.front();
    if (picture.find("%d") == std::string::npos)
        return picture;
    char name[128];
    // Picture numbers start at 1 while indices start at 0: index 2 of dressupParts gives
    // "LS_dressup3.png".
    std::snprintf(name, sizeof name, picture.c_str(), index + 1);
    return name;
}

// Keeps the 0-based index, so "workshopParts[0]" is the node showing LS_workshop1.png.
std::string MemberRow::nodeName(int index) const {
    return numbered ? std::string(name) + "[" + std::to_string(index) + "]" : std::string(name);
}

// Used by both zoneTargets and zoneShine, so each shine stays centred on its tap area. The order
// must match phaseClasses().
const std::vector<ve::Vec2>& zoneTargetPositions() {
    static const std::vector<ve::Vec2> positions = {{84, 634}, {898, 569}, {284, 472},
                                                    {502, 619}, {705, 197}, {91, 289}};
    return positions;
}

const std::vector<MemberRow>& members() {
    using K = MemberKind;
    // Row order is build order. Names must match those bindMembers() asks for. zoneCharacters is
    // not in phase order: the fruit character is index 1, but its zone opens phase 6.
    static const std::vector<MemberRow> rows = {
        {"background", K::Sprite, {"LS_bg.png"}, {{512, 384}}, false, {0.5f, 0.5f}, 0, 1.0f, true},
        {"trees", K::Sprite, {"LS_tree.png"},
         {{230, 613}, {374, 572}, {580, 671}, {706, 486}, {559, 106}, {830, 65}, {857, 262}}, true, {0.5f, 0.0f}},
        {"bigTree", K::Sprite, {"Ls_tree2.png"}, {{55, 27}}, false, {0.5f, 0.5f}, 5},
        {"water", K::Sprite, {"LS_Wateranim1.png"}, {{450, 344}}, false},
        {"zoneCharacters", K::Sprite,
         {"kitchen_ch.png", "FruitView_ch.png", "makeupup_ch.png", "dressup_ch.png", "hourse_ch.png"},
         {{57, 685}, {143, 303}, {466, 648}, {309, 468}, {653, 171}}, true},
        {"kitchenHome", K::Sprite, {"LS_kitchenview_home.png"}, {{99, 624}}, false, {0.5f, 0.5f}, 6},
        {"kitchenLeaf", K::Sprite, {"LS_kitchen_leaf.png"}, {{40, 534}}, false, {0.5f, 0.5f}, 7},
        {"fruitTree", K::Sprite, {"LS_Fruitview_tree.png"}, {{43, 219}}, false, {0.5f, 0.0f}, 4},
        {"fruits", K::Sprite, {"LS_Fruitview_fruit.png"},
         {{22, 330}, {39, 335}, {59, 332}, {28, 319}, {3, 292},  {18, 297}, {37, 293}, {9, 283},
          {58, 297}, {74, 302}, {92, 299}, {63, 289}, {31, 260}, {47, 266}, {67, 265}, {38, 253},
          {61, 246}, {85, 246}, {120, 217}, {92, 206}, {102, 219}, {117, 201}},
         true, {0.5f, 0.5f}, 4},
        {"dressupParts", K::Sprite, {"LS_dressup%d.png"}, {{276, 475}, {247, 487}, {338, 421}, {429, 414}}, true,
         {0.5f, 0.5f}, 0, 1.0f, false, {{2, 6}}},
        {"makeupParts", K::Sprite, {"LS_makeup%d.png"},
         {{451, 604}, {561, 574}, {531, 626}, {563, 628}, {583, 628}, {504, 542}}, true},
        {"workshopParts", K::Sprite, {"LS_workshop%d.png"},
         // Inside zone 2's tap box (x 808..988, y 501..636), so a tap on any of them opens the phase.
         {{862, 582}, {828, 602}, {896, 602}, {936, 600}, {938, 556}, {972, 628}}, true, {0.5f, 0.5f}, 0, 1.0f,
         false,
         {{0, 4}, {1, 0, true, {0.5f, 1.0f}}, {2, 0, true, {0.5f, 1.0f}}, {5, 0, true, {0.5f, 1.0f}}}},
        {"blueFlowers", K::Sprite, {"LS_workshop_blueFlower.png"}, {{930, 516}, {950, 514}, {972, 518}}, true,
         {0.5f, 0.5f}, 7},
        {"ponyParts", K::Sprite, {"LS_Hourseview%d.png"}, {{634, 86}, {639, 165}}, true, {0.5f, 0.5f}, 6},
        // Invisible tap areas: drawn behind the background, hit-tested by their boxes.
        {"zoneTargets", K::Sprite, {"LS_Hourseview1.png"}, zoneTargetPositions(), true, {0.5f, 0.5f}, -10, 3.0f},
        {"steam", K::Particle, {"steamWave.plist"}, {{93, 113}, {433, 186}, {649, 432}, {936, 356}}, true,
         {0.5f, 0.5f}, 4, 0.5f},
        {"zoneShine", K::Particle, {"shineOnChandelier1.plist"}, zoneTargetPositions(), true, {0.5f, 0.5f}, 50},
        {"homeButton", K::Sprite, {"LS_home.png"}, {{246, 711}}, false, {0.5f, 0.5f}, 20},
        {"languageButton", K::Sprite, {"LS_multy.png"}, {{355, 711}}, false, {0.5f, 0.5f}, 20},
    };
    return rows;
}

std::vector<std::string> pictures() {
    std::vector<std::string> names;
    for (const MemberRow& row : members()) {
        if (row.kind != MemberKind::Sprite)
            continue;
        for (std::size_t i = 0; i < row.positions.size(); ++i) {
            std::string name = row.pictureFor(static_cast<int>(i));
            if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
                names.push_back(std::move(name));
        }
    }
    return names;
}

// Compares text, not pointers, and gives null for an unknown name.
const MemberRow* member(const std::string& name) {
    for (const MemberRow& row : members())
        if (name == row.name)
            return &row;
    return nullptr;
}

const std::vector<std::string>& phaseClasses() {
    static const std::vector<std::string> classes = {"Phase_1_BottleMaker", "Phase2_DressView", "Phase3_Dressup",
                                                     "Phase4_MakeUp",       "HourseView",       "Phase6_FruitCollection"};
    return classes;
}

// Level 5 gives index 4, "HourseView"; 0 and 7 give "".
std::string phaseClassFor(int level) {
    if (level < 1 || level > static_cast<int>(phaseClasses().size()))
        return "";
    return phaseClasses()[static_cast<std::size_t>(level - 1)];
}

// One entry per tree, as first angle, second angle and seconds per half. The trees are anchored at
// the bottom centre, so they sway from the foot.
const std::vector<TreeSway>& treeSways() {
    static const std::vector<TreeSway> sways = {{-3, 3, 3.0f}, {-2, 2, 2.8f}, {-3, 3, 3.1f}, {2, -2, 3.0f},
                                                {3, -3, 2.8f}, {3, -3, 3.1f}, {-3, 3, 2.7f}};
    return sways;
}

// Parts 1, 2 and 5 are the ones members() anchors at the top centre, so they swing as if hung; a
// part added here needs that anchor too.
const std::vector<PartSwing>& workshopSwings() {
    static const std::vector<PartSwing> swings = {{1, 5}, {2, 7}, {5, 10}};
    return swings;
}

const std::vector<int>& makeupPulses() {
    static const std::vector<int> parts = {2, 3, 4};
    return parts;
}

const std::vector<EyeBlink>& eyeBlinks() {
    // Same order as zoneCharacters.
    static const std::vector<EyeBlink> blinks = {
        {"kitchen_", "obooo"}, {"FruitView_", "oobo"}, {"makeupup_", "oboooo"},
        {"dressup_", "ooooob"}, {"hourse_", "oooboo"},
    };
    return blinks;
}

// Any letter but 'b' counts as open. "obooo" with "kitchen_" gives five frames with the second
// closed; at 0.7 s each, one blink every 3.5 s.
std::vector<std::string> blinkFrames(const EyeBlink& blink) {
    std::vector<std::string> frames;
    for (const char* f = blink.frames; *f; ++f)
        frames.push_back(std::string(blink.stem) + (*f == 'b' ? "chEB.png" : "ch.png"));
    return frames;
}

} // namespace LevelScreenLayout
