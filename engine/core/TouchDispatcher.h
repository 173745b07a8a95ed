#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Layer.h"
#include "engine/core/Ref.h"
#include "engine/core/Touch.h"

namespace ve {

class Director;

// Hands touches and the back key to the layers of the running scene, topmost first (the reverse of
// drawing order). Every touch-enabled layer on stage sees a touch; a menu that claims it (it began on
// one of its items) hides it from the layers below. Moves and ends go to the layers that saw the
// start. Nothing is delivered while a transition runs or after the scene changed under a touch.
class TouchDispatcher {
public:
    explicit TouchDispatcher(Director& director) : m_director(director) {}
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    // Injection from the platform layer and from tests; points in design space.
    void touchesBegan(int id, Vec2 location);
    void touchesMoved(int id, Vec2 location);
    void touchesEnded(int id, Vec2 location);
    void touchesCancelled(int id, Vec2 location);
    void backKey();

    // The scene changed: touches in progress are forgotten.
    void forgetTouches();
    std::size_t activeTouchCount() const { return m_touches.size(); }

private:
    enum class Phase { Moved, Ended, Cancelled };
    struct Record {
        std::unique_ptr<Touch> touch;
        std::vector<RefPtr<Layer>> handlers;
    };
    bool inputAllowed() const;
    std::vector<RefPtr<Layer>> layersTopmostFirst() const;
    void deliver(int id, Vec2 location, Phase phase);

    Director& m_director;
    std::map<int, Record> m_touches;
};

} // namespace ve
