/*
 * Tests a tray that brings in the tools of one step at a time and sends them off again. Each
 * ToolRow ties the tool at the same index to a step, a resting place, an away place and, if
 * wanted, a hint and a voice line. enter() slides the step's tools in and sets off sound, hint and
 * voice; leave() reverses it, and putBack() returns a dragged tool. Hints are nodes passed in
 * separately and can be shared between steps.
 */
#include "KitFixture.h"
#include "phases/kit/ToolTray.h"
#include "phases/kit/VoiceLines.h"
#include "screens/InputGate.h"

namespace {

using kittest::KitTest;
using ve::Vec2;

constexpr Vec2 kRest{134, 187};
constexpr Vec2 kAway{-334, 187};

class ToolTrayTest : public KitTest {
protected:
    // Order matters: the voice lines need the gate, and the tray is given the voice lines. Tools 0
    // and 1 share both places, so only their step tells them apart.
    void SetUp() override {
        KitTest::SetUp();
        owner = addNode();
        for (int i = 0; i < 3; ++i)
            tools.push_back(box(*owner, "tools[" + std::to_string(i) + "]", {0, 0}, {40, 40}));
        hint = box(*owner, "pickArrow", {10000, 10000}, {10, 10});
        gate = std::make_unique<InputGate>(*owner, "RandomEnable");
        voice = std::make_unique<VoiceLines>(*owner, *gate, 2.0f);
        // Step 1: the eyeliner; step 2: a ring and an earring together.
        tray = std::make_unique<ToolTray>(
            *owner, tools,
            std::vector<ToolRow>{
                {.step = 1, .rest = kRest, .away = kAway, .pickHint = 0, .pickHintAt = {134, 260}, .voice = "time to apply the lipstick.mp3"},
                {.step = 2, .rest = kRest, .away = kAway, .pickHint = 0, .pickHintAt = {134, 250}},
                {.step = 2, .rest = {852, 181}, .away = {-334, 181}, .voice = "apply the mascara.mp3", .voiceDelay = 0.2f},
            },
            ToolMotion{.easeBack = true, .restPulse = 0.95f}, std::vector<ve::Node*>{hint}, voice.get());
    }
    ve::Node* owner = nullptr;
    std::vector<ve::Node*> tools;
    ve::Sprite* hint = nullptr;
    // Declared in the order they depend on each other. Members are destroyed in reverse, so the
    // tray goes before the voice lines and the voice lines before the gate.
    std::unique_ptr<InputGate> gate;
    std::unique_ptr<VoiceLines> voice;
    std::unique_ptr<ToolTray> tray;
};

TEST_F(ToolTrayTest, AStepsToolsComeInWithTheEntrySoundTheirHintAndTheirVoice) {
    EXPECT_EQ(tools[0]->getPosition(), kAway) << "every tool waits away";
    EXPECT_FALSE(hint->isVisible());
    const double start = now();
    tray->enter(1);
    seconds(0.6f);
    EXPECT_EQ(tools[0]->getPosition(), kRest);
    EXPECT_EQ(tools[1]->getPosition(), kAway) << "another step's tool stays away";
    EXPECT_FALSE(hint->isVisible()) << "the hint comes after 0.7 s";
    // 0.6 + 0.2 = 0.8 s, so the two checks stand on either side of the hint's 0.7 s.
    seconds(0.2f);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->getPosition(), Vec2(134, 260));
    auto entry = plays("object entry.mp3");
    ASSERT_EQ(entry.size(), 1u);
    // The entry sound comes 0.1 s after enter(), give or take one frame.
    EXPECT_NEAR(entry[0].time - start, 0.1, 1.0 / 60 + 1e-6);
    EXPECT_EQ(plays("time to apply the lipstick.mp3").size(), 1u);
    EXPECT_LT(tools[0]->getScale(), 1.0f) << "breathing at rest";
}

TEST_F(ToolTrayTest, LeavingSendsTheToolsAwayAndHidesTheHints) {
    tray->enter(1);
    seconds(1);
    tray->leave(1);
    EXPECT_FALSE(hint->isVisible());
    seconds(0.6f);
    EXPECT_EQ(tools[0]->getPosition(), kAway);
    // The resting pulse had shrunk the tool towards 0.95; leaving must stop it and restore full
    // size.
    EXPECT_EQ(tools[0]->getScale(), 1.0f);
    EXPECT_EQ(plays("object exit.mp3").size(), 1u);
}

TEST_F(ToolTrayTest, OneEntrySoundPerStepAndEachToolsOwnVoice) {
    tray->enter(2);
    seconds(1);
    EXPECT_EQ(tools[1]->getPosition(), kRest);
    EXPECT_EQ(tools[2]->getPosition(), Vec2(852, 181));
    // Two tools slide in during this step, but they share a single entry sound.
    EXPECT_EQ(plays("object entry.mp3").size(), 1u);
    EXPECT_EQ(plays("apply the mascara.mp3").size(), 1u);
    EXPECT_EQ(hint->getPosition(), Vec2(134, 250));
}

TEST_F(ToolTrayTest, OnlyTheCurrentStepsToolsAnswerAndAReleasedOneGoesBack) {
    tray->enter(1);
    seconds(1);
    // toolAt() returns the index in `tools`, with -1 for nothing to pick up.
    EXPECT_EQ(tray->toolAt(kRest), 0);
    EXPECT_EQ(tray->toolAt(kAway), -1) << "step 2's ring waits there, not yet offered";
    tray->leave(1);
    // Entered with no time in between, so tool 0 is leaving the spot tool 1 is heading for. Once
    // both have settled, the same point must answer 1 and not 0.
    tray->enter(2);
    seconds(1);
    EXPECT_EQ(tray->toolAt(kRest), 1);
    // Stands in for a drag; putBack() then slides the tool to the rest in its row.
    tools[1]->setPosition(600, 400);
    tray->putBack(1);
    seconds(0.6f);
    EXPECT_EQ(tools[1]->getPosition(), kRest);
}

} // namespace

TEST_F(ToolTrayTest, AHintShownAgainBobsFromItsOwnPlaceNotFromWhereTheLastBobLeftIt) {
    // A second tray over the same nodes, with a hint that bobs 15 down and no voice lines. The
    // fixture's own tray is not entered here, so it does not move the hint.
    ToolTray bobbing(*owner, tools,
                     std::vector<ToolRow>{{.step = 1, .rest = kRest, .away = kAway, .pickHint = 0,
                                           .pickHintAt = {122, 400}}},
                     ToolMotion{.pickHintBob = {0, -15}}, std::vector<ve::Node*>{hint});
    bobbing.enter(1);
    // The hint appears after 0.7 s and takes 0.3 s to go down, so 0.15 s later it is 7.5 below its
    // place.
    seconds(0.7f + 0.15f); // half-way down
    EXPECT_NEAR(hint->getPositionY(), 400 - 7.5f, 1.0f);
    bobbing.showPickHints(); // a release shows it again mid-bob
    seconds(0.3f);
    // Restarting from 392.5, where the first bob was cut off, would bring it to 377.5 instead.
    EXPECT_NEAR(hint->getPositionY(), 385, 0.5f) << "the bob starts over from its place";
    seconds(0.3f);
    EXPECT_NEAR(hint->getPositionY(), 400, 0.5f);
    EXPECT_EQ(hint->numberOfRunningActions(), 1) << "one bob, not one per showing";
}
