#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace ve {

class Action;
class RenderSink;
class Touch;

// Timer callbacks get the time since their last call (or since they were scheduled).
using TimerCallback = std::function<void(float dt)>;

// One element of the scene graph. The parent owns its children (retain on add, release on remove);
// everything else keeps plain pointers. Local origin is the bottom-left of the content box.
class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;
    static constexpr unsigned kRepeatForever = 0xffffffffu;

    static RefPtr<Node> create() { return ve::create<Node>(); }

    Node();
    ~Node() override;
    virtual bool init() { return true; }

    // Nodes alive right now; tests use it to prove scene changes free everything.
    static int liveCount();

    // --- geometry ---
    void setPosition(Vec2 p) { m_position = p; m_transformDirty = true; }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return m_position; }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    void setPositionX(float x) { setPosition(Vec2(x, m_position.y)); }
    void setPositionY(float y) { setPosition(Vec2(m_position.x, y)); }

    // Fractions of the content size; the point that sits at the position and that scale and rotation turn around.
    void setAnchorPoint(Vec2 a) { m_anchor = a; m_transformDirty = true; }
    const Vec2& getAnchorPoint() const { return m_anchor; }
    Vec2 getAnchorPointInPoints() const { return {m_anchor.x * m_contentSize.width, m_anchor.y * m_contentSize.height}; }
    // Layers and scenes are placed by their bottom-left corner whatever their anchor.
    void setIgnoreAnchorPointForPosition(bool ignore) { m_ignoreAnchorForPosition = ignore; m_transformDirty = true; }
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchorForPosition; }

    virtual void setContentSize(Size s) { m_contentSize = s; m_transformDirty = true; }
    const Size& getContentSize() const { return m_contentSize; }

    void setScale(float s) { m_scaleX = m_scaleY = s; m_transformDirty = true; }
    void setScale(float sx, float sy) { m_scaleX = sx; m_scaleY = sy; m_transformDirty = true; }
    void setScaleX(float s) { m_scaleX = s; m_transformDirty = true; }
    void setScaleY(float s) { m_scaleY = s; m_transformDirty = true; }
    // The x scale; meaningful as "the" scale when both axes agree.
    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }

    // Degrees, positive clockwise.
    void setRotation(float degrees) { m_rotation = degrees; m_transformDirty = true; }
    float getRotation() const { return m_rotation; }

    // --- look ---
    void setVisible(bool v) { m_visible = v; }
    bool isVisible() const { return m_visible; }
    virtual void setOpacity(std::uint8_t o) { m_opacity = o; }
    std::uint8_t getOpacity() const { return m_opacity; }
    virtual void setColor(Color3B c) { m_color = c; }
    const Color3B& getColor() const { return m_color; }

    // --- identity ---
    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }
    void setName(const std::string& name) { m_name = name; }
    const std::string& getName() const { return m_name; }

    // --- tree ---
    // Ties in z keep the order of arrival; changing z re-sorts the node among its siblings as the newest.
    void setZOrder(int z);
    int getZOrder() const { return m_zOrder; }

    void addChild(RefPtr<Node> child);
    void addChild(RefPtr<Node> child, int zOrder);
    void addChild(RefPtr<Node> child, int zOrder, int tag);
    // cleanup stops the child's actions and timers (and those of its subtree).
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    // Moves this node under another parent; it stays alive throughout. Actions and timers survive
    // unless cleanup is asked for.
    void reparent(Node* newParent, int zOrder, bool cleanup = false);

    Node* getParent() const { return m_parent; }
    // In drawing order (sorted by z, stable).
    const std::vector<Node*>& getChildren();
    std::size_t getChildrenCount() const { return m_children.size(); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // Depth-first search of the whole subtree (this node excluded).
    Node* findChildByName(const std::string& name) const;

    // --- transforms ---
    const AffineTransform& nodeToParentTransform();
    AffineTransform parentToNodeTransform() { return nodeToParentTransform().inverse(); }
    AffineTransform nodeToWorldTransform();
    AffineTransform worldToNodeTransform() { return nodeToWorldTransform().inverse(); }
    // The content box in the parent's space.
    Rect boundingBox();
    Vec2 convertToNodeSpace(Vec2 worldPoint) { return worldToNodeTransform().apply(worldPoint); }
    Vec2 convertToWorldSpace(Vec2 nodePoint) { return nodeToWorldTransform().apply(nodePoint); }
    // Relative to the anchor point instead of the bottom-left corner.
    Vec2 convertToNodeSpaceAR(Vec2 worldPoint) { return convertToNodeSpace(worldPoint) - getAnchorPointInPoints(); }
    Vec2 convertToWorldSpaceAR(Vec2 nodePoint) { return convertToWorldSpace(nodePoint + getAnchorPointInPoints()); }
    Vec2 convertTouchToNodeSpace(const Touch* touch);
    Vec2 convertTouchToNodeSpaceAR(const Touch* touch);

    // --- drawing ---
    // Sorts children, draws negative-z children, itself, then the rest; skips invisible subtrees.
    // Draw code must not edit the tree. Virtual so a node can wrap its subtree (clipping).
    virtual void visit(RenderSink& sink, const AffineTransform& parentWorld, std::uint8_t parentOpacity);
    // Walk from the top: the parents' transforms and opacities are taken into account.
    void visit(RenderSink& sink);
    virtual void draw(RenderSink&, const AffineTransform& /*world*/, std::uint8_t /*opacity*/) {}

    // --- lifetime on stage ---
    virtual void onEnter();
    virtual void onExit();
    // Stops actions and timers of this node and its whole subtree.
    virtual void cleanup();
    bool isRunning() const { return m_running; }

    // --- actions ---
    Action* runAction(RefPtr<Action> action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag);
    int numberOfRunningActions() const { return m_actionCount; }

    // --- timers (keyed per node: scheduling a pending key again replaces that timer and starts
    //     it over) ---
    void schedule(TimerCallback callback, const std::string& key);
    void schedule(TimerCallback callback, float interval, const std::string& key);
    // First call after `delay` (or after `interval` when delay is 0), then repeat more times every interval.
    void schedule(TimerCallback callback, float interval, unsigned repeat, float delay, const std::string& key);
    void scheduleOnce(TimerCallback callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;
    // Active time until the key's next call; nothing when it is not pending.
    std::optional<double> timeUntil(const std::string& key) const;
    // Per-frame call of update(dt), under the key "update".
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float /*dt*/) {}

    // Only this node (not its children) stops ticking until resumed.
    void pauseSchedulerAndActions() { m_paused = true; }
    void resumeSchedulerAndActions() { m_paused = false; }
    bool isPaused() const { return m_paused; }
    // Timers and actions of this node advance only while this is true.
    bool isTicking() const { return m_running && !m_paused; }

    // Subtree-wide pause, used while a scene fades out.
    void pauseTree();

private:
    friend class ActionManager;
    friend class Scheduler;

    void sortChildren();
    void detachChild(std::size_t index, bool cleanup);

    Vec2 m_position;
    Vec2 m_anchor;
    Size m_contentSize;
    float m_scaleX = 1, m_scaleY = 1;
    float m_rotation = 0;
    AffineTransform m_transform;
    bool m_transformDirty = true;
    bool m_ignoreAnchorForPosition = false;

    bool m_visible = true;
    std::uint8_t m_opacity = 255;
    Color3B m_color;

    int m_tag = kInvalidTag;
    std::string m_name;
    int m_zOrder = 0;
    std::uint64_t m_arrival = 0;

    Node* m_parent = nullptr;
    std::vector<Node*> m_children; // each retained
    bool m_childrenDirty = false;

    bool m_running = false;
    bool m_paused = false;
    int m_actionCount = 0;
    int m_timerCount = 0;
};

} // namespace ve
