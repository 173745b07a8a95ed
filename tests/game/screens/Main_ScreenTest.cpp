/*
 * Drives the real main screen through the automation driver and checks what comes out of it:
 * sounds started, pictures and opacity on nodes, calls to the host, log lines and saved files.
 * Each test launches the game in one language, waits in game seconds, acts on named nodes or
 * screen points and then reads the results. Reading the driver's sounds starts a new record, so a
 * bare read before a step throws away earlier entries and the next count covers that step alone.
 * Waits add up from the launch, so changing one shifts every later checkpoint in the same test
 * against the screen's own timers.
 */
#include <cstdlib>
#include <functional>

#include "engine/audio/AudioEngine.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/data/KeyValueStore.h"
#include "engine/render/ImageFile.h"
#include "app/AppDelegate.h"
#include "app/LanguageSelection.h"
#include "engine/core/Sprite.h"
#include "screens/LevelScreen.h"
#include "effects/ParticleSetup.h"
#include "game/screens/Main_ScreenFixture.h"

namespace mainscreentest {
namespace {

const char* const kVoice = Main_Screen::kTitleVoice;

// Every picture the map shows as it opens is one the title reads ahead: the map fades in with
// nothing left to go up in its fade.
TEST_F(MainScreenTest, TheTitleReadsAheadEveryPictureTheMapOpensWith) {
    launch("en");
    // Copied from the running title scene. The map below is built to be inspected but is not made
    // the running scene.
    const std::vector<std::string> expected = ve::Director::instance().getRunningScene()->expectedPictures();
    ve::RefPtr<ve::Scene> map = LevelScreen::scene();
    std::vector<std::string> shown;
    // Held in a std::function because the lambda has to call itself for the children.
    std::function<void(ve::Node&)> walk = [&](ve::Node& node) {
        // A hidden node ends the walk for its whole subtree, so pictures below it are not required
        // to be read ahead.
        if (!node.isVisible())
            return;
        // Render targets are left out, since their content is drawn at run time and is not a
        // picture to read ahead.
        if (auto* sprite = dynamic_cast<ve::Sprite*>(&node))
            if (ve::Texture* texture = sprite->getTexture(); texture && !texture->isRenderTarget())
                shown.push_back(texture->name());
        for (ve::Node* child : node.getChildren())
            walk(*child);
    };
    walk(*map);
    // Guards the loop below, which would pass without checking anything if the walk had found no
    // sprites.
    ASSERT_GT(shown.size(), 20u) << "the map's sprites were found";
    for (const std::string& name : shown)
        EXPECT_NE(std::find(expected.begin(), expected.end(), name), expected.end()) << name << " is not read ahead";
    for (const std::string& name : LanguageSelection::pictures())
        EXPECT_NE(std::find(expected.begin(), expected.end(), name), expected.end()) << name << " (the chooser's)";
}

// The busy opacity and the missing voice are two signs of the same lock. It is checked during the
// intro, after it, and again during a replay started by a tap.
TEST_F(MainScreenTest, PictureTitleIgnoresTapsDuringItsIntroAndReplaysAfterIt) {
    launch("en");
    ASSERT_NE(screen()->titlePicture, nullptr);
    EXPECT_EQ(screen()->titleLayer, nullptr);

    driver->wait(2.6); // touch is on at 2.0 s, the title landed at 2.2 s, its intro runs until 4.2 s
    // This read also empties the record, so the zero after the next tap counts that tap alone and
    // not the intro's voice.
    EXPECT_EQ(played(driver->sounds(), kVoice), 1) << "the spoken title of the intro";
    EXPECT_EQ(screen()->titlePicture->getOpacity(), Main_Screen::kBusyOpacity);
    // The tap succeeds although the title ignores it: the result says the node could be tapped,
    // not that it reacted. The sound count decides that.
    ASSERT_TRUE(driver->tapNode("titlePicture")) << driver->lastError();
    EXPECT_EQ(played(driver->sounds(), kVoice), 0);

    // 2.6 s + 1.8 s gives 4.4 s, just past the end of the intro at 4.2 s.
    driver->wait(1.8);
    EXPECT_EQ(screen()->titlePicture->getOpacity(), 255);
    ASSERT_TRUE(driver->tapNode("titlePicture"));
    EXPECT_EQ(played(driver->sounds(), kVoice), 1);
    EXPECT_EQ(screen()->titlePicture->getOpacity(), Main_Screen::kBusyOpacity);
    // A second tap while the replay runs is ignored as well.
    driver->wait(0.5);
    ASSERT_TRUE(driver->tapNode("titlePicture"));
    EXPECT_EQ(played(driver->sounds(), kVoice), 0);
}

// In this language the title is three labels in a layer instead of one picture. The lines share
// one lock, so a tap on one of them blocks the others too.
TEST_F(MainScreenTest, TextTitleReplaysFromAnyLineAndIgnoresTapsForThreeAndAHalfSeconds) {
    launch("it");
    ASSERT_EQ(screen()->titlePicture, nullptr);
    ASSERT_NE(screen()->titleLayer, nullptr);
    for (ve::Label* line : screen()->titleLines)
        ASSERT_NE(line, nullptr);
    EXPECT_EQ(screen()->titleLines[1]->getString(), "Melindra");

    driver->wait(2.5); // intro busy until 4.5 s
    // Drops the intro's own voice, so that the next count sees nothing but the tap.
    driver->sounds();
    ASSERT_TRUE(driver->tapNode("titleLines[1]"));
    EXPECT_EQ(played(driver->sounds(), kVoice), 0) << "still inside the intro's 3.5 s";
    // 2.5 s + 2.1 s gives 4.6 s, past the 4.5 s at which the intro lets go, so the first tap of
    // the loop must be accepted.
    driver->wait(2.1);

    const char* lines[] = {"titleLines[0]", "titleLines[1]", "titleLines[2]"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(lines[i]);
        ASSERT_TRUE(driver->tapNode(lines[i])) << driver->lastError();
        EXPECT_EQ(played(driver->sounds(), kVoice), 1);
        EXPECT_EQ(screen()->titleLines[0]->getOpacity(), Main_Screen::kBusyOpacity);
        driver->wait(3.3); // 3.3 s plus the tap's frames: still inside the 3.5 s
        // Taps a different line from the one that started the replay, with the last wrapping round
        // to the first: (2 + 1) % 3 is 0. A lock kept per line would let this tap through.
        ASSERT_TRUE(driver->tapNode(lines[(i + 1) % 3]));
        EXPECT_EQ(played(driver->sounds(), kVoice), 0);
        // 3.3 s + 0.3 s gives 3.6 s, past the 3.5 s lock. The ignored tap must not have extended
        // it, or the opacity would still be the busy one.
        driver->wait(0.3);
        EXPECT_EQ(screen()->titleLines[0]->getOpacity(), 255);
    }
}

TEST_F(MainScreenTest, OpenChooserShieldsTheSistersAndTheBackKeyClosesItFirst) {
    launch("en");
    // Past the 5.0 s for which the back key is off after the start, so the chooser's own 0.5 s is
    // the one delay left to test.
    driver->wait(5.1);
    ASSERT_TRUE(driver->tapNode("languageButton"));
    EXPECT_TRUE(isMultiLanguagePopupOpen);
    ASSERT_NE(lang, nullptr);
    EXPECT_EQ(lang->getParent(), screen());
    EXPECT_EQ(lang->getZOrder(), 100);
    EXPECT_EQ(played(driver->sounds(), Main_Screen::kButtonSound), 1);

    // Only the finger going down: lifting it over the chooser's list would pick a language.
    ve::Node* group = screen()->sisters;
    // Taken as a point because the sisters are touched by position here and again at the end, once
    // with the chooser on top and once without it.
    ve::Vec2 sistersCentre = group->getPosition();
    driver->down(sistersCentre);
    driver->frames(2);
    // A press that reached the sisters would show as a pending scene, a running particle timer or
    // a screen that no longer takes touches.
    EXPECT_FALSE(ve::Director::instance().hasPendingScene());
    EXPECT_FALSE(parOBJ->isScheduled("ParticleSetup::ResetTimer"));
    EXPECT_TRUE(screen()->isTouchEnabled());
    // Ends the press without a lift, using the driver's own finger id, so the later tap starts
    // with no finger down.
    ve::Director::instance().getTouchDispatcher().touchesCancelled(AutomationDriver::kFingerId, sistersCentre);

    // The back key is off for 0.5 s after the chooser opens.
    driver->back();
    EXPECT_TRUE(isMultiLanguagePopupOpen);
    driver->wait(0.6);
    driver->back();
    EXPECT_FALSE(isMultiLanguagePopupOpen);
    EXPECT_EQ(screen()->findChildByName("lang"), nullptr);
    std::vector<HostBridge::Call> calls = driver->hostCalls();
    // Closing the chooser is reported to the host, while the exit call must be absent: one back
    // press does one thing.
    EXPECT_TRUE(called(calls, "mainScreenTrue"));
    EXPECT_FALSE(called(calls, "getInstance"));
    EXPECT_FALSE(runtime->exitRequested());

    // With the chooser gone the sisters open the level screen.
    Main_Screen* leaving = screen();
    driver->tap(sistersCentre);
    driver->frames(1);
    EXPECT_TRUE(ve::Director::instance().isInTransition());
    EXPECT_FALSE(leaving->isTouchEnabled());
    EXPECT_EQ(parOBJ->getChildrenCount(), 1u) << "the burst on the sisters";
}

// Opening the chooser gives the back key a delay of its own that takes precedence over the longer
// one from the start. Here the key works about 3.1 s after the launch, although without the
// chooser it would stay off until 5.0 s.
TEST_F(MainScreenTest, ChooserOpenedBeforeTheBackKeyWakesStillTakesTheBackKeyHalfASecondLater) {
    launch("en");
    driver->wait(2.5); // touch is on, the back key of init is still off until 5.0 s
    ASSERT_TRUE(driver->tapNode("languageButton")) << driver->lastError();
    ASSERT_TRUE(isMultiLanguagePopupOpen);
    driver->wait(0.3);
    driver->back();
    EXPECT_TRUE(isMultiLanguagePopupOpen) << "inside the chooser's 0.5 s";
    driver->wait(0.3);
    driver->back();
    EXPECT_FALSE(isMultiLanguagePopupOpen) << "0.6 s after the tap, long before 5.0 s";
    EXPECT_EQ(screen()->findChildByName("lang"), nullptr);
    EXPECT_FALSE(called(driver->hostCalls(), "getInstance"));
}

TEST_F(MainScreenTest, WingsStartAtTheirDrawnSizeAndFlapAtTheirOwnHeight) {
    struct WingCase {
        int sister;
        float start;  // before the first flap has got far
        float height; // scale y once flapping: the wing narrows, it never shortens
    };
    // Sisters 1 and 2 start at 1.0 and flap at a height of 0.8, while sister 3 keeps 1.2
    // throughout. A single shared scale would therefore fail for one of the two groups.
    const WingCase cases[] = {{1, 1.0f, 0.8f}, {2, 1.0f, 0.8f}, {3, 1.2f, 1.2f}};
    launch("en");
    for (const WingCase& c : cases) {
        SCOPED_TRACE(c.sister);
        // Sister numbers start at 1 and the wing arrays at 0, hence the subtraction.
        for (ve::Sprite* wing : {screen()->leftWing[c.sister - 1], screen()->rightWing[c.sister - 1]}) {
            ASSERT_NE(wing, nullptr);
            // The launch has already run a frame, so the flap may have begun. The tolerance of
            // 0.05 allows for that first bit of movement.
            EXPECT_NEAR(wing->getScaleX(), c.start, 0.05f);
            EXPECT_NEAR(wing->getScaleY(), c.start, 0.05f);
        }
    }
    driver->wait(0.3); // into the narrowing step
    for (const WingCase& c : cases) {
        SCOPED_TRACE(c.sister);
        for (ve::Sprite* wing : {screen()->leftWing[c.sister - 1], screen()->rightWing[c.sister - 1]}) {
            EXPECT_NEAR(wing->getScaleY(), c.height, 0.01f);
            // The width must be clearly below the height: under 0.7 for the first two sisters and
            // under 1.1 for the third.
            EXPECT_LT(wing->getScaleX(), c.height - 0.1f);
        }
    }
}

TEST_F(MainScreenTest, EverySisterStartsOpenEyedAndIsShutEyedOnlyWhileSheBlinks) {
    launch("en");
    int open[3] = {};
    const int frames = 8 * 60;
    for (int f = 0; f < frames; ++f) {
        for (int i = 0; i < 3; ++i) {
            const std::string openPicture = "Char_" + std::to_string(i + 1) + "_1.png";
            // Checked on the first pass alone, since from then on a blink may rightly show the
            // other picture.
            if (f == 0)
                EXPECT_EQ(screen()->sister[i]->getTextureName(), openPicture) << "sister " << i + 1;
            // The comparison adds 1 for each frame in which the eyes are open.
            open[i] += screen()->sister[i]->getTextureName() == openPicture;
        }
        driver->frames(1);
    }
    // Each blink shows the closed picture for 0.2 s once per cycle of a few seconds.
    for (int i = 0; i < 3; ++i)
        EXPECT_GT(open[i], frames * 8 / 10) << "sister " << i + 1;
}

TEST_F(MainScreenTest, BackKeyJustAfterALanguagePickIsIgnoredAndTheNewTitleComes) {
    launch("en");
    driver->wait(2.7);
    ASSERT_TRUE(driver->tapNode("languageButton"));
    driver->wait(0.6);
    // Kept for comparing addresses and not read through afterwards, because the pick replaces this
    // screen.
    Main_Screen* before = screen();
    ASSERT_TRUE(driver->tapNode("cells[1]"));
    // Read after the tap, so it holds the new language. The later comparison shows that the back
    // key did not undo the pick.
    const int picked = LanguageID;
    driver->frames(3);
    driver->back(); // within the 0.2 s before the fresh main screen
    driver->wait(1.0);
    // The wait outlasts the 0.2 s delay, so by now the replacement must be running, and the
    // ignored back press must not have cancelled it.
    ASSERT_NE(screen(), nullptr);
    EXPECT_NE(screen(), before) << "a fresh main screen";
    EXPECT_EQ(LanguageID, picked);
    EXPECT_FALSE(isMultiLanguagePopupOpen);
    EXPECT_FALSE(runtime->exitRequested());
}

TEST_F(MainScreenTest, TheCornerLeavesAreOnScreenNotJustASliver) {
    launch("en");
    std::optional<NodeRecord> leaf = driver->node("leaf");
    ASSERT_TRUE(leaf);
    // The file is loaded again because the node's box includes transparent areas. Counting its
    // opaque pixels tells a visible leaf from an empty corner of the box.
    std::optional<ve::Image> picture = ve::ImageFile::load(std::string(VELMORA_TEST_ASSET_DIR) + "/Main_leaf.png");
    ASSERT_TRUE(picture);
    const ve::Rect box = leaf->worldBox;
    int onScreen = 0;
    for (int py = 0; py < picture->height; ++py)
        for (int px = 0; px < picture->width; ++px) {
            // Maps the centre of each picture pixel into the box, which also covers any scaling of
            // the node.
            const float x = box.minX() + (px + 0.5f) * box.size.width / picture->width;
            // Picture rows run downwards and world y runs upwards, so rows are counted from the
            // top of the box. With 100 rows in a box 200 high, row 0 lands 1 below the top edge.
            const float y = box.maxY() - (py + 0.5f) * box.size.height / picture->height;
            // Counts a pixel that is more than half opaque and inside the 1024 by 768 design area.
            onScreen += picture->pixel(px, py)[3] > 128 && x >= 0 && x < 1024 && y >= 0 && y < 768;
        }
    EXPECT_GT(onScreen, 3000) << "leaf pixels a player can see";
}

TEST_F(MainScreenTest, BackKeyWaitsFiveSecondsThenHandsTheExitToTheHost) {
    launch("en");
    // The first press comes at 4.8 s, short of the 5.0 s delay, and the second at about 5.1 s,
    // just past it.
    driver->wait(4.8);
    driver->back();
    EXPECT_FALSE(called(driver->hostCalls(), "getInstance"));
    driver->wait(0.3);
    driver->back();
    EXPECT_TRUE(called(driver->hostCalls(), "getInstance"));
    EXPECT_TRUE(logged(driver->log(), "Back Key Click"));
    EXPECT_TRUE(runtime->exitRequested());
}

// Ties a switch in the settings row to everything it must change together: its global, its picture
// and the engine volume. The volume is a function so that each check asks the engine afresh
// instead of comparing a stored value.
struct SwitchCase {
    const char* item;
    int* global;
    const char* onPicture;
    const char* offPicture;
    float (*volume)();
};

TEST_F(MainScreenTest, MusicAndSoundTappedTwiceRestoreStateAndPicture) {
    const SwitchCase cases[] = {
        {"musicItem", &music, "Setting_3_1.png", "Setting_3_2.png", [] { return ve::audio().getBackgroundMusicVolume(); }},
        {"soundItem", &musicVocal, "Setting_4_1.png", "Setting_4_2.png", [] { return ve::audio().getEffectsVolume(); }},
    };
    // Both rounds use the same data folder, so the second launch starts from whatever the first
    // one stored. That is one more reason for each switch to end where it began.
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.item);
        launch("en");
        driver->wait(2.1);
        openPanel();
        driver->sounds();
        auto* item = dynamic_cast<ve::MenuItemImage*>(driver->findNode(c.item));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->getNormalImage()->getTextureName(), c.onPicture);

        ASSERT_TRUE(driver->tapNode(c.item));
        EXPECT_EQ(*c.global, 0);
        EXPECT_EQ(c.volume(), 0.0f);
        EXPECT_EQ(item->getNormalImage()->getTextureName(), c.offPicture);
        // The pressed picture has to follow the state too, or holding the item down would show the
        // opposite setting.
        EXPECT_EQ(item->getSelectedImage()->getTextureName(), c.offPicture);

        ASSERT_TRUE(driver->tapNode(c.item));
        EXPECT_EQ(*c.global, 1);
        EXPECT_EQ(c.volume(), 1.0f);
        EXPECT_EQ(item->getNormalImage()->getTextureName(), c.onPicture);
        // Quick taps restart the button sound instead of stacking it.
        std::vector<ve::AudioRecord> records = driver->sounds();
        ASSERT_EQ(played(records, Main_Screen::kButtonSound), 2);
        // The count of 2 above ensures that an effect is found, so first can be dereferenced
        // below.
        auto first = std::find_if(records.begin(), records.end(), [](const ve::AudioRecord& r) { return r.operation == "playEffect"; });
        auto stop = std::find_if(first, records.end(), [](const ve::AudioRecord& r) { return r.operation == "stopEffect"; });
        ASSERT_NE(stop, records.end());
        // The stop must carry the id of the first playback, which shows that the earlier button
        // sound was the one cut off.
        EXPECT_EQ(stop->id, first->id);
        // Called by hand so that the old driver and game are gone before the next launch builds
        // new ones. The test framework calls it once more at the end, when resetting empty
        // pointers does nothing.
        TearDown();
    }
}

TEST_F(MainScreenTest, SoundSwitchIsWrittenAndFlushedUnderSoundUI) {
    launch("en");
    driver->wait(2.1);
    openPanel();
    ASSERT_TRUE(driver->tapNode("soundItem"));
    {
        // A second connection sees only what was committed.
        ve::KeyValueStore reader(data.path());
        EXPECT_TRUE(reader.contains("sound_UI"));
        // The fallback of -1 tells a missing entry apart from a stored 0.
        EXPECT_EQ(reader.getInt("sound_UI", -1), 0);
    }
    ASSERT_TRUE(driver->tapNode("soundItem"));
    // A new reader for the second state, opened after the first one has been closed at the end of
    // its block.
    ve::KeyValueStore reader(data.path());
    EXPECT_EQ(reader.getInt("sound_UI", -1), 1);
}

// Opening the row enables its items after 1.0 s. Closing it at 0.5 s must call that off, or the
// items would become tappable while tucked away.
TEST_F(MainScreenTest, SettingsTappedAgainWithinASecondClosesAndItemsStayDisabled) {
    launch("en");
    driver->wait(2.1);
    ASSERT_TRUE(driver->tapNode("settingsItem"));
    EXPECT_TRUE(screen()->settingsOpen);
    driver->wait(0.5);
    ASSERT_TRUE(driver->tapNode("settingsItem"));
    EXPECT_FALSE(screen()->settingsOpen);
    // Long enough for a leftover enabling step from the first tap to have run, so the checks below
    // would catch it.
    driver->wait(2.0);
    Main_Screen& s = *screen();
    for (ve::MenuItemImage* item : {s.musicItem, s.soundItem, s.captureItem}) {
        EXPECT_FALSE(item->isEnabled()) << item->getName();
        EXPECT_NEAR(item->getPositionX(), 50, 0.01f);
        EXPECT_NEAR(item->getPositionY(), 400, 0.01f);
    }
    // Opened normally, the row lies to the right of the settings item and reacts after 1.0 s.
    ASSERT_TRUE(driver->tapNode("settingsItem"));
    // 0.9 s is still inside the 1.0 s and the further 0.3 s passes it, which brackets the moment
    // of enabling from both sides.
    driver->wait(0.9);
    EXPECT_FALSE(s.musicItem->isEnabled());
    driver->wait(0.3);
    // The items start from x 50 and spread in steps of 99, giving 149, 248 and 347.
    const float expectX[] = {50 + 1 * 99, 50 + 2 * 99, 50 + 3 * 99};
    ve::MenuItemImage* row[] = {s.musicItem, s.soundItem, s.captureItem};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(row[i]->isEnabled());
        EXPECT_NEAR(row[i]->getPositionX(), expectX[i], 0.01f) << row[i]->getName();
    }
}

// Sound off does not keep effects from being started: they still appear in the record, with a
// volume of 0. The test therefore walks through several sources of sound and checks the volume of
// every playback.
TEST_F(MainScreenTest, WithSoundOffEveryEffectAndVoiceIsSilent) {
    launch("en");
    driver->wait(2.1);
    openPanel();
    ASSERT_TRUE(driver->tapNode("soundItem"));
    ASSERT_EQ(musicVocal, 0);
    driver->sounds();

    // Background and back do not wake the effects up.
    runtime->app().onEnterBackground();
    runtime->app().onEnterForeground();
    driver->wait(2.5); // the title's intro is over
    ASSERT_TRUE(driver->tapNode("titlePicture"));
    // The panel is still open from before, so this tap closes it. It is made for its button sound.
    ASSERT_TRUE(driver->tapNode("settingsItem"));
    ASSERT_TRUE(driver->tapNode("languageButton"));
    driver->wait(0.6);
    // Closes the chooser, which would otherwise shield the sisters from the next tap.
    driver->back();
    ASSERT_TRUE(driver->tapNode("sisters"));
    driver->wait(2.0); // the burst on the sisters and the fade into the level screen

    std::vector<ve::AudioRecord> records = driver->sounds();
    // These minimum counts show that the voice, the button and the burst really were started, so
    // the volume loop below has something to check.
    EXPECT_GE(played(records, kVoice), 1);
    EXPECT_GE(played(records, Main_Screen::kButtonSound), 2);
    EXPECT_GE(played(records, ParticleSetup::kSmallSound), 1);
    for (const ve::AudioRecord& r : records)
        if (r.operation == "playEffect")
            EXPECT_EQ(r.volume, 0.0f) << r.file << " at " << r.time;
}

TEST_F(MainScreenTest, MusicOffStaysOffAfterBackgroundAndOnTheNextMainScreen) {
    launch("en");
    driver->wait(2.1);
    openPanel();
    ASSERT_TRUE(driver->tapNode("musicItem"));
    ASSERT_EQ(music, 0);
    runtime->app().onEnterBackground();
    runtime->app().onEnterForeground();
    EXPECT_EQ(ve::audio().getBackgroundMusicVolume(), 0.0f);

    // A second main screen in the same running game, so the setting has to come from the shared
    // state and not from the screen that was tapped.
    ve::Director::instance().replaceScene(Main_Screen::scene());
    driver->frames(1);
    Main_Screen* next = screen();
    ASSERT_NE(next, nullptr);
    auto* item = dynamic_cast<ve::MenuItemImage*>(driver->findNode("musicItem"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getNormalImage()->getTextureName(), "Setting_3_2.png");
    driver->sounds();
    driver->wait(1.1);
    // The music is started even when switched off, at volume 0. The flag makes sure that such a
    // start was seen, since the loop alone would also pass on an empty record.
    bool started = false;
    for (const ve::AudioRecord& r : driver->sounds())
        if (r.operation == "playBackgroundMusic" && r.file == Main_Screen::kMusic) {
            started = true;
            EXPECT_EQ(r.volume, 0.0f);
        }
    EXPECT_TRUE(started);
    EXPECT_EQ(ve::audio().getBackgroundMusicVolume(), 0.0f);
}

// Largest channel difference between two pictures at a design point (y up).
int difference(const ve::Image& a, const ve::Image& b, ve::Vec2 p) {
    // Picture rows count from the top, so y is turned over for a height of 768: the point (50,
    // 400) reads column 50, row 367.
    int x = static_cast<int>(p.x), y = 767 - static_cast<int>(p.y);
    const std::uint8_t* pa = a.pixel(x, y);
    const std::uint8_t* pb = b.pixel(x, y);
    int most = 0;
    // Compares the three colour channels and leaves alpha out.
    for (int c = 0; c < 3; ++c)
        most = std::max(most, std::abs(pa[c] - pb[c]));
    return most;
}

TEST_F(MainScreenTest, ScreenshotLeavesTheSettingsItemsOutAndGoesToTheShareSheet) {
    // Rendering is switched on here because the test compares real pixels.
    launch("en", true);
    driver->wait(2.1);
    openPanel();
    Main_Screen& s = *screen();
    ASSERT_TRUE(s.captureItem->isEnabled());
    // Straight into the handler, so the frame shots below show exactly the captured moment.
    s.ActionOnSettingPanel(s.captureItem);
    std::string saved = data.file("Image_Save.png");
    // The file must exist as soon as the handler returns, since no frame has run since the call.
    ASSERT_TRUE(std::filesystem::exists(saved));
    EXPECT_TRUE(logged(driver->log(), "Image Captured Successfully"));
    std::vector<HostBridge::Call> calls = driver->hostCalls();
    auto share = std::find_if(calls.begin(), calls.end(), [](const HostBridge::Call& c) { return c.method == "SaveImageAndroidJNI"; });
    ASSERT_NE(share, calls.end());
    EXPECT_EQ(share->argument, "Image_Save.png");
    EXPECT_FALSE(s.musicItem->isEnabled()) << "locked for 2.0 s after a capture";
    // The items are hidden for the picture alone and must be back right after it.
    for (ve::MenuItemImage* item : {s.settingsItem, s.musicItem, s.soundItem, s.captureItem})
        EXPECT_TRUE(item->isVisible());

    // Two reference shots of the same moment, one with the settings items and one without. The
    // saved picture is then measured against the second.
    ASSERT_TRUE(runtime->screenshot(data.file("with.png")));
    s.HideSettingPanel();
    ASSERT_TRUE(runtime->screenshot(data.file("without.png")));
    s.ShowSettingPanel();
    std::optional<ve::Image> captured = ve::ImageFile::load(saved);
    std::optional<ve::Image> with = ve::ImageFile::load(data.file("with.png"));
    std::optional<ve::Image> without = ve::ImageFile::load(data.file("without.png"));
    ASSERT_TRUE(captured && with && without);
    ASSERT_EQ(captured->width, 1024);
    ASSERT_EQ(captured->height, 768);
    for (ve::MenuItemImage* item : {s.settingsItem, s.musicItem, s.soundItem, s.captureItem}) {
        // The centre is worked out in the item's own space and converted, so it holds wherever the
        // row has placed the item.
        ve::Vec2 centre = item->convertToWorldSpace(ve::Vec2(item->getContentSize().width / 2, item->getContentSize().height / 2));
        SCOPED_TRACE(item->getName());
        // Shows first that this point changes when the item is drawn. At a transparent spot the
        // next check would pass whatever the capture contained.
        ASSERT_GT(difference(*with, *without, centre), 40) << "the probe must see the item when it is drawn";
        // A small difference of up to 8 per channel is tolerated, far below the 40 that marks a
        // drawn item.
        EXPECT_LE(difference(*captured, *without, centre), 8);
    }

    // Outlasts the 2.0 s lock that follows a capture.
    driver->wait(2.1);
    EXPECT_TRUE(s.musicItem->isEnabled());
}

TEST_F(MainScreenTest, FailedCaptureIsNotSharedAndSaysSo) {
    launch("en", false); // nothing draws without a renderer
    driver->wait(2.1);
    openPanel();
    ASSERT_TRUE(driver->tapNode("captureItem"));
    // A failed capture must leave no file, no success line and no call to the share sheet, and
    // must say in the log what went wrong.
    EXPECT_FALSE(std::filesystem::exists(data.file("Image_Save.png")));
    std::vector<std::string> lines = driver->log();
    EXPECT_FALSE(logged(lines, "Image Captured Successfully"));
    EXPECT_TRUE(logged(lines, "\"Image_Save.png\" could not be drawn or saved"));
    EXPECT_FALSE(called(driver->hostCalls(), "SaveImageAndroidJNI"));
    // The items hidden for the picture have to return on the failure path as well, or the player
    // would lose the settings.
    EXPECT_TRUE(screen()->settingsItem->isVisible());
}

} // namespace
} // namespace mainscreentest
