#include "engine/render/ClippingRectNode.h"

#include <climits>

#include "engine/core/RenderSink.h"

namespace ve {

// Sits at the owner's origin, so its world transform is the owner's.
class ClippingRectNode::Edge : public Node {
public:
    // The closing edge holds the opening one, whose push it pops.
    Edge(ClippingRectNode* owner, RefPtr<Edge> opening) : m_owner(owner), m_opening(std::move(opening)) {}

    void draw(RenderSink& sink, const AffineTransform& world, std::uint8_t) override {
        if (!m_opening) {
            m_pushed = m_owner->m_enabled;
            if (m_pushed)
                sink.pushClip(world.apply(m_owner->m_region));
        } else if (m_opening->m_pushed) {
            m_opening->m_pushed = false;
            sink.popClip();
        }
    }

private:
    ClippingRectNode* m_owner;
    RefPtr<Edge> m_opening;
    bool m_pushed = false;
};

bool ClippingRectNode::init() { return init(Rect()); }

bool ClippingRectNode::init(const Rect& region) {
    m_region = region;
    RefPtr<Edge> open(new Edge(this, nullptr));
    RefPtr<Edge> close(new Edge(this, open));
    addChild(open, INT_MIN);
    addChild(close, INT_MAX);
    return true;
}

} // namespace ve
