/*
 * Tests the four-button panel that scales and turns a shape. Presses go through pressAt(), which
 * finds the button by touch point and then presses it, so a dimmed or bouncing button is refused
 * just as a finger would find it. The shape itself holds the scale and rotation; the panel keeps
 * them within its PinchRow limits and dims the button that can go no further. The last test covers
 * the slide in and out.
 */
#include <string>

#include "KitFixture.h"
#include "phases/kit/PinchPanel.h"

namespace {

using kittest::KitTest;
using ve::Vec2;

class PinchPanelTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        ve::Node* root = addNode();
        panel = box(*root, "pinchPanel", {2000, 386}, {108, 430});
        // Places are in the panel's own space, as the buttons are its children; they move along
        // when the panel does.
        const Vec2 places[4] = {{54, 375}, {54, 294}, {54, 138}, {54, 59}};
        for (int i = 0; i < 4; ++i)
            buttons[i] = box(*panel, "pinchButtons[" + std::to_string(i) + "]", places[i], {60, 60});
        shape = box(*root, "shape", {556, 143}, {80, 80});
    }
    // The dress's limits: 0.6 to 1.0, a fresh shape at (0.8, 1.0).
    PinchPanel dressPanel() { return PinchPanel(panel, buttons, PinchRow{.minScale = 0.6f, .maxScale = 1.0f}); }
    // A press through the touch test, as a phase's handler makes it; false when nothing answered.
    bool pressAt(PinchPanel& pinch, int b) {
        seconds(0.25f); // the last bounce is over
        // Button numbers start at 1 because buttonAt() returns 0 for no hit, hence b - 1 for the
        // array. The point is turned into world space, which is what buttonAt() takes.
        const Vec2 at = panel->convertToWorldSpace(buttons[b - 1]->getPosition());
        const int hit = pinch.buttonAt(at);
        if (hit == 0)
            return false;
        EXPECT_EQ(hit, b);
        pinch.press(hit, *shape);
        return true;
    }

    ve::Sprite* panel = nullptr;
    std::array<ve::Node*, 4> buttons{};
    ve::Sprite* shape = nullptr;
};

TEST_F(PinchPanelTest, GrowAndShrinkStopExactlyAtTheLimitsAndDimTheirButton) {
    PinchPanel pinch = dressPanel();
    // Puts the panel straight at its shown place, so no slide has to run first.
    panel->setPosition(957, 386);
    shape->setScale(0.8f, 1.0f);

    struct Step { int button; float scaleX, scaleY; std::uint8_t growOpacity, shrinkOpacity; bool answers; };
    // Each row is a press and the state expected after it. The first shrink starts from an uneven
    // (0.8, 1.0) and ends at 0.7 on both axes: the width less 0.1, with the height brought level.
    // Moving off a limit brightens the dimmed button again, as the grow from 0.6 to 0.7 does.
    const Step steps[] = {
        {PinchPanel::Grow, 0.8f, 1.0f, 255, 255, true},   // a fresh shape is already at full height: nothing
        {PinchPanel::Shrink, 0.7f, 0.7f, 255, 255, true},
        {PinchPanel::Shrink, 0.6f, 0.6f, 255, 150, true}, // at the minimum: shrink dims
        {PinchPanel::Shrink, 0.6f, 0.6f, 255, 150, false},// a dimmed button does not answer
        {PinchPanel::Grow, 0.7f, 0.7f, 255, 255, true},
        {PinchPanel::Grow, 0.8f, 0.8f, 255, 255, true},
        {PinchPanel::Grow, 0.9f, 0.9f, 255, 255, true},
        {PinchPanel::Grow, 1.0f, 1.0f, 150, 255, true},   // four steps of 0.1 reach the maximum exactly
        {PinchPanel::Grow, 1.0f, 1.0f, 150, 255, false},
    };
    int i = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "step " << i++);
        EXPECT_EQ(pressAt(pinch, s.button), s.answers);
        // Repeated steps of 0.1 are not exact in floating point, so the scale is compared with a
        // small margin.
        EXPECT_NEAR(shape->getScaleX(), s.scaleX, 1e-4f);
        EXPECT_NEAR(shape->getScaleY(), s.scaleY, 1e-4f);
        EXPECT_EQ(buttons[1]->getOpacity(), s.growOpacity);
        EXPECT_EQ(buttons[2]->getOpacity(), s.shrinkOpacity);
    }
    pinch.reset();
    // Grow was left dimmed at 150 by the last steps; reset() brightens it for the next shape.
    EXPECT_EQ(buttons[1]->getOpacity(), 255);
}

TEST_F(PinchPanelTest, APonyShapeGrowsAtOnceAndDimsEachButtonOnThePressThatReachesItsLimit) {
    // The pony's limits are 0.7 and 1.3 and its fresh shape is 1.0: three grows, then six shrinks.
    PinchPanel pinch(panel, buttons, PinchRow{.minScale = 0.7f, .maxScale = 1.3f});
    shape->setScale(1.0f);
    // The panel is left at x = 2000 here, and the touch test still finds its buttons. 1.0 + 3 x
    // 0.1 = 1.3, so the third press both answers and dims the button.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(pressAt(pinch, PinchPanel::Grow));
    EXPECT_NEAR(shape->getScaleX(), 1.3f, 1e-4f);
    EXPECT_EQ(buttons[1]->getOpacity(), 150);
    // 1.3 - 6 x 0.1 = 0.7: the sixth press still answers, and only the one after it is refused.
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(pressAt(pinch, PinchPanel::Shrink));
    EXPECT_NEAR(shape->getScaleY(), 0.7f, 1e-4f);
    EXPECT_EQ(buttons[2]->getOpacity(), 150);
    EXPECT_FALSE(pressAt(pinch, PinchPanel::Shrink));
}

TEST_F(PinchPanelTest, TurnsGoTenDegreesAndABouncingButtonWaits) {
    PinchPanel pinch = dressPanel();
    ASSERT_TRUE(pressAt(pinch, PinchPanel::TurnRight));
    ASSERT_TRUE(pressAt(pinch, PinchPanel::TurnRight));
    ASSERT_TRUE(pressAt(pinch, PinchPanel::TurnLeft));
    // Two turns right and one left: 10 + 10 - 10 = 10 degrees.
    EXPECT_FLOAT_EQ(shape->getRotation(), 10);
    EXPECT_EQ(plays("Other button.mp3").size(), 3u);
    // Pressed directly, without the wait in pressAt(), so the button is still bouncing when the
    // next line asks for it.
    pinch.press(PinchPanel::TurnLeft, *shape);
    EXPECT_EQ(pinch.buttonAt(panel->convertToWorldSpace(buttons[3]->getPosition())), 0) << "mid-bounce";
}

TEST_F(PinchPanelTest, ThePanelSlidesInAndOutAlongX) {
    PinchPanel pinch = dressPanel();
    pinch.show();
    EXPECT_FALSE(pinch.isIdle());
    EXPECT_EQ(plays("pannel entry.mp3").size(), 1u);
    // A little longer than the slide, which leaves the panel idle. Only x changes, from 2000 to
    // 957; y stays 386.
    seconds(0.35f);
    EXPECT_TRUE(pinch.isIdle());
    EXPECT_EQ(panel->getPosition(), Vec2(957, 386));
    pinch.hide();
    seconds(0.35f);
    EXPECT_EQ(panel->getPosition(), Vec2(2000, 386));
}

} // namespace
