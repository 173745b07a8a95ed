/*
 * Keeps where a finger started, where it was last and where it is now, under the id it came with;
 * moveTo() shifts the current point into the previous one.
 */
#pragma once

#include <vector>

#include "engine/core/Geometry.h"

namespace ve {

// One finger, in design space.
class Touch {
public:
    Touch(int id, Vec2 location) : m_id(id), m_location(location), m_previous(location), m_start(location) {}

    int getId() const { return m_id; }
    Vec2 getLocation() const { return m_location; }
    Vec2 getPreviousLocation() const { return m_previous; }
    Vec2 getStartLocation() const { return m_start; }
    Vec2 getDelta() const { return m_location - m_previous; }

    // Moving to the same location again makes getDelta() zero.
    void moveTo(Vec2 location) {
        m_previous = m_location;
        m_location = location;
    }

private:
    int m_id;
    Vec2 m_location, m_previous, m_start;
};

using TouchSet = std::vector<Touch*>;

} // namespace ve
