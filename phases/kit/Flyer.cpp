/*
 * Runs one sprite's flight as an action sequence: fly() starts it, the landing calls back, and
 * park() shrinks the sprite away for the next flight.
 */
#include "phases/kit/Flyer.h"

#include "engine/core/ActionInstant.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Sprite.h"

// Only a reference to the row is kept, so it must outlive the flyer.
Flyer::Flyer(ve::Sprite* sprite, const FlightRow& row) : m_sprite(sprite), m_row(row) {}

void Flyer::fly(const std::string& picture, ve::Vec2 from, std::function<void()> onLanded,
                const std::vector<std::string>& landsAs) {
    if (!m_sprite)
        return;
    m_ahead.hold(landsAs);
    // This also drops the old flight's landing call, so its onLanded never runs.
    m_sprite->stopAllActions();
    m_sprite->setTexture(picture);
    m_sprite->setPosition(from);
    // Landing waits for the longer of the two times: scaleTime 0.3 and flightTime 0.5 land after
    // 0.5.
    m_sprite->runAction(ve::Sequence::create(
        ve::Spawn::create(ve::ScaleTo::create(m_row.scaleTime, m_row.scale), ve::MoveTo::create(m_row.flightTime, m_row.target)),
        ve::CallFunc::create([landed = std::move(onLanded)] {
            if (landed)
                landed();
        })));
}

void Flyer::park() {
    m_ahead.release(); // put on by now: the part holds them
    if (!m_sprite)
        return;
    m_sprite->setScale(0);
    m_sprite->setPosition(kParked);
}

bool Flyer::flying() const { return m_sprite && m_sprite->numberOfRunningActions() > 0; }
