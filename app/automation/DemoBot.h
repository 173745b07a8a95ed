#pragma once

#include <functional>
#include <string>
#include <vector>

class AutomationDriver;

// Plays one screen or phase of the headless demo the way a child would: taps and drags on the real
// nodes through the driver, never calls into the game.
class DemoBot {
public:
    // Called at each milestone: the demo saves a screenshot and prints a progress line.
    using Reached = std::function<void(const std::string& milestone)>;

    struct Result {
        std::vector<std::string> milestones;
        bool completed = false; // the screen or phase was played to its end
    };

    virtual ~DemoBot() = default;
    virtual std::string name() const = 0;
    // The class of the running screen this bot plays (as the driver's "scene" reports it).
    virtual std::string sceneClass() const = 0;
    virtual Result run(AutomationDriver& driver, const Reached& reached) = 0;
};
