/*
 * Notes one milestone, taps mid-screen and reports completion without checking what the tap did,
 * so it cannot report failure.
 */
#include "app/automation/bots/PlaceholderBot.h"

#include "app/automation/AutomationDriver.h"

DemoBot::Result PlaceholderBot::run(AutomationDriver& driver, const Reached& reached) {
    Result result;
    driver.wait(0.5);
    result.milestones.push_back("stand-in shown");
    reached(result.milestones.back());
    driver.tap({512, 384});
    driver.wait(1.0);
    result.completed = true;
    return result;
}
