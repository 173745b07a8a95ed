/*
 * Tracks which item is held, and by which touch, and passes touches on to it. began picks an item
 * up, moved carries it until it lands on its target, and ended sends it home. m_held is -1 while
 * the hand is free, and moved and ended ignore touches with another id.
 */
#include "phases/kit/DragHand.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Touch.h"

DragHand::DragHand(ve::Node& owner, GateCheck gatesFree) : m_owner(owner), m_gatesFree(std::move(gatesFree)) {}

// Growing the vector can move the items, so pointers from began, held or item do not survive an
// add; the index does.
int DragHand::add(DragItem item) {
    m_items.push_back(item);
    return static_cast<int>(m_items.size()) - 1;
}

DragItem* DragHand::began(const ve::Touch& touch) {
    if (DragItem* holding = held()) {
        // The dispatcher knows only the new finger: the one that held was lost (touch switched off
        // under it), so its item goes home rather than staying stuck in the air.
        const bool lost = touch.getId() == m_touchId ||
                          ve::Director::instance().getTouchDispatcher().activeTouchCount() <= 1;
        if (!lost)
            return nullptr;
        m_held = -1;
        sendHome(*holding);
    }
    if (m_gatesFree && !m_gatesFree())
        return nullptr;
    // Where items overlap, the one added first wins.
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        DragItem& candidate = m_items[i];
        if (!candidate.isPickable() || !candidate.isUnder(touch.getLocation()))
            continue;
        m_held = static_cast<int>(i);
        m_touchId = touch.getId();
        candidate.pickUp(candidate.fingerIn(touch.getLocation()));
        if (onPick)
            onPick(candidate);
        return &candidate;
    }
    return nullptr;
}

DragItem* DragHand::moved(const ve::Touch& touch) {
    DragItem* holding = held();
    if (!holding || touch.getId() != m_touchId)
        return nullptr;
    const ve::Vec2 finger = holding->fingerIn(touch.getLocation());
    holding->follow(finger);
    if (!holding->landsOnTarget(finger))
        return nullptr;
    // The hand is freed before onDrop runs, so the callback sees no held item.
    m_held = -1;
    holding->setPlaced(true);
    if (onDrop)
        onDrop(*holding);
    return holding;
}

DragItem* DragHand::ended(const ve::Touch& touch) {
    DragItem* holding = held();
    if (!holding || touch.getId() != m_touchId)
        return nullptr;
    m_held = -1;
    sendHome(*holding);
    return holding;
}

void DragHand::sendHome(DragItem& item) {
    item.flyHome();
    // With the default row the sound comes at 0.49 s of a 0.5 s flight, just before the item
    // arrives.
    if (item.row().putSoundDelay >= 0)
        m_owner.scheduleOnce([](float) { ve::audio().playEffect(DragItem::kPutSound); }, item.row().putSoundDelay,
                             kPutSoundKey);
    if (onHome)
        onHome(item);
}
