#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/GameRuntime.h"
#include "app/Globals.h"
#include "app/automation/AutomationDriver.h"
#include "app/SceneRegistry.h"
#include "engine/Log.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/core/Director.h"
#include "tests/support/TestFolder.h"
#include "host/HostBridge.h"
#include "screens/CameraView.h"
#include "screens/PhaseFrame.h"
#include "screens/SettingPanel.h"
#include "tests/support/RunningScreen.h"

namespace phasetest {

// The whole game, headless and drawing, started on one phase; time is stepped by hand.
class PhaseTest : public ::testing::Test {
protected:
    void start(const std::string& className) {
        GameOptions options;
        options.headless = true;
        options.render = true;
        options.dataDir = folder.path();
        options.picturesDir = folder.file("pictures");
        options.assetDirs = {VELMORA_TEST_ASSET_DIR};
        options.startClass = className;
        runtime.reset();
        runtime = std::make_unique<GameRuntime>(options);
        ASSERT_TRUE(runtime->launch());
        runtime->stepFrame();
        ASSERT_NE(phase(), nullptr) << className;
        startCalls = HostBridge::instance().takeCalls();
        logStart = ve::Log::count();
    }

    // A log line of this test's run (the log is kept for the whole process).
    bool logged(const std::string& fragment) const {
        std::size_t cursor = logStart;
        for (const std::string& line : ve::Log::linesSince(cursor))
            if (line.find(fragment) != std::string::npos)
                return true;
        return false;
    }

    void TearDown() override { runtime.reset(); }

    ve::Director& director() { return ve::Director::instance(); }
    PhaseFrame* phase() { return testsupport::runningScreen<PhaseFrame>(); }
    void seconds(double s) { runtime->advanceSeconds(s); }
    void frames(int n) { runtime->advanceFrames(n); }
    void tap(ve::Vec2 at) {
        director().getTouchDispatcher().touchesBegan(7, at);
        director().getTouchDispatcher().touchesEnded(7, at);
    }
    void back() { director().getTouchDispatcher().backKey(); }
    bool leaving() { return director().hasPendingScene() || director().isInTransition(); }
    // Past the 1.5 s fade.
    void finishFade() { seconds(1.7); }

    int gallerySaves() {
        int n = 0;
        for (const HostBridge::Call& call : HostBridge::instance().calls())
            if (call.method == "SaveImageToGallery" && call.argument == "Image_Save.png")
                ++n;
        return n;
    }
    int effectsPlayed(const std::string& file) {
        int n = 0;
        for (const ve::AudioRecord& r : runtime->audioRecorder().records())
            if (r.operation == "playEffect" && r.file == file)
                ++n;
        return n;
    }
    std::string savedPath() const { return folder.file("Image_Save.png"); }

    // Opens the capture with a tap on the camera button, once its phase takes touches.
    CameraView* openCapture() {
        EXPECT_NE(phase()->cameraButton, nullptr);
        // Its right edge: in phases 2 and 5 its left part lies under the home button, which answers first.
        const ve::Rect box = phase()->cameraButton->boundingBox();
        tap(phase()->convertToWorldSpace(ve::Vec2(box.maxX() - 4, box.midY())));
        frames(1);
        return phase()->cameraView();
    }

    std::size_t logStart = 0;
    std::vector<HostBridge::Call> startCalls; // what launch and the phase's init sent
    TestFolder folder;
    std::unique_ptr<GameRuntime> runtime;
};

// A phase of class P started as PhaseTest starts it, with the driver onto its real nodes.
template <class P>
class DrivenPhaseTest : public PhaseTest {
protected:
    // (Re)starts the phase `className` and drives it; the running P, or null when it is none.
    P* startDriven(const std::string& className) {
        driver.reset();
        start(className);
        return drive();
    }
    // A driver onto the running game, with what it has played so far drained; the running P, or null.
    P* drive() {
        driver = std::make_unique<AutomationDriver>(*runtime);
        driver->sounds();
        return dynamic_cast<P*>(phase());
    }
    // The driver goes before the game it drives.
    void TearDown() override {
        driver.reset();
        PhaseTest::TearDown();
    }

    std::unique_ptr<AutomationDriver> driver;
};

} // namespace phasetest
