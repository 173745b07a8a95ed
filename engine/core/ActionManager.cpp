/*
 * Keeps the running actions in one list, in start order, and steps them on each update(). An entry
 * holds a reference to its action, and the target node carries a matching count in m_actionCount.
 * Stopping an action empties its slot at once, but the slot stays in place while a pass is
 * running, so indexes remain valid when callbacks start or stop actions; compact() closes the gaps
 * afterwards.
 */
#include "engine/core/ActionManager.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/core/Action.h"
#include "engine/core/Node.h"

namespace ve {

// Actions still running are let go without a stop() call.
ActionManager::~ActionManager() {
    for (Action* action : m_actions) {
        if (!action)
            continue;
        if (Node* target = action->m_target)
            --target->m_actionCount;
        action->release();
    }
}

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target)
        return;
    // An action dropped by forgetTarget() still reads as started but has no target, so it may be
    // added again.
    if (action->isStarted() && action->getTarget()) {
        ve::log("ActionManager: an action can run on one node at a time; ignored");
        return;
    }
    action->retain();
    // m_pass starts at 1 and goes up before each pass, so 0 matches none.
    action->m_addedInPass = m_updating ? m_pass : 0;
    m_actions.push_back(action);
    ++target->m_actionCount;
    action->startWithTarget(target);
}

void ActionManager::detach(std::size_t index, bool callStop) {
    Action* action = m_actions[index];
    // Emptied before stop(), so a removal made from inside stop() cannot find this action and
    // detach it twice.
    m_actions[index] = nullptr;
    m_holes = true;
    if (Node* target = action->m_target)
        --target->m_actionCount;
    if (callStop && action->isStarted())
        action->stop();
    action->m_target = nullptr;
    action->release();
}

void ActionManager::compact() {
    if (!m_holes)
        return;
    m_actions.erase(std::remove(m_actions.begin(), m_actions.end(), nullptr), m_actions.end());
    m_holes = false;
}

void ActionManager::removeAction(Action* action) {
    auto it = std::find(m_actions.begin(), m_actions.end(), action);
    if (it != m_actions.end())
        detach(static_cast<std::size_t>(it - m_actions.begin()), true);
    if (!m_updating)
        compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    bool updating = m_updating;
    // stop() may start or stop other actions; hold compaction until the sweep is over.
    m_updating = true;
    // The size is read on each turn, so an action that stop() starts on this node is removed too.
    for (std::size_t i = 0; i < m_actions.size() && target->m_actionCount > 0; ++i)
        if (m_actions[i] && m_actions[i]->m_target == target)
            detach(i, true);
    m_updating = updating;
    if (!m_updating)
        compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        if (m_actions[i] && m_actions[i]->m_target == target && m_actions[i]->getTag() == tag) {
            detach(i, true);
            break;
        }
    }
    if (!m_updating)
        compact();
}

// The result is borrowed, not retained. Tag -1 finds the node's first untagged action.
Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (Action* action : m_actions)
        if (action && action->m_target == target && action->getTag() == tag)
            return action;
    return nullptr;
}

void ActionManager::forgetTarget(Node* target) {
    for (std::size_t i = 0; i < m_actions.size() && target->m_actionCount > 0; ++i)
        if (m_actions[i] && m_actions[i]->m_target == target)
            detach(i, false);
    if (!m_updating)
        compact();
}

std::size_t ActionManager::runningActionCount() const {
    return static_cast<std::size_t>(std::count_if(m_actions.begin(), m_actions.end(), [](Action* a) { return a != nullptr; }));
}

void ActionManager::update(float dt) {
    ++m_pass;
    bool outer = !m_updating;
    m_updating = true;
    // Actions started during the pass land past this count.
    const std::size_t count = m_actions.size();
    for (std::size_t i = 0; i < count; ++i) {
        Action* action = m_actions[i];
        if (!action || action->m_addedInPass == m_pass)
            continue;
        Node* target = action->m_target;
        if (!target->isTicking())
            continue;
        // Callbacks inside the step may stop this action or free its node.
        action->retain();
        target->retain();
        action->step(dt);
        // The step may already have removed the action, and its stop() has then run; checking the
        // slot prevents a second one.
        if (m_actions[i] == action && action->isDone())
            detach(i, true);
        target->release();
        action->release();
    }
    // A nested update() leaves the flag and the compaction to the outermost call.
    if (outer) {
        m_updating = false;
        compact();
    }
}

} // namespace ve
