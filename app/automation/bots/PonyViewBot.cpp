#include "app/automation/bots/PonyViewBot.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/automation/AutomationDriver.h"
#include "app/automation/bots/BotSteps.h"
#include "app/automation/bots/PhaseFinish.h"

namespace {

constexpr int kToolCount = 4;
constexpr int kCheckpoints = 19;
constexpr float kStep = 12;            // a finger's move per frame, well under the eraser's width
constexpr float kWandReach = 100;      // the wand's stamp lands this far above the finger
constexpr float kRinseY = 700;         // the water spot sits 400 below the finger, over the pony
constexpr int kMaxRinseMoves = 600;
constexpr int kMaxWaitFrames = 6 * 60;
constexpr double kChoiceSettle = 1.2;  // the flyer lands after 0.5 s, Done's pulse starts 1.0 s after a first
constexpr double kTabSettle = 0.7;     // touch comes back 0.5 s after a tab

std::string indexed(const char* member, int i) { return std::string(member) + "[" + std::to_string(i) + "]"; }

// Frames until the tool has come to rest at its place and touch is back (0.4 s after it set off).
bool waitForTool(AutomationDriver& driver, int index) {
    std::optional<NodeRecord> last;
    for (int i = 0; i < kMaxWaitFrames; ++i) {
        std::optional<NodeRecord> now = driver.node(indexed("tools", index));
        if (now && last && now->worldBox.midX() > 0 && now->worldBox.maxY() > 0 && now->worldBox.minY() < 768 &&
            std::abs(now->position.x - last->position.x) < 0.01f && std::abs(now->position.y - last->position.y) < 0.01f) {
            driver.wait(0.1);
            return true;
        }
        last = now;
        driver.frames(1);
    }
    return false;
}

} // namespace

DemoBot::Result PonyViewBot::run(AutomationDriver& driver, const Reached& reached) {
    Result result;
    const NoteMilestone note = milestoneNote(result, reached);
    auto tap = [&](const std::string& node, double settle) { return tapAndSettle(driver, node, settle, note); };
    auto box = [&](const std::string& node) -> std::optional<ve::Rect> {
        std::optional<NodeRecord> record = driver.node(node);
        if (!record)
            return std::nullopt;
        return record->worldBox;
    };

    // The sponge, the wand and the comb rub over their checkpoints, read from the checkpoints' boxes.
    const char* const rubbed[kToolCount] = {"soapPoints", nullptr, "rubPoints", "rubPoints"};
    const char* const halfWay[kToolCount] = {"soaping half-way", "rinsing half-way: foam and dirt fading",
                                             "the magic half-way", "the comb half-way"};
    const char* const finished[kToolCount] = {"soaped", "rinsed", "magic hair", "combed"};
    for (int t = 0; t < kToolCount; ++t) {
        if (!waitForTool(driver, t)) {
            note("the " + indexed("tools", t) + " never came");
            return result;
        }
        std::optional<ve::Rect> held = box(indexed("tools", t));
        if (!held) {
            note("no " + indexed("tools", t) + " to hold");
            return result;
        }
        // The shower is held by its head at the bottom; the setting panel's button lies over its grip.
        ve::Vec2 finger = t == 1 ? ve::Vec2(held->midX(), held->minY() + 25) : ve::Vec2(held->midX(), held->midY());
        driver.down(finger);
        if (t == 1) {
            glide(driver, finger, {300, kRinseY}, kStep);
            int moves = 0;
            for (; moves < kMaxRinseMoves; ++moves) {
                std::optional<NodeRecord> shower = driver.node("tools[1]");
                if (!shower || shower->tag != 1)
                    break;
                const float x = 300 + static_cast<float>((moves * 9) % 400);
                driver.move({x, kRinseY + static_cast<float>(moves % 2)});
                finger = {x, kRinseY};
                if (moves == 118)
                    note(halfWay[t]);
            }
        } else {
            const float reach = t == 2 ? kWandReach : 0;
            for (int k = 0; k < kCheckpoints; ++k) {
                std::optional<ve::Rect> point = box(indexed(rubbed[t], k));
                if (point)
                    glide(driver, finger, {point->midX(), point->midY() - reach}, kStep);
                if (k == kCheckpoints / 2)
                    note(halfWay[t]);
            }
            glide(driver, finger, finger + ve::Vec2(6, 6), kStep);
        }
        driver.up(finger);
        // A finished tool leaves the screen (left, or up for the shower) in 0.5 s.
        driver.wait(0.6);
        std::optional<ve::Rect> gone = box(indexed("tools", t));
        if (!gone || (gone->maxX() > 0 && gone->minY() < 768)) {
            note(std::string(finished[t]) + "? the tool stayed");
            return result;
        }
        note(finished[t]);
    }

    // The panel slides in 1.0 s after the comb.
    driver.wait(1.8);
    note("panel on the shapes");
    if (!tap("shapeThumbs[1]", kChoiceSettle) || !tap("pinchButtons[1]", 0.3) || !tap("pinchButtons[1]", 0.3) ||
        !tap("pinchButtons[0]", 0.3))
        return result;
    note("a heart, grown and turned");
    if (!tap("tabButtons[1]", kTabSettle) || !tap("downButton", kTabSettle))
        return result;
    note("belts, second page");
    if (!tap("beltThumbs[5]", kChoiceSettle) || !tap("tabButtons[2]", kTabSettle))
        return result;
    note("flowers");
    if (!tap("flowerThumbs[2]", kChoiceSettle))
        return result;
    result.completed = finishWithPhotoAndShare(driver, sceneClass(), "decorated", "pony shared", note);
    return result;
}
