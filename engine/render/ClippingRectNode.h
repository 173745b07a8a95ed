#pragma once

#include "engine/core/Node.h"

namespace ve {

// A node whose subtree is drawn only inside a rectangle of its own space (axis-aligned on screen).
class ClippingRectNode : public Node {
public:
    static RefPtr<ClippingRectNode> create(const Rect& region) { return ve::create<ClippingRectNode>(region); }
    static RefPtr<ClippingRectNode> create() { return ve::create<ClippingRectNode>(); }
    bool init() override { return init(Rect()); }
    bool init(const Rect& region) {
        m_region = region;
        return true;
    }

    void setClippingRegion(const Rect& region) { m_region = region; }
    const Rect& getClippingRegion() const { return m_region; }
    void setClippingEnabled(bool enabled) { m_enabled = enabled; }
    bool isClippingEnabled() const { return m_enabled; }

    using Node::visit;
    void visit(RenderSink& sink, const AffineTransform& parentWorld, std::uint8_t parentOpacity) override;

private:
    Rect m_region;
    bool m_enabled = true;
};

} // namespace ve
