/*
 * Checks the setting panel inside a running phase: how its items are laid out, how previous and
 * next move between phases, and how its completion signals animate the items. Most steps are real
 * taps at a button's world position, so hit testing takes part; two tests also call
 * ActionOnSettingPanel directly to reach the panel's own checks. whichLevel changes within a frame
 * of an accepted tap, while the new screen is checked once the fade is over.
 */
#include "PhaseFixture.h"
#include "screens/PhaseGlobals.h"

namespace phasetest {
namespace {

// A node's position is in its parent's space, so the parent has to convert it; tap expects world
// coordinates.
ve::Vec2 worldOf(ve::Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); }

TEST_F(PhaseTest, PanelBuildsItsItemsInMenuOrderWithTagsAndParksTheTools) {
    start("Phase2_DressView");
    SettingPanel* panel = phase()->settingPanel();
    ASSERT_NE(panel->menu, nullptr);
    // Child order is what counts here, and it is not tag order: 1000 comes fifth. Phase 2 is used
    // because it has both a previous and a next button.
    const int order[] = {1001, 1002, 1003, 1004, 1000, 1005, 1006};
    const auto& items = panel->menu->getChildren();
    ASSERT_EQ(items.size(), std::size(order));
    for (std::size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(items[i]->getTag(), order[i]) << i;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(panel->toolItems[i]->getPosition(), ve::Vec2(10000000, 10000000));
        EXPECT_EQ(panel->toolItems[i]->isEnabled(), i == 0);
    }
    const float w = panel->toolItems[0]->boundingBox().size.width;
    // The x follows the width of the first tool: 60, that width and a gap of 10, so an 80 wide
    // tool would give 150.
    EXPECT_EQ(panel->prevButton->getPosition(), ve::Vec2(60 + w + 10, 708));
    EXPECT_EQ(panel->nextButton->getPosition(), ve::Vec2(964, 708));
}

TEST_F(PhaseTest, SteppingPastEitherEndRestoresTheBoundAndDoesNothingElse) {
    struct Case {
        const char* phase;
        int levelAtTap; // as left behind by whatever opened the phase
        int tag;
        int kept;
    };
    // The level is deliberately out of step with the phase, since phase 1 has no previous button
    // and phase 6 no next. A step would give 0 or 7, outside 1 to 6.
    const Case cases[] = {{"Phase6_FruitCollection", 1, SettingPanel::kPrevTag, 1},
                          {"Phase2_DressView", 6, SettingPanel::kNextTag, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        start(c.phase);
        // Waits out the back key's start lock, so that the key still being on afterwards shows the
        // refused step left it alone.
        seconds(3.1);
        ASSERT_TRUE(phase()->isBackKeyEnabled());
        // Has to follow start, which sets whichLevel to the phase's own level.
        whichLevel = c.levelAtTap;
        SettingPanel* panel = phase()->settingPanel();
        panel->ActionOnSettingPanel(c.tag == SettingPanel::kPrevTag ? panel->prevButton : panel->nextButton);
        frames(1);
        EXPECT_EQ(whichLevel, c.kept);
        EXPECT_FALSE(leaving());
        EXPECT_TRUE(phase()->isBackKeyEnabled());
        EXPECT_TRUE(panel->prevButton->isEnabled());
        EXPECT_EQ(effectsPlayed("Other button.mp3"), 0);
    }
}

TEST_F(PhaseTest, FirstPhaseHasNoPreviousAndLastHasNoNext) {
    start("Phase_1_BottleMaker");
    EXPECT_EQ(phase()->settingPanel()->prevButton, nullptr);
    ASSERT_NE(phase()->settingPanel()->nextButton, nullptr);
    tap({60 + 80, 708}); // where a previous button would be
    frames(1);
    EXPECT_FALSE(leaving());
    start("Phase6_FruitCollection");
    EXPECT_EQ(phase()->settingPanel()->nextButton, nullptr);
    // The place where the next button stands in phase 2.
    tap({964, 708});
    frames(1);
    EXPECT_FALSE(leaving());
}

TEST_F(PhaseTest, NextAndPreviousOpenTheNeighbourThroughTheFade) {
    struct Case {
        const char* from;
        bool next;
        const char* to;
        int level;
    };
    const Case cases[] = {{"HourseView", true, "Phase6_FruitCollection", 6},
                          {"Phase_1_BottleMaker", true, "Phase2_DressView", 2},
                          {"Phase4_MakeUp", false, "Phase3_Dressup", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        start(c.from);
        // Far short of the back key's three seconds: the panel's buttons do not wait for that
        // lock.
        seconds(0.2);
        SettingPanel* panel = phase()->settingPanel();
        tap(worldOf(c.next ? panel->nextButton : panel->prevButton));
        frames(1);
        EXPECT_TRUE(director().isInTransition());
        EXPECT_EQ(whichLevel, c.level);
        EXPECT_TRUE(logged(c.next ? "NEXT" : "PREVIOUS"));
        finishFade();
        EXPECT_EQ(runningScreenClass(), c.to);
    }
}

TEST_F(PhaseTest, DoubleTapOnNextCannotSkipTwoPhases) {
    start("Phase2_DressView");
    seconds(0.2);
    const ve::Vec2 next = worldOf(phase()->settingPanel()->nextButton);
    tap(next);
    tap(next); // same frame: the button is already off
    frames(1);
    tap(next); // the fade swallows this one
    // One accepted tap takes 2 to 3; a second would have made it 4. The single button sound below
    // confirms the same.
    EXPECT_EQ(whichLevel, 3);
    finishFade();
    EXPECT_EQ(runningScreenClass(), "Phase3_Dressup");
    EXPECT_EQ(whichLevel, 3);
    EXPECT_EQ(effectsPlayed("Other button.mp3"), 1);
}

TEST_F(PhaseTest, OldPhaseTimersAreStoppedDuringTheFade) {
    start("Phase3_Dressup");
    seconds(0.2);
    PhaseFrame* old = phase();
    int ticks = 0;
    // One probe sits on the phase and one on a child, so stopping only the phase's own timers
    // would not be enough. Both add to the same counter.
    old->schedule([&ticks](float) { ++ticks; }, "probe");
    old->homeButton->schedule([&ticks](float) { ++ticks; }, "probe");
    frames(2);
    ASSERT_GT(ticks, 0);
    tap(worldOf(old->settingPanel()->nextButton));
    const int atTap = ticks;
    // The 80 frames are only an upper limit. The loop leaves as soon as the fade ends, and the
    // class check below fails if it never did.
    for (int i = 0; i < 80; ++i) {
        frames(1);
        if (!director().isInTransition())
            break;
        EXPECT_LE(ticks, atTap + 1) << "frame " << i; // the tap's own frame may still tick once
    }
    EXPECT_EQ(runningScreenClass(), "Phase4_MakeUp");
}

TEST_F(PhaseTest, PanelIgnoresTapsWhileTheCameraIsOpen) {
    start("Phase4_MakeUp"); // its panel lies above the photo
    seconds(2.4); // the make-up takes touches 2.3 s in
    ASSERT_NE(openCapture(), nullptr);
    tap(worldOf(phase()->settingPanel()->nextButton));
    // The direct call goes past hit testing, so the panel itself must refuse while the camera is
    // open.
    phase()->settingPanel()->ActionOnSettingPanel(phase()->settingPanel()->nextButton);
    frames(1);
    EXPECT_EQ(whichLevel, 4);
    EXPECT_FALSE(leaving());
}

TEST_F(PhaseTest, CompletionSignalsPulseOrColumnTheItems) {
    start("Phase_1_BottleMaker");
    settingP1->OpenSettingPanel();
    EXPECT_EQ(settingP1->nextButton->numberOfRunningActions(), 1);
    seconds(0.3);
    EXPECT_NEAR(settingP1->nextButton->getScale(), 0.9f, 0.02f);

    start("Phase6_FruitCollection");
    seconds(0.2);
    setting6->OpenSettingPanelWithLevel();
    EXPECT_EQ(effectsPlayed("Other button.mp3"), 1);
    // The previous button stays off while the items move into their column, and is on again when
    // checked 1.05 s later.
    EXPECT_FALSE(setting6->prevButton->isEnabled());
    EXPECT_EQ(setting6->toolItems[1]->numberOfRunningActions(), 2); // the move and the pulse
    seconds(1.05);
    EXPECT_TRUE(setting6->prevButton->isEnabled());
    const ve::Vec2 first = setting6->toolItems[0]->getPosition();
    const float h = setting6->toolItems[2]->boundingBox().size.height;
    // Each item sits its height plus 10 below the one before, so the third is two such steps under
    // the first: 180 for a height of 80.
    EXPECT_NEAR(setting6->toolItems[2]->getPositionY(), first.y - 2 * (h + 10), 0.5f);
}

} // namespace
} // namespace phasetest
