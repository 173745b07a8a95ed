#include "app/automation/bots/MainScreenBot.h"

#include "app/automation/AutomationDriver.h"
#include "app/automation/bots/BotSteps.h"
#include "app/automation/bots/SceneWaits.h"

namespace {
constexpr int kMaxWaitFrames = 5 * 60; // the fade takes 1.5 s; five is a hang
}

DemoBot::Result MainScreenBot::run(AutomationDriver& driver, const Reached& reached) {
    Result result;
    const NoteMilestone note = milestoneNote(result, reached);
    // Touch is on after 2.0 s and the picture title has landed by then.
    driver.wait(2.5);
    note("title shown");
    if (driver.tapNode("settingsItem")) {
        driver.wait(1.2);
        note("settings panel open");
        driver.tapNode("settingsItem");
        driver.wait(1.1);
    }
    if (!driver.tapNode("sisters"))
        return result;
    std::string next = waitToLeave(driver, sceneClass(), kMaxWaitFrames);
    if (next == sceneClass())
        return result;
    note("sisters tapped, on to " + next);
    result.completed = true;
    return result;
}
