/*
 * Drives a particle layer through the director's clock and checks its two bursts, a big one and a
 * small one. A test asks for a burst with ResetParticle, advances the clock past the delay, then
 * reads back the particle systems among the layer's children and the sounds that were recorded.
 * Nothing appears until a frame runs, so the order is request, advance, look. Other tests cover
 * the pictures held ahead, the touches the layer sees and a description that cannot be found.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EffectsFixture.h"
#include "effects/ParticleSetup.h"
#include "engine/core/Layer.h"
#include "engine/core/TextureCache.h"
#include "engine/particles/ParticleSystem.h"

namespace {

using effectstest::EffectsTest;
using ve::Vec2;

class ParticleSetupTest : public EffectsTest {
protected:
    // The stage keeps the layer alive once the local pointer goes at return, so the raw pointer
    // holds good until the layer is removed from its parent.
    ParticleSetup* addLayer(int z = 0) {
        auto layer = ParticleSetup::create();
        ParticleSetup* raw = layer.get();
        stage()->addChild(layer, z);
        return raw;
    }
    // Children of another kind are skipped, so the size of the result is the number of bursts
    // shown so far, ended ones included.
    static std::vector<ve::ParticleSystem*> systems(ParticleSetup* layer) {
        std::vector<ve::ParticleSystem*> out;
        for (ve::Node* child : layer->getChildren())
            if (auto* system = dynamic_cast<ve::ParticleSystem*>(child))
                out.push_back(system);
        return out;
    }
    std::vector<std::string> effectsPlayed() const {
        std::vector<std::string> out;
        for (auto& r : recordsOf("playEffect"))
            out.push_back(r.file);
        return out;
    }
};

// A burst draws its picture in its first frame: the layer holds both bursts' pictures from the
// start, so the window reads them ahead instead of in that frame.
TEST_F(ParticleSetupTest, BothBurstsPicturesAreHeldForLaterWhileTheLayerLives) {
    auto held = [] {
        std::vector<std::string> names;
        for (ve::Texture* texture : ve::TextureCache::instance().texturesHeldForLater())
            names.push_back(texture->name());
        return names;
    };
    std::vector<std::string> expected;
    for (const char* description : {ParticleSetup::kBigDescription, ParticleSetup::kSmallDescription}) {
        expected.push_back(ve::ParticleSystem::pictureOf(description));
        ASSERT_FALSE(expected.back().empty()) << description << " names its picture";
    }
    ParticleSetup* layer = addLayer();
    for (const std::string& name : expected)
        EXPECT_NE(std::find(held().begin(), held().end(), name), held().end()) << name << " is held";
    layer->removeFromParent();
    for (const std::string& name : expected)
        EXPECT_EQ(std::find(held().begin(), held().end(), name), held().end()) << name << " let go with the layer";
}

TEST_F(ParticleSetupTest, BurstsUseTheirDescriptionPlaceDepthAndSound) {
    struct Case {
        bool big;
        Vec2 asked;
        bool withSound;
        const char* description;
        // A big burst lands in the middle of the screen, {512, 384}, whatever place was asked,
        // even {-50, 5000}; a small one keeps the asked place.
        Vec2 shownAt;
        int z;
        std::vector<std::string> sounds;
    };
    const Case cases[] = {
        {true, {0, 0}, true, "PhaseCompleteParticle.plist", {512, 384}, 9990, {"particle.mp3"}},
        {true, {100, 700}, false, "PhaseCompleteParticle.plist", {512, 384}, 9990, {}},
        {true, {-50, 5000}, true, "PhaseCompleteParticle.plist", {512, 384}, 9990, {"particle.mp3"}},
        {false, {100, 700}, true, "eventPartical1.plist", {100, 700}, 10000, {"particleSound.mp3"}},
        {false, {640, 20}, false, "eventPartical1.plist", {640, 20}, 10000, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description + std::string(c.withSound ? " with sound" : " silent"));
        // Drops the previous case's sounds; otherwise the second case, which is silent, would
        // still find particle.mp3.
        audio->takeRecords();
        ParticleSetup* layer = addLayer();
        layer->ResetParticle(c.big, c.asked, 0.5f, c.withSound);
        director().advanceSeconds(0.5f);
        auto shown = systems(layer);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0]->getSourceName(), c.description);
        EXPECT_EQ(shown[0]->getPosition(), c.shownAt);
        EXPECT_EQ(shown[0]->getZOrder(), c.z);
        EXPECT_EQ(shown[0]->getScaleX(), 1.0f);
        EXPECT_EQ(shown[0]->getScaleY(), 1.0f);
        EXPECT_EQ(effectsPlayed(), c.sounds);
        layer->removeFromParent();
    }
}

TEST_F(ParticleSetupTest, BurstComesAfterItsDelayAndItsSystemStays) {
    ParticleSetup* layer = addLayer();
    layer->ResetParticle(false, {200, 200}, 1.0f, true);
    // One frame short of the delay at 60 frames a second: 59 frames have run and the burst is due
    // in the 60th.
    director().advanceSeconds(1.0f - 1.0f / 60);
    EXPECT_TRUE(systems(layer).empty());
    EXPECT_TRUE(effectsPlayed().empty());
    // The sound is stamped with the game time at which its frame began, so that time is read
    // before the frame runs.
    const double frameStart = director().getGameTime();
    director().advanceFrames(1);
    ASSERT_EQ(systems(layer).size(), 1u);
    ASSERT_EQ(recordsOf("playEffect").size(), 1u);
    EXPECT_DOUBLE_EQ(recordsOf("playEffect")[0].time, frameStart) << "the sound goes with the burst's frame";
    // Long after emission ended, the system is still a child and nothing more was shown.
    director().advanceSeconds(10);
    EXPECT_EQ(systems(layer).size(), 1u);
    EXPECT_EQ(effectsPlayed().size(), 1u);
}

TEST_F(ParticleSetupTest, ZeroDelayShowsTheBurstOnTheNextFrame) {
    ParticleSetup* layer = addLayer();
    layer->ResetParticle(true, {0, 0}, 0, true);
    EXPECT_TRUE(systems(layer).empty());
    EXPECT_TRUE(effectsPlayed().empty());
    director().advanceFrames(1);
    EXPECT_EQ(systems(layer).size(), 1u);
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"particle.mp3"});
}

TEST_F(ParticleSetupTest, SecondRequestWhilePendingKeepsTheFirstTimeAndTakesTheNewValues) {
    ParticleSetup* layer = addLayer();
    layer->ResetParticle(true, {0, 0}, 1.0f, false);
    director().advanceSeconds(0.5f);
    // Asked at 0.5 s with a delay of 2.0 s, this would be due at 2.5 s if it had a timer of its
    // own. The stored values are replaced at once, but the burst still comes at 1.0 s.
    layer->ResetParticle(false, {700, 100}, 2.0f, true);
    EXPECT_TRUE(layer->burstBig == false && layer->burstWithSound);
    EXPECT_EQ(layer->burstPosition, Vec2(700, 100));
    director().advanceSeconds(0.5f);
    auto shown = systems(layer);
    ASSERT_EQ(shown.size(), 1u) << "due at the first call's time";
    EXPECT_EQ(shown[0]->getSourceName(), "eventPartical1.plist");
    EXPECT_EQ(shown[0]->getPosition(), Vec2(700, 100));
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"particleSound.mp3"});
    // Runs on to 4.0 s, past the 2.5 s at which a second timer would have fired.
    director().advanceSeconds(3);
    EXPECT_EQ(systems(layer).size(), 1u) << "one burst only";
}

TEST_F(ParticleSetupTest, BurstSoundsObeyTheEffectsVolume) {
    ParticleSetup* layer = addLayer();
    for (float volume : {0.0f, 0.4f, 1.0f}) {
        SCOPED_TRACE(volume);
        audio->setEffectsVolume(volume);
        audio->takeRecords();
        // Volumes 0.0 and 0.4 take the small burst and 1.0 the big one, so both sounds are
        // covered. At volume 0 the play is still recorded.
        layer->ResetParticle(volume < 0.5f, {10, 10}, 0, true);
        director().advanceFrames(1);
        auto played = recordsOf("playEffect");
        ASSERT_EQ(played.size(), 1u);
        EXPECT_FLOAT_EQ(played[0].volume, volume);
        EXPECT_FALSE(played[0].loop);
    }
}

// Stands for a scene's own touch layer under the particle layer.
class CountingLayer : public ve::Layer {
public:
    void handleTouchesBegan(const ve::TouchSet&) override { ++began; }
    void handleTouchesMoved(const ve::TouchSet&) override { ++moved; }
    void handleTouchesEnded(const ve::TouchSet&) override { ++ended; }
    int began = 0, moved = 0, ended = 0;
};

TEST_F(ParticleSetupTest, KeepsTheLastTouchInItsSpaceAndLetsEveryTouchThrough) {
    auto under = ve::create<CountingLayer>();
    under->setTouchEnabled(true);
    CountingLayer* scene = under.get();
    stage()->addChild(under, 0);
    ParticleSetup* layer = addLayer(50);
    // The offset tells the layer's space from the screen's: a touch at {400, 300} must be kept as
    // {300, 250}.
    layer->setPosition(100, 50);
    auto& touches = director().getTouchDispatcher();

    touches.touchesBegan(1, {400, 300});
    EXPECT_EQ(layer->lastTouch, Vec2(300, 250));
    touches.touchesMoved(1, {420, 310});
    EXPECT_EQ(layer->lastTouch, Vec2(320, 260));
    // A second finger overwrites the first one's place, and a point left of the layer's origin
    // gives a negative x: 10 - 100 = -90.
    touches.touchesBegan(2, {10, 60});
    EXPECT_EQ(layer->lastTouch, Vec2(-90, 10));
    touches.touchesEnded(1, {430, 330});
    EXPECT_EQ(layer->lastTouch, Vec2(330, 280));
    touches.touchesEnded(2, {10, 60});
    // Two begins, one move and two ends were sent; the layer underneath gets them all although the
    // particle layer lies above it at z 50.
    EXPECT_EQ(scene->began, 2);
    EXPECT_EQ(scene->moved, 1);
    EXPECT_EQ(scene->ended, 2);
}

TEST_F(ParticleSetupTest, MissingDescriptionStillGivesAnEmptySystemAndTheSound) {
    // With this as the search path the description is not found. The layer still adds a system,
    // left unloaded, and plays the sound.
    ve::FileUtils::instance().setSearchPaths({"/nonexistent-velmora-assets"});
    ParticleSetup* layer = addLayer();
    layer->ResetParticle(false, {5, 5}, 0, true);
    director().advanceFrames(2);
    auto shown = systems(layer);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FALSE(shown[0]->isLoaded());
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"particleSound.mp3"});
}

} // namespace
