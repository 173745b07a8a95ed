#pragma once

#include "engine/core/Node.h"

namespace ve {

// A node whose children are drawn only inside a rectangle of its own space (axis-aligned on screen).
// The clip is opened and closed by two hidden children at the extreme z orders, so every child
// added with an ordinary z lies between them.
class ClippingRectNode : public Node {
public:
    static RefPtr<ClippingRectNode> create(const Rect& region) { return ve::create<ClippingRectNode>(region); }
    static RefPtr<ClippingRectNode> create() { return ve::create<ClippingRectNode>(); }
    bool init() override;
    bool init(const Rect& region);

    void setClippingRegion(const Rect& region) { m_region = region; }
    const Rect& getClippingRegion() const { return m_region; }
    void setClippingEnabled(bool enabled) { m_enabled = enabled; }
    bool isClippingEnabled() const { return m_enabled; }

private:
    class Edge;
    friend class Edge;

    Rect m_region;
    bool m_enabled = true;
};

} // namespace ve
