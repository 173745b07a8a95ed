/*
 * Follows a finger from start to end through one record per id, which holds the Touch and the
 * layers that were offered its start. touchesBegan() builds the record while walking the layers;
 * moves, ends and cancels go through deliver(), which reads that list instead of walking the tree
 * again. Handlers can change the scene, the tree or m_touches in the middle of a loop, so layers
 * are held by RefPtr and their state is checked before each call.
 */
#include "engine/core/TouchDispatcher.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/Layer.h"

namespace ve {
namespace {

// Relies on children being sorted by z: a node with children at -1, 0 and 2 yields -1, the node
// itself, 0, 2.
void collectLayers(Node* node, std::vector<RefPtr<Layer>>& out) {
    // Same order as drawing: negative z children, the node, then the rest.
    const auto& children = node->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i)
        collectLayers(children[i], out);
    if (auto* layer = dynamic_cast<Layer*>(node))
        out.emplace_back(layer);
    for (; i < children.size(); ++i)
        collectLayers(children[i], out);
}

} // namespace

bool TouchDispatcher::inputAllowed() const {
    return m_director.getRunningScene() && !m_director.isInTransition();
}

// Callers test inputAllowed() first, since the running scene is used here without a null check.
std::vector<RefPtr<Layer>> TouchDispatcher::layersTopmostFirst() const {
    std::vector<RefPtr<Layer>> layers;
    collectLayers(m_director.getRunningScene(), layers);
    std::reverse(layers.begin(), layers.end());
    return layers;
}

void TouchDispatcher::touchesBegan(int id, Vec2 location) {
    if (!inputAllowed())
        return;
    // A repeated id replaces the old touch (a lost end from the platform).
    m_touches.erase(id);
    Record& record = m_touches[id];
    record.touch = std::make_unique<Touch>(id, location);
    Touch* touch = record.touch.get();
    RefPtr<Scene> scene(m_director.getRunningScene());
    for (auto& layer : layersTopmostFirst()) {
        // An earlier handler may have changed the tree or the scene.
        if (!layer->isRunning() || !layer->isTouchEnabled())
            continue;
        // Recorded before the call, so a layer that claims the touch and stops the walk still gets
        // its moves and end.
        record.handlers.push_back(layer);
        if (layer->dispatchTouchBegan(touch))
            break;
        if (m_touches.find(id) == m_touches.end())
            return; // forgotten by a handler (scene reset)
    }
}

void TouchDispatcher::touchesMoved(int id, Vec2 location) { deliver(id, location, Phase::Moved); }
void TouchDispatcher::touchesEnded(int id, Vec2 location) { deliver(id, location, Phase::Ended); }
void TouchDispatcher::touchesCancelled(int id, Vec2 location) { deliver(id, location, Phase::Cancelled); }

void TouchDispatcher::deliver(int id, Vec2 location, Phase phase) {
    auto it = m_touches.find(id);
    if (it == m_touches.end())
        return;
    if (!inputAllowed()) {
        // An end during a transition reaches no layer but still drops the record, so the id does
        // not stay active.
        if (phase != Phase::Moved)
            m_touches.erase(it);
        return;
    }
    // Take the record out for ends so handlers may start new touches safely.
    Record record;
    Record* current = &it->second;
    if (phase != Phase::Moved) {
        record = std::move(it->second);
        m_touches.erase(it);
        current = &record;
    }
    current->touch->moveTo(location);
    Touch* touch = current->touch.get();
    // A copy, because a handler may clear m_touches during a move and with it the record's own
    // list.
    std::vector<RefPtr<Layer>> handlers = current->handlers;
    for (auto& layer : handlers) {
        if (!layer->isRunning() || !layer->isTouchEnabled())
            continue;
        switch (phase) {
        case Phase::Moved: layer->dispatchTouchMoved(touch); break;
        case Phase::Ended: layer->dispatchTouchEnded(touch); break;
        case Phase::Cancelled: layer->dispatchTouchCancelled(touch); break;
        }
        if (phase == Phase::Moved && m_touches.find(id) == m_touches.end())
            return;
    }
}

void TouchDispatcher::backKey() {
    if (!inputAllowed())
        return;
    for (auto& layer : layersTopmostFirst())
        if (layer->isRunning() && layer->isBackKeyEnabled())
            layer->handleBackKey();
}

void TouchDispatcher::forgetTouches() { m_touches.clear(); }

} // namespace ve
