/*
 * Gives the bots shared steps for noting milestones, tapping and moving a finger that the caller
 * presses and lifts.
 */
#include "app/automation/bots/BotSteps.h"

#include <algorithm>
#include <cmath>

#include "app/automation/AutomationDriver.h"

NoteMilestone milestoneNote(DemoBot::Result& result, const DemoBot::Reached& reached) {
    return [&result, &reached](const std::string& milestone) {
        result.milestones.push_back(milestone);
        reached(milestone);
    };
}

bool tapAndSettle(AutomationDriver& driver, const std::string& node, double settle, const NoteMilestone& note) {
    const bool hit = driver.tapNode(node);
    if (!hit)
        note("no " + node + " to tap");
    // Waits after a miss too, so the game time spent is the same.
    driver.wait(settle);
    return hit;
}

void glide(AutomationDriver& driver, ve::Vec2& at, ve::Vec2 to, float step) {
    // A distance of 100 with step 12 gives 9 moves of about 11.1; a zero distance still gives one,
    // which keeps the division below valid.
    const int steps = std::max(1, static_cast<int>(std::ceil(at.distance(to) / step)));
    const ve::Vec2 from = at;
    for (int s = 1; s <= steps; ++s)
        driver.move(from + (to - from) * (static_cast<float>(s) / static_cast<float>(steps)));
    at = to;
}
