#include "DriverFixture.h"
#include "app/automation/MonkeyRun.h"
#include "engine/core/IntervalActions.h"

namespace drivertest {
namespace {

// A screen with a home button that may lie under a popup. The popup takes every touch; the back key
// closes it without a sound or an action, the way the language chooser and the photo capture close.
class PopupScreen : public ve::Layer {
public:
    static ve::RefPtr<PopupScreen> create() { return ve::create<PopupScreen>(); }
    bool init() override {
        setTouchEnabled(true);
        setBackKeyEnabled(true);
        auto home = ve::Sprite::createEmpty(ve::Size(40, 40));
        home->setName("homeButton");
        home->setPosition(60, 700);
        homeButton = home.get();
        addChild(home, 150);
        return true;
    }
    void openPopup() {
        auto cover = ve::Sprite::create("a.png"); // 100 x 50, scaled over the whole screen
        cover->setScale(12, 16);
        cover->setPosition(512, 384);
        popup = cover.get();
        addChild(cover, 500);
    }
    void handleTouchesBegan(const ve::TouchSet& touches) override {
        ++touchCount;
        if (popup || !answersHome)
            return;
        if (homeButton->boundingBox().containsPoint(convertTouchToNodeSpace(touches.front())))
            runAction(ve::DelayTime::create(1.0f));
    }
    void handleBackKey() override {
        ++backKeys;
        if (popup) {
            removeChild(popup);
            popup = nullptr;
        } else if (answersBack) {
            runAction(ve::DelayTime::create(1.0f));
        }
    }

    ve::Sprite* homeButton = nullptr;
    ve::Sprite* popup = nullptr;
    bool answersHome = true;
    bool answersBack = true;
    int touchCount = 0;
    int backKeys = 0;
};

class MonkeyProbeTest : public DriverTest {
protected:
    void SetUp() override {
        DriverTest::SetUp();
        auto layer = PopupScreen::create();
        screen = layer.get();
        probe->addChild(layer, 10);
    }
    PopupScreen* screen = nullptr;
};

TEST_F(MonkeyProbeTest, ProbeUsesTheInputThatCanReachTheScreen) {
    struct Case {
        const char* name;
        bool popup;
        float layerScaleY;
        bool answersHome;
        bool answersBack;
        bool answered;
        bool tapsHome;
    };
    const Case cases[] = {
        {"home button free", false, 1.0f, true, true, true, true},
        // The back key closes the popup: only nodes leave the scene, nothing starts.
        {"home button under a popup", true, 1.0f, true, true, true, false},
        // A host request of -1 squashes the screen to no height: nothing can be tapped.
        {"screen squashed to nothing", false, 0.0f, true, true, true, false},
        {"home button dead", false, 1.0f, false, true, false, true},
        {"back key dead", false, 0.0f, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (screen->popup) {
            screen->removeChild(screen->popup);
            screen->popup = nullptr;
        }
        if (c.popup)
            screen->openPopup();
        screen->setScaleY(c.layerScaleY);
        screen->answersHome = c.answersHome;
        screen->answersBack = c.answersBack;
        screen->stopAllActions();
        screen->touchCount = 0;
        screen->backKeys = 0;

        MonkeyRun monkey(*driver, 1);
        EXPECT_EQ(monkey.probe(), c.answered);
        EXPECT_EQ(screen->touchCount > 0, c.tapsHome);
        EXPECT_EQ(screen->backKeys, c.tapsHome ? 0 : 1);
    }
}

TEST_F(MonkeyProbeTest, NodeCountsOfTheRunningSceneAreSampled) {
    // The fixture's eight nodes, the screen and its home button; the monkey's input adds none here.
    MonkeyRun::Report report = MonkeyRun(*driver, 3).run(MonkeyRun::kCountEvery);
    ASSERT_EQ(report.peakNodes.count("drivertest::ProbeLayer"), 1u) << report.toJson().dump();
    EXPECT_EQ(report.peakNodes["drivertest::ProbeLayer"], 10);
    for (int i = 0; i < 2; ++i)
        probe->addChild(ve::Sprite::createEmpty(ve::Size(5, 5)));
    // A short run is counted at its end.
    report = MonkeyRun(*driver, 3).run(1);
    EXPECT_NE(report.toJson().dump().find("\"nodes\": {\"drivertest::ProbeLayer\": 12}"), std::string::npos)
        << report.toJson().dump();
}

} // namespace
} // namespace drivertest
