/*
 * Checks how the game's static calls travel through the shared HostBridge. A handler is registered
 * under a class, a method and a signature; a call looks up that combination, passes one string
 * argument and is recorded whether or not a handler was found. Handlers and records outlast a
 * single test, so the fixture clears both before and after each one.
 */
#include <gtest/gtest.h>

#include "app/GoogleAnalytics.h"
#include "app/demoClass.h"
#include "host/HostBridge.h"

namespace {

struct HostBridgeTest : testing::Test {
    void SetUp() override {
        HostBridge::instance().removeAll();
        HostBridge::instance().takeCalls();
    }
    // Handlers registered by a test may hold references to its locals, so none may remain for the
    // next test.
    void TearDown() override { SetUp(); }
};

} // namespace

TEST_F(HostBridgeTest, EachOperationReachesItsTableMethod) {
    // Each row pairs a game call with the handler it must reach. Numbers arrive as text, 19 as
    // "19", and the popup's true and false go to two different methods.
    struct Case {
        void (*call)();
        const char* className;
        const char* method;
        const char* signature;
        const char* argument;
    } cases[] = {
        {[] { demoClass::My_LanguageCodeIs(19); }, HostBridge::kActivityClass, "call_multilang", HostBridge::kStringArg, "19"},
        {[] { demoClass::TevPromotion_ShowMoreButton(); }, HostBridge::kActivityClass, "showMore", HostBridge::kNoArg, ""},
        {[] { demoClass::TevPromotion_HideMoreButton(); }, HostBridge::kActivityClass, "hideMore", HostBridge::kNoArg, ""},
        {[] { demoClass::TevPromotion_ShowHomeScreenPopup(true); }, HostBridge::kActivityClass, "mainScreenTrue", HostBridge::kNoArg, ""},
        {[] { demoClass::TevPromotion_ShowHomeScreenPopup(false); }, HostBridge::kActivityClass, "mainScreenFalse", HostBridge::kNoArg, ""},
        {[] { demoClass::saveToGallry("Image_Save.png"); }, HostBridge::kBridgeClass, "SaveImageToGallery", HostBridge::kStringArg, "Image_Save.png"},
        {[] { demoClass::Open_Share_Sheet(); }, HostBridge::kBridgeClass, "SaveImageAndroidJNI", HostBridge::kStringArg, "Image_Save.png"},
        {[] { demoClass::ExitApp(); }, HostBridge::kActivityClass, "getInstance", HostBridge::kNoArg, ""},
        {[] { GoogleAnalytics::setTrackerWithTrackingId("UA-1"); }, HostBridge::kAnalyticsClass, "setTrackerWithTrackingId", HostBridge::kStringArg, "UA-1"},
        {[] { GoogleAnalytics::sendScreen("Velmora_LevelScreen"); }, HostBridge::kAnalyticsClass, "sendScreen", HostBridge::kStringArg, "Velmora_LevelScreen"},
    };
    for (const auto& c : cases) {
        // No row expects this text, so a call that arrives without an argument can be told from
        // one that never arrives.
        std::string received = "(not called)";
        HostBridge::instance().registerMethod(c.className, c.method, c.signature,
                                              [&](const std::string& arg) { received = arg; });
        c.call();
        EXPECT_EQ(received, c.argument) << c.method;
        // Taking the calls also empties the record, so each row counts only its own.
        auto calls = HostBridge::instance().takeCalls();
        ASSERT_EQ(calls.size(), 1u) << c.method;
        EXPECT_TRUE(calls[0].found);
        EXPECT_EQ(calls[0].method, c.method);
        // The handler refers to received, which ends with this pass of the loop.
        HostBridge::instance().removeMethod(c.className, c.method, c.signature);
    }
}

TEST_F(HostBridgeTest, AMissingMethodIsASilentNoOp) {
    int calledWithOtherSignature = 0;
    // Same class and method name but the other signature, so the lookup must not accept it.
    HostBridge::instance().registerMethod(HostBridge::kActivityClass, "call_multilang", HostBridge::kNoArg,
                                          [&](const std::string&) { ++calledWithOtherSignature; });
    demoClass::My_LanguageCodeIs(3);
    demoClass::TevPromotion_ShowMoreButton();
    EXPECT_EQ(calledWithOtherSignature, 0);
    auto calls = HostBridge::instance().takeCalls();
    // Calls without a handler are still recorded, with found left false.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_FALSE(calls[0].found);
    EXPECT_FALSE(calls[1].found);
}

TEST_F(HostBridgeTest, AGameLeftRunningKeepsOnlyTheNewestCalls) {
    HostBridge& bridge = HostBridge::instance();
    std::size_t reader = bridge.callCount();
    // 300 calls more than the bridge keeps, so arguments 0 to 299 drop out and "300" becomes the
    // oldest one left.
    const std::size_t total = HostBridge::kMaxCalls + 300;
    for (std::size_t i = 0; i < total; ++i)
        bridge.call(HostBridge::kBridgeClass, "Nothing", HostBridge::kStringArg, std::to_string(i));
    EXPECT_EQ(bridge.calls().size(), HostBridge::kMaxCalls);
    // The reader's position lies before the dropped calls, so it gets everything still kept. The
    // call also moves reader to the end, which is why the second read is empty.
    std::vector<HostBridge::Call> seen = bridge.callsSince(reader);
    ASSERT_EQ(seen.size(), HostBridge::kMaxCalls);
    EXPECT_EQ(seen.front().argument, "300");
    EXPECT_EQ(seen.back().argument, std::to_string(total - 1));
    EXPECT_TRUE(bridge.callsSince(reader).empty());
}
