/*
 * Steps the director frame by frame with scripted screens and checks when a requested scene change
 * takes effect, how a fade darkens the picture and blocks input, that replaced scenes are freed,
 * and how game time follows whole frames of 1/60 s. The screens write enter, exit and touch events
 * to a journal owned by the test, so the order of events can be compared as plain text. A test
 * that keeps a journal resets the director before the journal goes out of scope.
 */
#include <functional>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Layer.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Sprite.h"

using namespace ve;

namespace {

// A screen like the game's: touch layer with sprites, a menu, looping actions and timers.
class TestScreen : public Layer {
public:
    // Journal and label are set before the scene can run, because onEnter already writes a line
    // using both. With a null journal the screen runs without recording.
    static RefPtr<Scene> scene(std::vector<std::string>* journal = nullptr, const std::string& name = "") {
        RefPtr<Scene> s = Scene::create();
        RefPtr<TestScreen> layer = ve::create<TestScreen>();
        layer->journal = journal;
        layer->label = name;
        s->addChild(layer);
        return s;
    }
    bool init() override {
        setTouchEnabled(true);
        setBackKeyEnabled(true);
        for (int i = 0; i < 5; ++i) {
            RefPtr<Sprite> s = Sprite::create("a.png");
            // The two moves cancel out and repeat forever, so each sprite still has a running
            // action whenever its screen is replaced.
            s->runAction(RepeatForever::create(Sequence::create(MoveBy::create(0.2f, {5, 0}), MoveBy::create(0.2f, {-5, 0}))));
            addChild(s, i);
        }
        RefPtr<MenuItemImage> item = MenuItemImage::create("btn.png", "btn_on.png", [](MenuItem*) {});
        addChild(Menu::create(item), 10);
        schedule([this](float) { ++frames; }, "count");
        // Due long after any test has dropped the screen, so a replaced screen leaves with this
        // timer still pending.
        scheduleOnce([](float) {}, 30, "far");
        return true;
    }
    void onEnter() override {
        Layer::onEnter();
        note("enter");
    }
    void onExit() override {
        note("exit");
        Layer::onExit();
    }
    void handleTouchesBegan(const TouchSet&) override {
        note("touch");
        if (onTouch)
            onTouch();
    }
    void note(const std::string& what) {
        if (journal)
            journal->push_back(label + " " + what);
    }
    std::vector<std::string>* journal = nullptr;
    std::string label;
    std::function<void()> onTouch;
    int frames = 0;
};

// The cast is unchecked; it holds because TestScreen::scene() puts its layer in as the first
// child.
TestScreen* screenOf(Scene* scene) { return static_cast<TestScreen*>(scene->getChildren().front()); }

class DirectorTest : public vetest::CoreTest {};

} // namespace

TEST_F(DirectorTest, RoundFadeTimingInputLockAndPausedOutgoingScene) {
    std::vector<std::string> journal;
    director().runWithScene(TestScreen::scene(&journal, "A"));
    TestScreen* a = screenOf(director().getRunningScene());
    director().advanceFrames(10);
    EXPECT_EQ(a->frames, 10);

    RefPtr<Scene> bScene = TestScreen::scene(&journal, "B");
    // bScene is captured by reference and read when the touch arrives, so it must stay set until
    // then.
    a->onTouch = [&] { director().replaceScene(bScene, 1.5f); };
    director().getTouchDispatcher().touchesBegan(1, {500, 500});
    director().getTouchDispatcher().touchesEnded(1, {500, 500});
    // Nothing changes inside the callback.
    EXPECT_EQ(director().getRunningScene(), a->getParent());
    EXPECT_EQ(journal, (std::vector<std::string>{"A enter", "A touch"}));

    // The change requested in the touch is made at the start of this frame: B enters and ticks
    // once, while A has not exited yet.
    director().advanceFrames(1);
    TestScreen* b = screenOf(bScene.get());
    EXPECT_TRUE(director().isInTransition());
    EXPECT_EQ(director().getRunningScene(), bScene.get());
    EXPECT_EQ(journal.back(), "B enter");
    EXPECT_EQ(b->frames, 1);  // the incoming scene ticks from the start
    EXPECT_EQ(a->frames, 10); // the outgoing one stands still
    // Gives up the test's own reference. From here the raw pointer b is valid only while the
    // director keeps B's scene.
    bScene = nullptr;

    // Input is off during the fade.
    director().getTouchDispatcher().touchesBegan(2, {500, 500});
    director().getTouchDispatcher().backKey();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "B touch"), 0);

    // The veil rises to 255 over the first 45 frames and falls over the rest: frame 22 gives 22 /
    // 45 * 255 = 125, frame 67 gives (90 - 67) / 45 * 255 = 130. At frame 45 the screen is fully
    // dark and the drawn scene switches.
    struct Probe {
        int frame;
        bool showsOutgoing;
        int veil;
    };
    // Frames counted from the start of the fade (1.5 s = 90 frames, 45 per half).
    const Probe probes[] = {{1, true, 6}, {22, true, 125}, {44, true, 249}, {45, false, 255}, {67, false, 130}, {89, false, 6}};
    // One frame of the fade has already run above, so the first probe advances by 0 and the second
    // by 21.
    int at = 1;
    for (const auto& p : probes) {
        director().advanceFrames(p.frame - at);
        at = p.frame;
        SCOPED_TRACE(p.frame);
        EXPECT_TRUE(director().isInTransition());
        EXPECT_EQ(director().sceneToDraw() == a->getParent(), p.showsOutgoing);
        EXPECT_NEAR(director().fadeOpacity(), p.veil, 1);
    }
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "A exit"), 0);
    // Frame 90 ends the fade, and only now does A exit. With a fade the old screen thus exits long
    // after the new one has entered; without one it exits first.
    director().advanceFrames(1);
    EXPECT_FALSE(director().isInTransition());
    EXPECT_EQ(director().fadeOpacity(), 0);
    EXPECT_EQ(journal.back(), "A exit");

    director().getTouchDispatcher().touchesBegan(3, {500, 500});
    EXPECT_EQ(journal.back(), "B touch");
    Director::resetInstance(); // the screens write to the journal until they exit
}

TEST_F(DirectorTest, DrawSceneDarkensEverythingDuringAFade) {
    director().runWithScene(TestScreen::scene());
    vetest::RecordingSink before;
    director().drawScene(before);
    director().replaceScene(TestScreen::scene(), 1.0f);
    director().advanceFrames(15); // a quarter of the fade: half dark
    vetest::RecordingSink sink;
    director().drawScene(sink);
    ASSERT_FALSE(sink.quads.empty());
    EXPECT_EQ(sink.quads.size(), before.quads.size()) << "no veil drawn over the screen";
    // Half of the 60-frame fade is 30 frames, so after 15 a full colour of 255 shows as about 127.
    for (const auto& quad : sink.quads)
        for (const ve::Vertex& corner : quad.corners) {
            EXPECT_NEAR(corner.color.r, 127, 1) << quad.texture;
            EXPECT_NEAR(corner.color.b, 127, 1) << quad.texture;
            EXPECT_EQ(corner.color.a, 255) << quad.texture << ": opacity is left alone";
        }
}

TEST_F(DirectorTest, SwapFromTimerOrActionHappensAtTheNextFrameStart) {
    std::vector<std::string> journal;
    director().runWithScene(TestScreen::scene(&journal, "A"));
    TestScreen* a = screenOf(director().getRunningScene());
    bool laterTimerRan = false;
    // Six frames make 0.1 s and seven make 0.1167 s, so 0.102 and 0.11 both fall due in frame 7.
    // The second timer must still run although the first has asked for A to be replaced.
    a->scheduleOnce([&](float) { director().replaceScene(TestScreen::scene(&journal, "B")); }, 0.102f, "swap");
    a->scheduleOnce([&](float) { laterTimerRan = true; }, 0.11f, "later"); // same frame, after the swap request
    director().advanceFrames(7);
    EXPECT_TRUE(laterTimerRan);
    EXPECT_EQ(journal, (std::vector<std::string>{"A enter"}));
    director().advanceFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"A enter", "A exit", "B enter"}));

    TestScreen* b = screenOf(director().getRunningScene());
    // The delay of 0.5 s ends in frame 30, where the call only places the request; C enters in
    // frame 31.
    b->runAction(Sequence::create(DelayTime::create(0.5f),
                                  CallFunc::create([&] { director().replaceScene(TestScreen::scene(&journal, "C")); })));
    director().advanceFrames(30);
    EXPECT_EQ(journal.back(), "B enter");
    director().advanceFrames(1);
    EXPECT_EQ(journal.back(), "C enter");
    Director::resetInstance();
}

TEST_F(DirectorTest, HundredReplacementsLeakNothing) {
    int before = Node::liveCount();
    director().runWithScene(TestScreen::scene());
    director().advanceFrames(2);
    // Counted relative to the nodes alive at the start, so the figure is the cost of exactly one
    // running screen.
    int perScene = Node::liveCount() - before;
    ASSERT_GT(perScene, 5);
    for (int i = 0; i < 100; ++i) {
        // Alternates both ways of replacing. The 0.2 s fade takes 12 frames, so the 15 frames
        // below finish it and the old scene is gone before the count.
        if (i % 2 == 0)
            director().replaceScene(TestScreen::scene(), 0.2f);
        else
            director().replaceScene(TestScreen::scene());
        director().advanceFrames(15);
        ASSERT_EQ(Node::liveCount() - before, perScene) << "after replacement " << i;
    }
    // One screen owns two timers and five looping actions, so these limits fail as soon as
    // anything of a replaced screen stays registered.
    EXPECT_LT(director().getScheduler().timerCount(), 3u);
    EXPECT_LT(director().getActionManager().runningActionCount(), 6u);
    Director::resetInstance();
    EXPECT_EQ(Node::liveCount(), before);
}

TEST_F(DirectorTest, StoppedLoopAndWholeFrameStepping) {
    director().runWithScene(TestScreen::scene());
    TestScreen* a = screenOf(director().getRunningScene());
    director().advanceSeconds(1.0f);
    EXPECT_EQ(director().getFrameCount(), 60u);
    // 0.51 s is 30.6 frames and is stepped as 31, giving 60 + 31 = 91; game time then matches the
    // frames run, not the 1.51 s asked for.
    director().advanceSeconds(0.51f);
    EXPECT_EQ(director().getFrameCount(), 91u);
    EXPECT_NEAR(director().getGameTime(), 91.0 / 60, 1e-4);

    // While stopped, advancing neither counts frames nor ticks timers, and the 30 skipped frames
    // are not caught up after the restart.
    director().stopAnimation();
    director().advanceFrames(30);
    EXPECT_EQ(director().getFrameCount(), 91u);
    EXPECT_EQ(a->frames, 91);
    director().startAnimation();
    director().advanceFrames(1);
    EXPECT_EQ(a->frames, 92);

    Director::resetInstance();
    EXPECT_EQ(director().getFrameCount(), 0u);
    EXPECT_EQ(director().getRunningScene(), nullptr);
}
