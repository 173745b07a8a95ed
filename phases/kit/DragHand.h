#pragma once

#include <functional>
#include <vector>

#include "phases/kit/DragItem.h"

namespace ve {
class Node;
class Touch;
} // namespace ve

// The one finger that drags a phase's items: the first finger that picks an item up holds it; other
// fingers are ignored until it lifts (or its touch is cancelled, or lost). Items are picked only
// while the phase's gates are free.
class DragHand {
public:
    // True when the phase lets a new pick-up happen (its gates, its step).
    using GateCheck = std::function<bool()>;
    using ItemCallback = std::function<void(DragItem&)>;
    static constexpr const char* kPutSoundKey = "putSound";

    // `owner` carries the put-sound timer (the phase layer).
    DragHand(ve::Node& owner, GateCheck gatesFree);

    // Returns the index of the new item.
    int add(DragItem item);
    std::vector<DragItem>& items() { return m_items; }
    DragItem& item(int index) { return m_items.at(static_cast<std::size_t>(index)); }

    // The first pickable item under the finger, picked up; null when none, a gate is set or
    // another finger holds an item.
    DragItem* began(const ve::Touch& touch);
    // The held item follows; when it lands on its target it is placed and let go: returned then.
    DragItem* moved(const ve::Touch& touch);
    // A lifted or cancelled finger: the item it held flies home with the put sound; returned then.
    DragItem* ended(const ve::Touch& touch);

    DragItem* held() { return m_held >= 0 ? &item(m_held) : nullptr; }
    int heldIndex() const { return m_held; }
    // The phase finished with the held item itself (a cut, a pour): nothing goes home.
    void letGo() { m_held = -1; }

    // Set by the phase: after a pick-up, after a landing (the item is marked placed), after the
    // flight home has started.
    ItemCallback onPick;
    ItemCallback onDrop;
    ItemCallback onHome;

private:
    void sendHome(DragItem& item);

    ve::Node& m_owner;
    GateCheck m_gatesFree;
    std::vector<DragItem> m_items;
    int m_held = -1;
    int m_touchId = -1;
};
