#include "app/automation/bots/LevelScreenBot.h"

#include <string>

#include "app/automation/AutomationDriver.h"
#include "app/automation/bots/BotSteps.h"
#include "app/automation/bots/SceneWaits.h"
#include "app/automation/DemoBotRegistry.h"

namespace {

constexpr int kZones = 6;
// Touch comes on after 2.0 s and the back key after 3.0 s, on the level screen and in the phases.
constexpr double kTouchSettle = 2.2;
constexpr double kBackSettle = 3.2;
constexpr int kMaxWaitFrames = 10 * 60;

std::string sceneOf(AutomationDriver& driver) { return driver.scene()["scene"].asString(); }

} // namespace

DemoBot::Result LevelScreenBot::run(AutomationDriver& driver, const Reached& reached) {
    Result result;
    const NoteMilestone note = milestoneNote(result, reached);

    driver.wait(kTouchSettle);
    if (!m_shownChooser) {
        m_shownChooser = true;
        note("map of six zones");
        driver.wait(kBackSettle - kTouchSettle);
        if (driver.tapNode("languageButton")) {
            driver.wait(0.5);
            note("language chooser open");
            driver.back();
            driver.wait(0.3);
            note("language chooser closed by the back key");
        }
    }

    while (m_nextZone < kZones) {
        int zone = m_nextZone++;
        std::string target = "zoneTargets[" + std::to_string(zone) + "]";
        if (!driver.tapNode(target)) {
            note("no " + target + " to tap");
            return result;
        }
        std::string phase = waitToLeave(driver, sceneClass(), kMaxWaitFrames);
        if (phase == sceneClass()) {
            note("zone " + std::to_string(zone + 1) + " opened nothing");
            return result;
        }
        note("zone " + std::to_string(zone + 1) + " opened " + phase);
        result.completed = m_nextZone == kZones;
        if (DemoBotRegistry::instance().find(phase))
            return result; // its own bot plays it and brings us back here
        // No bot plays this phase yet: look, then come back with its back key.
        driver.wait(kBackSettle);
        driver.back();
        if (!waitForScene(driver, sceneClass(), kMaxWaitFrames)) {
            note("the back key left " + phase + " for " + sceneOf(driver));
            return result;
        }
        note("back on the map from " + phase);
        driver.wait(kTouchSettle);
    }
    return result;
}
