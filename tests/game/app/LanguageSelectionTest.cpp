/*
 * Drives the language chooser by touch and checks its layout, the storing of a pick and the ways
 * it closes. A test opens the chooser on the fixture's screen, sends touches at fixed positions,
 * then reads the store, the host calls, the played sounds and the running scene. A pick takes
 * effect in two stages: the id is stored and sent to the host at once, while the change of screen
 * follows some frames later. Tests that look at the new screen therefore advance the director
 * first.
 */
#include <filesystem>

#include "app/LanguageSelection.h"
#include "app/PlaceholderScene.h"
#include "app/SceneRegistry.h"
#include "engine/text/Label.h"
#include "tests/game/app/LanguageTestFixture.h"

namespace {

using langtest::numbered;
using langtest::plistOfArrays;

// Rows are the 64-unit placeholder of the missing row picture; the list's top edge is at 668.
float rowCentre(int i) { return 668 - 32 - 64.0f * i; }

class LanguageSelectionTest : public langtest::LanguageTest {
protected:
    void SetUp() override {
        LanguageTest::SetUp();
        folder.write("LanguageName.plist", plistOfArrays({
            {"Name", numbered("Name-", kLanguageCount)},
            {"LanguageCode", numbered("CODE-", kLanguageCount)},
        }));
    }

    // The screen keeps the chooser alive once the local pointer is gone, so the returned raw
    // pointer is good only until the chooser is removed.
    LanguageSelection* open(int z = 100) {
        auto chooser = LanguageSelection::create();
        LanguageSelection* raw = chooser.get();
        screen->addChild(chooser, z);
        return raw;
    }

    // Works only after a test has named its chooser "chooser". Searching by name avoids touching a
    // pointer to a chooser that may already be destroyed.
    bool chooserOnScreen() const { return screen->getChildByName("chooser") != nullptr; }

    // Accepts the real screen or a placeholder standing for it, so the tests hold whether or not
    // Main_Screen is registered. With a placeholder, the first one found among the scene's
    // children decides.
    static bool mainScreenRuns() {
        if (runningScreenClass() == "Main_Screen")
            return true;
        ve::Scene* scene = ve::Director::instance().getRunningScene();
        for (ve::Node* child : scene->getChildren())
            if (auto* stand = dynamic_cast<PlaceholderScene*>(child))
                return stand->standsFor() == "Main_Screen";
        return false;
    }

    // Starts and ends at the same point with no moves between, so it is a tap and not a drag. Row
    // 3 is hit at 668 - 32 - 192 = 444. The list ends at y 100, so without scrolling only rows 0
    // to 8 have their centre in view.
    void tapRow(int i) { touch(ve::Vec2(512, rowCentre(i)), {}, ve::Vec2(512, rowCentre(i))); }
};

TEST_F(LanguageSelectionTest, BuildsOneRowPerLanguageInOrder) {
    LanguageSelection* chooser = open();
    EXPECT_TRUE(isMultiLanguagePopupOpen);
    ASSERT_NE(chooser->backdrop, nullptr);
    ASSERT_NE(chooser->closeButton, nullptr);
    ASSERT_NE(chooser->scrollView, nullptr);
    // The scroll view is the one member without a tag. Its z of 20 puts it above the backdrop,
    // with the close button above both at 25.
    struct Member {
        ve::Node* node;
        const char* name;
        int tag, z;
        ve::Vec2 at;
    } members[] = {
        {chooser->backdrop, "backdrop", 1000, 0, {512, 384}},
        {chooser->closeButton, "closeButton", 1001, 25, {850, 680}},
        {chooser->scrollView, "scrollView", ve::Node::kInvalidTag, 20, {512, 384}},
    };
    for (const auto& m : members) {
        EXPECT_EQ(m.node->getParent(), chooser) << m.name;
        EXPECT_EQ(m.node->getName(), m.name);
        EXPECT_EQ(m.node->getTag(), m.tag) << m.name;
        EXPECT_EQ(m.node->getZOrder(), m.z) << m.name;
        EXPECT_EQ(m.node->getPosition().x, m.at.x) << m.name;
        EXPECT_EQ(m.node->getPosition().y, m.at.y) << m.name;
    }
    ve::Node* box = chooser->backdrop->getChildByName("box");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getRotation(), 90);
    EXPECT_EQ(chooser->scrollView->viewSize.width, 600);
    EXPECT_EQ(chooser->scrollView->viewSize.height, 568);
    EXPECT_EQ(chooser->scrollView->cellTarget, chooser);

    const auto& rows = chooser->scrollView->container->getChildren();
    ASSERT_EQ(rows.size(), 55u);
    for (int i = 0; i < kLanguageCount; ++i) {
        // The static casts here are unchecked: they rely on the rows and flags being sprites and
        // the two texts being labels.
        auto* row = static_cast<ve::Sprite*>(rows[i]);
        SCOPED_TRACE(i);
        EXPECT_EQ(row->getName(), "cells[" + std::to_string(i) + "]");
        EXPECT_EQ(row->getTag(), 10000 + i);
        EXPECT_EQ(row->getTextureName(), "RoundBox.png");
        EXPECT_EQ(row->getColor(), (ve::Color3B{27, 181, 247}));
        auto* flag = static_cast<ve::Sprite*>(row->getChildByName("flag"));
        auto* code = static_cast<ve::Label*>(row->getChildByName("code"));
        auto* name = static_cast<ve::Label*>(row->getChildByName("name"));
        ASSERT_TRUE(flag && code && name);
        // Flag pictures count from 1 while rows count from 0, so row 0 shows FlagNo_1.png and row
        // 54 FlagNo_55.png.
        EXPECT_EQ(flag->getTextureName(), "FlagNo_" + std::to_string(i + 1) + ".png");
        EXPECT_EQ(flag->getScale(), 0.7f);
        // The three positions are fractions of the 64-unit placeholder's width: about 8.5 for the
        // flag, 16.8 for the code and 35.6 for the name.
        EXPECT_FLOAT_EQ(flag->getPositionX(), 64 / 7.5f);
        EXPECT_EQ(code->getString(), "CODE-" + std::to_string(i));
        EXPECT_EQ(code->getFontName(), "Arial Bold");
        EXPECT_FLOAT_EQ(code->getPositionX(), 64 / 3.8f);
        EXPECT_EQ(name->getString(), "Name-" + std::to_string(i));
        EXPECT_EQ(name->getFontName(), "Arial");
        EXPECT_FLOAT_EQ(name->getPositionX(), 64 / 1.8f);
        EXPECT_EQ(name->getColor(), (ve::Color3B{0, 0, 0}));
        EXPECT_EQ(name->getFontSize(), 30);
    }
}

TEST_F(LanguageSelectionTest, RowsWithoutATextShowTheirCode) {
    // Leaves out the "LanguageCode" list altogether and gives only 50 names, so names run out
    // after row 49 and no row has a code text.
    folder.write("LanguageName.plist", plistOfArrays({{"Name", numbered("Name-", 50)}}));
    LanguageSelection* chooser = open();
    const auto& rows = chooser->scrollView->container->getChildren();
    ASSERT_EQ(rows.size(), 55u);
    auto text = [&](int i, const char* which) {
        return static_cast<ve::Label*>(rows[i]->getChildByName(which))->getString();
    };
    EXPECT_EQ(text(49, "name"), "Name-49");
    // Row 50 is the first without a name and shows its built-in language code instead.
    EXPECT_EQ(text(50, "name"), "tr");
    EXPECT_EQ(text(54, "name"), "zh");
    EXPECT_EQ(text(0, "code"), "ad");
    EXPECT_EQ(logLinesContaining("\"Name\" has no text for language 50"), 1);
    EXPECT_EQ(logLinesContaining("\"LanguageCode\" has no text for language 0"), 1);
    // Five names and 55 codes are missing, yet each list logs only its first gap, which makes two
    // lines in all.
    EXPECT_EQ(logLinesContaining("LanguageName.plist: \""), 2);
}

TEST_F(LanguageSelectionTest, APickIsStoredFlushedAndOpensTheMainScreen) {
    ve::Scene* before = ve::Director::instance().getRunningScene();
    open(500); // as the level screen opens it
    tapRow(3);
    EXPECT_EQ(logLinesContaining("click node 10003 "), 1);
    EXPECT_EQ(logLinesContaining("scrollTouchHandler 10003"), 1);
    EXPECT_EQ(LanguageID, 3);
    EXPECT_EQ(effectsPlayed("Other button.mp3"), 1);
    // The host is told in the same touch, before any frame has been advanced.
    EXPECT_EQ(hostCalls(), std::vector<std::string>{"call_multilang(3)"});
    {
        // A second connection sees only what was committed.
        ve::KeyValueStore reopened(storeFolder());
        EXPECT_TRUE(reopened.getBool("IsLocalAppLanguage"));
        EXPECT_EQ(reopened.getInt("MyMultiLanguageID", -1), 3);
    }
    // The screen change is delayed: after 11 frames the old scene still runs and the popup flag is
    // set, and by 14 the new scene is there without a transition.
    ve::Director::instance().advanceFrames(11);
    EXPECT_TRUE(isMultiLanguagePopupOpen);
    EXPECT_EQ(ve::Director::instance().getRunningScene(), before);
    ve::Director::instance().advanceFrames(3);
    EXPECT_FALSE(isMultiLanguagePopupOpen);
    EXPECT_NE(ve::Director::instance().getRunningScene(), before);
    EXPECT_FALSE(ve::Director::instance().isInTransition());
    EXPECT_TRUE(mainScreenRuns());
}

TEST_F(LanguageSelectionTest, AStoredPickWinsOverTheDeviceOnTheNextLaunch) {
    setDevice("fr");
    EXPECT_EQ(resolveCurrentLanguage(), 19);
    open();
    tapRow(5);
    ASSERT_EQ(LanguageID, 5);
    // Next launch: the store is read back from its file, and the device now says Thai.
    ve::KeyValueStore::resetInstance();
    setDevice("th");
    // Sets the global to something other than the pick, so the 5 below can only have come from the
    // stored value.
    LanguageID = 13;
    EXPECT_EQ(resolveCurrentLanguage(), 5);
    EXPECT_EQ(LanguageID, 5);
}

TEST_F(LanguageSelectionTest, TheCloseButtonClosesWhereverTheTouchBegan) {
    // The end of the touch decides: it must lie on the button, while its start may be anywhere.
    // The last case ends 40 units left of the centre and already misses.
    struct Case {
        const char* what;
        ve::Vec2 from, to;
        bool onMainScreen;
        bool closes;
        std::vector<std::string> calls;
    } cases[] = {
        {"from outside, main screen", {950, 60}, {850, 680}, true, true, {"showMore", "mainScreenTrue"}},
        {"from outside, level screen", {950, 60}, {850, 680}, false, true, {"showMore"}},
        {"from the list", {512, 384}, {850, 680}, true, true, {"showMore", "mainScreenTrue"}},
        {"began on it, ended off it", {850, 680}, {700, 740}, true, false, {}},
        {"ended beside it", {950, 60}, {850 - 40, 680}, true, false, {}},
    };
    for (const auto& c : cases) {
        // Decides whether the host also gets "mainScreenTrue" after "showMore" when the chooser
        // closes.
        isMainScreen = c.onMainScreen;
        LanguageSelection* chooser = open();
        chooser->setName("chooser");
        // Discards the calls made so far, so that the comparison below sees only what the touch
        // caused; the audio records are emptied for the same reason.
        hostCalls();
        audio->takeRecords();
        touch(c.from, {}, c.to);
        EXPECT_EQ(chooserOnScreen(), !c.closes) << c.what;
        EXPECT_EQ(isMultiLanguagePopupOpen, !c.closes) << c.what;
        EXPECT_EQ(hostCalls(), c.calls) << c.what;
        EXPECT_EQ(effectsPlayed("Other button.mp3"), c.closes ? 1 : 0) << c.what;
        // A chooser that closed itself has already left the screen, and its raw pointer must not
        // be used again.
        if (chooserOnScreen())
            screen->removeChild(chooser);
        // Taking the chooser off by hand is not a close, so the flag is reset here to keep one
        // case from leaking into the next.
        isMultiLanguagePopupOpen = false;
    }
}

TEST_F(LanguageSelectionTest, AClosingTapAfterAPickDoesNotCancelTheNewScreen) {
    LanguageSelection* chooser = open();
    chooser->setName("chooser");
    tapRow(7);
    // Comes while the pick's screen change is still waiting. The button must ignore it: closing
    // now would take the chooser away before the change has happened.
    touch(ve::Vec2(850, 680), {}, ve::Vec2(850, 680));
    EXPECT_TRUE(chooserOnScreen());
    // The same 14 frames that the pick test needs for its change of screen.
    ve::Director::instance().advanceFrames(14);
    EXPECT_TRUE(mainScreenRuns());
    EXPECT_EQ(LanguageID, 7);
}

} // namespace
