/*
 * Has the debug drawing outline small node trees into a sink that only records quads, then checks
 * what came out. No window or real renderer is needed. One test counts boxes and edges; the other
 * compares edge corners with world positions the nodes work out themselves.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Node.h"
#include "engine/core/RenderSink.h"
#include "engine/platform/DebugBoxes.h"

namespace {

struct RecordingSink : ve::RenderSink {
    struct Quad {
        ve::Vertex corners[4];
        bool textured;
    };
    std::vector<Quad> quads;
    void drawQuad(ve::Texture* texture, const ve::Vertex (&c)[4], ve::BlendFunc) override {
        quads.push_back({{c[0], c[1], c[2], c[3]}, texture != nullptr});
    }
    void pushClip(const ve::Rect&) override {}
    void popClip() override {}
};

ve::RefPtr<ve::Node> box(float x, float y, float w, float h) {
    auto node = ve::Node::create();
    node->setContentSize(ve::Size(w, h));
    node->setPosition(x, y);
    return node;
}

TEST(DebugBoxes, OutlinesEveryVisibleSizedNode) {
    auto root = box(0, 0, 1024, 768);
    auto shown = box(100, 100, 50, 20);
    auto sizeless = box(10, 10, 0, 0);
    auto hidden = box(300, 300, 40, 40);
    hidden->addChild(box(0, 0, 10, 10)); // inside a hidden parent: not drawn either
    hidden->setVisible(false);
    root->addChild(shown);
    root->addChild(sizeless);
    root->addChild(hidden);

    RecordingSink sink;
    // Only root and shown count: sizeless has no area, and hidden takes its child out with it.
    EXPECT_EQ(ve::DebugBoxes::draw(sink, *root), 2);
    EXPECT_EQ(sink.quads.size(), 8u); // four edges each
    for (const auto& q : sink.quads)
        EXPECT_FALSE(q.textured);
}

TEST(DebugBoxes, EdgesFollowTheWorldTransform) {
    auto root = box(0, 0, 1024, 768);
    auto parent = box(200, 100, 100, 100);
    // The factor of 2 has to reach the corners but not the line width, which is checked unscaled
    // below.
    parent->setScale(2.0f);
    auto child = box(10, 10, 20, 5);
    parent->addChild(child);
    root->addChild(parent);

    RecordingSink sink;
    ve::DebugBoxes::draw(sink, *child);
    // ASSERT, not EXPECT: the indexing below would read past the end of a shorter vector.
    ASSERT_EQ(sink.quads.size(), 4u);
    ve::Vec2 corner = child->convertToWorldSpace(ve::Vec2(0, 0));
    ve::Vec2 far = child->convertToWorldSpace(ve::Vec2(20, 5));
    // The bottom edge runs from the box's origin to its bottom-right, half a line width either side.
    const auto& bottom = sink.quads[0].corners;
    EXPECT_NEAR((bottom[0].x + bottom[2].x) / 2, corner.x, 1e-3);
    EXPECT_NEAR((bottom[0].y + bottom[2].y) / 2, corner.y, 1e-3);
    EXPECT_NEAR(bottom[2].y - bottom[0].y, ve::DebugBoxes::kLineWidth, 1e-3);
    const auto& right = sink.quads[1].corners;
    // Corners 1 and 3 straddle the edge's far end, so their midpoint drops the line width and
    // lands on (20, 5).
    EXPECT_NEAR((right[1].x + right[3].x) / 2, far.x, 1e-3);
    EXPECT_NEAR((right[1].y + right[3].y) / 2, far.y, 1e-3);
}

} // namespace
