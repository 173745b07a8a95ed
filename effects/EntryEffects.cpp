/*
 * Turns an effect number into a sequence of engine actions and runs it on a node. The public
 * overloads all end in run(), which looks up a table row, reads the node's current position as the
 * reference point, adds an optional delay and then the steps for the row's kind. Distances and
 * scales are given in design units and multiplied by the screen factors at the call. A sequence
 * with no length is applied at once instead of being handed to the node.
 */
#include "effects/EntryEffects.h"

#include <array>
#include <vector>

#include "app/Globals.h"
#include "engine/Log.h"
#include "engine/core/ActionEase.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Sprite.h"

namespace {

using ve::RefPtr;
using ve::Vec2;

constexpr float kScreenW = 1024;
constexpr float kScreenH = 768;
constexpr float kJumpHeight = 40;
// Seconds per shake offset. The caller's duration is not used for a shake: 16 offsets take 16 x
// 0.03 = 0.48 s.
constexpr float kShakeStep = 0.03f;

enum class Kind { Enter, Leave, Scales, Jump, Shake };
enum class Ease { None, ElasticOut, BackIn };

// A scale target in units of the design scale: the mean one (pops, wobble) or per axis (flips).
struct ScaleStep {
    float x, y;
};
enum class ScaleUnit { Mean, PerAxis };

struct EffectRow {
    Kind kind;
    Vec2 screens;   // enter: where the node starts, leave: where it goes; in screen sizes
    Ease ease;
    std::vector<ScaleStep> scales;
    bool usesDelay;
    ScaleUnit unit = ScaleUnit::Mean;
};

// Rows are found by position, so their order must match the values of ActionEffects: PopLarge is 9
// and takes the tenth row. A new effect needs its enum value and its row at the same place, and
// the array size raised.
const std::array<EffectRow, 15>& effectTable() {
    static const std::array<EffectRow, 15> table{{
        {Kind::Enter, {0, 1}, Ease::ElasticOut, {}, true},    // FromTop
        {Kind::Enter, {0, -1}, Ease::ElasticOut, {}, true},   // FromBottom
        {Kind::Enter, {-1, 0}, Ease::ElasticOut, {}, true},   // FromLeft
        {Kind::Enter, {1, 0}, Ease::ElasticOut, {}, true},    // FromRight
        {Kind::Leave, {0, 1}, Ease::ElasticOut, {}, true},    // ToTop
        {Kind::Leave, {0, -1}, Ease::BackIn, {}, true},       // ToBottom
        {Kind::Leave, {-1, 0}, Ease::BackIn, {}, true},       // ToLeft
        {Kind::Leave, {1, 0}, Ease::BackIn, {}, true},        // ToRight
        {Kind::Scales, {}, Ease::None, {{0.8f, 0.8f}, {1, 1}}, true},  // PopSmall
        {Kind::Scales, {}, Ease::None, {{1.1f, 1.1f}, {1, 1}}, true},  // PopLarge
        {Kind::Scales, {}, Ease::None, {{-1, 1}, {1, 1}}, true, ScaleUnit::PerAxis}, // FlipX
        {Kind::Scales, {}, Ease::None, {{1, -1}, {1, 1}}, true, ScaleUnit::PerAxis}, // FlipY
        {Kind::Jump, {}, Ease::None, {}, true},                         // Jump
        {Kind::Shake, {}, Ease::None, {}, true},                        // Shake
        {Kind::Scales, {}, Ease::None, {{1.2f, 1}, {1, 1.2f}, {1.2f, 1}, {1, 1.2f}, {1, 1}}, false}, // Wobble
    }};
    return table;
}

// Offsets from the position at the call; the last one restores it. 0.75 is the screen height over 1024.
constexpr std::array<Vec2, 16> kShakePath{{
    {3, 3}, {0, -4}, {-5, 0}, {3, 0.75f}, {3, 3}, {0, -5}, {-5, 0}, {3, 3},
    {0, -4}, {-5, 0}, {3, 3}, {3, 3}, {0, -4}, {-5, 0}, {3, 3}, {0, 0},
}};

// Wraps the move in its easing curve; Ease::None hands the same action back unwrapped.
RefPtr<ve::ActionInterval> eased(RefPtr<ve::ActionInterval> inner, Ease ease) {
    switch (ease) {
    case Ease::ElasticOut:
        return ve::EaseElasticOut::create(std::move(inner), 1.0f);
    case Ease::BackIn:
        return ve::EaseBackIn::create(std::move(inner));
    case Ease::None:
        break;
    }
    return inner;
}

} // namespace

void EntryEffects::run(ve::Node* node, float duration, float delay, ActionEffects effect) {
    if (!node)
        return;
    const int index = static_cast<int>(effect);
    if (index < 0 || index >= static_cast<int>(effectTable().size())) {
        ve::log("EntryEffects: no effect %d; node left as it is", index);
        return;
    }
    const EffectRow& row = effectTable()[static_cast<std::size_t>(index)];
    // Read before any case moves the node, since Enter ends here and Leave and Shake measure from
    // here.
    const Vec2 here = node->getPosition();
    const Vec2 screen(kScreenW * sx(), kScreenH * sy());
    // One whole screen away from the node's own place, not from the screen edge. With sx() at 1,
    // FromLeft on a node at x = 300 starts at 300 - 1024 = -724.
    const Vec2 away(here.x + row.screens.x * screen.x, here.y + row.screens.y * screen.y);

    ve::ActionList steps;
    if (row.usesDelay)
        steps.push_back(ve::DelayTime::create(delay));
    switch (row.kind) {
    case Kind::Enter:
        // Moved at once, ahead of the delay step, so the node waits out the delay at its start
        // place instead of showing at its destination.
        node->setPosition(away);
        steps.push_back(eased(ve::MoveTo::create(duration, here), row.ease));
        break;
    case Kind::Leave:
        steps.push_back(eased(ve::MoveTo::create(duration, away), row.ease));
        break;
    case Kind::Scales: {
        const bool perAxis = row.unit == ScaleUnit::PerAxis;
        // Targets are absolute scales built from the design scale, so a pop or flip ends at that
        // scale whatever scale the node had before.
        const float ux = perAxis ? sx() : designScale();
        const float uy = perAxis ? sy() : designScale();
        // Each step gets the full duration, so the whole effect lasts longer than the argument: a
        // pop takes 2 x duration, Wobble 5 x duration.
        for (const ScaleStep& s : row.scales)
            steps.push_back(ve::ScaleTo::create(duration, s.x * ux, s.y * uy));
        break;
    }
    case Kind::Jump:
        // A jump by (0, 0) comes down where it took off.
        steps.push_back(ve::JumpBy::create(duration, Vec2(0, 0), kJumpHeight * sy(), 1));
        break;
    case Kind::Shake:
        // A shake on top of another motion would drift; it owns the node while it runs.
        node->stopAllActions();
        // Offsets count from the starting place, not from the previous offset: going from {3, 3}
        // to {0, -4} moves the node by (-3, -7) design units.
        for (const Vec2& off : kShakePath)
            steps.push_back(ve::MoveTo::create(kShakeStep, Vec2(here.x + off.x * sx(), here.y + off.y * sy())));
        break;
    }

    RefPtr<ve::Sequence> action = ve::Sequence::createWithList(std::move(steps));
    // Reached when duration and delay are both 0, as in the shortest overloads. Shake still
    // animates there, because its steps have their own length.
    if (action->durationExact() <= 0) {
        // Nothing to animate: land now rather than show the start place until the next frame.
        action->startWithTarget(node);
        action->step(0);
        action->stop();
        return;
    }
    node->runAction(action);
}

void EntryEffects::EntryAction(ve::Sprite* node, float duration, float delay, ActionEffects effect) { run(node, duration, delay, effect); }
void EntryEffects::EntryAction(ve::Sprite* node, float duration, ActionEffects effect) { run(node, duration, 0, effect); }
// Without times the effect's end state is applied within the call, except for Shake.
void EntryEffects::EntryAction(ve::Sprite* node, ActionEffects effect) { run(node, 0, 0, effect); }

void EntryEffects::EntryAction(ve::MenuItem* node, float duration, float delay, ActionEffects effect) { run(node, duration, delay, effect); }
void EntryEffects::EntryAction(ve::MenuItem* node, float duration, ActionEffects effect) { run(node, duration, 0, effect); }
void EntryEffects::EntryAction(ve::MenuItem* node, ActionEffects effect) { run(node, 0, 0, effect); }

void EntryEffects::EntryAction(ve::Menu* node, float duration, float delay, ActionEffects effect) { run(node, duration, delay, effect); }
void EntryEffects::EntryAction(ve::Menu* node, float duration, ActionEffects effect) { run(node, duration, 0, effect); }
void EntryEffects::EntryAction(ve::Menu* node, ActionEffects effect) { run(node, 0, 0, effect); }
