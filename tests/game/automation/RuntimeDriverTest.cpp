/*
 * Drives a launched game without a window through the automation layer: command scripts,
 * screenshots, the demo and the random-input run. Most tests launch a GameRuntime themselves and
 * then build an AutomationDriver on it. The driver works on that runtime, so the runtime is
 * declared first and destroyed last. The script-file test instead hands its options to
 * runDriverScript, which returns an exit code. Data and output files go to the fixture's
 * TestFolder.
 */
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "app/GameRuntime.h"
#include "app/automation/AutomationDriver.h"
#include "app/automation/AutomationMain.h"
#include "app/automation/Demo.h"
#include "app/automation/DemoBotRegistry.h"
#include "app/automation/MonkeyRun.h"
#include "engine/Log.h"
#include "tests/support/TestFolder.h"

namespace {

// The driver on the real game: launched headless, from the splash on.
class RuntimeDriverTest : public ::testing::Test {
protected:
    // The fixed seed makes runs repeatable. With render false a screenshot request is answered
    // with an error, so tests that read images pass true.
    GameOptions options(bool render) {
        GameOptions o;
        o.headless = true;
        o.render = render;
        o.seed = 7;
        o.dataDir = folder.path();
        return o;
    }
    TestFolder folder;
};

TEST_F(RuntimeDriverTest, ScriptFollowsTheSplashToTheNextScreen) {
    GameRuntime runtime(options(false));
    ASSERT_TRUE(runtime.launch());
    AutomationDriver driver(runtime);

    // The script has nine commands and each gives one line of output, so answers[i] belongs to the
    // i-th command: 0 and 2 are the two scene queries, 5 the globals, 7 the store read and 8 the
    // screenshot.
    std::istringstream in("scene\n"
                          "wait 1\n"
                          "scene\n"
                          "host scale 80\n"
                          "frames 1\n"
                          "globals\n"
                          "store set V3_actionOnShare 1\n"
                          "store get V3_actionOnShare\n"
                          "screenshot " + folder.file("x.png") + "\n");
    std::ostringstream out;
    // The last command fails because rendering is off, yet the script still returns 0: a failed
    // command shows in its own answer, not in the exit code.
    EXPECT_EQ(driver.runScript(in, out, false), 0);
    std::vector<JsonValue> answers;
    std::istringstream lines(out.str());
    // A line that is not valid JSON becomes an empty value instead of being dropped, so the later
    // answers keep their indices.
    for (std::string line; std::getline(lines, line);)
        answers.push_back(JsonValue::parse(line).value_or(JsonValue()));
    ASSERT_EQ(answers.size(), 9u) << out.str();
    EXPECT_EQ(answers[0]["scene"].asString(), "SplashScreen");
    EXPECT_NE(answers[2]["scene"].asString(), "SplashScreen");
    EXPECT_NEAR(answers[2]["time"].asNumber(), 1.0, 1e-6);
    // A host request of 80 reads back as 81 once a frame has run.
    EXPECT_EQ(answers[5]["ScalePixels"].asNumber(), 81);
    EXPECT_EQ(answers[7]["value"].asNumber(), 1);
    EXPECT_NE(answers[8]["error"].asString().find("rendering is off"), std::string::npos);

    // The launch's host calls and log lines are there for the first reader.
    bool analytics = false;
    // Either of the two calls is enough to show that calls made during the launch were kept for a
    // driver built after it.
    for (const HostBridge::Call& call : driver.hostCalls())
        analytics = analytics || call.method == "setTrackerWithTrackingId" || call.method == "hideMore";
    EXPECT_TRUE(analytics);
}

TEST_F(RuntimeDriverTest, AScriptThatCannotBeReadEndsWithCodeOne) {
    std::string script = folder.write("scripts/ok.txt", "frames 1\n");
    EXPECT_EQ(runDriverScript(options(false), script, false), 0);
    // Writing scripts/ok.txt made "scripts" a folder, so the first path exists but cannot be read
    // as text, while the second does not exist. Both must end the same way, with code 1 and a
    // single log line.
    for (const std::string& unreadable : {folder.file("scripts"), folder.file("absent.txt")}) {
        // Taken before the run, so lines logged by the earlier successful run are not counted.
        std::size_t cursor = ve::Log::count();
        EXPECT_EQ(runDriverScript(options(false), unreadable, false), 1) << unreadable;
        EXPECT_EQ(ve::Log::linesSince(cursor).size(), 1u) << unreadable;
    }
}

TEST_F(RuntimeDriverTest, ScreenshotWritesAPngWhenRendering) {
    GameRuntime runtime(options(true));
    ASSERT_TRUE(runtime.launch());
    AutomationDriver driver(runtime);
    driver.frames(2);
    std::string file = folder.file("shot.png");
    ASSERT_TRUE(driver.screenshot(file)) << driver.lastError();
    std::string bytes = TestFolder::read(file);
    ASSERT_GE(bytes.size(), 8u);
    // A PNG file starts with an eight-byte signature whose second to fourth bytes are the letters
    // PNG.
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
}

TEST_F(RuntimeDriverTest, DemoPlaysWhatHasABotAndListsPhasesWithoutOne) {
    GameRuntime runtime(options(true));
    ASSERT_TRUE(runtime.launch());
    AutomationDriver driver(runtime);
    std::ostringstream out;
    std::string dir = folder.file("demo");
    Demo::Summary summary = Demo(driver, dir, out).run();

    ASSERT_GE(summary.screens.size(), 2u) << out.str();
    EXPECT_EQ(summary.screens[0], "SplashScreen");
    EXPECT_GE(summary.milestones, 2);
    // One picture per milestone. This depends on the runtime having been launched with rendering
    // on.
    EXPECT_EQ(summary.screenshots, summary.milestones) << out.str();
    EXPECT_TRUE(std::filesystem::exists(dir + "/01_splash_shown.png")) << out.str();
    ASSERT_EQ(summary.phaseStatus.size(), 6u);
    int withBot = 0;
    // phaseStatus runs parallel to Demo::phases(), and a bot is looked up by the phase's scene
    // class. The expected text therefore follows the registry, and registering a new bot needs no
    // change here.
    for (std::size_t i = 0; i < Demo::phases().size(); ++i) {
        const std::string& sceneClass = Demo::phases()[i].sceneClass;
        const bool hasBot = DemoBotRegistry::instance().find(sceneClass) != nullptr;
        withBot += hasBot;
        EXPECT_EQ(summary.phaseStatus[i], hasBot ? "completed" : "not played (no bot)") << sceneClass;
    }
    // Without this check the loop would also pass with an empty registry, where each phase reads
    // "not played (no bot)".
    ASSERT_GT(withBot, 0) << "no phase has a bot: nothing here is played";
    EXPECT_NE(out.str().find(std::to_string(withBot) + " of 6 phases completed"), std::string::npos) << out.str();
    EXPECT_GT(summary.gameSeconds, 0.5);
}

TEST_F(RuntimeDriverTest, MonkeyEndsWithoutAFreezeAndCountsWhatItSent) {
    GameRuntime runtime(options(false));
    ASSERT_TRUE(runtime.launch());
    AutomationDriver driver(runtime);
    MonkeyRun::Report report = MonkeyRun(driver, 11).run(300);
    EXPECT_FALSE(report.frozen) << report.toJson().dump();
    EXPECT_EQ(report.events, 300);
    // The counts are kept per kind of event, so their sum must come back to the 300 events asked
    // for.
    int sent = 0;
    for (const auto& [kind, count] : report.sent)
        sent += count;
    EXPECT_EQ(sent, 300);
    EXPECT_GE(report.sent.size(), 5u) << "every kind of event turns up in 300";
    ASSERT_FALSE(report.scenes.empty());
    EXPECT_EQ(report.scenes[0], "SplashScreen");
    JsonValue json = report.toJson();
    EXPECT_EQ(json["monkey"]["events"].asNumber(), 300);
    // Parsing the report's text and dumping it again must give the same text, which shows the
    // output is valid JSON and loses nothing.
    EXPECT_EQ(JsonValue::parse(json.dump())->dump(), json.dump());
}

} // namespace
