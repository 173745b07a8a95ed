#pragma once

#include <iosfwd>
#include <string>
#include <vector>

class AutomationDriver;

// The headless demo: the registered bots play every screen they can reach, one after another,
// saving a screenshot at each milestone and printing one line per milestone, then a summary.
class Demo {
public:
    struct Phase {
        int number;
        std::string title;
        std::string sceneClass;
    };
    struct Milestone {
        std::string screen;
        std::string what;
        std::string picture; // file name inside the output folder; empty when the screenshot failed
        double gameTime = 0;
    };
    struct Summary {
        std::vector<std::string> screens; // classes reached, first visit order
        std::vector<Milestone> shots;     // every milestone in order
        std::vector<std::string> phaseStatus; // one per phase: "completed", "played", "not played", ...
        int milestones = 0;
        int screenshots = 0;
        double gameSeconds = 0;
    };

    static const std::vector<Phase>& phases();

    Demo(AutomationDriver& driver, std::string outDir, std::ostream& out);
    Summary run();

    // The page a person looks at instead of reading the log: every milestone's picture with its
    // caption, then the summary table. Returns the page's path, empty when it could not be written.
    std::string writeIndex() const;

    static constexpr double kMaxGameSeconds = 60.0 * 60; // a bot stuck in a loop still ends
    static constexpr int kMaxBotRuns = 100;

private:
    void milestone(const std::string& screen, const std::string& what);
    void waitForStillScene();
    // True when a phase no bot plays was left by its back key (the demo goes on from there).
    bool leftPhaseWithoutBot(const std::string& screen);

    AutomationDriver& m_driver;
    std::string m_outDir;
    std::ostream& m_out;
    Summary m_summary;
};
