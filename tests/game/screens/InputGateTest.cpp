/*
 * Checks how an InputGate's busy flag is set, held and cleared as game time passes. The fixture
 * starts a fresh engine on the director's clock, runs an empty scene and adds one layer, and the
 * gates schedule their clears on that layer under a name. The tests move time with seconds() and
 * read busy() shortly before and after a clear is due.
 */
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "screens/InputGate.h"
#include "tests/support/FreshEngine.h"

namespace {

class InputGateTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::freshEngine(VELMORA_TEST_ASSET_DIR, [] { return ve::Director::instance().getGameTime(); });
        director().runWithScene(ve::Scene::create());
        auto layer = ve::Layer::create();
        owner = layer.get();
        director().getRunningScene()->addChild(layer);
    }
    void TearDown() override { testsupport::releaseEngine(); }

    ve::Director& director() { return ve::Director::instance(); }
    void seconds(float s) { director().advanceSeconds(s); }

    ve::Layer* owner = nullptr;
};

TEST_F(InputGateTest, LockedTwiceItClearsAtTheLaterOfTheTwoTimes) {
    struct Case {
        const char* what;
        float first;
        float gap; // between the two locks
        float second;
        float clearsAt; // from the first lock
    };
    const Case cases[] = {
        {"a short lock inside a long one", 2.0f, 0.5f, 0.5f, 2.0f},
        {"a long lock over a short one", 0.5f, 0.25f, 2.0f, 2.25f},
        {"the same lock again", 1.0f, 0.5f, 1.0f, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InputGate gate(*owner, "RandomEnable");
        gate.lock(c.first);
        seconds(c.gap);
        gate.lock(c.second);
        // Stops 0.05 s before the expected clear, then steps past it: in the first row 0.5 + 1.45
        // = 1.95 s is still busy and 2.05 s is free.
        seconds(c.clearsAt - c.gap - 0.05f);
        EXPECT_TRUE(gate.busy());
        seconds(0.1f);
        EXPECT_FALSE(gate.busy());
        EXPECT_FALSE(owner->isScheduled("RandomEnable"));
    }
}

TEST_F(InputGateTest, GatesSharingAReEnablerBothWaitForTheLongerLock) {
    // Two flags cleared by one re-enabler, as touchBusy and actionCommitted by setIsTouch.
    InputGate* pair[2] = {};
    // The callback has to be given to the constructors, so it reaches the gates through pointers
    // filled in afterwards, before any time passes.
    auto clearBoth = [&](float) {
        pair[0]->clear();
        pair[1]->clear();
    };
    InputGate touchBusy(*owner, "setIsTouch", {}, clearBoth);
    InputGate actionCommitted(*owner, "setIsTouch", {}, clearBoth);
    pair[0] = &touchBusy;
    pair[1] = &actionCommitted;
    touchBusy.lock(2.0f);
    actionCommitted.lock(0.5f);
    seconds(1.9f);
    EXPECT_TRUE(touchBusy.busy());
    EXPECT_TRUE(actionCommitted.busy());
    seconds(0.2f);
    EXPECT_FALSE(touchBusy.busy());
    EXPECT_FALSE(actionCommitted.busy());
}

TEST_F(InputGateTest, ALockUnderAnotherNameTakesOverThePendingClear) {
    // The back key of a phase whose start-up re-enabler has its own name.
    std::vector<bool> applied;
    InputGate backKey(*owner, "KeyPadEnable", [&](bool busy) { applied.push_back(busy); });
    backKey.lock(3.0f, "keyPadTouch");
    seconds(1.0f);
    // Made at 1.0 s, this lock moves the clear from 3.0 s to 5.0 s, so the gate is read at 4.9 s
    // and 5.1 s.
    backKey.lock(4.0f);
    EXPECT_FALSE(owner->isScheduled("keyPadTouch"));
    EXPECT_TRUE(owner->isScheduled("KeyPadEnable"));
    seconds(3.9f);
    EXPECT_TRUE(backKey.busy());
    seconds(0.2f);
    EXPECT_FALSE(backKey.busy());
    // One call per lock and a single one for the clear: a leftover first clear would add another
    // false.
    EXPECT_EQ(applied, (std::vector<bool>{true, true, false}));
}

TEST_F(InputGateTest, HeldItStaysSetUntilClearedAndClearAfterDoesNotSetIt) {
    InputGate touch(*owner, "TouchEnable");
    touch.lock(0.5f);
    touch.hold();
    seconds(2.0f);
    EXPECT_TRUE(touch.busy()) << "the pending clear went with the hold";
    touch.clear();
    EXPECT_FALSE(touch.busy());

    // On a free gate clearAfter leaves busy() false; after a hold it gives the hold an end.
    touch.clearAfter(1.0f);
    EXPECT_FALSE(touch.busy());
    touch.hold();
    touch.clearAfter(1.0f);
    seconds(0.9f);
    EXPECT_TRUE(touch.busy());
    seconds(0.2f);
    EXPECT_FALSE(touch.busy());
}

} // namespace
