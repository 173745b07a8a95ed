/*
 * Starts phase 4 without a renderer or with damaged files and checks that the tools can still be
 * finished. SetUp is left empty because each test picks its own conditions through startWith(),
 * which must run before anything touches the makeup pointer. The tests then use the fixture's
 * finishTool() as in a normal game and count log lines written since the launch.
 */
#include <fstream>

#include "MakeupFixture.h"

namespace makeuptest {
namespace {

// Phase 4 started on odd ground: no renderer, or damaged files in a folder searched first.
class MakeupBadInput : public MakeupTest {
protected:
    void SetUp() override {} // each test starts its own way
    void startWith(bool render, std::vector<std::string> extraAssets = {}) {
        GameOptions options;
        options.headless = true;
        options.render = render;
        options.dataDir = folder.path();
        options.picturesDir = folder.file("pictures");
        // The real assets go last, so a damaged file of the same name in an extra folder is found
        // first.
        extraAssets.push_back(VELMORA_TEST_ASSET_DIR);
        options.assetDirs = extraAssets;
        options.startClass = "Phase4_MakeUp";
        logStart = ve::Log::count(); // the scene's build says what it could not load
        runtime = std::make_unique<GameRuntime>(options);
        ASSERT_TRUE(runtime->launch());
        runtime->stepFrame();
        attach();
    }
    int logged(const std::string& fragment) {
        int n = 0;
        // Works on a copy, so logStart stays at the launch and a second call counts from the same
        // place.
        std::size_t cursor = logStart;
        for (const std::string& line : ve::Log::linesSince(cursor))
            n += line.find(fragment) != std::string::npos;
        return n;
    }
};

TEST_F(MakeupBadInput, WithoutACanvasToPaintTheToolsStillFinishByTheirCheckpointsAndSaySoOnce) {
    startWith(false);
    seconds(kTouchOn);
    finishTool(1);
    EXPECT_EQ(makeup->toolStep, 2);
    finishTool(2);
    finishTool(3); // its sides would bake
    EXPECT_EQ(makeup->toolStep, 4);
    EXPECT_TRUE(makeup->bakeCanvases.empty());
    // Three tools were rubbed without a canvas, yet the message may appear just once.
    EXPECT_EQ(logged("paintCanvas cannot be drawn"), 1);
}

TEST_F(MakeupBadInput, ABrokenPictureAndABrokenParticleFileShowStandInsAndThePlayGoesOn) {
    TestFolder broken;
    for (const char* name : {"Makeup_bowl1.png", "Makeup_face-mash.png", "Buble.plist"}) {
        std::ofstream out(broken.file(name), std::ios::binary);
        out << "not what it says";
    }
    // The damaged folder holds three files; all other assets still come from the real folder
    // behind it.
    startWith(true, {broken.path()});
    seconds(kTouchOn);
    ASSERT_NE(makeup->bowls[0], nullptr);
    ASSERT_NE(makeup->faceMask, nullptr) << "the mask is a stand-in, still the wash's target";
    finishTool(1);
    EXPECT_EQ(makeup->toolStep, 2);
    EXPECT_GE(logged("Makeup_bowl1.png"), 1);
    EXPECT_GE(logged("Buble.plist"), 1);
}

} // namespace
} // namespace makeuptest
