/*
 * Holds at most one bot per scene class for the whole process, owns it, and finds it by that class
 * name.
 */
#include "app/automation/DemoBotRegistry.h"

DemoBotRegistry& DemoBotRegistry::instance() {
    static DemoBotRegistry registry;
    return registry;
}

void DemoBotRegistry::add(std::unique_ptr<DemoBot> bot) {
    if (!bot)
        return;
    for (auto& existing : m_bots)
        if (existing->sceneClass() == bot->sceneClass()) {
            // Destroys the earlier bot, so a pointer find() returned for it must not be used
            // afterwards.
            existing = std::move(bot);
            return;
        }
    m_bots.push_back(std::move(bot));
}

DemoBot* DemoBotRegistry::find(const std::string& sceneClass) const {
    for (const auto& bot : m_bots)
        if (bot->sceneClass() == sceneClass)
            return bot.get();
    return nullptr;
}
