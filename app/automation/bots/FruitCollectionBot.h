#pragma once

#include "app/automation/DemoBot.h"

// Plays phase 6's five games as a child would: taps the strawberry branches while they are out,
// drags the blueberries into the basket, flies the collector by holding and lifting a finger,
// taps the apricots off the tree and drags them into the basket; then goes home.
class FruitCollectionBot : public DemoBot {
public:
    // Without going home the bot ends on the finished scene (completed when all five are in).
    explicit FruitCollectionBot(bool goHome = true) : m_goHome(goHome) {}
    std::string name() const override { return "fruit collection"; }
    std::string sceneClass() const override { return "Phase6_FruitCollection"; }
    Result run(AutomationDriver& driver, const Reached& reached) override;

private:
    bool m_goHome;
};
