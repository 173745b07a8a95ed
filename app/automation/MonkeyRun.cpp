/*
 * Sends random but repeatable input to the running game and watches for a screen that stops
 * answering. run() alternates random events with probes; a probe presses the way out of the screen
 * and looks for a visible or audible reaction within a fixed number of frames. Aiming and judging
 * read the live node tree through the Director, while input goes through the AutomationDriver.
 * Findings gather in m_report, and the first frozen screen ends the run.
 */
#include "app/automation/MonkeyRun.h"

#include <algorithm>

#include "app/automation/AutomationDriver.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/Log.h"

namespace {

const ve::Rect kScreen(0, 0, 1024, 768);

// Screens that stand in for unbuilt ones have nothing to go back to, so they are not judged.
bool judged(const std::string& screen) { return screen != "PlaceholderScene"; }

// A hidden node takes its whole subtree out of the list. Being large or off screen excludes just
// the node itself, and its children are still looked at.
void collectTargets(ve::Node& node, std::vector<ve::Rect>& out) {
    if (!node.isVisible())
        return;
    ve::Rect box = worldBoxOf(node);
    // Boxes covering 90 percent of the screen area or more, such as a full background, are not
    // worth aiming at: the limit is 0.9 * 1024 * 768, about 707,789.
    bool small = box.size.width * box.size.height < 0.9f * kScreen.size.width * kScreen.size.height;
    if (box.size.width > 0 && box.size.height > 0 && small && box.intersectsRect(kScreen))
        out.push_back(box);
    for (ve::Node* child : node.getChildren())
        collectTargets(*child, out);
}

// Containers, sprites without a texture and fully transparent ones do not count as covering
// anything.
bool drawsPicture(ve::Node& node) {
    auto* sprite = dynamic_cast<ve::Sprite*>(&node);
    return sprite && !sprite->getTextureName().empty() && node.getOpacity() > 0;
}

// A node counts as its own ancestor here, because the walk starts at the node itself.
bool isAncestorOf(const ve::Node& maybe, const ve::Node* node) {
    for (; node; node = node->getParent())
        if (node == &maybe)
            return true;
    return false;
}

// Depth-first in drawing order; true once a visible node drawn after `target` (not one of its
// ancestors or descendants) has a box over `point`.
bool coveredAfter(ve::Node& node, ve::Node& target, ve::Vec2 point, bool& seen) {
    if (!node.isVisible())
        return false;
    const std::vector<ve::Node*>& children = node.getChildren();
    std::size_t i = 0;
    // Children with a negative z-order are drawn before their parent, so they are visited first.
    // The split relies on getChildren() being sorted by z-order.
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i)
        if (coveredAfter(*children[i], target, point, seen))
            return true;
    // seen is shared by the whole walk: nodes met before the target lie beneath it and are
    // ignored, and those met afterwards can cover it.
    if (&node == &target)
        seen = true;
    else if (seen && drawsPicture(node) && !isAncestorOf(target, &node) && !isAncestorOf(node, &target) &&
             worldBoxOf(node).containsPoint(point))
        return true;
    for (; i < children.size(); ++i)
        if (coveredAfter(*children[i], target, point, seen))
            return true;
    return false;
}

// A home button under a popup cannot take a finger; the back key, the popup's way out, is probed then.
bool reachable(ve::Node& home) {
    ve::Scene* scene = ve::Director::instance().getRunningScene();
    if (!scene || !home.isVisible())
        return false;
    // A button whose own flag says visible is still off the screen when one of its parents is
    // hidden.
    for (ve::Node* n = home.getParent(); n; n = n->getParent())
        if (!n->isVisible())
            return false;
    // A host request may squash the screen to nothing; then only the back key can answer.
    ve::Rect box = worldBoxOf(home);
    // Written as a negated comparison so that a NaN size is refused as well.
    if (!(box.size.width > 0.5f && box.size.height > 0.5f))
        return false;
    bool seen = false;
    // Only the centre of the button is tested; a picture over one of its corners does not make it
    // unreachable.
    return !coveredAfter(*scene, home, {box.midX(), box.midY()}, seen);
}

int countNodes(ve::Node& node) {
    int count = 1;
    for (ve::Node* child : node.getChildren())
        count += countNodes(*child);
    return count;
}

int runningNodeCount() {
    ve::Scene* scene = ve::Director::instance().getRunningScene();
    return scene ? countNodes(*scene) : 0;
}

std::string sceneOf(AutomationDriver& driver) { return driver.scene()["scene"].asString(); }

} // namespace

// "frozen" is either false or an object naming the screen and the input it ignored, so readers
// must handle both types.
JsonValue MonkeyRun::Report::toJson() const {
    JsonValue out = JsonValue::object();
    out.set("events", events);
    out.set("seed", seed);
    JsonValue kinds = JsonValue::object();
    for (const auto& [kind, count] : sent)
        kinds.set(kind, count);
    out.set("sent", std::move(kinds));
    JsonValue visited = JsonValue::array();
    for (const auto& s : scenes)
        visited.push(s);
    out.set("scenes", std::move(visited));
    out.set("probes", probes);
    JsonValue skipped = JsonValue::array();
    for (const auto& s : unprobed)
        skipped.push(s);
    out.set("unprobed", std::move(skipped));
    if (frozen) {
        JsonValue f = JsonValue::object();
        f.set("scene", frozenScene);
        f.set("input", frozenInput);
        out.set("frozen", std::move(f));
    } else {
        out.set("frozen", false);
    }
    out.set("time", gameSeconds);
    JsonValue peaks = JsonValue::object();
    for (const auto& [screen, count] : peakNodes)
        peaks.set(screen, count);
    out.set("nodes", std::move(peaks));
    JsonValue wrapped = JsonValue::object();
    wrapped.set("monkey", std::move(out));
    return wrapped;
}

// Its own stream, so the game's random numbers stay those of the game's seed.
MonkeyRun::MonkeyRun(AutomationDriver& driver, std::uint64_t seed)
    : m_driver(driver), m_random(seed ^ 0x6d6f6e6b6579ULL) {
    // The seed is reported as given, not in its mixed form, so it can be passed in again to get
    // the same stream.
    m_report.seed = seed;
}

void MonkeyRun::noteScene() {
    std::string screen = sceneOf(m_driver);
    if (std::find(m_report.scenes.begin(), m_report.scenes.end(), screen) == m_report.scenes.end())
        m_report.scenes.push_back(screen);
}

void MonkeyRun::countNodes() {
    // A screen seen for the first time starts at 0, so its first count becomes the peak.
    int& peak = m_report.peakNodes[sceneOf(m_driver)];
    peak = std::max(peak, runningNodeCount());
}

ve::Vec2 MonkeyRun::aim() {
    std::vector<ve::Rect> targets;
    if (ve::Scene* scene = ve::Director::instance().getRunningScene())
        collectTargets(*scene, targets);
    // About three shots in four go to a visible target, the rest anywhere. With no targets this
    // draw is skipped, so the sequence of random numbers depends on what is on screen.
    if (!targets.empty() && m_random.nextBelow(4) != 0) {
        const ve::Rect& box = targets[m_random.nextBelow(static_cast<std::uint32_t>(targets.size()))];
        float x = box.minX() + m_random.nextFloat() * box.size.width;
        float y = box.minY() + m_random.nextFloat() * box.size.height;
        // A target may stick out over the edge; a point picked at x = -20 is moved to 0.
        return {std::clamp(x, 0.0f, 1024.0f), std::clamp(y, 0.0f, 768.0f)};
    }
    return {m_random.nextFloat() * 1024, m_random.nextFloat() * 768};
}

std::string MonkeyRun::randomShrinkText() {
    switch (m_random.nextBelow(4)) {
    // The cast comes before the subtraction because unsigned arithmetic would wrap: a draw of 30
    // has to give -70.
    case 0: return std::to_string(static_cast<int>(m_random.nextBelow(201)) - 100);
    case 1: return std::to_string(static_cast<int>(m_random.nextBelow(4001)) - 2000);
    case 2: return " " + std::to_string(m_random.nextBelow(100)) + "px";
    default: {
        std::string junk;
        // n is drawn once, before the loop, giving 0 to 11 characters from the printable ASCII
        // range 32 to 126.
        for (std::uint32_t i = 0, n = m_random.nextBelow(12); i < n; ++i)
            junk += static_cast<char>(32 + m_random.nextBelow(95));
        return junk;
    }
    }
}

// Mostly short gaps, sometimes a child's pause.
int MonkeyRun::gapFrames() {
    // Six in ten gaps last 0 to 5 frames, three in ten up to 59 and one in ten up to 239.
    std::uint32_t roll = m_random.nextBelow(10);
    if (roll < 6)
        return static_cast<int>(m_random.nextBelow(6));
    if (roll < 9)
        return static_cast<int>(m_random.nextBelow(60));
    return static_cast<int>(m_random.nextBelow(240));
}

void MonkeyRun::sendOne() {
    // The limits are cumulative percentages: 45 tap, 25 drag, 12 long press, 10 back, 5 shrink and
    // 3 share done.
    std::uint32_t roll = m_random.nextBelow(100);
    std::string kind;
    if (roll < 45) {
        kind = "tap";
        m_driver.tap(aim());
    } else if (roll < 70) {
        kind = "drag";
        ve::Vec2 from = aim();
        ve::Vec2 to = m_random.nextBelow(2) ? aim() : ve::Vec2(m_random.nextFloat() * 1024, m_random.nextFloat() * 768);
        m_driver.drag(from, to, 2 + static_cast<int>(m_random.nextBelow(30)));
    } else if (roll < 82) {
        kind = "longpress";
        m_driver.longPress(aim(), 30 + static_cast<int>(m_random.nextBelow(120)));
    } else if (roll < 92) {
        kind = "back";
        m_driver.back();
    } else if (roll < 97) {
        kind = "shrink";
        m_driver.hostScale(randomShrinkText());
    } else {
        kind = "sharedone";
        m_driver.hostShareDone();
    }
    ++m_report.sent[kind];
    m_driver.frames(gapFrames());
    noteScene();
}

// Returns true when the screen answered or is not judged, and false only after the whole waiting
// time passed without a reaction.
bool MonkeyRun::probe() {
    // Gives the effects of the last random event time to play out before the state to compare with
    // is taken.
    m_driver.frames(kLockFrames);
    noteScene();
    std::string screen = sceneOf(m_driver);
    if (!judged(screen)) {
        if (std::find(m_report.unprobed.begin(), m_report.unprobed.end(), screen) == m_report.unprobed.end())
            m_report.unprobed.push_back(screen);
        return true;
    }
    ++m_report.probes;
    ve::Director& director = ve::Director::instance();
    ve::Scene* before = director.getRunningScene();
    std::size_t actions = director.getActionManager().runningActionCount();
    const int nodes = runningNodeCount();
    // The results are dropped on purpose. The loop below takes a sound start or a host call as an
    // answer, so earlier ones have to be read out first.
    m_driver.sounds();
    m_driver.hostCalls();

    std::string input = "back";
    if (ve::Node* home = m_driver.findNode("homeButton"); home && reachable(*home)) {
        input = "homeButton";
        m_driver.tapNode("homeButton");
    } else {
        m_driver.back();
    }
    // The first pass looks before any extra frame is stepped, so an immediate reaction counts.
    for (int frame = 0; frame <= kAnswerFrames; ++frame) {
        if (director.getRunningScene() != before || director.hasPendingScene())
            return true;
        std::size_t now = director.getActionManager().runningActionCount();
        if (now > actions)
            return true;
        // The count to beat follows each frame, so a start is noticed even while older actions
        // end: 5, 3, 4 is an answer at the 4, though 4 is below the first count.
        actions = now;
        // Closing a popup or a capture takes its nodes off the screen without starting anything.
        if (runningNodeCount() != nodes)
            return true;
        for (const ve::AudioRecord& r : m_driver.sounds())
            if (r.operation == "playEffect" || r.operation == "playBackgroundMusic")
                return true;
        if (!m_driver.hostCalls().empty())
            return true;
        m_driver.frames(1);
    }
    m_report.frozen = true;
    m_report.frozenScene = screen;
    m_report.frozenInput = input;
    ve::log("monkey: %s did not answer %s within %d frames; globals %s", screen.c_str(), input.c_str(), kAnswerFrames,
            m_driver.globals().dump().c_str());
    return false;
}

MonkeyRun::Report MonkeyRun::run(int events) {
    noteScene();
    for (int i = 0; i < events; ++i) {
        sendOne();
        ++m_report.events;
        if ((i + 1) % kCountEvery == 0)
            countNodes();
        // When the probe fails, the loop stops at once, so the report keeps the screen and input
        // of that failure.
        if ((i + 1) % kProbeEvery == 0 && !probe())
            break;
    }
    // Judges the last screen too, also when the run was too short to reach a regular probe. After
    // a freeze it is skipped, as the verdict stands.
    if (!m_report.frozen)
        probe();
    countNodes();
    m_report.gameSeconds = m_driver.target().gameTime();
    return m_report;
}
