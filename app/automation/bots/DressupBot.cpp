#include "app/automation/bots/DressupBot.h"

#include "app/automation/AutomationDriver.h"
#include "app/automation/bots/SceneWaits.h"

namespace {

constexpr double kEntrySettle = 1.8; // the wardrobe slides in for 1.6 s
constexpr double kChoiceSettle = 0.8; // 0.6 s lock, 0.5 s flight
constexpr double kTabSettle = 0.6;
constexpr double kPulseWait = 1.8; // the last item lands, then 1.0 s
constexpr double kAfterDone = 2.5; // touch is back 2.3 s after Done
constexpr double kFraming = 2.0;   // the framed photo is ready 1.5 s after the tap
constexpr double kShareLock = 2.1;
constexpr int kMaxWaitFrames = 5 * 60;

} // namespace

DemoBot::Result DressupBot::run(AutomationDriver& driver, const Reached& reached) {
    Result result;
    auto note = [&](const std::string& milestone) {
        result.milestones.push_back(milestone);
        reached(milestone);
    };
    auto tap = [&](const std::string& node, double settle) {
        const bool hit = driver.tapNode(node);
        if (!hit)
            note("no " + node + " to tap");
        driver.wait(settle);
        return hit;
    };

    driver.wait(kEntrySettle);
    note("wardrobe on the dresses");
    if (!tap("dressItems[2]", kChoiceSettle) || !tap("categoryButtons[1]", kTabSettle))
        return result;
    note("wardrobe on the hair styles");
    if (!tap("hairItems[3]", kChoiceSettle) || !tap("categoryButtons[2]", kTabSettle))
        return result;
    note("wardrobe on the flowers");
    if (!tap("flowerItems[1]", kPulseWait))
        return result;
    std::optional<NodeRecord> done = driver.node("doneButton");
    if (!done || done->actions == 0) {
        note("dressed, but the Done button does not pulse");
        return result;
    }
    note("dressed, Done pulsing");

    if (!tap("doneButton", kAfterDone))
        return result;
    note("finished: camera, home and share offered");

    // The camera's left part lies under the shared home button, which answers first.
    std::optional<NodeRecord> camera = driver.node("cameraButton");
    if (!camera) {
        note("no cameraButton to tap");
        return result;
    }
    driver.tap({camera->worldBox.maxX() - 6, camera->worldBox.midY()});
    driver.wait(kFraming);
    note("photo framed");
    driver.tap({512, 384});
    driver.wait(1.0);

    if (!tap("shareButton", 0.3))
        return result;
    note("look shared");
    driver.wait(kShareLock);

    if (!driver.tapNode("finalHomeButton")) {
        note("no finalHomeButton to tap");
        return result;
    }
    std::string next = waitToLeave(driver, sceneClass(), kMaxWaitFrames);
    result.completed = next != sceneClass();
    if (result.completed)
        note("home to " + next);
    return result;
}
