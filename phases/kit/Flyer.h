#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/PicturesAhead.h"

namespace ve {
class Sprite;
}

// Where a flyer goes and how it grows on the way.
struct FlightRow {
    ve::Vec2 target; // in the flyer's parent space: the part it lands on
    float flightTime;
    float scale; // the size it grows to
    float scaleTime;
};

// A copy of a tapped thumb that flies onto the character and then lets the phase put the item on.
// Between flights it waits at nothing's size far off screen.
class Flyer {
public:
    static constexpr ve::Vec2 kParked{10000, 10000};

    Flyer(ve::Sprite* sprite, const FlightRow& row);

    // Takes `picture` and flies from `from` (a point of its parent) onto the target, growing on the
    // way; `onLanded` runs when it arrives. A flight still under way is dropped for the new one.
    // `landsAs`: the pictures the landing puts on, read ahead during the flight.
    void fly(const std::string& picture, ve::Vec2 from, std::function<void()> onLanded,
             const std::vector<std::string>& landsAs = {});
    // Back to nothing at the parked point, once the item is on.
    void park();
    std::size_t picturesAhead() const { return m_ahead.count(); }
    bool flying() const;
    ve::Sprite* sprite() const { return m_sprite; }

private:
    ve::Sprite* m_sprite;
    const FlightRow& m_row;
    ve::PicturesAhead m_ahead;
};
