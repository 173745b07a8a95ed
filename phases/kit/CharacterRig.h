#pragma once

#include <string>
#include <vector>

#include "engine/core/Geometry.h"

namespace ve {
class Node;
class Sprite;
} // namespace ve

// One part of a character (a catalogue row). Parts are listed parents first.
struct RigPart {
    static constexpr int kRoot = -1;
    int parent = kRoot;             // index of the part it hangs on, or the rig's own parent node
    int z = 0;
    ve::Vec2 anchor{0.5f, 0.5f};
    ve::Vec2 position{};            // in the parent part's pixels (or the root node's space)
    std::uint8_t opacity = 255;
    bool visible = true;
    const char* picture = nullptr;  // instead of the rig's pattern
    const char* name = nullptr;     // instead of "<rig name>[i]" (a part the phase names, like "lips")
};

// A character built from a table: the picture of part i is `pattern` filled with firstNumber + i.
struct RigRow {
    const char* name;               // node names "<name>[i]", from 0
    const char* pattern;            // printf pattern with one %d, e.g. "P1_Character_%d_0.png"
    int firstNumber = 0;
    std::vector<RigPart> parts;
};

// A face: pictures to put on some parts.
struct RigPicture {
    int part;
    const char* picture;
};
struct RigExpression {
    const char* name;
    std::vector<RigPicture> pictures;
};

// A loop that runs forever on one part: a flip-book of frames (wings, blinking lids), or, with no
// frames, a blink of the part's opacity: hidden for `hiddenFor`, then shown for `shownFor` (an eyelid).
struct RigLoop {
    int part;
    std::string framePattern{};     // printf pattern with one %d
    std::vector<int> frames{};      // filled into the pattern, in order
    float frameTime = 0.1f;
    float hiddenFor = 0;            // opacity blink only
    float shownFor = 0;
};

// Builds a character's parts under a root node from its table, shows its expressions and runs its
// loops. The parts belong to the scene graph; the rig keeps plain pointers.
class CharacterRig {
public:
    // Action tag of the loops, so stopping them leaves a part's other actions running.
    static constexpr int kLoopTag = 0x5167;

    CharacterRig() = default;
    CharacterRig(ve::Node& root, const RigRow& row);

    int partCount() const { return static_cast<int>(m_parts.size()); }
    // Null outside 0 .. partCount() - 1.
    ve::Sprite* part(int index) const;
    const std::vector<ve::Sprite*>& parts() const { return m_parts; }

    void show(const RigExpression& expression);
    // Starts each loop over (a loop already running on its part is replaced).
    void startLoops(const std::vector<RigLoop>& loops);
    void stopLoops();

private:
    std::vector<ve::Sprite*> m_parts;
    std::vector<int> m_loopParts;
};
