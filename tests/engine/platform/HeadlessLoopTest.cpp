/*
 * Runs the loop that has no window and checks its frame stepping, its drawing and its debug
 * outlines. A test opens a loop with chosen options, gives the shared Director a scene, steps
 * frames through the loop and then looks at the Director's counters or at a screenshot loaded back
 * from disk. The fixture resets the Director around each test, because its scene and frame count
 * would otherwise carry over.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/HeadlessLoop.h"
#include "engine/render/ImageFile.h"
#include "engine/render/SdlRenderer.h"

namespace {

// A solid rectangle, enough to see where the scene lands in the picture.
class Block : public ve::Node {
public:
    ve::Color4B color{255, 0, 0, 255};
    void draw(ve::RenderSink& sink, const ve::AffineTransform& world, std::uint8_t) override {
        ve::Size s = getContentSize();
        // The transform is applied here, so the vertices already hold the node's place in the
        // scene. The corners run bottom-left, bottom-right, top-left, top-right, and the vertex
        // array keeps that order.
        ve::Vec2 p[4] = {world.apply({0, 0}), world.apply({s.width, 0}), world.apply({0, s.height}),
                         world.apply({s.width, s.height})};
        const ve::Vertex v[4] = {{p[0].x, p[0].y, 0, 1, color}, {p[1].x, p[1].y, 1, 1, color},
                                 {p[2].x, p[2].y, 0, 0, color}, {p[3].x, p[3].y, 1, 0, color}};
        sink.drawQuad(nullptr, v, ve::BlendFunc::alphaBlend());
    }
};

class HeadlessLoopTest : public ::testing::Test {
protected:
    void SetUp() override { ve::Director::resetInstance(); }
    void TearDown() override {
        ve::Director::resetInstance();
        // Tests that save no picture get here too; removing a file that does not exist just
        // returns an error, which is ignored.
        std::remove(shot.c_str());
    }
    // One file per process: ctest runs these tests side by side.
    std::string shot = "/tmp/velmora-headless-loop-test-" + std::to_string(::getpid()) + ".png";
};

TEST_F(HeadlessLoopTest, WithoutDrawingMakesNoRendererAndStepsFixedFrames) {
    // Remembered so the check below compares with the earlier state instead of assuming that no
    // renderer was active in this process.
    ve::SdlRenderer* before = ve::SdlRenderer::active();
    ve::HeadlessLoop loop({false, false, 1024, 768});
    ASSERT_TRUE(loop.open());
    EXPECT_EQ(loop.renderer(), nullptr);
    EXPECT_EQ(ve::SdlRenderer::active(), before);

    ve::Director::instance().runWithScene(ve::Scene::create());
    std::vector<std::uint64_t> seenAt;
    loop.setBeforeFrame([&] { seenAt.push_back(ve::Director::instance().getFrameCount()); });
    loop.runFrames(90);
    EXPECT_EQ(ve::Director::instance().getFrameCount(), 90u);
    // 90 frames of 1/60 s make 1.5 s of game time, however long the run really took.
    EXPECT_NEAR(ve::Director::instance().getGameTime(), 1.5, 1e-6);
    // The hook runs before each frame's step, once per frame.
    ASSERT_EQ(seenAt.size(), 90u);
    for (std::size_t i = 0; i < seenAt.size(); ++i)
        ASSERT_EQ(seenAt[i], i);
    // Without a renderer there is no picture to save, so the call has to report failure.
    EXPECT_FALSE(loop.screenshot(shot));
}

TEST_F(HeadlessLoopTest, DrawsTheSceneWithDesignYUp) {
    ve::HeadlessLoop loop({true, false, 1024, 768});
    ASSERT_TRUE(loop.open());
    ASSERT_NE(loop.renderer(), nullptr);
    auto scene = ve::Scene::create();
    ve::RefPtr<Block> block(new Block());
    block->setContentSize({100, 100});
    block->setPosition(0, 0); // bottom-left corner of the design space
    scene->addChild(block);
    ve::Director::instance().runWithScene(scene);
    loop.stepFrame();

    ASSERT_TRUE(loop.screenshot(shot));
    auto image = ve::ImageFile::load(shot);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, 1024);
    ASSERT_EQ(image->height, 768);
    // Image rows count down from the top, so design y 50 is row 718. The matching point near the
    // top is checked as well, so a picture drawn upside down fails.
    const std::uint8_t* bottomLeft = image->pixel(50, 768 - 50);
    const std::uint8_t* topLeft = image->pixel(50, 50);
    EXPECT_EQ(bottomLeft[0], 255);
    EXPECT_EQ(bottomLeft[1], 0);
    EXPECT_EQ(topLeft[0], 0);
}

TEST_F(HeadlessLoopTest, DebugBoxesOutlineNodes) {
    ve::HeadlessLoop loop({true, true, 1024, 768});
    ASSERT_TRUE(loop.open());
    auto scene = ve::Scene::create();
    // A plain node has nothing of its own to show, so green found on its edge comes from the debug
    // outline. The box spans y 300 to 400, and the probes sit halfway up, at 350.
    auto empty = ve::Node::create();
    empty->setContentSize({200, 100});
    empty->setPosition(400, 300);
    scene->addChild(empty);
    ve::Director::instance().runWithScene(scene);
    loop.stepFrame();
    ASSERT_TRUE(loop.screenshot(shot));
    auto image = ve::ImageFile::load(shot);
    ASSERT_TRUE(image);
    // On the left edge of the box (x = 400) the outline is green; inside it stays black.
    const std::uint8_t* edge = image->pixel(400, 768 - 350);
    const std::uint8_t* inside = image->pixel(500, 768 - 350);
    EXPECT_GT(edge[1], 150);
    EXPECT_EQ(edge[0], 0);
    EXPECT_EQ(inside[1], 0);
}

} // namespace
