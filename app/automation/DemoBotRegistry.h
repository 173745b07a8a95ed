#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/automation/DemoBot.h"

// Bots by the screen class they play. Each phase adds its bot in registerDemoBots().
class DemoBotRegistry {
public:
    static DemoBotRegistry& instance();

    void add(std::unique_ptr<DemoBot> bot);
    // Null when no bot plays that screen.
    DemoBot* find(const std::string& sceneClass) const;
    const std::vector<std::unique_ptr<DemoBot>>& bots() const { return m_bots; }

private:
    std::vector<std::unique_ptr<DemoBot>> m_bots;
};

// Registers every bot once (app/automation/DemoBots.cpp: one line per bot).
void registerDemoBots();
