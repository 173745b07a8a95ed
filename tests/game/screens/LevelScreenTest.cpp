/*
 * Runs the level chooser in a headless game and checks its zones, timing, music, ways out and tap
 * areas. The fixture launches a new runtime, gives the texture cache picture sizes from the
 * manifest, enters the screen through the fade and notes the time; the tests then move to moments
 * counted from that entry, tap or press back, and read the running screen, the sounds and the host
 * calls. Globals such as whichLevel outlive a single entry, so loops reset them where it matters.
 * Two tests at the end do without the usual set-up: one needs larger tap targets, the other real
 * drawing.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameRuntime.h"
#include "app/Globals.h"
#include "app/PlaceholderScene.h"
#include "app/SceneRegistry.h"
#include "app/automation/AutomationDriver.h"
#include "effects/ParticleSetup.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/TextureCache.h"
#include "tests/support/TestFolder.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/DebugBoxes.h"
#include "engine/platform/FrameDrawer.h"
#include "engine/render/SdlRenderer.h"
#include "screens/LevelScreen.h"
#include "tests/assets/ManifestRows.h"
#include "tests/support/RunningScreen.h"

namespace {

// Picture sizes as the picture generator makes them, so the tests see the game's real tap areas
// without needing the generated files.
std::map<std::string, ve::Size> manifestSizes() {
    // Maps picture names to sizes from the manifest's columns: name, number range, width, height.
    // A name that comes twice keeps the size of its later row.
    std::map<std::string, ve::Size> sizes;
    for (const std::vector<std::string>& cols : assettest::manifestRows("pictures.tsv", 0)) {
        // A short row has no size to read, and indexing its missing columns would run past the
        // end.
        if (cols.size() < 4)
            continue;
        ve::Size size(std::stof(cols[2]), std::stof(cols[3]));
        std::size_t pattern = cols[0].find("%d");
        int first = 1, last = 1;
        // A name with %d stands for a numbered series, and both ends of the range must parse. A
        // row "leaf%d.png" with "1-3" gives leaf1.png, leaf2.png and leaf3.png; the + 2 below
        // steps over the two characters of %d. Any other row is stored under its name as written.
        if (pattern != std::string::npos && std::sscanf(cols[1].c_str(), "%d-%d", &first, &last) == 2) {
            for (int d = first; d <= last; ++d)
                sizes[cols[0].substr(0, pattern) + std::to_string(d) + cols[0].substr(pattern + 2)] = size;
        } else {
            sizes[cols[0]] = size;
        }
    }
    return sizes;
}

// The level screen on the headless game, entered the way the main screen enters it.
class LevelScreenTest : public ::testing::Test {
public:
    void SetUp() override { start(); }

    // Builds the whole game and enters the screen. Overrides are laid over the manifest sizes
    // before the screen exists, so its tap areas are made with them.
    void start(std::map<std::string, ve::Size> overrides = {}) {
        GameOptions o;
        o.headless = true;
        o.render = false;
        o.seed = 3;
        o.dataDir = folder.path();
        runtime = std::make_unique<GameRuntime>(o);
        ASSERT_TRUE(runtime->launch());
        driver = std::make_unique<AutomationDriver>(*runtime);
        std::map<std::string, ve::Size> sizes = manifestSizes();
        // Stops at once if the size that the tap areas depend on is gone, instead of letting each
        // later tap fail for no visible reason.
        ASSERT_TRUE(sizes.count("LS_Hourseview1.png")) << "the picture manifest lost the zone picture";
        for (auto& [name, size] : overrides)
            sizes[name] = size;
        // The sizes are captured by copy, because the provider stays in the cache after this
        // function and its local map are gone. An unknown name gives no size.
        ve::TextureCache::instance().setImageInfoProvider([sizes](const std::string& name) -> std::optional<ve::Size> {
            auto it = sizes.find(name);
            if (it == sizes.end())
                return std::nullopt;
            return it->second;
        });
        driver->frames(1); // past the launch frame
        enter();
    }

    // A fresh level screen through the round fade; time starts at the moment it entered.
    void enter() {
        ve::Director::instance().replaceScene(LevelScreen::scene(), 1.5f);
        // The replacement takes effect in this frame, so the running screen can be looked up only
        // after it. The entry time is then noted one frame after the screen was built.
        driver->frames(1);
        screen = dynamic_cast<LevelScreen*>(screenLayer());
        ASSERT_NE(screen, nullptr);
        entered = runtime->gameTime();
        // Reads and drops what was recorded so far, so that a test's first look at sounds and host
        // calls shows only what it caused itself.
        driver->sounds();
        driver->hostCalls();
    }

    // The driver was built on a reference to the runtime, so it goes first.
    void TearDown() override {
        driver.reset();
        runtime.reset();
    }

    static ve::Layer* screenLayer() { return testsupport::runningScreen<ve::Layer>(); }

    // The running screen's class, or the class a stand-in is standing for.
    static std::string screenName() {
        ve::Layer* layer = screenLayer();
        // A phase may be represented by a placeholder, and its phase name counts as the screen
        // then. The cast of a null layer gives null, so with no screen at all the result is an
        // empty name.
        if (auto* stand = dynamic_cast<PlaceholderScene*>(layer))
            return stand->standsFor();
        return layer ? gameClassName(*layer) : "";
    }

    // Waits until `seconds` after the screen entered.
    void until(double seconds) {
        // Works from the entry time, so rounding does not add up over several calls. If the screen
        // entered at 10.0 and it is now 10.5, until(2.5) runs 2.0 s, or 120 frames at 60 a second.
        // A moment already past runs nothing: time is not turned back.
        int frames = static_cast<int>(std::lround((entered + seconds - runtime->gameTime()) / ve::Director::kFrameTime));
        if (frames > 0)
            driver->frames(frames);
    }

    ve::Vec2 centreOf(const std::string& name) {
        std::optional<NodeRecord> record = driver->node(name);
        // EXPECT and not ASSERT, since a fatal assertion cannot return from a function that has a
        // value to give. A missing node is reported and the caller goes on with a default point.
        EXPECT_TRUE(record) << name;
        return record ? ve::Vec2(record->worldBox.midX(), record->worldBox.midY()) : ve::Vec2();
    }

    bool played(const std::vector<ve::AudioRecord>& records, const std::string& op, const std::string& file) {
        // An empty file name matches any file, which suits operations where only the call itself
        // matters, such as stopAllEffects.
        for (const auto& r : records)
            if (r.operation == op && (file.empty() || r.file == file))
                return true;
        return false;
    }

    bool hostCalled(const std::vector<HostBridge::Call>& calls, const std::string& method) {
        for (const auto& c : calls)
            if (c.method == method)
                return true;
        return false;
    }

    // Declared before the runtime and so destroyed after it: the game's data folder outlasts the
    // game that uses it.
    TestFolder folder;
    std::unique_ptr<GameRuntime> runtime;
    std::unique_ptr<AutomationDriver> driver;
    LevelScreen* screen = nullptr;
    double entered = 0;
};

TEST_F(LevelScreenTest, EachZoneOpensItsPhaseThroughTheFade) {
    const struct {
        int zone;
        const char* phase;
    } cases[] = {{1, "Phase_1_BottleMaker"}, {2, "Phase2_DressView"}, {3, "Phase3_Dressup"},
                 {4, "Phase4_MakeUp"},       {5, "HourseView"},       {6, "Phase6_FruitCollection"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phase);
        // The level number is a global that still holds the zone of the pass before, so without
        // the reset a dead tap might go unnoticed.
        whichLevel = 0;
        enter();
        until(2.5);
        ve::Vec2 at = centreOf("zoneTargets[" + std::to_string(c.zone - 1) + "]");
        // Taken before the tap, because the tap itself runs frames that belong to the 0.7 s delay.
        double tapped = runtime->gameTime();
        driver->tap(at);

        EXPECT_EQ(whichLevel, c.zone);

        // The burst goes off on the zone, with its sound, 0.1 s later.
        driver->wait(0.15);
        ASSERT_NE(ParticleLS, nullptr);
        bool burst = false;
        // Looks for a burst with the right description within half a unit of the tapped centre, so
        // one set off at another place does not pass.
        for (ve::Node* child : ParticleLS->getChildren())
            if (auto* system = dynamic_cast<ve::ParticleSystem*>(child))
                burst = burst || (system->getSourceName() == ParticleSetup::kSmallDescription &&
                                  system->getPosition().distance(at) < 0.5f);
        EXPECT_TRUE(burst);
        EXPECT_TRUE(played(driver->sounds(), "playEffect", ParticleSetup::kSmallSound));

        // Nothing moves before 0.7 s; then the fade runs for 1.5 s into the phase.
        driver->frames(static_cast<int>(std::lround((tapped + 0.66 - runtime->gameTime()) / ve::Director::kFrameTime)));
        EXPECT_FALSE(ve::Director::instance().isInTransition());
        EXPECT_EQ(screenName(), "LevelScreen");
        driver->wait(0.09);
        EXPECT_TRUE(ve::Director::instance().isInTransition());
        // While the fade is still running, the running screen is already the new phase.
        EXPECT_EQ(screenName(), c.phase);
        EXPECT_TRUE(hostCalled(driver->hostCalls(), "hideMore"));
        driver->wait(1.4);
        EXPECT_TRUE(ve::Director::instance().isInTransition());
        driver->wait(0.15);
        EXPECT_FALSE(ve::Director::instance().isInTransition());
        EXPECT_EQ(screenName(), c.phase);
    }
}

TEST_F(LevelScreenTest, AZoneTapReadsAheadThePicturesItsPhaseDrawsAsItIsBuilt) {
    const struct {
        int zone;
        const char* phase;
        bool drawsWhileBuilt;
    } cases[] = {{1, "Phase_1_BottleMaker", true}, {3, "Phase3_Dressup", false}, {4, "Phase4_MakeUp", true},
                 {5, "HourseView", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phase);
        whichLevel = 0;
        enter();
        until(2.5);
        const std::vector<std::string> drawn = SceneRegistry::instance().picturesDrawnWhileBuilt(c.phase);
        EXPECT_EQ(!drawn.empty(), c.drawsWhileBuilt);
        // A copy, so it keeps the state before the tap when the scene's own list grows.
        const std::vector<std::string> before = ve::Director::instance().getRunningScene()->expectedPictures();
        driver->tap(centreOf("zoneTargets[" + std::to_string(c.zone - 1) + "]"));
        const std::vector<std::string> after = ve::Director::instance().getRunningScene()->expectedPictures();
        // For a phase that draws nothing while it is built, as zone 3 here, the list must stay the
        // same length. For the others, the sum also catches a name added twice.
        EXPECT_EQ(after.size(), before.size() + drawn.size()) << "the chooser's stay, none twice";
        for (const std::string& name : drawn) {
            EXPECT_NE(std::find(after.begin(), after.end(), name), after.end()) << name;
            // A texture that exists at this point would make the check after the phase is built
            // meaningless, since the phase could not be shown to have asked for it.
            EXPECT_EQ(ve::TextureCache::instance().textureForName(name), nullptr) << name << " was already asked for";
        }
        // The list is what the phase really asks for as it is built.
        driver->wait(0.8);
        ASSERT_EQ(screenName(), c.phase);
        for (const std::string& name : drawn)
            EXPECT_NE(ve::TextureCache::instance().textureForName(name), nullptr) << name;
        driver->wait(1.6);
    }
}

TEST_F(LevelScreenTest, InputIsOffWhileTheScreenSettles) {
    ve::Vec2 zone = centreOf("zoneTargets[2]");
    // Tries each input just before its limit: a tap at 1.95 s and the back key at 2.95 s. The
    // second of waiting that follows shows that the early key press was dropped and not kept for
    // later.
    until(1.95);
    driver->tap(zone);
    EXPECT_EQ(whichLevel, 0);
    until(2.95);
    driver->back();
    driver->wait(1.0);
    EXPECT_EQ(screenName(), "LevelScreen");
    EXPECT_FALSE(ve::Director::instance().isInTransition());

    // Once settled both work: the tap now opens phase 3 (checked before the back key could count).
    driver->tap(zone);
    EXPECT_EQ(whichLevel, 3);
}

TEST_F(LevelScreenTest, BackKeyWorksAfterThreeSeconds) {
    // The other side of the same limit: the key was ignored at 2.95 s and must work at 3.05 s.
    until(3.05);
    driver->back();
    driver->frames(2);
    EXPECT_TRUE(ve::Director::instance().isInTransition());
    EXPECT_EQ(screenName(), "Main_Screen");
}

TEST_F(LevelScreenTest, ASecondTapAfterAZoneTapOpensNothingElse) {
    until(2.5);
    driver->tap(centreOf("zoneTargets[1]"));
    ASSERT_EQ(whichLevel, 2);
    // The first tap has chosen phase 2, but its fade is still 0.7 s away, so these two taps reach
    // a chooser that is on its way out. The back key at 3.5 s comes during the fade.
    driver->tap(centreOf("zoneTargets[4]"));
    driver->tap(centreOf("homeButton"));
    until(3.5);
    driver->back();
    EXPECT_EQ(whichLevel, 2);
    // The fade ends about 4.7 s after the entry. The screen is read at about 5.5 s and again a
    // second later, so a late change to another screen would show as well.
    driver->wait(2.0);
    EXPECT_EQ(screenName(), "Phase2_DressView");
    driver->wait(1.0);
    EXPECT_EQ(screenName(), "Phase2_DressView");
}

TEST_F(LevelScreenTest, HomeAndBackLeadToTheMainScreen) {
    const struct {
        const char* how;
        bool home;
        // Empty for the back key, which makes the lookup accept any file for that operation.
        const char* sound; // what the way out asks of the effects
        const char* operation;
    } cases[] = {{"home button", true, "Other button.mp3", "playEffect"}, {"back key", false, "", "stopAllEffects"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        enter();
        until(3.5);
        if (c.home)
            driver->tap(centreOf("homeButton"));
        else
            driver->back();
        driver->frames(1);
        EXPECT_TRUE(played(driver->sounds(), c.operation, c.sound));
        EXPECT_TRUE(hostCalled(driver->hostCalls(), "hideMore"));
        EXPECT_TRUE(ve::Director::instance().isInTransition());
        driver->wait(1.6);
        EXPECT_FALSE(ve::Director::instance().isInTransition());
        EXPECT_EQ(screenName(), "Main_Screen");
        EXPECT_EQ(whichLevel, 0);
    }
}

TEST_F(LevelScreenTest, MusicStartsOverEachTimeTheScreenIsEntered) {
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        if (visit)
            enter();
        // The recorder's full list since launch, unlike the driver's, which the entry has already
        // emptied. That is why the loop keeps the last index of each operation.
        std::vector<ve::AudioRecord> records = runtime->audioRecorder().records();
        // The calls made by this entry: the last stop of the music must come right before its play.
        int stop = -1, play = -1;
        for (int i = 0; i < static_cast<int>(records.size()); ++i) {
            if (records[i].operation == "stopBackgroundMusic")
                stop = i;
            if (records[i].operation == "playBackgroundMusic")
                play = i;
        }
        ASSERT_GE(play, 0);
        EXPECT_EQ(records[play].file, "LEVEL SCREEN.mp3");
        EXPECT_TRUE(records[play].loop);
        // Right next to each other: no other audio call may come between the stop and the play of
        // the same entry.
        EXPECT_EQ(stop, play - 1);
        // The music starts as the screen is built, one frame before the entry time is noted.
        EXPECT_NEAR(records[play].time, entered - ve::Director::kFrameTime, 0.02);
        until(2.0);
    }
}

TEST_F(LevelScreenTest, BackWithTheChooserOpenClosesOnlyTheChooser) {
    until(3.5);
    driver->tap(centreOf("languageButton"));
    ASSERT_TRUE(isMultiLanguagePopupOpen);
    ASSERT_NE(driver->findNode("MultiLanguageLevel"), nullptr);
    EXPECT_TRUE(played(driver->sounds(), "playEffect", "Other button.mp3"));

    // The chooser takes the touches: a zone under it stays shut. Only the finger going down: lifting
    // it over the chooser's list would pick a language, and a pick cannot be backed out of.
    const ve::Vec2 zone = centreOf("zoneTargets[4]");
    driver->down(zone);
    driver->frames(2);
    // Cancels the touch under the driver's finger id, so the press ends without a lift over the
    // chooser's list.
    ve::Director::instance().getTouchDispatcher().touchesCancelled(AutomationDriver::kFingerId, zone);
    EXPECT_EQ(whichLevel, 0);
    EXPECT_FALSE(ve::Director::instance().hasPendingScene());

    // Empties the host calls once more, so the showMore found below must come from closing the
    // chooser.
    driver->hostCalls();
    driver->back();
    driver->frames(2);
    EXPECT_FALSE(isMultiLanguagePopupOpen);
    EXPECT_EQ(driver->findNode("MultiLanguageLevel"), nullptr);
    EXPECT_TRUE(hostCalled(driver->hostCalls(), "showMore"));
    EXPECT_FALSE(ve::Director::instance().isInTransition());
    EXPECT_EQ(screenName(), "LevelScreen");

    // With the chooser gone, the same key now leaves the screen. This shows that the first press
    // was used up by the chooser.
    driver->back();
    driver->frames(2);
    EXPECT_EQ(screenName(), "Main_Screen");
}

TEST_F(LevelScreenTest, BackKeyJustAfterALanguagePickIsIgnoredAndTheMainScreenComes) {
    until(3.5);
    driver->tap(centreOf("languageButton"));
    driver->wait(0.6);
    ASSERT_TRUE(driver->tapNode("cells[2]"));
    // Saved right after the pick, to compare with the value once the main screen has come.
    const int picked = LanguageID;
    // Three frames are 0.05 s, well inside the 0.2 s. The key press must neither undo the pick nor
    // lead anywhere else.
    driver->frames(3);
    driver->back(); // within the 0.2 s before the fresh main screen
    driver->wait(1.0);
    EXPECT_EQ(screenName(), "Main_Screen");
    EXPECT_EQ(LanguageID, picked);
    EXPECT_FALSE(isMultiLanguagePopupOpen);
}

TEST_F(LevelScreenTest, ZoneTargetsCoverTheirZonesAndNoOther) {
    // A landmark of each zone, in phase order.
    const char* landmarks[] = {"kitchenHome",      "workshopParts[0]", "dressupParts[0]",
                               "makeupParts[0]",   "zoneCharacters[4]", "zoneCharacters[1]"};
    for (int zone = 0; zone < 6; ++zone) {
        std::optional<NodeRecord> target = driver->node("zoneTargets[" + std::to_string(zone) + "]");
        ASSERT_TRUE(target);
        // Three times the 60 x 45 basket.
        EXPECT_FLOAT_EQ(target->worldBox.size.width, 180);
        EXPECT_FLOAT_EQ(target->worldBox.size.height, 135);
        // Checks all 36 pairs: a target must meet its own zone's landmark and none of the other
        // five. The landmark list is therefore in zone order, and its index is the zone.
        for (int other = 0; other < 6; ++other) {
            std::optional<NodeRecord> landmark = driver->node(landmarks[other]);
            ASSERT_TRUE(landmark) << landmarks[other];
            EXPECT_EQ(target->worldBox.intersectsRect(landmark->worldBox), zone == other)
                << "zone " << zone + 1 << " against " << landmarks[other];
        }
    }
}

TEST_F(LevelScreenTest, TheWorkshopsArtLiesInsideItsTapBoxSoEveryPartOfItAnswers) {
    std::optional<NodeRecord> target = driver->node("zoneTargets[1]");
    ASSERT_TRUE(target);
    const ve::Rect box = target->worldBox;
    std::vector<std::string> art;
    for (int i = 0; i < 6; ++i)
        art.push_back("workshopParts[" + std::to_string(i) + "]");
    for (int i = 0; i < 3; ++i)
        art.push_back("blueFlowers[" + std::to_string(i) + "]");
    for (const std::string& name : art) {
        std::optional<NodeRecord> part = driver->node(name);
        ASSERT_TRUE(part) << name;
        const ve::Rect r = part->worldBox;
        // The art must lie within the box on all four sides, with 1 unit allowed for rounding. Art
        // that stuck out further would be visible but would not answer a tap.
        EXPECT_TRUE(r.minX() >= box.minX() - 1 && r.maxX() <= box.maxX() + 1 && r.minY() >= box.minY() - 1 &&
                    r.maxY() <= box.maxY() + 1)
            << name << " at " << r.minX() << ".." << r.maxX() << " x " << r.minY() << ".." << r.maxY();
    }
    // A tap on the workshop itself opens the dress-sewing phase.
    until(3.5);
    std::optional<NodeRecord> house = driver->node("workshopParts[0]");
    driver->tap({house->worldBox.midX(), house->worldBox.midY()});
    EXPECT_EQ(whichLevel, 2);
}

TEST_F(LevelScreenTest, EyesBlinkOnTheirOwnBeat) {
    const struct {
        const char* node;
        double at;
        const char* picture;
    } cases[] = {
        {"zoneCharacters[0]", 0.35, "kitchen_ch.png"},    {"zoneCharacters[0]", 1.05, "kitchen_chEB.png"},
        {"zoneCharacters[0]", 1.75, "kitchen_ch.png"},    {"zoneCharacters[1]", 1.75, "FruitView_chEB.png"},
        {"zoneCharacters[1]", 2.45, "FruitView_ch.png"},  {"zoneCharacters[1]", 4.55, "FruitView_chEB.png"},
        {"zoneCharacters[3]", 3.85, "dressup_chEB.png"},  {"zoneCharacters[3]", 4.55, "dressup_ch.png"},
        {"zoneCharacters[4]", 2.45, "hourse_chEB.png"},   {"zoneCharacters[2]", 1.05, "makeupup_chEB.png"},
        {"zoneCharacters[2]", 4.55, "makeupup_ch.png"},   {"zoneCharacters[2]", 5.25, "makeupup_chEB.png"},
        {"water", 0.45, "LS_Wateranim2.png"},             {"water", 2.45, "LS_Wateranim1.png"},
    };
    // Sorted by time so one run can visit them all.
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < std::size(cases); ++i)
        order.push_back(i);
    // Time only runs forward, so a row earlier than the one before it would be read too late: the
    // 2.45 s rows listed after a 4.55 s row would be seen at 4.55 s. The indexes are sorted
    // because the table is const; rows with equal times run no frames between them.
    std::sort(order.begin(), order.end(), [&](auto a, auto b) { return cases[a].at < cases[b].at; });
    for (std::size_t i : order) {
        until(cases[i].at);
        std::optional<NodeRecord> record = driver->node(cases[i].node);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->picture, cases[i].picture) << cases[i].node << " at " << cases[i].at;
    }
}

// Targets drawn big enough to overlap: the lower-numbered phase wins.
TEST(LevelScreenOverlap, TheLowerNumberedPhaseWins) {
    const struct {
        ve::Vec2 at;
        int level;
    } cases[] = {{{190, 380}, 3}, {{170, 540}, 1}, {{91, 289}, 6}};
    // The first two points lie where two targets overlap and expect the lower number. The third
    // expects 6, which shows that the higher phase still answers on its own ground.
    for (const auto& c : cases) {
        // The fixture is made by hand because the sizes must be set before the screen is built.
        // GoogleTest does not run this object, so start and TearDown are called here, and the
        // empty TestBody only makes the class complete enough to create.
        struct Fixture : LevelScreenTest {
            void TestBody() override {}
        } f;
        // 80 x 80 at scale 3: targets 3 and 6, and 1 and 3, overlap.
        f.start({{"LS_Hourseview1.png", ve::Size(80, 80)}});
        // Three times 80 gives boxes of 240 x 240 in place of the usual 180 x 135.
        f.until(2.5);
        f.driver->tap(c.at);
        EXPECT_EQ(whichLevel, c.level) << c.at.x << ", " << c.at.y;
        f.TearDown();
    }
}

} // namespace

namespace {

// The zone targets are tap areas only: the map hides them. Also leaves a picture of their outlines
// over the map in the build folder, for a person to look at.
TEST(LevelScreenPicture, ZoneTargetsAreHiddenBehindTheMap) {
    // This test needs the real pictures, so it is skipped where they have not been built.
    if (!std::ifstream(std::string(VELMORA_TEST_ASSET_DIR) + "/LS_bg.png"))
        GTEST_SKIP() << "the level pictures are not built in " << VELMORA_TEST_ASSET_DIR;
    TestFolder folder;
    GameOptions o;
    o.headless = true;
    o.dataDir = folder.path();
    o.assetDirs = {VELMORA_TEST_ASSET_DIR};
    GameRuntime runtime(o);
    ASSERT_TRUE(runtime.launch());
    ve::Director::instance().replaceScene(LevelScreen::scene());
    runtime.advanceFrames(2);
    ve::SdlRenderer* renderer = runtime.renderer();
    ASSERT_NE(renderer, nullptr);
    auto* screen = dynamic_cast<LevelScreen*>(ve::Director::instance().getRunningScene()->getChildren().front());
    ASSERT_NE(screen, nullptr);
    // Idle animations stopped so both pictures show the same moment.
    for (ve::Node* child : screen->getChildren())
        child->pauseSchedulerAndActions();

    // Draws the map with all targets shown or all hidden and returns one colour per target, taken
    // at the target's position. Each call sets the visibility itself, so it does not matter which
    // of the two calls runs first.
    auto pixelsAt = [&](bool targetsShown) {
        for (ve::Sprite* target : screen->zoneTargets)
            target->setVisible(targetsShown);
        ve::FrameDrawer::draw(*renderer, false);
        ve::Image image = renderer->readPixels();
        std::vector<std::uint32_t> out;
        for (ve::Sprite* target : screen->zoneTargets) {
            ve::Vec2 p = target->getPosition();
            // Turns a point with y up into a byte offset in rows that run from the top, four bytes
            // to a pixel. In a 1024 x 768 picture, (100, 200) is row 567, and (567 * 1024 + 100) *
            // 4 = 2322832.
            std::size_t at = (static_cast<std::size_t>(image.height - 1 - static_cast<int>(p.y)) * image.width +
                              static_cast<std::size_t>(p.x)) * 4;
            // Packs red, green and blue into one number for an easy comparison; alpha is left out.
            out.push_back(image.rgba[at] << 16 | image.rgba[at + 1] << 8 | image.rgba[at + 2]);
        }
        return out;
    };
    // Equal colours mean that showing the targets changes nothing on screen at these points.
    EXPECT_EQ(pixelsAt(true), pixelsAt(false));

    ve::FrameDrawer::draw(*renderer, false);
    for (ve::Sprite* target : screen->zoneTargets)
        ve::DebugBoxes::draw(*renderer, *target, ve::Color4B{255, 0, 0, 255});
    EXPECT_TRUE(renderer->saveScreenshot(std::string(VELMORA_BINARY_DIR) + "/level_zone_targets.png"));
}

} // namespace
