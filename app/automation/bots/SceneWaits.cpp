/*
 * Both waits poll the driver's scene report once a frame, looking before they step, so a condition
 * that already holds costs no frame.
 */
#include "app/automation/bots/SceneWaits.h"

#include "app/automation/AutomationDriver.h"

bool waitForScene(AutomationDriver& driver, const std::string& screen, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        JsonValue scene = driver.scene();
        if (scene["scene"].asString() == screen && !scene["transition"].asBool())
            return true;
        driver.frames(1);
    }
    return false;
}

std::string waitToLeave(AutomationDriver& driver, const std::string& screen, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        JsonValue scene = driver.scene();
        if (scene["scene"].asString() != screen && !scene["transition"].asBool())
            break;
        driver.frames(1);
    }
    // Asked afresh, since the loop may have run out: getting `screen` back tells the caller that
    // it never left.
    return driver.scene()["scene"].asString();
}
