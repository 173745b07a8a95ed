/*
 * Slides the tools of a step in and out and shows hints for picking them up. enter() makes a step
 * current, moves its tools to rest and sets a timer for the hints; leave() cancels that timer and
 * sends the tools away. Each tool is tied by index to a row that names its step, and toolAt() and
 * the hints follow the current step. A tool that arrives, by enter() or putBack(), starts to pulse
 * from a callback at the end of its move.
 */
#include "phases/kit/ToolTray.h"

#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Node.h"
#include "phases/kit/ScreenBox.h"
#include "phases/kit/VoiceLines.h"

namespace {

constexpr int kPulseTag = 0x7001;

// Plays a sound once, `delay` from now, on a node's own clock.
void soundAfter(ve::Node& node, const char* sound, float delay) {
    if (!sound)
        return;
    // Copied, so the callback does not depend on the caller's pointer staying valid.
    const std::string file = sound;
    // Runs as an action of the node, so stopAllActions() on it before the delay is over drops the
    // sound.
    node.runAction(ve::Sequence::create(ve::DelayTime::create(delay),
                                        ve::CallFunc::create([file] { ve::audio().playEffect(file); })));
}

} // namespace

ToolTray::ToolTray(ve::Node& owner, std::vector<ve::Node*> tools, std::vector<ToolRow> rows, ToolMotion motion,
                   std::vector<ve::Node*> pickHints, VoiceLines* voice)
    : m_owner(owner), m_tools(std::move(tools)), m_rows(std::move(rows)), m_motion(motion),
      m_pickHints(std::move(pickHints)), m_voice(voice) {
    // Gives each tool exactly one row, so the loop below can index m_rows by tool. Five tools with
    // three rows get two more of step -1, which no step from 0 up matches.
    m_rows.resize(m_tools.size(), ToolRow{.step = -1, .rest = {}, .away = {}});
    for (std::size_t i = 0; i < m_tools.size(); ++i)
        if (m_tools[i])
            m_tools[i]->setPosition(m_rows[i].away);
    hidePickHints();
}

ve::Node* ToolTray::tool(int index) const {
    return index >= 0 && index < count() ? m_tools[static_cast<std::size_t>(index)] : nullptr;
}

void ToolTray::enter(int step) {
    // Set first, because the hint timer and toolAt() pick out tools by this step.
    m_step = step;
    moveStep(step, true);
    hidePickHints();
    m_owner.scheduleOnce([this](float) { showPickHints(); }, m_motion.pickHintDelay, "pickIndication");
}

void ToolTray::leave(int step) {
    m_owner.unschedule("pickIndication");
    hidePickHints();
    moveStep(step, false);
}

void ToolTray::moveStep(int step, bool in) {
    bool first = true;
    for (int i = 0; i < count(); ++i) {
        ve::Node* node = tool(i);
        const ToolRow& r = row(i);
        if (!node || r.step != step)
            continue;
        // A pulse may be halfway through; stopping it and setting the scale to 1 lets the tool
        // slide at its normal size.
        node->stopAllActions();
        node->setScale(1);
        ve::RefPtr<ve::ActionInterval> move = ve::MoveTo::create(in ? m_motion.enterTime : m_motion.leaveTime,
                                                                 in ? r.rest : r.away);
        if (m_motion.easeBack)
            move = in ? ve::RefPtr<ve::ActionInterval>(ve::EaseBackOut::create(move))
                      : ve::RefPtr<ve::ActionInterval>(ve::EaseBackIn::create(move));
        // The pulse never ends, so it is started as an action of its own once the move is done.
        if (in) {
            ve::Node* target = node;
            node->runAction(ve::Sequence::create(move, ve::CallFunc::create([this, target] { startPulse(*target); })));
        } else {
            node->runAction(move);
        }
        if (first) // one sound for the step, however many tools move
            soundAfter(m_owner, in ? m_motion.entrySound : m_motion.exitSound,
                       in ? m_motion.entrySoundDelay : m_motion.exitSoundDelay);
        // Reached only by tools of this step, so a step without tools makes no sound.
        first = false;
        if (in && m_voice && r.voice) {
            if (r.voiceDelay > 0)
                m_voice->sayAfter(r.voiceDelay, r.voice);
            else
                m_voice->say(r.voice);
        }
    }
}

void ToolTray::putBack(int index) {
    ve::Node* node = tool(index);
    if (!node)
        return;
    node->stopAllActions();
    ve::Node* target = node;
    node->runAction(ve::Sequence::create(ve::MoveTo::create(m_motion.homeTime, row(index).rest),
                                         ve::CallFunc::create([this, target] { startPulse(*target); })));
}

int ToolTray::toolAt(ve::Vec2 screenPoint) const {
    // Where boxes overlap the lower index wins. The -1 for no tool becomes null in tool().
    for (int i = 0; i < count(); ++i) {
        ve::Node* node = tool(i);
        if (!node || row(i).step != m_step || !node->isVisible())
            continue;
        if (ScreenBox::holds(*node, screenPoint))
            return i;
    }
    return -1;
}

void ToolTray::showPickHints() {
    for (int i = 0; i < count(); ++i) {
        const ToolRow& r = row(i);
        if (r.step != m_step || r.pickHint < 0 || r.pickHint >= static_cast<int>(m_pickHints.size()))
            continue;
        if (ve::Node* hint = m_pickHints[static_cast<std::size_t>(r.pickHint)]) {
            // hidePickHints() leaves the bob running, so it is stopped here and the position set
            // anew; otherwise the next bob would start off its point.
            hint->stopAllActions();
            hint->setPosition(r.pickHintAt);
            hint->setOpacity(255);
            hint->setVisible(true);
            const ve::Vec2 bob = m_motion.pickHintBob;
            // A bob of (0, 10) moves by 10 and back by 10, so the hint does not drift. (0, 0)
            // leaves it still.
            if (bob.x != 0 || bob.y != 0)
                hint->runAction(ve::RepeatForever::create(
                    ve::Sequence::create(ve::MoveBy::create(m_motion.pickHintBobTime, bob),
                                         ve::MoveBy::create(m_motion.pickHintBobTime, ve::Vec2(-bob.x, -bob.y)))));
        }
    }
}

void ToolTray::hidePickHints() {
    for (ve::Node* hint : m_pickHints)
        if (hint)
            hint->setVisible(false);
}

void ToolTray::startPulse(ve::Node& node) {
    // Zero or less turns the pulse off. A restPulse of 1.1 with a restPulseTime of 0.5 swells to
    // 1.1 and back to 1 once a second.
    if (m_motion.restPulse <= 0)
        return;
    auto breathe = ve::RepeatForever::create(ve::Sequence::create(ve::ScaleTo::create(m_motion.restPulseTime, m_motion.restPulse),
                                                                  ve::ScaleTo::create(m_motion.restPulseTime, 1.0f)));
    breathe->setTag(kPulseTag);
    node.runAction(breathe);
}
