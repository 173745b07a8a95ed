/*
 * Plays the splash by tapping its sprite if there is one, then stepping frames until another
 * screen runs, and notes a milestone at each end.
 */
#include "app/automation/bots/SplashBot.h"

#include "app/automation/AutomationDriver.h"
#include "app/automation/bots/BotSteps.h"
#include "app/automation/bots/SceneWaits.h"

namespace {
constexpr int kMaxWaitFrames = 5 * 60; // the splash shows for half a second; five is a hang
}

DemoBot::Result SplashBot::run(AutomationDriver& driver, const Reached& reached) {
    Result result;
    const NoteMilestone note = milestoneNote(result, reached);
    note("splash shown");
    if (driver.findNode("splashSprite"))
        driver.tapNode("splashSprite");
    std::string next = waitToLeave(driver, sceneClass(), kMaxWaitFrames);
    // The same name back means the wait ran out, so the result goes back without being marked
    // completed.
    if (next == sceneClass())
        return result;
    note("left the splash for " + next);
    result.completed = true;
    return result;
}
