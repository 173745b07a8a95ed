/*
 * Keeps the scene tree: who owns whom, the order of siblings, local and world transforms, the
 * drawing walk, and the enter and exit calls. A parent holds one reference to each child, while
 * the child's pointer back holds none. Sibling order and the local transform are worked out on
 * demand behind dirty flags. Walks that run enter, exit or cleanup calls go over retained copies
 * of the child list, since those calls may change it. Actions and timers live with the Director,
 * and counts on the node tell whether it has any there.
 */
#include "engine/core/Node.h"

#include "engine/core/RenderSink.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Log.h"
#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "engine/core/Touch.h"

namespace ve {
namespace {

int g_liveNodes = 0;
// Grows with every add and z change, so no two placements share a number and siblings of equal z
// have a definite order.
std::uint64_t g_nextArrival = 1;

} // namespace

Node::Node() { ++g_liveNodes; }

Node::~Node() {
    // Children are released without exit callbacks: a dying parent is never on stage.
    for (Node* child : m_children) {
        // A child that someone else still holds outlives this node, so its pointer back must be
        // cleared before the release.
        child->m_parent = nullptr;
        child->release();
    }
    if (Director* director = Director::instanceIfExists()) {
        if (m_actionCount > 0)
            director->getActionManager().forgetTarget(this);
        if (m_timerCount > 0)
            director->getScheduler().forgetTarget(this);
    }
    --g_liveNodes;
}

int Node::liveCount() { return g_liveNodes; }

void Node::setZOrder(int z) {
    m_zOrder = z;
    // A fresh number puts the node after its siblings of the same z, even when z itself did not
    // change.
    m_arrival = g_nextArrival++;
    if (m_parent)
        m_parent->m_childrenDirty = true;
}

void Node::addChild(RefPtr<Node> child) {
    // Read in its own statement: inside the call, the move could empty `child` before its z was
    // read. A null child passes through to the last overload, which logs it.
    int z = child ? child->m_zOrder : 0;
    addChild(std::move(child), z);
}

void Node::addChild(RefPtr<Node> child, int zOrder) {
    int tag = child ? child->m_tag : kInvalidTag;
    addChild(std::move(child), zOrder, tag);
}

void Node::addChild(RefPtr<Node> child, int zOrder, int tag) {
    if (!child) {
        ve::log("Node::addChild: no child given");
        return;
    }
    if (child->m_parent) {
        ve::log("Node::addChild: child '%s' already has a parent", child->m_name.c_str());
        return;
    }
    // Starts at this node, so adding a node to itself is refused too. A loop in the tree would
    // make the walks up and down it endless.
    for (Node* p = this; p; p = p->m_parent) {
        if (p == child.get()) {
            ve::log("Node::addChild: '%s' cannot be its own descendant", child->m_name.c_str());
            return;
        }
    }
    Node* raw = child.get();
    // This is the tree's own reference, since m_children holds raw pointers. detachChild or the
    // destructor gives it back.
    raw->retain();
    raw->m_parent = this;
    raw->m_tag = tag;
    raw->m_zOrder = zOrder;
    raw->m_arrival = g_nextArrival++;
    m_children.push_back(raw);
    m_childrenDirty = true;
    // Comes last, so onEnter finds the child fully linked. Under a parent that is not running, the
    // child waits for the parent's own onEnter.
    if (m_running)
        raw->onEnter();
}

// Exit and cleanup run while the child is still linked, so they can reach its parent. The index is
// good only until then; afterwards the child is looked up again.
void Node::detachChild(std::size_t index, bool cleanup) {
    Node* child = m_children[index];
    // Keep it alive through the exit callbacks, which may touch the tree.
    RefPtr<Node> keep(child);
    if (child->m_running)
        child->onExit();
    if (cleanup)
        child->cleanup();
    // The callbacks may have moved it already.
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end())
        return;
    m_children.erase(it);
    child->m_parent = nullptr;
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child)
        return;
    auto it = std::find(m_children.begin(), m_children.end(), child);
    // Not an error: removeAllChildren may ask for a child that a callback has already taken out.
    if (it == m_children.end())
        return;
    detachChild(static_cast<std::size_t>(it - m_children.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    Node* child = getChildByTag(tag);
    if (!child) {
        ve::log("Node::removeChildByTag: no child with tag %d", tag);
        return;
    }
    removeChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    // Work on a retained copy: exit callbacks may add or remove nodes.
    std::vector<RefPtr<Node>> children(m_children.begin(), m_children.end());
    // Nodes that callbacks add meanwhile are not in the copy and stay.
    for (auto& child : children)
        removeChild(child.get(), cleanup);
}

// The parent may hold the last reference, so the node can be gone when this returns.
void Node::removeFromParent(bool cleanup) {
    if (m_parent)
        m_parent->removeChild(this, cleanup);
}

void Node::reparent(Node* newParent, int zOrder, bool cleanup) {
    if (!newParent)
        return;
    // Holds the node between the two parents, when neither has a reference to it. Its tag
    // survives, because addChild without a tag passes on the current one.
    RefPtr<Node> keep(this);
    removeFromParent(cleanup);
    newParent->addChild(keep, zOrder);
}

void Node::sortChildren() {
    if (!m_childrenDirty)
        return;
    // std::sort does not keep equal elements in order, so the arrival number decides ties: z 0
    // arrival 5, z 0 arrival 7 and z -1 arrival 9 sort to 9, 5, 7.
    std::sort(m_children.begin(), m_children.end(), [](const Node* a, const Node* b) {
        return a->m_zOrder != b->m_zOrder ? a->m_zOrder < b->m_zOrder : a->m_arrival < b->m_arrival;
    });
    m_childrenDirty = false;
}

// Hands out the live list, so adding or removing children while looping over it breaks the loop.
const std::vector<Node*>& Node::getChildren() {
    sortChildren();
    return m_children;
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : m_children)
        if (child->m_tag == tag)
            return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : m_children)
        if (child->m_name == name)
            return child;
    return nullptr;
}

// Searches a child's whole subtree before the next sibling, so a deep match under an early child
// wins over a direct child further on.
Node* Node::findChildByName(const std::string& name) const {
    for (Node* child : m_children) {
        if (child->m_name == name)
            return child;
        if (Node* found = child->findChildByName(name))
            return found;
    }
    return nullptr;
}

const AffineTransform& Node::nodeToParentTransform() {
    if (m_transformDirty) {
        float radians = m_rotation * std::numbers::pi_v<float> / 180.0f;
        float c = 1, s = 0;
        if (m_rotation != 0) {
            c = std::cos(radians);
            s = std::sin(radians);
        }
        Vec2 anchor = getAnchorPointInPoints();
        // When the anchor is ignored, the position names the bottom-left corner of the unrotated,
        // unscaled node: position (100, 50) with anchor (20, 10) gives (120, 60), and tx and ty
        // come out as 100 and 50.
        Vec2 pos = m_ignoreAnchorForPosition ? m_position + anchor : m_position;
        // Clockwise rotation in a y-up space.
        AffineTransform t;
        // At 90 degrees c is 0 and s is 1, so the node's x axis maps to (0, -1): right turns to
        // down.
        t.a = c * m_scaleX;
        t.b = -s * m_scaleX;
        t.c = s * m_scaleY;
        t.d = c * m_scaleY;
        // Picks the shift that lands the anchor on `pos`. With scale 2, anchor x 20 and position x
        // 100, tx is 60, and 20 * 2 + 60 is 100 again.
        t.tx = pos.x - (t.a * anchor.x + t.c * anchor.y);
        t.ty = pos.y - (t.b * anchor.x + t.d * anchor.y);
        m_transform = t;
        m_transformDirty = false;
    }
    return m_transform;
}

AffineTransform Node::nodeToWorldTransform() {
    AffineTransform t = nodeToParentTransform();
    // Each ancestor goes on the left, so the nearest one is applied first and the root last.
    for (Node* p = m_parent; p; p = p->m_parent)
        t = p->nodeToParentTransform().concat(t);
    return t;
}

// In the parent's space, from this node's own content size; children that stick out do not count.
Rect Node::boundingBox() {
    return nodeToParentTransform().apply(Rect(0, 0, m_contentSize.width, m_contentSize.height));
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) {
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2();
}

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) {
    return touch ? convertToNodeSpaceAR(touch->getLocation()) : Vec2();
}

// A hidden node hides its whole subtree. The loops index the live child list, so drawing must not
// add or remove children here.
void Node::visit(RenderSink& sink, const AffineTransform& parentWorld, std::uint8_t parentOpacity) {
    if (!m_visible)
        return;
    // The sink may adjust the placement, and children build on the adjusted result, so they move
    // along with their parent.
    const AffineTransform world = sink.placeNode(parentWorld.concat(nodeToParentTransform()));
    // Opacities multiply and round down: 128 under 128 gives 64, while 255 under 255 stays 255.
    auto opacity = static_cast<std::uint8_t>(static_cast<unsigned>(m_opacity) * parentOpacity / 255u);
    // Needed first, because the loop below stops at the first child whose z is not negative; those
    // before it are drawn behind this node and the rest in front.
    sortChildren();
    std::size_t i = 0;
    for (; i < m_children.size() && m_children[i]->m_zOrder < 0; ++i)
        m_children[i]->visit(sink, world, opacity);
    draw(sink, world, opacity);
    for (; i < m_children.size(); ++i)
        m_children[i]->visit(sink, world, opacity);
}

// Starts a walk here with the transform and opacity worked out from the ancestors. Their
// visibility is not checked, and their transforms have not gone through placeNode.
void Node::visit(RenderSink& sink) {
    AffineTransform parentWorld;
    unsigned opacity = 255;
    if (m_parent) {
        parentWorld = m_parent->nodeToWorldTransform();
        for (Node* p = m_parent; p; p = p->m_parent)
            opacity = opacity * p->m_opacity / 255u;
    }
    visit(sink, parentWorld, static_cast<std::uint8_t>(opacity));
}

void Node::onEnter() {
    // Set before the children are entered, so a child added by a callback enters at once through
    // addChild; the m_running test below then keeps it from entering twice.
    m_running = true;
    std::vector<RefPtr<Node>> children(m_children.begin(), m_children.end());
    for (auto& child : children)
        if (child->m_parent == this && !child->m_running)
            child->onEnter();
}

void Node::onExit() {
    std::vector<RefPtr<Node>> children(m_children.begin(), m_children.end());
    for (auto& child : children)
        if (child->m_parent == this && child->m_running)
            child->onExit();
    // Cleared after the children have left, so during their exit calls this node still counts as
    // running.
    m_running = false;
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    std::vector<RefPtr<Node>> children(m_children.begin(), m_children.end());
    for (auto& child : children)
        child->cleanup();
}

// Marks the nodes present now; addChild does not pass the flag on to later ones.
void Node::pauseTree() {
    m_paused = true;
    for (Node* child : m_children)
        child->pauseTree();
}

Action* Node::runAction(RefPtr<Action> action) {
    if (!action) {
        ve::log("Node::runAction: no action given");
        return nullptr;
    }
    Director::instance().getActionManager().addAction(action.get(), this);
    // The pointer carries no reference of its own, so it is good only while something else holds
    // the action.
    return action.get();
}

void Node::stopAllActions() {
    // A zero count skips the manager altogether, so the count has to match what the manager holds
    // for this node.
    if (m_actionCount > 0)
        Director::instance().getActionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    // An action that runs on another node is left alone.
    if (action && action->getTarget() == this)
        Director::instance().getActionManager().removeAction(action);
}

void Node::stopActionByTag(int tag) {
    if (m_actionCount > 0)
        Director::instance().getActionManager().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) {
    return m_actionCount > 0 ? Director::instance().getActionManager().getActionByTag(tag, this) : nullptr;
}

void Node::schedule(TimerCallback callback, const std::string& key) {
    Director::instance().getScheduler().schedule(this, key, std::move(callback), 0, kRepeatForever, 0);
}

void Node::schedule(TimerCallback callback, float interval, const std::string& key) {
    Director::instance().getScheduler().schedule(this, key, std::move(callback), interval, kRepeatForever, 0);
}

void Node::schedule(TimerCallback callback, float interval, unsigned repeat, float delay, const std::string& key) {
    Director::instance().getScheduler().schedule(this, key, std::move(callback), interval, repeat, delay);
}

void Node::scheduleOnce(TimerCallback callback, float delay, const std::string& key) {
    Director::instance().getScheduler().scheduleOnce(this, key, std::move(callback), delay);
}

void Node::unschedule(const std::string& key) {
    if (m_timerCount > 0)
        Director::instance().getScheduler().unschedule(this, key);
}

void Node::unscheduleAllCallbacks() {
    if (m_timerCount > 0)
        Director::instance().getScheduler().unscheduleAll(this);
}

bool Node::isScheduled(const std::string& key) const {
    return m_timerCount > 0 && Director::instance().getScheduler().isScheduled(this, key);
}

std::optional<double> Node::timeUntil(const std::string& key) const {
    if (m_timerCount == 0)
        return std::nullopt;
    return Director::instance().getScheduler().timeUntil(this, key);
}

void Node::scheduleUpdate() {
    // The callback holds a bare `this`, which is why the destructor has the scheduler forget the
    // node. The key "update" is shared with unscheduleUpdate, so other timers on the node need a
    // different one.
    schedule([this](float dt) { update(dt); }, "update");
}

void Node::unscheduleUpdate() { unschedule("update"); }

} // namespace ve
