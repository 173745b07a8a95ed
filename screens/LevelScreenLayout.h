#pragma once

#include <string>
#include <vector>

#include "engine/core/Geometry.h"

// The level screen's members and idle animations as data; LevelScreen walks these tables.
namespace LevelScreenLayout {

enum class MemberKind { Sprite, Particle };

// A change for one element of a numbered member (0-based index).
struct PartOverride {
    int index;
    int zOrder;
    bool hasAnchor = false;
    ve::Vec2 anchor{0.5f, 0.5f};
};

struct MemberRow {
    const char* name;                  // node name; numbered members get "name[i]"
    MemberKind kind;
    std::vector<std::string> pictures; // one for all, a "%d" pattern (d = i + 1), or one per element
    std::vector<ve::Vec2> positions;   // design space; one element per position
    bool numbered;                     // a table of nodes rather than one node
    ve::Vec2 anchor{0.5f, 0.5f};
    int zOrder = 0;
    float scale = 1.0f;
    bool designScale = false;          // scale (sx, sy) instead of `scale`
    std::vector<PartOverride> overrides{};

    std::string pictureFor(int index) const;
    std::string nodeName(int index) const;
};

// Every member in the order the screen builds them.
const std::vector<MemberRow>& members();
// The pictures its members show as the map opens (what the title reads ahead), each once.
std::vector<std::string> pictures();
const MemberRow* member(const std::string& name);

// Zone targets in phase order: zoneTargets[i] opens phase i + 1.
constexpr int kZoneCount = 6;
const std::vector<ve::Vec2>& zoneTargetPositions();
// The scene class of each phase, for whichLevel 1..6.
const std::vector<std::string>& phaseClasses();
// "" for a number outside 1..6.
std::string phaseClassFor(int level);

struct TreeSway {
    float firstAngle, secondAngle, duration;
};
const std::vector<TreeSway>& treeSways();

struct PartSwing {
    int index; // into workshopParts
    float angle; // swings from -angle to +angle
};
const std::vector<PartSwing>& workshopSwings();
// makeupParts indices that pulse after a random whole-second pause.
const std::vector<int>& makeupPulses();

constexpr float kSwingTime = 1.0f;
constexpr float kPulseTime = 0.5f;
constexpr float kPulseScale = 1.1f;
constexpr int kPulseMinDelay = 1, kPulseMaxDelay = 3;
constexpr int kWalkingPonyPart = 1;
constexpr float kPonyWalkTime = 1.0f;
const ve::Vec2 kPonyWalkTo{678, 162};
const ve::Vec2 kPonyWalkBack{639, 165};
constexpr int kWaterFrames = 8;
constexpr float kWaterFrameTime = 0.3f;
constexpr const char* kWaterPattern = "LS_Wateranim%d.png";

// Eye blinks: for each zone character, its picture stem and its frames ('o' open, 'b' blink).
struct EyeBlink {
    const char* stem; // "kitchen_" -> "kitchen_ch.png" / "kitchen_chEB.png"
    const char* frames;
};
const std::vector<EyeBlink>& eyeBlinks();
constexpr float kBlinkFrameTime = 0.7f;
std::vector<std::string> blinkFrames(const EyeBlink& blink);

// Timings of the screen.
constexpr float kTouchEnableDelay = 2.0f;
constexpr float kKeyPadEnableDelay = 3.0f;
constexpr float kAddDisplayDelay = 1.0f;
constexpr float kOpenViewDelay = 0.7f;
constexpr float kFadeTime = 1.5f;
constexpr float kBurstDelay = 0.1f;
constexpr int kParticleLayerZ = 10000;
constexpr int kLanguageChooserZ = 500;

constexpr float kButtonPulseDelay = 2.0f;
constexpr float kButtonPulseStep = 0.1f;
constexpr float kLanguageButtonExtraDelay = 2.5f;
constexpr float kButtonPressTime = 0.2f;

constexpr const char* kMusic = "LEVEL SCREEN.mp3";
constexpr const char* kButtonSound = "Other button.mp3";

} // namespace LevelScreenLayout
