/*
 * Builds an eight-part rig on a fresh node and checks the sprites made from its rows, the picture
 * swaps of an expression, and the start, restart and stop of its loops. SetUp makes the rig anew
 * for each test, so a picture changed in one test cannot leak into the next. Parts are addressed
 * by their place in the row list, and the expectations lean on that numbering throughout.
 */
#include <string>

#include "KitFixture.h"
#include "engine/core/IntervalActions.h"
#include "phases/kit/CharacterRig.h"

namespace {

using kittest::KitTest;
using ve::Vec2;

// A fairy in miniature: a body on the root, wings behind it, a head, a lid and a mouth on the head,
// an arm with a hand on it, and one part with its own picture and name.
RigRow fairy() {
    // A part's number is its index in this list, so .parent = 2 means the third row, the head, and
    // a parent must stand before its children. The number in the picture is firstNumber plus the
    // index: 0 + 3 gives P1_Character_3_0.png. Inserting a row shifts the parents, the pictures
    // and the tests' numbers after it.
    return RigRow{.name = "characterParts",
                  .pattern = "P1_Character_%d_0.png",
                  .firstNumber = 0,
                  .parts = {
                      {.parent = RigPart::kRoot, .z = 2, .anchor = {0.5f, 0}, .position = {820, 60}},
                      {.parent = 0, .z = -1, .position = {108.5f, 417}},
                      {.parent = 0, .anchor = {0.5f, 0}, .position = {127.5f, 440}},
                      {.parent = 2, .position = {38.5f, 99}},
                      {.parent = 2, .position = {80.5f, 48}},
                      {.parent = 0, .z = 1, .anchor = {0.2f, 0.1f}, .position = {75.5f, 346}, .opacity = 0},
                      {.parent = 5, .anchor = {0.3f, 0.1f}, .position = {47.8f, 65.3f}, .opacity = 0},
                      {.parent = 2, .z = 8, .picture = "p2_lips_happy.png", .name = "lips"},
                  }};
}

class CharacterRigTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        // Kept so that a test can compare the root part's parent with the very node the rig was
        // built on.
        view = addNode();
        rig = CharacterRig(*view, fairy());
    }
    ve::Node* view = nullptr;
    CharacterRig rig;
};

TEST_F(CharacterRigTest, PartsHangOnTheirParentsWithTheirZAnchorPlaceAndPicture) {
    struct Expect { int part; int parent; int z; Vec2 anchor; Vec2 position; std::uint8_t opacity; const char* picture; const char* name; };
    // Values a row leaves out are pinned here too: z 0, a centred anchor, position (0, 0) and
    // opacity 255. Part 7 has its own picture and name, so neither the pattern nor the
    // "characterParts[7]" form applies to it.
    const Expect table[] = {
        {0, -1, 2, {0.5f, 0}, {820, 60}, 255, "P1_Character_0_0.png", "characterParts[0]"},
        {1, 0, -1, {0.5f, 0.5f}, {108.5f, 417}, 255, "P1_Character_1_0.png", "characterParts[1]"},
        {3, 2, 0, {0.5f, 0.5f}, {38.5f, 99}, 255, "P1_Character_3_0.png", "characterParts[3]"},
        {5, 0, 1, {0.2f, 0.1f}, {75.5f, 346}, 0, "P1_Character_5_0.png", "characterParts[5]"},
        {6, 5, 0, {0.3f, 0.1f}, {47.8f, 65.3f}, 0, "P1_Character_6_0.png", "characterParts[6]"},
        {7, 2, 8, {0.5f, 0.5f}, {0, 0}, 255, "p2_lips_happy.png", "lips"},
    };
    ASSERT_EQ(rig.partCount(), 8);
    for (const Expect& e : table) {
        SCOPED_TRACE(e.part);
        ve::Sprite* part = rig.part(e.part);
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->getParent(), e.parent < 0 ? view : rig.part(e.parent));
        EXPECT_EQ(part->getZOrder(), e.z);
        EXPECT_EQ(part->getAnchorPoint(), e.anchor);
        EXPECT_EQ(part->getPosition(), e.position);
        EXPECT_EQ(part->getOpacity(), e.opacity);
        EXPECT_EQ(part->getTextureName(), e.picture);
        EXPECT_EQ(part->getName(), e.name);
    }
    // Behind its parent: drawn before it, so the body's children start with the wings.
    EXPECT_EQ(rig.part(0)->getChildren().front(), rig.part(1));
    // With eight parts the valid numbers are 0 to 7, and one step outside at either end gives
    // null.
    EXPECT_EQ(rig.part(8), nullptr);
    EXPECT_EQ(rig.part(-1), nullptr);
}

TEST_F(CharacterRigTest, APartNamingALaterParentGoesOnTheRootWithALogLine) {
    ve::Node* root = addNode();
    // Part 0 names part 1, which comes after it in the list. It still gets made, on the root, and
    // part 1 keeps its number: firstNumber 1 + index 1 gives p5_tool2.png.
    CharacterRig broken(*root, RigRow{.name = "parts", .pattern = "p5_tool%d.png", .firstNumber = 1,
                                      .parts = {{.parent = 1}, {.parent = RigPart::kRoot}}});
    ASSERT_EQ(broken.partCount(), 2);
    EXPECT_EQ(broken.part(0)->getParent(), root);
    EXPECT_EQ(broken.part(1)->getTextureName(), "p5_tool2.png");
    EXPECT_EQ(loggedCount("CharacterRig: parts[0] hangs on part 1"), 1);
}

TEST_F(CharacterRigTest, AnExpressionChangesOnlyItsOwnParts) {
    // Part 99 does not exist and must be passed over without harm to the other swaps. Part 2 is
    // not listed, so it keeps its first picture.
    rig.show(RigExpression{"sad", {{3, "P1_Character_14_2.png"}, {4, "P1_Character_17_2.png"}, {99, "nothing.png"}}});
    EXPECT_EQ(rig.part(3)->getTextureName(), "P1_Character_14_2.png");
    EXPECT_EQ(rig.part(4)->getTextureName(), "P1_Character_17_2.png");
    EXPECT_EQ(rig.part(2)->getTextureName(), "P1_Character_2_0.png");
}

TEST_F(CharacterRigTest, WingAndBlinkLoopsRunForeverAndStopAloneWithoutTouchingOtherActions) {
    const std::vector<RigLoop> loops{
        {.part = 1, .framePattern = "P1_Character_1_%d.png", .frames = {0, 1, 2, 3, 4, 5, 5, 4, 3, 2, 1, 0}, .frameTime = 0.05f},
        {.part = 3, .hiddenFor = 2.0f, .shownFor = 0.3f},
    };
    // An action the rig did not start, on the same sprite as the wing loop. At 10 s it outlasts
    // the whole test, so the counts below can tell it from the loop.
    rig.part(1)->runAction(ve::MoveBy::create(10, {100, 0}));
    rig.startLoops(loops);
    rig.startLoops(loops); // started again: replaced, not doubled
    EXPECT_EQ(rig.part(1)->numberOfRunningActions(), 2);

    // 0.675 s in all: 0.6 s for the cycle, then 0.075 s, the middle of the second frame's 0.05 to
    // 0.10 s, so a small timing error cannot change the picture.
    seconds(0.05f * 12 + 0.075f); // a whole cycle of 12 frames, then into the second frame again
    EXPECT_EQ(rig.part(1)->getTextureName(), "P1_Character_1_1.png");
    EXPECT_EQ(rig.part(3)->getOpacity(), 0) << "open eyes for 2 s";
    // Now at 2.075 s, inside the 2.0 to 2.3 s stretch where the lid shows; the next step reaches
    // 2.375 s, in the hidden part of the second cycle.
    seconds(1.4f);
    EXPECT_EQ(rig.part(3)->getOpacity(), 255) << "the lid down for 0.3 s";
    seconds(0.3f);
    EXPECT_EQ(rig.part(3)->getOpacity(), 0);

    rig.stopLoops();
    // The wings stop at 2.375 s on picture 0. A loop still running would show picture 4 one second
    // later, so the comparison does catch a failed stop.
    const std::string wings = rig.part(1)->getTextureName();
    seconds(1);
    EXPECT_EQ(rig.part(1)->getTextureName(), wings);
    EXPECT_EQ(rig.part(1)->numberOfRunningActions(), 1) << "the move goes on";
}

} // namespace
