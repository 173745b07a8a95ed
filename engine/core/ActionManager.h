#pragma once

#include <cstdint>
#include <vector>

namespace ve {

class Action;
class Node;

// Steps every running action once per frame, in the order they were started. Actions of nodes that
// are off stage or paused wait. Actions started during a pass first step on the next frame; actions
// stopped during a pass are dropped at once (their stop() runs when they are stopped).
class ActionManager {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    ~ActionManager();

    void addAction(Action* action, Node* target);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;

    void update(float dt);

    std::size_t runningActionCount() const;

private:
    friend class Node;
    // The node is going away: forget its actions without touching it.
    void forgetTarget(Node* target);
    void compact();
    void detach(std::size_t index, bool callStop);

    std::vector<Action*> m_actions; // retained; null once removed during a pass
    std::uint64_t m_pass = 1;
    bool m_updating = false;
    bool m_holes = false;
};

} // namespace ve
