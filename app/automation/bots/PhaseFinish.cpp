/*
 * Plays the closing steps of a phase as a chain that stops at the first failure.
 * finishWithPhotoAndShare checks and taps Done, then runs takePhoto, the share and leaveBy in that
 * order; the first and last also work alone. Fixed waits separate the taps, so they must outlast
 * the animations they cover.
 */
#include "app/automation/bots/PhaseFinish.h"

#include <optional>

#include "app/automation/AutomationDriver.h"
#include "app/automation/bots/SceneWaits.h"

namespace {

constexpr double kAfterDone = 2.5; // touch is back 2.3 s after Done
constexpr double kFraming = 2.0;   // the framed photo is ready 1.5 s after the tap
constexpr double kPhotoAway = 1.0;
constexpr double kShareTap = 0.3;
constexpr double kShareLock = 2.1;
constexpr int kMaxWaitFrames = 10 * 60; // a hang, not a slow fade

} // namespace

bool takePhoto(AutomationDriver& driver, const NoteMilestone& note) {
    // The camera's left part may lie under the frame's home button, which answers first.
    std::optional<NodeRecord> camera = driver.node("cameraButton");
    if (!camera) {
        note("no cameraButton to tap");
        return false;
    }
    // Taps 6 units inside the right edge: a box ending at x = 180 is tapped at 174.
    driver.tap({camera->worldBox.maxX() - 6, camera->worldBox.midY()});
    driver.wait(kFraming);
    note("photo framed");
    driver.tap({512, 384});
    driver.wait(kPhotoAway);
    return true;
}

bool leaveBy(AutomationDriver& driver, const std::string& button, const std::string& screen, const std::string& how,
             const NoteMilestone& note) {
    if (!driver.tapNode(button)) {
        note("no " + button + " to tap");
        return false;
    }
    const std::string next = waitToLeave(driver, screen, kMaxWaitFrames);
    // Still on the same screen means the wait of up to 600 frames ran out.
    if (next == screen)
        return false;
    note(how + " to " + next);
    return true;
}

bool finishWithPhotoAndShare(AutomationDriver& driver, const std::string& screen, const std::string& what,
                             const std::string& shared, const NoteMilestone& note) {
    std::optional<NodeRecord> done = driver.node("doneButton");
    // Read once, so callers must let the pulse start first; zero running actions counts as no
    // pulse.
    if (!done || done->actions == 0) {
        note(what + ", but the Done button does not pulse");
        return false;
    }
    note(what + ", Done pulsing");
    if (!tapAndSettle(driver, "doneButton", kAfterDone, note))
        return false;
    note("finished: camera, home and share offered");
    if (!takePhoto(driver, note) || !tapAndSettle(driver, "shareButton", kShareTap, note))
        return false;
    note(shared);
    // Lets the share's lock run out before the home button is tapped.
    driver.wait(kShareLock);
    return leaveBy(driver, "finalHomeButton", screen, "home", note);
}
