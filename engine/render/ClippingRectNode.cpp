/*
 * Brackets a subtree's drawing with a clip pushed on the sink, its region taken to world space
 * first; an invisible node or disabled clipping pushes none.
 */
#include "engine/render/ClippingRectNode.h"

#include "engine/core/RenderSink.h"

namespace ve {

void ClippingRectNode::visit(RenderSink& sink, const AffineTransform& parentWorld, std::uint8_t parentOpacity) {
    if (!isVisible() || !m_enabled) {
        Node::visit(sink, parentWorld, parentOpacity);
        return;
    }
    const AffineTransform world = sink.placeNode(parentWorld.concat(nodeToParentTransform()));
    sink.pushClip(world.apply(m_region));
    Node::visit(sink, parentWorld, parentOpacity);
    sink.popClip();
}

} // namespace ve
