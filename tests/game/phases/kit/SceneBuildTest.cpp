/*
 * Covers the helpers that build a scene: picture names filled in from a pattern, member names with
 * an index, and sprites created, named, placed and added to a parent in one call.
 */
#include "KitFixture.h"
#include "phases/kit/SceneBuild.h"

namespace {

using kittest::KitTest;

// Plain TEST without the fixture, as these helpers only make strings and need no engine.
TEST(SceneBuildNames, PatternsAndArrayMembers) {
    EXPECT_EQ(SceneBuild::picture("P1_V2_strawberry-0%d.png", 7), "P1_V2_strawberry-07.png");
    EXPECT_EQ(SceneBuild::picture("P1_V7_Cap_%d_%d.png", 3, 1), "P1_V7_Cap_3_1.png");
    // A null pattern is accepted and gives an empty name.
    EXPECT_EQ(SceneBuild::picture(nullptr, 1), "");
    EXPECT_EQ(SceneBuild::indexed("stitchPoints", 92), "stitchPoints[92]");
}

using SceneBuildTest = KitTest;

TEST_F(SceneBuildTest, ASpriteIsNamedPlacedAndAddedAtItsZ) {
    ve::Node* layer = addNode();
    ve::Sprite* berry = SceneBuild::addSprite(layer, "berries[0]", "V2_blue-berry-1.png", {383, 414}, 3);
    ASSERT_NE(berry, nullptr);
    EXPECT_EQ(berry->getParent(), layer);
    EXPECT_EQ(layer->getChildByName("berries[0]"), berry);
    EXPECT_EQ(berry->getPosition(), ve::Vec2(383, 414));
    EXPECT_EQ(berry->getZOrder(), 3);
    EXPECT_EQ(berry->getTextureName(), "V2_blue-berry-1.png");

    ve::Sprite* holder = SceneBuild::addSprite(layer, "expressionHolder", "", {0, 0});
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->getTexture(), nullptr) << "no picture: a carrier only";
    // Without a parent there is nothing to hold the sprite, so the caller gets null and must check
    // for it.
    EXPECT_EQ(SceneBuild::addSprite(nullptr, "lost", "V2_blue-berry-1.png", {0, 0}), nullptr);
}

} // namespace
