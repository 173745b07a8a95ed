/*
 * Picks a dress, a hair style and a flower by tapping wardrobe items, changing category between
 * them. Each tap waits out its own settle time, and the first one that fails ends the run with
 * completed not set. The shared photo-and-share ending then decides the result.
 */
#include "app/automation/bots/DressupBot.h"

#include "app/automation/AutomationDriver.h"
#include "app/automation/bots/BotSteps.h"
#include "app/automation/bots/PhaseFinish.h"

namespace {

constexpr double kEntrySettle = 1.8; // the wardrobe slides in for 1.6 s
constexpr double kChoiceSettle = 0.8; // 0.6 s lock, 0.5 s flight
constexpr double kTabSettle = 0.6;
constexpr double kPulseWait = 1.8; // the last item lands, then 1.0 s

} // namespace

DemoBot::Result DressupBot::run(AutomationDriver& driver, const Reached& reached) {
    Result result;
    const NoteMilestone note = milestoneNote(result, reached);
    auto tap = [&](const std::string& node, double settle) { return tapAndSettle(driver, node, settle, note); };

    driver.wait(kEntrySettle);
    note("wardrobe on the dresses");
    if (!tap("dressItems[2]", kChoiceSettle) || !tap("categoryButtons[1]", kTabSettle))
        return result;
    note("wardrobe on the hair styles");
    if (!tap("hairItems[3]", kChoiceSettle) || !tap("categoryButtons[2]", kTabSettle))
        return result;
    note("wardrobe on the flowers");
    // Waits longer here because finishWithPhotoAndShare looks at Done's pulse just once, without
    // polling.
    if (!tap("flowerItems[1]", kPulseWait))
        return result;
    result.completed = finishWithPhotoAndShare(driver, sceneClass(), "dressed", "look shared", note);
    return result;
}
