/*
 * Drives AutomationDriver through its C++ methods, without the text commands, against the scene
 * that DriverTest builds. Input goes in through calls such as drag and tapNode, which step the
 * frames themselves, and ProbeLayer notes what arrives and in which frame. Other tests change
 * nodes, sounds, host calls or scenes directly and check what the driver reports about them. The
 * expected numbers depend on the fixture's node positions and on a fixed step of 1/60 second.
 */
#include "DriverFixture.h"
#include "host/HostBridge.h"

namespace drivertest {
namespace {

TEST_F(DriverTest, DragGoesDownMovesAlongTheLineOnePerFrameAndLiftsAtTheEnd) {
    // Three steps split the line into moves of (30, -20). The finger goes down in frame 0, moves
    // in frames 1 to 3 and lifts in frame 4 at the last point, so a drag costs its steps plus 2
    // frames.
    driver->drag({0, 100}, {90, 40}, 3);
    ASSERT_EQ(probe->phases(), "bmmme");
    const ve::Vec2 expected[] = {{0, 100}, {30, 80}, {60, 60}, {90, 40}, {90, 40}};
    // The check on phases() above has fixed the number of events at five, which keeps the index
    // inside expected.
    for (std::size_t i = 0; i < probe->events.size(); ++i) {
        EXPECT_NEAR(probe->events[i].at.x, expected[i].x, 1e-4) << i;
        EXPECT_NEAR(probe->events[i].at.y, expected[i].y, 1e-4) << i;
        // Each event sees the frames of the events before it.
        EXPECT_EQ(probe->events[i].frame, i) << i;
    }
    EXPECT_EQ(frame(), 5u);
}

TEST_F(DriverTest, TapGivesOneFrameBetweenDownAndUp) {
    driver->tap({12, 34});
    ASSERT_EQ(probe->phases(), "be");
    // The frame count is read when the event arrives, before the frame that follows it is stepped:
    // down at 0, up at 1, and 2 once both frames have run.
    EXPECT_EQ(probe->events[0].frame, 0u);
    EXPECT_EQ(probe->events[1].frame, 1u);
    EXPECT_EQ(frame(), 2u);
}

TEST_F(DriverTest, NodesAreFoundByNameOrPathFirstInDrawingOrder) {
    struct Case {
        const char* name;
        // 0 can mean "not found" because no node in the fixture has that tag. Nodes that were
        // never given a tag report -1.
        int tag;          // expected tag, or 0 for "not found"
        const char* expectName;
    };
    // A name has to match as a whole, so "items" does not find "items[0]", and an empty path part
    // matches nothing. A path may start at any depth, as "panel/button" does below the probe
    // layer.
    const Case cases[] = {
        {"twin", 2, "twin"},        // the z -1 one is drawn first although added last
        {"button", -1, "button"},   // anywhere below the scene
        {"panel/button", -1, "button"},
        {"probe/panel/button", -1, "button"},
        {"items[1]", -1, "items[1]"},
        {"button/panel", 0, ""},    // the path must go down the tree
        {"panel//button", 0, ""},
        {"", 0, ""},
        {"items", 0, ""},
    };
    for (const Case& c : cases) {
        ve::Node* found = driver->findNode(c.name);
        if (c.tag == 0) {
            EXPECT_EQ(found, nullptr) << c.name;
            continue;
        }
        ASSERT_NE(found, nullptr) << c.name;
        EXPECT_EQ(found->getName(), c.expectName) << c.name;
        EXPECT_EQ(found->getTag(), c.tag) << c.name;
    }
}

TEST_F(DriverTest, TapNodeAimsAtTheCentreOfTheWorldBox) {
    // button: 40 x 20 around (30, 40) in a panel at (100, 50) scaled 2 -> world centre (160, 130).
    ASSERT_TRUE(driver->tapNode("panel/button"));
    ASSERT_EQ(probe->phases(), "be");
    EXPECT_FLOAT_EQ(probe->events[0].at.x, 160);
    EXPECT_FLOAT_EQ(probe->events[0].at.y, 130);

    // It follows the node when it moves.
    driver->findNode("panel")->setPosition(0, 0);
    probe->events.clear();
    ASSERT_TRUE(driver->dragNode("button", {500, 500}, 2));
    ASSERT_EQ(probe->phases(), "bmme");
    EXPECT_FLOAT_EQ(probe->events[0].at.x, 60);
    EXPECT_FLOAT_EQ(probe->events[0].at.y, 80);
    EXPECT_FLOAT_EQ(probe->events[3].at.x, 500);

    // An unknown name sends no touch at all: the count below is still the four events of the drag.
    // The name shows up in lastError().
    EXPECT_FALSE(driver->tapNode("ghost"));
    EXPECT_NE(driver->lastError().find("ghost"), std::string::npos);
    EXPECT_EQ(probe->events.size(), 4u);
}

TEST_F(DriverTest, NodeRecordReadsTheNodesState) {
    ve::Node* item = driver->findNode("items[1]");
    // Each value differs from what the fixture gave the node, so a record filled with defaults or
    // with another node's state would not pass.
    item->setOpacity(254);
    item->setColor({10, 20, 30});
    item->setRotation(45);
    item->setScale(0.5f, 2);
    item->setVisible(false);
    item->setTag(7);
    auto child = ve::Node::create();
    child->setName("sparkle");
    item->addChild(child);

    std::optional<NodeRecord> r = driver->node("items[1]");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->picture, "b.png");
    EXPECT_EQ(r->opacity, 254);
    EXPECT_EQ(r->color, (ve::Color3B{10, 20, 30}));
    EXPECT_EQ(r->rotation, 45);
    EXPECT_EQ(r->scaleX, 0.5f);
    EXPECT_EQ(r->scaleY, 2);
    EXPECT_FALSE(r->visible);
    EXPECT_EQ(r->tag, 7);
    EXPECT_EQ(r->children, std::vector<std::string>{"sparkle"});

    EXPECT_FALSE(driver->node("nope"));
}

TEST_F(DriverTest, ReadersReturnOnlyWhatHappenedSinceTheirPreviousCall) {
    target->audio()->playEffect("pop.mp3");
    // Moves game time on by one frame, so the music is stamped 1/60 while the effect before it
    // keeps the time of frame 0.
    driver->frames(1);
    target->audio()->playBackgroundMusic("theme.mp3", true);
    HostBridge::instance().call(HostBridge::kActivityClass, "showMore", HostBridge::kNoArg);
    ve::log("driver test line %d", 1);

    std::vector<ve::AudioRecord> sounds = driver->sounds();
    // Looks from the end of the list, so records made earlier, while the test was being set up, do
    // not disturb the check.
    ASSERT_GE(sounds.size(), 2u);
    EXPECT_EQ(sounds[sounds.size() - 2].file, "pop.mp3");
    EXPECT_EQ(sounds.back().operation, "playBackgroundMusic");
    EXPECT_NEAR(sounds.back().time, 1.0 / 60, 1e-6);
    // The call above has already handed out these records, and no new ones were made since. Call
    // logs and text logs below work the same way, each with its own position.
    EXPECT_TRUE(driver->sounds().empty());

    std::vector<HostBridge::Call> calls = driver->hostCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().method, "showMore");
    EXPECT_TRUE(driver->hostCalls().empty());

    std::vector<std::string> lines = driver->log();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "driver test line 1");
    EXPECT_TRUE(driver->log().empty());

    // One new record after the list was read empty: the reader goes on from where it stopped and
    // does not start again.
    target->audio()->stopAllEffects();
    ASSERT_EQ(driver->sounds().size(), 1u);

    JsonValue json = AutomationDriver::soundsJson({{2.5, "playEffect", "a \"b\".mp3", 3, true, 0.5f}});
    EXPECT_EQ(json.dump(),
              R"([{"time": 2.5, "operation": "playEffect", "file": "a \"b\".mp3", "id": 3, "loop": true, "volume": 0.5}])");
}

TEST_F(DriverTest, ShareDoneIsDeliveredThroughTheInboxOnTheNextFrame) {
    // Throws away the lines logged so far, so that the comparison at the end can ask for exactly
    // one line.
    driver->log();
    driver->hostShareDone();
    // The message only sits in the inbox here. DirectorTarget::stepFrame drains the inbox ahead of
    // the frame, which is when the line gets logged.
    EXPECT_TRUE(driver->log().empty());
    driver->frames(1);
    EXPECT_EQ(driver->log(), std::vector<std::string>{"Sharing Done"});
}

TEST_F(DriverTest, SceneReportsTheMainLayerAndTransitions) {
    JsonValue s = driver->scene();
    EXPECT_EQ(s["scene"].asString(), "drivertest::ProbeLayer");
    EXPECT_FALSE(s["transition"].asBool());

    auto next = ve::Scene::create();
    next->addChild(ve::Layer::create());
    ve::Director::instance().replaceScene(next, 1.0f);
    EXPECT_TRUE(driver->scene()["transition"].asBool()) << "a pending replacement counts";
    driver->frames(2);
    EXPECT_TRUE(driver->scene()["transition"].asBool());
    // During the transition the incoming scene is already the one reported, not the one being
    // left.
    EXPECT_EQ(driver->scene()["scene"].asString(), "ve::Layer");
    // 1.1 seconds are 66 frames, enough to outlast the transition of 1 second. With the 2 frames
    // before them the count reaches 68.
    driver->wait(1.1);
    EXPECT_FALSE(driver->scene()["transition"].asBool());
    EXPECT_EQ(driver->scene()["frame"].asNumber(), 68);
}

TEST_F(DriverTest, MissingPicturesComeFromTheTextureCache) {
    EXPECT_TRUE(driver->missingPictures().empty());
    // The fixture's image provider knows only "a.png" and "b.png", so this name has no size to
    // offer and is listed as missing. The sprite itself is not needed.
    ve::Sprite::create("not_there.png");
    EXPECT_EQ(driver->missingPictures(), std::vector<std::string>{"not_there.png"});
}

} // namespace
} // namespace drivertest
