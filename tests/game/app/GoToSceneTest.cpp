/*
 * Checks that asking for an unregistered screen yields a placeholder and a log line, with and
 * without a fade. goToScene only queues the change, so the test steps one frame before looking at
 * the running screen.
 */
#include <string>

#include <gtest/gtest.h>

#include "app/PlaceholderScene.h"
#include "app/SceneRegistry.h"
#include "engine/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "tests/support/FreshEngine.h"
#include "tests/support/RunningScreen.h"

namespace {

class GoToSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock handed to the engine is the director's own game time, so it moves only as the
        // tests step frames.
        testsupport::freshEngine(VELMORA_TEST_ASSET_DIR, [] { return ve::Director::instance().getGameTime(); });
        ve::Director::instance().runWithScene(ve::Scene::create());
    }
    void TearDown() override { testsupport::releaseEngine(); }
};

TEST_F(GoToSceneTest, AnUnknownScreenGetsALoggedStandInWithOrWithoutTheFade) {
    struct Case {
        float fade;
        bool fades;
    };
    for (const Case c : {Case{0, false}, Case{1.5f, true}}) {
        SCOPED_TRACE(c.fade);
        // Only lines logged after this point count, so the second case cannot pass on the first
        // one's message.
        std::size_t cursor = ve::Log::count();
        goToScene("NotBuiltYet", c.fade);
        ve::Director& director = ve::Director::instance();
        EXPECT_TRUE(director.hasPendingScene()) << "replaced at the next frame, not at once";
        director.stepFrame();
        EXPECT_EQ(director.isInTransition(), c.fades);
        PlaceholderScene* standIn = testsupport::runningScreen<PlaceholderScene>();
        ASSERT_NE(standIn, nullptr);
        EXPECT_EQ(standIn->standsFor(), "NotBuiltYet");
        bool logged = false;
        for (const std::string& line : ve::Log::linesSince(cursor))
            logged |= line.find("NotBuiltYet could not be made") != std::string::npos;
        EXPECT_TRUE(logged);
        // Two seconds outlast the 1.5 s fade, so no transition is left running when the case ends.
        director.advanceSeconds(2);
    }
}

} // namespace
