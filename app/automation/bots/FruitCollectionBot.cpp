#include "app/automation/bots/FruitCollectionBot.h"

#include <cmath>
#include <optional>
#include <string>

#include "app/automation/AutomationDriver.h"
#include "app/automation/bots/BotSteps.h"
#include "app/automation/bots/PhaseFinish.h"

namespace {

constexpr double kTouchSettle = 1.3;    // touch comes on 1.1 s after the start
constexpr int kLookEvery = 3;           // frames between two looks at the moving nodes
constexpr int kBranchFrames = 90 * 60;  // ten branches come in well under a minute and a half
constexpr int kFlightFrames = 180 * 60; // twenty objects, a restart or two included
constexpr int kMaxWaitFrames = 10 * 60;
constexpr double kBerrySettle = 0.3;
constexpr double kApricotSettle = 0.7; // the 0.5 s hand-back, then a frame or two
constexpr float kScreenW = 1024;
constexpr float kOffScreen = 5000;

std::string indexed(const char* member, int i) { return std::string(member) + "[" + std::to_string(i) + "]"; }

bool onScreen(const NodeRecord& r) {
    const ve::Vec2 c{r.worldBox.midX(), r.worldBox.midY()};
    return c.x > 0 && c.x < kScreenW && c.y > 0 && c.y < 768;
}

// Frames until the view's layer has slid home to (0, 0); false when it never does.
bool waitForView(AutomationDriver& driver, int view, int maxFrames) {
    const std::string name = "view" + std::to_string(view) + "Layer";
    for (int i = 0; i < maxFrames; ++i) {
        std::optional<NodeRecord> layer = driver.node(name);
        if (!layer)
            return false;
        if (std::abs(layer->position.x) < 0.5f && layer->actions == 0)
            return true;
        driver.frames(1);
    }
    return false;
}

int shownIcons(AutomationDriver& driver) {
    int n = 0;
    for (int i = 0; i < 28; ++i)
        if (std::optional<NodeRecord> icon = driver.node(indexed("basketIcons", i)))
            n += icon->opacity == 255;
    return n;
}

} // namespace

DemoBot::Result FruitCollectionBot::run(AutomationDriver& driver, const Reached& reached) {
    Result result;
    const NoteMilestone note = milestoneNote(result, reached);

    // --- view 1: tap the first branch, then every branch while it is out ---
    driver.wait(kTouchSettle);
    note("view 1 started: the first branch is out");
    if (!driver.tapNode("firstBranch")) {
        note("no firstBranch to tap");
        return result;
    }
    bool shownOut = false;
    // A branch is tapped once it rests at its spot: on its way in it passes under the panel's buttons.
    ve::Vec2 lastSeen[4];
    for (int frame = 0; frame < kBranchFrames; frame += kLookEvery) {
        std::optional<NodeRecord> next = driver.node("view2Layer");
        if (next && next->position.x < kScreenW - 1)
            break; // the slide to view 2 has begun
        for (int k = 0; k < 4; ++k) {
            std::optional<NodeRecord> branch = driver.node(indexed("branches", k));
            const ve::Vec2 seen = lastSeen[k];
            if (branch)
                lastSeen[k] = branch->position;
            if (!branch || branch->scaleX <= 0 || !onScreen(*branch) || branch->position != seen)
                continue;
            if (!shownOut) {
                shownOut = true;
                note("view 1: a branch is out");
            }
            driver.tap({branch->worldBox.midX(), branch->worldBox.midY()});
        }
        driver.frames(kLookEvery);
    }
    if (!waitForView(driver, 2, kMaxWaitFrames)) {
        note("view 1 was not won");
        return result;
    }
    note("view 1 won; view 2 started");

    // --- view 2: every berry onto the basket's arrow ---
    std::optional<NodeRecord> arrow = driver.node("basketArrow");
    if (!arrow) {
        note("no basketArrow");
        return result;
    }
    // The berry rides 80 above the finger.
    const ve::Vec2 drop{arrow->worldBox.midX(), arrow->worldBox.midY() - 80};
    for (int k = 0; k < 10; ++k) {
        if (!driver.dragNode(indexed("berries", k), drop, 8)) {
            note("no " + indexed("berries", k) + " to drag");
            return result;
        }
        driver.wait(kBerrySettle);
        if (k == 4)
            note("view 2: five berries in the basket");
    }
    if (!waitForView(driver, 3, kMaxWaitFrames)) {
        note("view 2 was not won");
        return result;
    }
    note("view 2 won; view 3 started");

    // --- view 3: hold to rise, lift to sink, steering onto the next object ---
    driver.wait(1.6); // she flies in for 1.5 s
    bool holding = false;
    bool sinking = false; // she hovers until the first lift of a finger
    bool shownMidFlight = false;
    for (int frame = 0; frame < kFlightFrames; frame += kLookEvery) {
        std::optional<NodeRecord> flyer = driver.node("flyer");
        if (!flyer || flyer->position.x > kOffScreen / 2)
            break;
        std::optional<NodeRecord> layer4 = driver.node("view4Layer");
        if (layer4 && layer4->position.x < kScreenW - 1)
            break; // won: view 4 slides in
        if (flyer->position.x < 0)
            sinking = false; // back on the ground: she starts over, hovering
        float targetY = 420;
        float nearest = kOffScreen;
        for (int i = 0; i < 28; ++i) {
            std::optional<NodeRecord> object = driver.node(indexed("collectables", i));
            if (!object || object->opacity <= 200)
                continue;
            const float x = object->position.x;
            if (x > flyer->position.x && x < kScreenW + 150 && x < nearest) {
                nearest = x;
                targetY = object->position.y + 75; // the middle of her reach, 200 below to 50 above
            }
        }
        const float y = flyer->position.y;
        const bool wantUp = y < 160 || y < targetY - 12;
        const bool wantDown = y > targetY + 12 && y > 180;
        if (wantUp && !holding) {
            driver.down({512, 384});
            holding = true;
        } else if (wantDown && holding) {
            driver.up({512, 384});
            holding = false;
            sinking = true;
        } else if (wantDown && !sinking) {
            driver.tap({512, 384}); // a short touch sets her sinking
            sinking = true;
        } else {
            driver.frames(1);
        }
        driver.frames(kLookEvery - 1);
        if (!shownMidFlight && shownIcons(driver) >= 8) {
            shownMidFlight = true;
            note("view 3: mid-flight, eight in the basket");
        }
    }
    if (holding)
        driver.up({512, 384});
    if (!waitForView(driver, 4, kMaxWaitFrames)) {
        note("view 3 was not won");
        return result;
    }
    note("view 3 won; view 4 started");

    // --- view 4: tap each apricot off the tree ---
    driver.wait(1.2); // touch is back 2.0 s after the hand-over
    for (int k = 0; k < 5; ++k) {
        if (!driver.tapNode(indexed("treeApricots", k))) {
            note("no " + indexed("treeApricots", k) + " to tap");
            return result;
        }
        driver.wait(0.2);
    }
    if (!waitForView(driver, 5, kMaxWaitFrames)) {
        note("view 4 was not won");
        return result;
    }
    note("view 4 won; view 5 started");

    // --- view 5: every apricot onto the strip beside the basket ---
    driver.wait(1.2);
    std::optional<NodeRecord> basket = driver.node("basketBack");
    if (!basket) {
        note("no basketBack");
        return result;
    }
    // The apricot rides 80 above the finger; its middle goes 45 left of and 10 below the basket's.
    const ve::Vec2 strip{basket->worldBox.midX() - 45, basket->worldBox.midY() - 10 - 80};
    for (int k = 0; k < 5; ++k) {
        if (!driver.dragNode(indexed("groundApricots", k), strip, 10)) {
            note("no " + indexed("groundApricots", k) + " to drag");
            return result;
        }
        driver.wait(kApricotSettle);
    }
    driver.wait(1.5);
    std::optional<NodeRecord> last = driver.node("basketBack/groundApricots[4]");
    if (!last) {
        note("view 5 was not won");
        return result;
    }
    note("view 5 finished: all five apricots in the basket");
    if (!m_goHome) {
        result.completed = true;
        return result;
    }

    result.completed = leaveBy(driver, "homeButton", sceneClass(), "home", note);
    return result;
}
