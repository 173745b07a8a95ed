#include "app/automation/bots/SplashBot.h"

#include "app/automation/AutomationDriver.h"

namespace {
constexpr int kMaxWaitFrames = 5 * 60; // the splash shows for half a second; five is a hang
}

DemoBot::Result SplashBot::run(AutomationDriver& driver, const Reached& reached) {
    Result result;
    auto note = [&](const std::string& milestone) {
        result.milestones.push_back(milestone);
        reached(milestone);
    };
    note("splash shown");
    if (driver.findNode("splashSprite"))
        driver.tapNode("splashSprite");
    for (int i = 0; i < kMaxWaitFrames; ++i) {
        JsonValue scene = driver.scene();
        if (scene["scene"].asString() != sceneClass() && !scene["transition"].asBool())
            break;
        driver.frames(1);
    }
    if (driver.scene()["scene"].asString() == sceneClass())
        return result;
    note("left the splash for " + driver.scene()["scene"].asString());
    result.completed = true;
    return result;
}
