/*
 * Feeds touches and the back key to the dispatcher and checks who receives them. Layers that log
 * their events and a menu with one button are stacked on the stage, all writing to one shared log,
 * so a single list shows both the receivers and their order. Touches go from the topmost layer
 * downwards until the menu claims one that begins on an enabled, visible item. A touch keeps its
 * id from begin to end, and the claim made at the begin holds for its whole life.
 */
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "engine/core/Layer.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Sprite.h"

using namespace ve;

namespace {

// A layer that writes each event to a log it does not own; the log must outlive the layer. It
// claims nothing, so layers below it still get the touch.
class Recorder : public Layer {
public:
    static RefPtr<Recorder> make(const std::string& name, std::vector<std::string>* log) {
        RefPtr<Recorder> r(new Recorder());
        r->m_label = name;
        r->m_log = log;
        r->setTouchEnabled(true);
        r->setBackKeyEnabled(true);
        return r;
    }
    // Copies the touch, since the test reads its positions after the dispatch has finished.
    void handleTouchesBegan(const TouchSet& t) override { m_log->push_back(m_label + " began"); last = *t.front(); }
    void handleTouchesMoved(const TouchSet& t) override { m_log->push_back(m_label + " moved"); last = *t.front(); }
    void handleTouchesEnded(const TouchSet& t) override { m_log->push_back(m_label + " ended"); last = *t.front(); }
    void handleBackKey() override { m_log->push_back(m_label + " back"); }
    Touch last{0, {}};

private:
    std::string m_label;
    std::vector<std::string>* m_log = nullptr;
};

// Stack from top to bottom: "off" (3, input disabled), "top" (2), the menu (1), then "inner" above
// its parent "bottom" (0). The raw pointers are borrowed from the scene, which owns the nodes.
class TouchTest : public vetest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        Scene* scene = stage();
        // Added while the RefPtr still holds them; the scene keeps them from then on.
        bottom = add(scene, Recorder::make("bottom", &log), 0);
        top = add(scene, Recorder::make("top", &log), 2);
        // Drawn above everything else, so if disabled input were ignored it would come first in
        // each expected list.
        RefPtr<Recorder> off = Recorder::make("off", &log);
        off->setTouchEnabled(false);
        off->setBackKeyEnabled(false);
        scene->addChild(off, 3);
        // A layer inside the bottom one, above it in drawing order.
        inner = add(bottom, Recorder::make("inner", &log), 1);

        RefPtr<MenuItemImage> item = MenuItemImage::create("btn.png", "btn_on.png", [this](MenuItem* i) {
            log.push_back("tap " + std::to_string(i->getTag()));
        });
        item->setPosition(100, 700); // 80 x 40, centred: x 60..140, y 680..720
        item->setTag(1006);
        button = item.get();
        RefPtr<Menu> m = Menu::create(item);
        menu = m.get();
        scene->addChild(m, 1);
    }
    // Takes the RefPtr by value, so the layer lives until the parent has its own reference; the
    // raw pointer returned then rests on the parent.
    static Recorder* add(Node* parent, RefPtr<Recorder> r, int z) {
        parent->addChild(r, z);
        return r.get();
    }
    TouchDispatcher& touches() { return director().getTouchDispatcher(); }

    std::vector<std::string> log;
    Recorder* bottom = nullptr;
    Recorder* top = nullptr;
    Recorder* inner = nullptr;
    Menu* menu = nullptr;
    MenuItemImage* button = nullptr;
};

} // namespace

TEST_F(TouchTest, LayersSeeTouchesTopmostFirst) {
    touches().touchesBegan(1, {500, 300});
    touches().touchesMoved(1, {510, 320});
    touches().touchesEnded(1, {520, 330});
    EXPECT_EQ(log, (std::vector<std::string>{"top began", "inner began", "bottom began", "top moved", "inner moved",
                                             "bottom moved", "top ended", "inner ended", "bottom ended"}));
    EXPECT_EQ(bottom->last.getLocation(), Vec2(520, 330));
    // The previous location is that of the last move, not of the begin, so the delta is (520 -
    // 510, 330 - 320) = (10, 10).
    EXPECT_EQ(bottom->last.getPreviousLocation(), Vec2(510, 320));
    EXPECT_EQ(bottom->last.getStartLocation(), Vec2(500, 300));
    EXPECT_EQ(bottom->last.getDelta(), Vec2(10, 10));

    log.clear();
    touches().backKey();
    EXPECT_EQ(log, (std::vector<std::string>{"top back", "inner back", "bottom back"}));
}

TEST_F(TouchTest, MenuClaimsTouchesOnItsItemsAndFiresOnEndOverTheItem) {
    struct Case {
        const char* name;
        Vec2 begin, move, end;
        std::vector<std::string> expected;
    };
    // "top" lies above the menu and gets the touch before the menu can claim it; "inner" and
    // "bottom" lie below and are left out of a claimed touch. The second case uses two opposite
    // corners, (140, 720) and (60, 680), so bounds are inclusive. In the last, 141 is one unit
    // outside: moving onto the item later neither claims the touch nor fires a tap.
    const Case cases[] = {
        {"tap on the item", {100, 700}, {105, 702}, {110, 705}, {"top began", "top moved", "top ended", "tap 1006"}},
        {"edge of the item counts", {140, 720}, {140, 720}, {60, 680}, {"top began", "top moved", "top ended", "tap 1006"}},
        {"slides off before the end", {100, 700}, {300, 300}, {300, 300}, {"top began", "top moved", "top ended"}},
        {"begins beside the item", {141, 700}, {100, 700}, {100, 700},
         {"top began", "inner began", "bottom began", "top moved", "inner moved", "bottom moved", "top ended",
          "inner ended", "bottom ended"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        touches().touchesBegan(1, c.begin);
        touches().touchesMoved(1, c.move);
        touches().touchesEnded(1, c.end);
        EXPECT_EQ(log, c.expected);
        // However the touch ends, the button must not stay pressed.
        EXPECT_FALSE(button->isSelected());
    }
}

TEST_F(TouchTest, PressedPictureShowsWhileTheFingerIsOnTheItem) {
    touches().touchesBegan(1, {100, 700});
    EXPECT_TRUE(button->isSelected());
    EXPECT_TRUE(button->getSelectedImage()->isVisible());
    EXPECT_FALSE(button->getNormalImage()->isVisible());
    // Sliding off releases the pressed look but not the claim, which is why coming back presses
    // the item again and the end still fires the tap.
    touches().touchesMoved(1, {300, 300});
    EXPECT_FALSE(button->isSelected());
    EXPECT_TRUE(button->getNormalImage()->isVisible());
    touches().touchesMoved(1, {101, 701});
    EXPECT_TRUE(button->isSelected());
    touches().touchesEnded(1, {101, 701});
    EXPECT_FALSE(button->isSelected());
    EXPECT_EQ(log.back(), "tap 1006");
}

TEST_F(TouchTest, DisabledHiddenOrMovedItemsClaimNothing) {
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    // Each change alone must make the item untouchable, so that the layers below get the touch.
    // The zero scales matter because such a transform has no inverse to map the touch into the
    // item's space.
    const Case cases[] = {
        {"item disabled", [this] { button->setEnabled(false); }},
        {"item hidden", [this] { button->setVisible(false); }},
        {"menu hidden", [this] { menu->setVisible(false); }},
        {"menu disabled", [this] { menu->setEnabled(false); }},
        {"item parked far away", [this] { button->setPosition(10000000, 10000000); }},
        {"item collapsed to no width", [this] { button->setScaleX(0); }},
        {"item collapsed to no height", [this] { button->setScaleY(0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        log.clear();
        touches().touchesBegan(1, {100, 700});
        touches().touchesEnded(1, {100, 700});
        EXPECT_EQ(log, (std::vector<std::string>{"top began", "inner began", "bottom began", "top ended", "inner ended",
                                                 "bottom ended"}));
        // Undoes every change whatever the case was, so that each case starts from a working
        // button.
        button->setEnabled(true);
        button->setVisible(true);
        button->setPosition(100, 700);
        button->setScale(1);
        menu->setVisible(true);
        menu->setEnabled(true);
    }
}

TEST_F(TouchTest, ScreenReplacedFromAMenuCallbackForgetsTheTouch) {
    // The scene is replaced while the dispatcher is still delivering the end of touch 1 to a menu
    // of the old scene, so the callback returns into nodes that are on their way out.
    button->setCallback([this](MenuItem*) {
        log.push_back("tap");
        director().replaceScene(Scene::create());
    });
    touches().touchesBegan(1, {100, 700});
    touches().touchesBegan(2, {500, 300}); // a second finger, seen by the layers
    touches().touchesEnded(1, {100, 700});
    EXPECT_EQ(log.back(), "tap");
    // Lets the change go through. From here the fixture's raw pointers may refer to freed nodes,
    // so the test looks at just the log and the dispatcher.
    director().advanceFrames(1);
    EXPECT_EQ(touches().activeTouchCount(), 0u);
    log.clear();
    // The second finger is still down in real life and lifts later; its end must reach nobody,
    // neither old layers nor new ones.
    touches().touchesEnded(2, {500, 300});
    EXPECT_TRUE(log.empty());
}
