#pragma once

#include "app/automation/DemoBot.h"

// Opens the six zones of the map in turn. A phase that has a bot of its own is left to it (the bot
// goes on with the next zone when the level screen comes back); one without is looked at and left
// again with the back key, so every phase is reached either way.
class LevelScreenBot : public DemoBot {
public:
    std::string name() const override { return "level screen"; }
    std::string sceneClass() const override { return "LevelScreen"; }
    Result run(AutomationDriver& driver, const Reached& reached) override;

private:
    int m_nextZone = 0;
    bool m_shownChooser = false;
};
