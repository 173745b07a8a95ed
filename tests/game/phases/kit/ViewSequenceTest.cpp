#include <string>
#include <vector>

#include "KitFixture.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/TextureCache.h"
#include "engine/data/FileUtils.h"
#include "phases/kit/ViewSequence.h"

namespace {

using kittest::KitTest;
using ve::Vec2;

class ViewSequenceTest : public KitTest {
protected:
    // Three views: the first on screen and shrinking away (as the potion views), the second leaving
    // in two steps (as the fruit games), the third the last.
    void build() {
        views = std::make_unique<ViewSequence>(
            *addNode(), std::vector<ViewRow>{
                       {.name = "viewLayers[0]", .startsOnScreen = true, .shrinksWhileAway = true},
                       {.name = "viewLayers[1]", .z = 2, .out = {{{-1024, 0}, 1.0f}, {{-2048, 0}, 1.0f}}},
                       {.name = "viewLayers[2]", .inTime = 1.5f},
                   });
        for (int n = 1; n <= 3; ++n)
            views->onSetView(n, [this, n] { calls.push_back(n); });
    }
    std::unique_ptr<ViewSequence> views;
    std::vector<int> calls;
};

TEST_F(ViewSequenceTest, ViewsWaitOffScreenToTheRightUntilTheirTurn) {
    build();
    EXPECT_EQ(views->current(), 0);
    EXPECT_EQ(views->layer(1)->getPosition(), Vec2(0, 0));
    EXPECT_EQ(views->layer(2)->getPosition(), Vec2(1024, 0));
    EXPECT_EQ(views->layer(2)->getZOrder(), 2);
    EXPECT_EQ(views->layer(3)->getName(), "viewLayers[2]");
    // Numbers on either side of 1 to 3 give null rather than a neighbouring layer.
    EXPECT_EQ(views->layer(0), nullptr);
    EXPECT_EQ(views->layer(4), nullptr);
    EXPECT_TRUE(calls.empty());
}

TEST_F(ViewSequenceTest, EachSlideCallsItsSetViewOnceAndMovesBothLayers) {
    build();
    ASSERT_TRUE(views->next()); // view 1 is already in place: only its set-up
    EXPECT_EQ(calls, std::vector<int>{1});
    seconds(2);
    EXPECT_EQ(calls, std::vector<int>{1});

    ASSERT_TRUE(views->next());
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    EXPECT_EQ(views->current(), 2);
    seconds(0.5f);
    // Half of a one-second slide over 1024 is 512; one frame covers about 17, which the margin of
    // 20 allows for.
    EXPECT_NEAR(views->layer(1)->getPositionX(), -512, 20);
    EXPECT_EQ(views->layer(1)->getScale(), 1.0f) << "still on its way out";
    seconds(0.55f);
    EXPECT_EQ(views->layer(1)->getPosition(), Vec2(-1024, 0));
    // The layer shrinks only after it has arrived at -1024, 1.05 s into the slide.
    EXPECT_EQ(views->layer(1)->getScale(), 0.0f);
    EXPECT_EQ(views->layer(2)->getPosition(), Vec2(0, 0));

    ASSERT_TRUE(views->next());
    seconds(1.0f);
    EXPECT_NEAR(views->layer(2)->getPositionX(), -1024, 2) << "first step of two";
    EXPECT_NE(views->layer(3)->getPosition(), Vec2(0, 0)) << "a 1.5 s slide in";
    // Two seconds in all: the second step out ends at -2048, and the 1.5 s slide in has finished
    // as well.
    seconds(1.0f);
    EXPECT_EQ(views->layer(2)->getPosition(), Vec2(-2048, 0));
    EXPECT_EQ(views->layer(3)->getPosition(), Vec2(0, 0));
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
}

TEST_F(ViewSequenceTest, PastTheLastViewNothingMovesAndNothingIsSetUpAgain) {
    build();
    // Called without waiting, so the slides overlap. After 3 s the last view must still be in
    // place, with each set-up run once and in order.
    for (int i = 0; i < 3; ++i)
        views->next();
    seconds(3);
    EXPECT_FALSE(views->next());
    EXPECT_EQ(views->current(), 3);
    seconds(2);
    EXPECT_EQ(views->layer(3)->getPosition(), Vec2(0, 0));
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
}

// A view's pictures are read while it slides in, and the next view's, where it is built already,
// while this one plays; never two views ahead. Sprites with no picture file are left out.
TEST_F(ViewSequenceTest, AViewAndTheNextBuiltOneAreExpectedAsItSlidesInButNotFurther) {
    ve::TextureCache::instance().setPathResolver(
        [](const std::string& name) { return ve::FileUtils::instance().fullPathForFilename(name); });
    build();
    auto background = ve::Sprite::create("V2_Bgipad.png");
    views->layer(2)->addChild(background);
    box(*views->layer(2), "plain", {10, 10}, {20, 20});
    auto group = ve::Node::create();
    group->addChild(ve::Sprite::create("P6_V4_tree.png"));
    views->layer(3)->addChild(group);

    ASSERT_TRUE(views->next());
    EXPECT_EQ(stage()->expectedPictures(), std::vector<std::string>{"V2_Bgipad.png"});
    ASSERT_TRUE(views->next());
    EXPECT_EQ(stage()->expectedPictures(), (std::vector<std::string>{"V2_Bgipad.png", "P6_V4_tree.png"}));
}

// Built for a screen that is not running yet (a phase made before its fade), the views name their
// pictures to their own scene, not to the screen still running.
TEST_F(ViewSequenceTest, AViewBuiltBeforeItsSceneRunsIsExpectedByItsOwnScene) {
    ve::TextureCache::instance().setPathResolver(
        [](const std::string& name) { return ve::FileUtils::instance().fullPathForFilename(name); });
    auto coming = ve::Scene::create();
    auto parent = ve::Node::create();
    coming->addChild(parent);
    ViewSequence sequence(*parent, {{.name = "viewLayers[0]", .startsOnScreen = true}, {.name = "viewLayers[1]"}});
    sequence.layer(2)->addChild(ve::Sprite::create("V2_Bgipad.png"));
    ASSERT_TRUE(sequence.next());
    EXPECT_TRUE(stage()->expectedPictures().empty());
    EXPECT_EQ(coming->expectedPictures(), std::vector<std::string>{"V2_Bgipad.png"});
}

} // namespace
