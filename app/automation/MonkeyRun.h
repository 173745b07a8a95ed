#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/automation/JsonValue.h"
#include "engine/core/Geometry.h"
#include "engine/core/Random.h"

class AutomationDriver;

// Random input with random gaps, aimed mostly at what is on screen, to shake out crashes and hangs.
// Every so often, and at the end, it checks that the screen still answers its home button or the back
// key: the scene changes, an action or a sound starts, or the host is called within five seconds.
class MonkeyRun {
public:
    struct Report {
        int events = 0;
        std::uint64_t seed = 0;
        std::map<std::string, int> sent;  // by kind of event
        std::vector<std::string> scenes;  // visited, first visit order
        int probes = 0;
        std::vector<std::string> unprobed; // screens with nothing to answer (stand-ins)
        bool frozen = false;
        std::string frozenScene;
        std::string frozenInput;
        double gameSeconds = 0;
        // Nodes in the running scene, sampled every kCountEvery events: the most seen per screen.
        std::map<std::string, int> peakNodes;

        JsonValue toJson() const;
    };

    static constexpr int kProbeEvery = 250;
    static constexpr int kCountEvery = 1000;
    static constexpr int kLockFrames = 8 * 60;   // longer than any screen's own input lock
    static constexpr int kAnswerFrames = 5 * 60; // the answer must come within this

    MonkeyRun(AutomationDriver& driver, std::uint64_t seed);
    Report run(int events);

    // False when the running screen ignored both its home button and nothing happened in time.
    bool probe();

private:
    void sendOne();
    ve::Vec2 aim();
    void noteScene();
    void countNodes();
    std::string randomShrinkText();
    int gapFrames();

    AutomationDriver& m_driver;
    ve::Random m_random;
    Report m_report;
};
