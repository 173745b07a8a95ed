/*
 * Drives a Flyer over one sprite and checks where a flight puts it, when the landing callback runs
 * and which pictures stay held meanwhile. Each test wraps the fixture's sprite in its own Flyer,
 * starts flights with fly() and steps time with seconds(), so that checks fall before or after the
 * 0.5 s landing. Landing leaves the sprite on the target; park() is the separate step that hides
 * it.
 */
#include <string>
#include <vector>

#include "KitFixture.h"
#include "engine/core/TextureCache.h"
#include "phases/kit/Flyer.h"

namespace {

using kittest::KitTest;

// Growth ends at 0.4 s, ahead of the 0.5 s flight, so the sprite arrives at its full 1.5 scale.
const FlightRow kHairFlight{.target = {621, 566}, .flightTime = 0.5f, .scale = 1.5f, .scaleTime = 0.4f};

class FlyerTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        auto layer = ve::Layer::create();
        stage()->addChild(layer);
        sprite = box(*layer, "hairFlyer", Flyer::kParked, {20, 20});
        sprite->setScale(0);
    }
    ve::Sprite* sprite = nullptr;
};

TEST_F(FlyerTest, ItFliesFromTheThumbOntoThePartGrowingAndPutsItOnOnceWhenItArrives) {
    Flyer flyer(sprite, kHairFlight);
    std::vector<double> landed;
    flyer.fly("phase3_panel_hair03.png", {280, 350}, [&] { landed.push_back(now()); });
    EXPECT_EQ(sprite->getPosition(), ve::Vec2(280, 350));
    EXPECT_EQ(sprite->getTextureName(), "phase3_panel_hair03.png");
    seconds(0.25f);
    EXPECT_TRUE(flyer.flying());
    EXPECT_TRUE(landed.empty());
    EXPECT_GT(sprite->getPositionX(), 280);
    EXPECT_LT(sprite->getPositionX(), 621);
    seconds(0.3f);
    ASSERT_EQ(landed.size(), 1u);
    // The landing falls on a frame step, so it may be off by one 60th of a second.
    EXPECT_NEAR(landed[0], 0.5, 1.0 / 60 + 1e-6);
    EXPECT_EQ(sprite->getPosition(), kHairFlight.target);
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 1.5f);
    flyer.park();
    EXPECT_EQ(sprite->getPosition(), Flyer::kParked);
    EXPECT_EQ(sprite->getScaleX(), 0);
    seconds(1.0f);
    EXPECT_EQ(landed.size(), 1u);
}

TEST_F(FlyerTest, ANewFlightDropsTheOneUnderWaySoOnlyTheLastItemIsPutOn) {
    Flyer flyer(sprite, kHairFlight);
    std::vector<std::string> putOn;
    flyer.fly("phase3_panel_hair02.png", {280, 520}, [&] { putOn.push_back("hair02"); });
    seconds(0.3f);
    flyer.fly("phase3_panel_hair05.png", {280, 350}, [&] { putOn.push_back("hair05"); });
    EXPECT_EQ(sprite->getPosition(), ve::Vec2(280, 350)) << "starts again from the new thumb";
    // The first flight was due at 0.5 s and the second at 0.3 + 0.5 = 0.8 s; by 0.9 s both would
    // have landed.
    seconds(0.6f);
    EXPECT_EQ(putOn, (std::vector<std::string>{"hair05"}));
}

// What the landing puts on is held for the window to read during the flight, and let go of once the
// flyer is parked or another flight takes its place.
TEST_F(FlyerTest, ThePicturesItLandsAsAreHeldForReadingAheadUntilItIsParked) {
    auto held = [](const char* name) {
        ve::Texture* picture = ve::TextureCache::instance().textureForName(name);
        return picture && picture->isHeldForLater();
    };
    Flyer flyer(sprite, kHairFlight);
    flyer.fly("phase3_panel_hair02.png", {280, 520}, [] {}, {"phase3_hair02.png", "phase3_hair02-back.png", ""});
    // Three names went in, but the empty one is not counted.
    EXPECT_EQ(flyer.picturesAhead(), 2u);
    EXPECT_TRUE(held("phase3_hair02.png"));
    EXPECT_TRUE(held("phase3_hair02-back.png"));
    EXPECT_FALSE(held("phase3_panel_hair02.png")) << "the thumb shows already";

    // Parks from inside its own landing callback, so park() has to work while the flight is just
    // finishing.
    flyer.fly("phase3_panel_hair05.png", {280, 350}, [&] { flyer.park(); }, {"phase3_hair05.png"});
    EXPECT_FALSE(held("phase3_hair02.png")) << "the dropped flight's pictures are let go of";
    EXPECT_TRUE(held("phase3_hair05.png"));
    seconds(0.6f);
    EXPECT_EQ(flyer.picturesAhead(), 0u);
    EXPECT_FALSE(held("phase3_hair05.png"));
    EXPECT_TRUE(ve::TextureCache::instance().texturesHeldForLater().empty());
}

} // namespace
