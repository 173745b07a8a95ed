/*
 * Checks calls that cross between the game and its host, in both directions. A call from the host
 * is held until a frame starts, so the tests look at the state before and after stepFrame(). Calls
 * to the host go through HostBridge, which records them together with whether a method was found.
 */
#include <thread>

#include "app/Globals.h"
#include "app/NativeBridge.h"
#include "app/ViewShrink.h"
#include "app/demoClass.h"
#include "engine/Log.h"
#include "engine/core/Action.h"
#include "engine/data/KeyValueStore.h"
#include "host/DesktopHost.h"
#include "host/HostBridge.h"
#include "tests/game/app/RuntimeFixture.h"

namespace {

using apptest::RuntimeTest;

TEST_F(RuntimeTest, HostCallFromAnotherThreadIsAppliedAtTheStartOfTheNextFrame) {
    GameOptions o = options();
    o.startClass = "PlaceholderScene";
    launch(o);
    runtime->stepFrame();
    ve::Layer* layer = screen();
    ASSERT_NE(layer, nullptr);

    // Joining first means the call has fully returned, so the only thing left to wait for is the
    // next frame.
    std::thread host([] { NativeBridge::ScaleMyView("-61"); });
    host.join();
    runtime->advanceSeconds(0); // no frame: nothing may change yet
    EXPECT_FLOAT_EQ(ScalePixels, 100.0f);
    EXPECT_FALSE(IsScaleWithAnimation);

    runtime->stepFrame();
    // The request "-61" comes out as -60, while the log line below keeps the raw text.
    EXPECT_FLOAT_EQ(ScalePixels, -60.0f);
    EXPECT_TRUE(ve::Log::contains("-61 View Scale"));
    // Applied before the screen's frame callback, which took it in the same frame.
    EXPECT_FALSE(IsScaleWithAnimation);
    // The tagged action and the moved anchor show that the screen has already acted on the request
    // within this one step.
    EXPECT_NE(layer->getActionByTag(ViewShrink::kActionTag), nullptr);
    EXPECT_EQ(layer->getAnchorPoint(), ve::Vec2(0.5f, 0.0f));
}

TEST_F(RuntimeTest, ShareFinishedLogsSharingDoneOnTheNextFrame) {
    launch();
    data.write("Image_Save.png", "not really a picture, only bytes to copy");
    // Marks the log before the call, so the first search proves the message is not written
    // straight away and the second finds it after one frame.
    std::size_t cursor = ve::Log::count();
    demoClass::Open_Share_Sheet();
    for (const std::string& line : ve::Log::linesSince(cursor))
        EXPECT_EQ(line.find("Sharing Done"), std::string::npos) << "logged before the frame loop ran";
    runtime->stepFrame();
    bool done = false;
    for (const std::string& line : ve::Log::linesSince(cursor))
        done = done || line == "Sharing Done";
    EXPECT_TRUE(done);
    EXPECT_FALSE(runtime->host().lastSharedFile().empty());
    // The host's flag was set and cleared through the game's store.
    EXPECT_EQ(ve::KeyValueStore::instance().getInt("V3_actionOnShare", -1), 0);
}

TEST_F(RuntimeTest, MissingHostMethodIsASilentNoOp) {
    launch();
    int before = runtime->host().languageId();
    // With both methods gone, the two calls below have nothing to reach in the host.
    HostBridge::instance().removeMethod(HostBridge::kActivityClass, "call_multilang", HostBridge::kStringArg);
    HostBridge::instance().removeMethod(HostBridge::kActivityClass, "hideMore", HostBridge::kNoArg);
    // Empties the call record, so the two entries counted at the end can only come from this
    // test's calls.
    HostBridge::instance().takeCalls();
    std::size_t cursor = ve::Log::count();

    demoClass::My_LanguageCodeIs(7);
    demoClass::TevPromotion_HideMoreButton();
    runtime->stepFrame();

    EXPECT_TRUE(ve::Log::linesSince(cursor).empty());
    EXPECT_EQ(runtime->host().languageId(), before);
    auto calls = HostBridge::instance().takeCalls();
    // Failed calls are still recorded, in order, with found set to false; nothing else reports
    // them, as the log stays empty.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_FALSE(calls[0].found);
    EXPECT_FALSE(calls[1].found);
}

} // namespace
