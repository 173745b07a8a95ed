#include "app/automation/bots/DressViewBot.h"

#include <optional>
#include <vector>

#include "app/automation/AutomationDriver.h"
#include "app/automation/bots/BotSteps.h"
#include "app/automation/bots/PhaseFinish.h"

namespace {

constexpr double kPiecesIn = 4.7;     // the pieces come in again 4.0 s after the start; touch 0.45 s later
constexpr double kPlaceLock = 1.1;    // touch is off for 1.0 s after each placement
constexpr double kNextTools = 2.1;    // 1.0 s, the tools' entry, touch 0.45 s later; the canvas at 1.2 s
constexpr double kSisterIn = 4.3;     // 2.0 s to the sister, then the wand's entry
constexpr double kPanelIn = 3.3;      // 1.0 s to the panel, touch 2.1 s later
constexpr double kItemLands = 0.8;    // the flight and ChangeAllObject after 0.5 s
constexpr double kPanelLock = 0.7;    // tab and page taps lock touch for 0.5 s
constexpr double kDonePulse = 1.2;
constexpr float kStepLength = 6;      // the eraser's checkpoints are tested at the end of each move
constexpr ve::Vec2 kNeedlePoint{-160, -170};
constexpr ve::Vec2 kPieceGrip{0, 60};
constexpr ve::Vec2 kLeafGrip{0, 80};
constexpr ve::Vec2 kWandStar{0, 100};

ve::Vec2 centre(const ve::Rect& r) { return {r.midX(), r.midY()}; }

// The centres of name[0], name[1], ... as long as they exist.
std::vector<ve::Vec2> centres(AutomationDriver& driver, const std::string& name) {
    std::vector<ve::Vec2> out;
    for (int i = 0;; ++i) {
        std::optional<NodeRecord> n = driver.node(name + "[" + std::to_string(i) + "]");
        if (!n)
            return out;
        out.push_back(centre(n->worldBox));
    }
}

} // namespace

DemoBot::Result DressViewBot::run(AutomationDriver& driver, const Reached& reached) {
    Result result;
    const NoteMilestone note = milestoneNote(result, reached);
    auto box = [&](const std::string& name) -> std::optional<ve::Rect> {
        std::optional<NodeRecord> n = driver.node(name);
        if (!n) {
            note("no " + name);
            return std::nullopt;
        }
        return n->worldBox;
    };
    auto tap = [&](const std::string& name, double settle) { return tapAndSettle(driver, name, settle, note); };
    // Drags each of name[i] so that, held by its grip, it meets the centre of target[i].
    auto placeAll = [&](const std::string& name, const std::string& target, ve::Vec2 grip) {
        const std::vector<ve::Vec2> from = centres(driver, name);
        const std::vector<ve::Vec2> to = centres(driver, target);
        if (from.empty() || from.size() != to.size()) {
            note("no " + name + " to place");
            return false;
        }
        for (std::size_t i = 0; i < from.size(); ++i) {
            const ve::Vec2 now = centre(*box(name + "[" + std::to_string(i) + "]"));
            driver.drag(now, to[i] - grip, 20);
            driver.wait(kPlaceLock);
        }
        return true;
    };
    // Rubs a held tool so that its eraser, at `point` from the finger, passes over every checkpoint.
    auto rubOver = [&](const std::string& tool, const std::vector<ve::Vec2>& points, ve::Vec2 point,
                       std::size_t halfway, const std::string& halfwayMilestone) {
        std::optional<ve::Rect> held = box(tool);
        if (!held || points.empty())
            return false;
        ve::Vec2 at = centre(*held);
        driver.down(at);
        for (std::size_t k = 0; k < points.size(); ++k) {
            glide(driver, at, points[k] - point, kStepLength);
            if (k + 1 == halfway)
                note(halfwayMilestone);
        }
        driver.up(at);
        return true;
    };

    driver.wait(kPiecesIn);
    note("pieces waiting by the pattern");
    if (!placeAll("dressParts", "partTargets", kPieceGrip))
        return result;
    note("pieces on the pattern");

    driver.wait(kNextTools);
    const std::vector<ve::Vec2> stitches = centres(driver, "stitchPoints");
    if (!rubOver("needle", stitches, kNeedlePoint, stitches.size() / 2, "half the seams sewn"))
        return result;
    driver.wait(kNextTools);
    note("seams sewn, petals waiting");

    if (!placeAll("leaves", "leafOutlines", kLeafGrip))
        return result;
    note("petals on");

    driver.wait(kSisterIn);
    note("the sister in the plain dress");
    const std::vector<ve::Vec2> targets = centres(driver, "wandTargets");
    if (!rubOver("wand", targets, kWandStar, targets.size() / 2, "half the dress magic"))
        return result;
    driver.wait(kPanelIn);
    note("magic dress, decoration panel in");

    if (!tap("shapeThumbs[0]", kItemLands))
        return result;
    note("a shape on the dress, pinch panel in");
    if (!tap("pinchButtons[2]", 0.3) || !tap("pinchButtons[0]", 0.3))
        return result;
    if (!tap("downButton", kPanelLock))
        return result;
    note("second page of shapes");
    if (!tap("upButton", kPanelLock))
        return result;
    // The shape held over the dress: the dust bin comes up while it is dragged.
    if (std::optional<ve::Rect> shape = box("shape")) {
        ve::Vec2 at = centre(*shape);
        driver.down(at);
        glide(driver, at, at + ve::Vec2(40, -40), kStepLength);
        note("shape dragged, dust bin up");
        driver.up(at);
        driver.wait(0.5);
    }
    if (!tap("tabButtons[1]", kPanelLock))
        return result;
    note("flowers tab");
    if (!tap("flowerThumbs[1]", kDonePulse))
        return result;
    result.completed = finishWithPhotoAndShare(driver, sceneClass(), "decorated", "dress shared", note);
    return result;
}
