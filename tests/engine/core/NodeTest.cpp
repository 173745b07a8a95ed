/*
 * Checks the node tree: placement and coordinate conversion, draw order and opacity, sprite quads,
 * child lookup, and ownership with enter and exit calls. Geometry tests mostly use loose nodes and
 * compare against positions worked out by hand, while drawing tests visit a node with a recording
 * sink and read back its quads. The ownership test needs a running scene, since nodes enter and
 * their actions advance only there.
 */
#include <vector>

#include "CoreFixture.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"
#include "engine/core/Touch.h"

using namespace ve;

namespace {

class NodeTest : public vetest::CoreTest {};

void expectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.origin.x, x, 1e-3f);
    EXPECT_NEAR(r.origin.y, y, 1e-3f);
    EXPECT_NEAR(r.size.width, w, 1e-3f);
    EXPECT_NEAR(r.size.height, h, 1e-3f);
}

} // namespace

TEST_F(NodeTest, BoundingBoxInParentSpace) {
    struct Case {
        const char* name;
        Vec2 anchor;
        float scaleX, scaleY, rotation;
        Rect expected;
    };
    // A 100 x 50 node at (200, 100).
    const Case cases[] = {
        {"centre anchor", {0.5f, 0.5f}, 1, 1, 0, {150, 75, 100, 50}},
        {"bottom-left anchor", {0, 0}, 1, 1, 0, {200, 100, 100, 50}},
        {"scaled about the anchor", {0.5f, 0.5f}, 2, 2, 0, {100, 50, 200, 100}},
        {"mirrored", {0.5f, 0.5f}, -1, 1, 0, {150, 75, 100, 50}},
        {"bottom anchor, squashed", {0.5f, 0}, 1, 0.5f, 0, {150, 100, 100, 25}},
        {"quarter turn clockwise", {0, 0}, 1, 1, 90, {200, 0, 50, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Node> n = Node::create();
        n->setContentSize({100, 50});
        n->setPosition(200, 100);
        n->setAnchorPoint(c.anchor);
        n->setScale(c.scaleX, c.scaleY);
        n->setRotation(c.rotation);
        // In the quarter turn (100, 0) goes to (0, -100) and (0, 50) to (50, 0), so the box spans
        // x 200 to 250 and y 0 to 100. The mirrored case shows that a negative scale still gives a
        // positive width.
        Rect box = n->boundingBox();
        expectRect(box, c.expected.minX(), c.expected.minY(), c.expected.size.width, c.expected.size.height);
    }
}

TEST_F(NodeTest, LayerIsPlacedByItsCornerButScalesAboutItsAnchor) {
    RefPtr<Layer> layer = Layer::create();
    layer->setPosition(10, 20);
    expectRect(layer->boundingBox(), 10, 20, 1024, 768);
    // Unscaled, the corner is at (10, 20) and the centre anchor at (522, 404). Half of 1024 x 768
    // around that point starts at (522 - 256, 404 - 192) = (266, 212).
    layer->setScale(0.5f);
    expectRect(layer->boundingBox(), 266, 212, 512, 384);
    // With the anchor on the top edge, y = 788 stays put and the bottom rises by 76.8.
    layer->setAnchorPoint({0.5f, 1});
    layer->setScale(1, 0.9f);
    expectRect(layer->boundingBox(), 10, 20 + 768 * 0.1f, 1024, 768 * 0.9f);
}

TEST_F(NodeTest, ConvertsBetweenNestedSpaces) {
    RefPtr<Node> parent = Node::create();
    parent->setPosition(100, 100);
    parent->setScale(2);
    RefPtr<Node> child = Node::create();
    child->setPosition(10, 10);
    child->setRotation(90);
    child->setContentSize({4, 6});
    child->setAnchorPoint({0.5f, 0.5f});
    parent->addChild(child);

    // Child origin: anchor (2, 3) sits at (10, 10) in the parent; a clockwise quarter turn maps
    // (-2, -3) to (-3, 2); the parent doubles it and adds (100, 100).
    Vec2 world = child->convertToWorldSpace({0, 0});
    EXPECT_NEAR(world.x, 114, 1e-3f);
    EXPECT_NEAR(world.y, 124, 1e-3f);
    Vec2 back = child->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 0, 1e-3f);
    EXPECT_NEAR(back.y, 0, 1e-3f);
    // This conversion measures from the anchor, which is (2, 3) in a 4 x 6 node, so that very
    // point comes back as zero.
    Vec2 ar = child->convertToNodeSpaceAR(child->convertToWorldSpace({2, 3}));
    EXPECT_NEAR(ar.x, 0, 1e-3f);
    EXPECT_NEAR(ar.y, 0, 1e-3f);

    Touch touch(1, {120, 120});
    Vec2 inParent = parent->convertTouchToNodeSpace(&touch);
    EXPECT_NEAR(inParent.x, 10, 1e-3f);
    EXPECT_NEAR(inParent.y, 10, 1e-3f);

    // Moving the parent is seen by the child's conversions (no stale caches).
    parent->setPosition(0, 0);
    EXPECT_NEAR(child->convertToWorldSpace({0, 0}).x, 14, 1e-3f);
}

TEST_F(NodeTest, DrawsByZThenArrivalWithCascadingOpacity) {
    RefPtr<Sprite> root = Sprite::create("a.png");
    root->setOpacity(128);
    // The returned pointer stays valid because root holds the sprite. Most of these names have no
    // entry in the size table; their sprites are drawn and recorded all the same.
    auto add = [&](const char* name, int z) {
        RefPtr<Sprite> s = Sprite::create(name);
        root->addChild(s, z);
        return s.get();
    };
    add("z0-first", 0);
    Sprite* moved = add("z5-then-z0", 5);
    add("z-1", -1);
    add("z0-second", 0);
    Sprite* hidden = add("hidden", 2);
    add("z-3", -3);
    hidden->setVisible(false);
    Sprite* dim = add("dim", 1);
    dim->setOpacity(128);
    hidden->addChild(Sprite::create("under-hidden"));
    moved->setZOrder(0); // re-sorted as the newest of z 0

    vetest::RecordingSink sink;
    root->visit(sink, AffineTransform::identity(), 255);
    // Children with negative z go under the parent's own picture and the rest over it. Hiding a
    // sprite also hides its child, so neither name appears.
    EXPECT_EQ(sink.names(), (std::vector<std::string>{"z-3", "z-1", "a.png", "z0-first", "z0-second", "z5-then-z0", "dim"}));
    EXPECT_EQ(sink.quads[2].corners[0].color.a, 128);
    EXPECT_EQ(sink.quads.back().corners[0].color.a, 64); // 128 * 128 / 255
}

TEST_F(NodeTest, SpriteQuadCornersRectFlipAndBlend) {
    RefPtr<Sprite> s = Sprite::create("a.png");
    s->setPosition(200, 100);
    s->setColor({10, 20, 30});
    s->setBlendFunc({BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha});
    vetest::RecordingSink sink;
    s->visit(sink);
    ASSERT_EQ(sink.quads.size(), 1u);
    const auto& q = sink.quads[0];
    // The anchor is the centre, so the 100 x 50 picture reaches 50 to each side of x = 200 and 25
    // above and below y = 100.
    EXPECT_FLOAT_EQ(q.corners[0].x, 150); // bottom-left
    EXPECT_FLOAT_EQ(q.corners[0].y, 75);
    EXPECT_FLOAT_EQ(q.corners[3].x, 250); // top-right
    EXPECT_FLOAT_EQ(q.corners[3].y, 125);
    EXPECT_FLOAT_EQ(q.corners[0].v, 1);   // v runs down the picture
    EXPECT_FLOAT_EQ(q.corners[3].v, 0);
    EXPECT_EQ(q.corners[1].color, (Color4B{10, 20, 30, 255}));
    EXPECT_EQ(q.blend, (BlendFunc{BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha}));

    // The rectangle is in picture units from the top-left corner: on 100 x 50 it covers u from 10
    // / 100 = 0.1 to 30 / 100 = 0.3 and v from 0 to 25 / 50 = 0.5.
    s->setTextureRect({10, 0, 20, 25});
    s->setFlippedX(true);
    sink.quads.clear();
    s->visit(sink);
    EXPECT_EQ(s->getContentSize(), Size(20, 25));
    EXPECT_FLOAT_EQ(sink.quads[0].corners[0].u, 0.3f); // flipped: left edge shows the rect's right
    EXPECT_FLOAT_EQ(sink.quads[0].corners[1].u, 0.1f);
    EXPECT_FLOAT_EQ(sink.quads[0].corners[0].v, 0.5f);

    // A new picture replaces the sub-rectangle's size with its own full size.
    s->setTexture("b.png");
    EXPECT_EQ(s->getContentSize(), Size(20, 40));
    RefPtr<Sprite> empty = Sprite::createEmpty({30, 30});
    sink.quads.clear();
    empty->visit(sink);
    EXPECT_TRUE(sink.quads.empty());
    EXPECT_EQ(empty->getContentSize(), Size(30, 30));
}

TEST_F(NodeTest, FindsChildrenByTagAndName) {
    RefPtr<Node> root = Node::create();
    RefPtr<Node> a = Node::create();
    a->setName("panel");
    root->addChild(a, 0, 1005);
    RefPtr<Node> deep = Node::create();
    deep->setName("button");
    a->addChild(deep);
    EXPECT_EQ(root->getChildByTag(1005), a.get());
    EXPECT_EQ(root->getChildByTag(1006), nullptr);
    EXPECT_EQ(root->getChildByName("panel"), a.get());
    // This lookup stops at direct children, whereas findChildByName also goes down into them.
    EXPECT_EQ(root->getChildByName("button"), nullptr);
    EXPECT_EQ(root->findChildByName("button"), deep.get());
    root->removeChildByTag(1005);
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(root->getChildrenCount(), 0u);
}

namespace {
struct Counted : Node {
    int enters = 0, exits = 0;
    void onEnter() override { Node::onEnter(); ++enters; }
    void onExit() override { Node::onExit(); ++exits; }
};
} // namespace

TEST_F(NodeTest, OwnershipEnterExitAndMovingBetweenParents) {
    Scene* scene = stage();
    // Counted after stage(), because the scene outlives the test body and would otherwise look
    // like a leak.
    int live = Node::liveCount();
    RefPtr<Node> left = Node::create();
    RefPtr<Node> right = Node::create();
    scene->addChild(left);
    scene->addChild(right);
    // No RefPtr is kept here, so the parent's reference is what holds body; a move has to keep it
    // alive between leaving one parent and joining the next.
    auto* body = new Counted();
    left->addChild(body);
    EXPECT_EQ(body->enters, 1);
    body->runAction(MoveBy::create(1, {60, 0}));

    // Kept alive across the move; actions go on without cleanup.
    body->reparent(right.get(), 2);
    EXPECT_EQ(body->getParent(), right.get());
    EXPECT_EQ(body->getZOrder(), 2);
    EXPECT_EQ(body->enters, 2);
    EXPECT_EQ(body->exits, 1);
    director().advanceFrames(30);
    // Half of the one-second move is done after 30 frames, 60 * 0.5 = 30, so the action survived
    // the exit and second enter.
    EXPECT_NEAR(body->getPositionX(), 30, 1e-3f);

    // With cleanup its actions stop.
    body->reparent(left.get(), 0, true);
    EXPECT_EQ(body->numberOfRunningActions(), 0);

    // Removing a subtree frees it.
    left->removeFromParent();
    right->removeFromParent();
    // The local references still hold both nodes after removal; body is freed along with left, its
    // last parent.
    left = nullptr;
    right = nullptr;
    EXPECT_EQ(Node::liveCount(), live);
}
