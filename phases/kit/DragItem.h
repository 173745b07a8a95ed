#pragma once

#include "engine/core/Geometry.h"
#include "phases/kit/DropTarget.h"

namespace ve {
class Node;
}

// How one draggable item of a phase behaves (a catalogue row).
struct DragRow {
    static constexpr int kKeepZ = -100000;
    ve::Vec2 home{};             // where it rests and flies back to, in its parent's space
    ve::Vec2 grabOffset{};       // from the finger to the item while it is held
    int heldZ = kKeepZ;          // z while held; it gets its resting z back when it is home
    float homeTime = 0.5f;       // the flight home
    float putSoundDelay = 0.49f; // "put sound.mp3" this long after the flight starts; negative: silent
};

// One thing the player drags: the node picked under the finger, and optionally another node that
// travels instead (a knife at rest and the knife in the hand); while it travels the resting one is
// see-through. It follows the finger, lands on its target or flies home.
class DragItem {
public:
    static constexpr const char* kPutSound = "put sound.mp3";
    static constexpr float kParkedAt = 10000;

    DragItem(ve::Node* node, const DragRow& row, DropTarget target = {}, ve::Node* carried = nullptr);

    // Not placed, on show and fully opaque (254 marks an item that is busy or used).
    bool isPickable() const;
    // The touch (screen space) lies on the picked node.
    bool isUnder(ve::Vec2 screenPoint) const;
    bool isPlaced() const { return m_placed; }
    void setPlaced(bool placed) { m_placed = placed; }

    // Fingers below are in the moving node's parent space (fingerIn).
    // Stops what the moving node was doing, raises it and puts it under the finger.
    void pickUp(ve::Vec2 finger);
    void follow(ve::Vec2 finger);
    bool landsOnTarget(ve::Vec2 finger) const;
    // The flight home; the resting z and (for a carried item) the resting node come back at its end.
    void flyHome();

    ve::Node* node() const { return m_node; }
    // The node that follows the finger: the carried one, else the item itself.
    ve::Node* moving() const { return m_carried ? m_carried : m_node; }
    const DragRow& row() const { return m_row; }
    const DropTarget& target() const { return m_target; }
    void setTarget(DropTarget target) { m_target = target; }
    // The finger in the moving node's parent space.
    ve::Vec2 fingerIn(ve::Vec2 screenPoint) const;

private:
    ve::Node* m_node;
    ve::Node* m_carried;
    DragRow m_row;
    DropTarget m_target;
    int m_restZ = 0;
    bool m_placed = false;
};
