#include "app/automation/bots/BottleMakerBot.h"

#include <cmath>
#include <optional>

#include "app/automation/AutomationDriver.h"
#include "app/automation/bots/BotSteps.h"
#include "app/automation/bots/PhaseFinish.h"

namespace {

// The times the phase's own locks and slides take, with a few frames to spare.
constexpr double kFirstViewReady = 5.3; // view 1 is set up at 4 s, the shower lands at 5 s
constexpr double kViewChange = 4.3;     // a finished view hands over after 2 s and frees touch at 4 s
constexpr double kReleaseLock = 0.7;
constexpr double kAfterFire = 2.3;   // bowl and pieces slide in 1 s after the fire is lit
constexpr double kAfterPiece = 1.2;  // the piece settles, then the release lock
constexpr double kAfterPieces = 2.3; // the sugar pot slides in
constexpr double kAfterSugar = 4.3;  // the spoon slides in after 3 s; touch is free at 4 s
constexpr double kAfterBrew = 6.3;   // the serving bowl and jar slide in; touch is free at 6 s
constexpr double kJarFull = 4.3;     // the full jar shows 4 s after the pour starts
constexpr double kAfterPour = 8.3 - kJarFull;
constexpr double kAfterCut = 2.7;   // the knife is back after 1.99 s; touch after 2.5 s
constexpr double kAfterSeeds = 6.3; // the last seed ends the view 2 s later
constexpr double kAfterFireOut = 2.3;
constexpr double kAfterJarPart = 1.3;
constexpr int kWandWaves = 70;  // 49 moves light (or put out) the fire
constexpr int kStirMoves = 140; // 121 moves brew the potion
constexpr int kStepsPerDrag = 16;

class Play {
public:
    Play(AutomationDriver& d, const std::function<void(const std::string&)>& note) : m_driver(d), m_note(note) {}

    std::optional<NodeRecord> node(const std::string& name) {
        std::optional<NodeRecord> record = m_driver.node(name);
        if (!record)
            fail("no " + name);
        return record;
    }
    ve::Vec2 centre(const NodeRecord& r) const { return {r.worldBox.midX(), r.worldBox.midY()}; }
    bool ok() const { return m_ok; }
    void fail(const std::string& why) {
        if (m_ok)
            m_note("stuck: " + why);
        m_ok = false;
    }

    // Finger down on `from` and along a straight line to `to`, left down.
    void slide(ve::Vec2 from, ve::Vec2 to, int steps) {
        m_driver.down(from);
        slideOn(from, to, steps);
    }
    void slideOn(ve::Vec2 from, ve::Vec2 to, int steps) {
        for (int i = 1; i <= steps; ++i)
            m_driver.move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    }
    void drag(ve::Vec2 from, ve::Vec2 to, double settle) {
        slide(from, to, kStepsPerDrag);
        m_driver.up(to);
        m_driver.wait(settle);
    }
    // Small circles round a point: each move counts for the wand or the spoon.
    void wave(ve::Vec2 at, int moves, float radius) {
        for (int i = 0; i < moves; ++i)
            m_driver.move(at + ve::Vec2(radius * std::cos(i * 1.3f), radius * std::sin(i * 1.3f)));
    }

    void wash();
    void stems();
    void potion(int view, ve::Vec2 wandTip, int pieces);
    void apricots();
    void jars();

    AutomationDriver& m_driver;
    const std::function<void(const std::string&)>& m_note;
    bool m_ok = true;
};

void Play::wash() {
    const std::string v = "viewLayers[0]/";
    std::optional<NodeRecord> shower = node(v + "v1Shower");
    if (!shower)
        return;
    // The water lands 60 to 100 below the finger: the finger goes 80 above each fruit in turn.
    ve::Vec2 at = shower->position;
    m_driver.down(at);
    for (int k = 0; k < 12 && m_ok; ++k) {
        std::optional<NodeRecord> fruit = node(v + "v1Fruits[" + std::to_string(k) + "]");
        if (!fruit)
            return;
        const ve::Vec2 next = fruit->position + ve::Vec2(0, 80);
        const int steps = std::max(4, static_cast<int>(std::hypot(next.x - at.x, next.y - at.y) / 12));
        slideOn(at, next, steps);
        at = next;
        if (k == 5)
            m_note("view 1 half washed");
    }
    m_driver.up(at);
    m_driver.wait(0.6);
    // A release before the end brings the shower's hint back; the finished view leaves it off.
    std::optional<NodeRecord> hint = node(v + "v1ShowerHint");
    if (hint && hint->opacity == 0)
        m_note("view 1 washed");
    else
        fail("view 1 not washed");
    m_driver.wait(kViewChange - 0.6);
}

void Play::stems() {
    m_driver.wait(1.0); // the berries slide in from the right
    m_note("view 2: stems on");
    for (int k = 0; k < 7 && m_ok; ++k)
        if (!m_driver.tapNode("viewLayers[1]/v2Strawberries[" + std::to_string(k) + "]"))
            fail(m_driver.lastError());
    m_note("view 2: stems off");
    m_driver.wait(kViewChange);
}

void Play::potion(int view, ve::Vec2 wandTip, int pieces) {
    const std::string v = "viewLayers[" + std::to_string(view - 1) + "]/";
    const std::string layer = "view " + std::to_string(view);
    std::optional<NodeRecord> wand = node(v + "wand");
    std::optional<NodeRecord> fire = node(v + "fire");
    if (!wand || !fire)
        return;
    // Wand tip over the middle of the fire.
    const ve::Vec2 overFire = fire->position - wandTip;
    slide(centre(*wand), overFire, kStepsPerDrag);
    wave(overFire, kWandWaves, 8);
    m_driver.up(overFire);
    m_driver.wait(kAfterFire);
    if (node(v + "fire")->opacity != 255)
        return fail(layer + ": the fire did not light");

    std::optional<NodeRecord> bowl = node(v + "bowlBack");
    if (!bowl)
        return;
    const ve::Vec2 mouth = bowl->position + ve::Vec2(0, 50);
    for (int k = 0; k < pieces && m_ok; ++k) {
        std::optional<NodeRecord> item = node(v + "items[" + std::to_string(k) + "]");
        if (!item)
            return;
        // The piece hangs 80 above the finger; its box must meet the mouth of the bowl.
        drag(centre(*item), mouth - ve::Vec2(0, 80),
             k + 1 < pieces ? kAfterPiece : kAfterPieces);
    }

    std::optional<NodeRecord> sugar = node(v + "sugar");
    if (!sugar)
        return;
    drag(centre(*sugar), {308, 593}, kAfterSugar);

    std::optional<NodeRecord> spoon = node(v + "spoon");
    if (!spoon)
        return;
    // In from above the bowl, so the spoon dips, then round and round below y 500.
    const ve::Vec2 stirAt{bowl->position.x, 470};
    slide(centre(*spoon), {bowl->position.x, 640}, kStepsPerDrag);
    slideOn({bowl->position.x, 640}, stirAt, 6);
    wave(stirAt, kStirMoves, 25);
    m_driver.up(stirAt);
    m_driver.wait(kAfterBrew);
    if (node(v + "bowlBack/liquid")->opacity != 255)
        return fail(layer + ": the potion did not brew");

    if (!m_driver.tapNode(v + "pourBowls[0]"))
        return fail(m_driver.lastError());
    m_driver.wait(kJarFull);
    std::optional<NodeRecord> full = node(v + "jars[0]/jars[1]");
    if (full && full->scaleX == 1)
        m_note(layer + ": potion in the jar");
    else
        fail(layer + ": the jar did not fill");
    m_driver.wait(kAfterPour);
}

void Play::apricots() {
    const std::string v = "viewLayers[3]/";
    m_note("view 4: apricots on the board");
    for (int round = 0; round < 6 && m_ok; ++round) {
        int next = -1;
        for (int k = 0; k < 3 && next < 0; ++k)
            if (node(v + "v4Apricots[" + std::to_string(k) + "]")->opacity > 200)
                next = k;
        if (next < 0)
            break;
        std::optional<NodeRecord> knife = node(v + "v4Knife");
        std::optional<NodeRecord> apricot = node(v + "v4Apricots[" + std::to_string(next) + "]");
        if (!knife || !apricot)
            return;
        // The blade point is 105 left of and 115 above the finger; the cut zone 40 to 80 above the apricot.
        drag(centre(*knife), apricot->position + ve::Vec2(105, 60 - 115), kAfterCut);
    }
    m_note("view 4: apricots cut");
    for (int k = 0; k < 3 && m_ok; ++k) {
        if (!m_driver.tapNode(v + "v4Seeds[" + std::to_string(k) + "]"))
            return fail(m_driver.lastError());
        m_driver.wait(kReleaseLock);
    }
    m_note("view 4: seeds out");
    m_driver.wait(kAfterSeeds - kReleaseLock);
}

void Play::jars() {
    const std::string v = "viewLayers[6]/";
    std::optional<NodeRecord> wand = node(v + "v7Wand");
    std::optional<NodeRecord> fire = node(v + "v7Fire");
    if (!wand || !fire)
        return;
    const ve::Vec2 overFire = fire->position - ve::Vec2(33, 80);
    slide(centre(*wand), overFire, kStepsPerDrag);
    wave(overFire, kWandWaves, 8);
    m_driver.up(overFire);
    m_driver.wait(kAfterFireOut);
    if (node(v + "v7Fire")->opacity != 0)
        return fail("view 7: the fire is still burning");
    m_note("view 7: fire out");

    for (const char* kind : {"v7Caps", "v7Labels"}) {
        const bool label = std::string(kind) == "v7Labels";
        for (int k = 0; k < 3 && m_ok; ++k) {
            const std::string index = "[" + std::to_string(k) + "]";
            std::optional<NodeRecord> loose = node(v + kind + index + "[0]");
            std::optional<NodeRecord> onJar = node(v + "v7JarParts" + index + (label ? "[1]" : "[2]"));
            if (!loose || !onJar)
                return;
            drag(centre(*loose), centre(*onJar) - ve::Vec2(0, 80), kAfterJarPart);
        }
    }
}

} // namespace

bool BottleMakerBot::play(AutomationDriver& driver, const std::function<void(const std::string&)>& note) {
    Play p(driver, note);
    driver.wait(kFirstViewReady);
    note("view 1: dusty fruit");
    p.wash();
    if (p.ok())
        p.stems();
    const struct {
        int view;
        ve::Vec2 wandTip;
        int pieces;
    } potions[] = {{3, {33, 120}, 7}, {5, {33, 80}, 6}, {6, {33, 80}, 7}};
    for (int i = 0; i < 3 && p.ok(); ++i) {
        const auto& potion = potions[i];
        note("view " + std::to_string(potion.view) + ": a fire to light");
        p.potion(potion.view, potion.wandTip, potion.pieces);
        if (i == 0 && p.ok())
            p.apricots();
    }
    if (p.ok()) {
        note("view 7: the fire burns");
        p.jars();
    }
    if (!p.ok())
        return false;
    driver.wait(1.0);
    std::optional<NodeRecord> next = driver.node("nextButton");
    if (!next || next->actions == 0) {
        note("jars done, but the next button does not pulse");
        return false;
    }
    note("jars capped and labelled, next pulsing");
    return true;
}

DemoBot::Result BottleMakerBot::run(AutomationDriver& driver, const Reached& reached) {
    Result result;
    const NoteMilestone note = milestoneNote(result, reached);
    const bool finished = play(driver, note);
    // Home rather than next: the demo goes on from the map to the zones after this one.
    result.completed = leaveBy(driver, "homeButton", sceneClass(), "home", note) && finished;
    return result;
}
