/*
 * Moves a bin between two fixed places and drops items into it. Positions change at once; a MoveTo
 * to the spot already reached then serves as a timer, which isBusy() reads from the first part.
 * throwAway() starts the item's fall and hides the bin in the same call, so the two overlap.
 */
#include "phases/kit/DustBin.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/IntervalActions.h"
#include "phases/kit/ScreenBox.h"

DustBin::DustBin(std::vector<ve::Node*> parts, ve::Node* target, const DustBinRow& row)
    : m_parts(std::move(parts)), m_target(target), m_row(row) {}

void DustBin::place(ve::Vec2 parts, ve::Vec2 target, float busy) {
    // The move goes nowhere: it only marks the bin as busy while it runs.
    auto settle = [busy](ve::Node* node, ve::Vec2 at) {
        // Ends the timer of an earlier call, so a hide() right after a show() counts only its own
        // busy time.
        node->stopAllActions();
        node->setPosition(at);
        node->runAction(ve::MoveTo::create(busy, at));
    };
    for (ve::Node* part : m_parts)
        if (part)
            settle(part, parts);
    if (m_target)
        settle(m_target, target);
}

void DustBin::show() { place(m_row.partsShown, m_row.targetShown, m_row.showBusy); }

void DustBin::hide() { place(m_row.partsHidden, m_row.targetHidden, m_row.hideBusy); }

bool DustBin::isBusy() const {
    return !m_parts.empty() && m_parts.front() && m_parts.front()->numberOfRunningActions() > 0;
}

bool DustBin::takes(ve::Node& item) const { return m_target && ScreenBox::of(*m_target).intersectsRect(ScreenBox::of(item)); }

void DustBin::throwAway(ve::Node& item, ve::Vec2 restAfter, std::function<void()> done) {
    // Read before hide() moves the target away. A target at (500, 100) with the default throwBelow
    // gives (500, 50).
    const ve::Vec2 into = (m_target ? m_target->getPosition() : m_row.partsShown) + m_row.throwBelow;
    ve::Node* node = &item;
    item.stopAllActions();
    // Hide comes before Place so that the jump to `restAfter` is not seen.
    item.runAction(ve::Sequence::create(ve::MoveTo::create(m_row.throwTime, into), ve::Hide::create(),
                                        ve::Place::create(restAfter), ve::CallFunc::create([node, done] {
                                            node->setVisible(false);
                                            if (done)
                                                done();
                                        })));
    hide();
    if (m_row.sound)
        ve::audio().playEffect(m_row.sound);
}
