/*
 * Creates one object of each bot class and passes its ownership to the shared DemoBotRegistry,
 * from where find() hands out plain pointers by scene class.
 */
#include <memory>

#include "app/automation/DemoBotRegistry.h"
#include "app/automation/bots/BottleMakerBot.h"
#include "app/automation/bots/DressViewBot.h"
#include "app/automation/bots/DressupBot.h"
#include "app/automation/bots/FruitCollectionBot.h"
#include "app/automation/bots/LevelScreenBot.h"
#include "app/automation/bots/MakeupBot.h"
#include "app/automation/bots/MainScreenBot.h"
#include "app/automation/bots/PlaceholderBot.h"
#include "app/automation/bots/PonyViewBot.h"
#include "app/automation/bots/SplashBot.h"

// One line per bot; a phase without one shows up in the demo's summary as not played.
void registerDemoBots() {
    // Nothing here remembers an earlier call, so a second one would hand the registry ten more new
    // objects. Call it once, before the first lookup.
    DemoBotRegistry& bots = DemoBotRegistry::instance();
    bots.add(std::make_unique<SplashBot>());
    bots.add(std::make_unique<PlaceholderBot>());
    bots.add(std::make_unique<LevelScreenBot>());
    bots.add(std::make_unique<MainScreenBot>());
    bots.add(std::make_unique<DressupBot>());
    bots.add(std::make_unique<BottleMakerBot>());
    bots.add(std::make_unique<DressViewBot>());
    bots.add(std::make_unique<MakeupBot>());
    bots.add(std::make_unique<PonyViewBot>());
    bots.add(std::make_unique<FruitCollectionBot>());
}
