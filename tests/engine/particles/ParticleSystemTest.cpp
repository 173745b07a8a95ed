/*
 * Runs particle systems inside a real scene and compares what they emit and draw with values
 * worked out by hand. Each test overlays a few keys on a quiet base description, adds the system
 * to the running scene, advances the director by whole frames and inspects either the live
 * particles or the quads caught by a recording sink. A second fixture adds a temporary search
 * folder for descriptions loaded by file name. The global random generator is seeded before each
 * test, and 60 frames make one second throughout.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/TextureCache.h"
#include "engine/data/FileUtils.h"
#include "engine/data/PropertyList.h"
#include "engine/particles/ParticleSystem.h"

namespace {

using ve::Color4F;
using ve::ParticleSystem;
using ve::PlistValue;
using ve::Vec2;

constexpr float kDt = ve::Director::kFrameTime;

// A still, long-lived, white emitter; each test changes the keys it is about.
const char* kBaseDescription = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>maxParticles</key><integer>100</integer>
  <key>duration</key><real>-1</real>
  <key>emitterType</key><integer>0</integer>
  <key>particleLifespan</key><real>100</real>
  <key>particleLifespanVariance</key><real>0</real>
  <key>emissionRate</key><real>10</real>
  <key>speed</key><real>0</real>
  <key>angle</key><real>0</real>
  <key>gravityx</key><real>0</real>
  <key>gravityy</key><real>0</real>
  <key>startParticleSize</key><real>10</real>
  <key>finishParticleSize</key><real>-1</real>
  <key>startColorRed</key><real>1</real><key>startColorGreen</key><real>1</real>
  <key>startColorBlue</key><real>1</real><key>startColorAlpha</key><real>1</real>
  <key>finishColorRed</key><real>1</real><key>finishColorGreen</key><real>1</real>
  <key>finishColorBlue</key><real>1</real><key>finishColorAlpha</key><real>1</real>
  <key>sourcePositionx</key><real>0</real>
  <key>sourcePositiony</key><real>0</real>
  <key>blendFuncSource</key><integer>770</integer>
  <key>blendFuncDestination</key><integer>771</integer>
  <key>textureFileName</key><string>spark.png</string>
</dict></plist>)";

// Parses the base text anew on each call, so a change made for one test cannot leak into another.
// A key already in the base has its value replaced, and one that is not there is added.
PlistValue description(std::initializer_list<std::pair<const char*, PlistValue>> changes = {}) {
    PlistValue d = ve::PropertyList::readString(kBaseDescription, "base");
    for (const auto& [key, value] : changes)
        d.set(key, value);
    return d;
}

// A copy of one draw call, kept because the corner array passed to the sink belongs to the caller.
struct DrawnQuad {
    ve::Texture* texture;
    ve::Vertex corners[4];
    ve::BlendFunc blend;

    // The mean of the four corners is the middle of the quad whatever its rotation or scale, so it
    // can stand for the particle's position.
    Vec2 center() const {
        return {(corners[0].x + corners[1].x + corners[2].x + corners[3].x) / 4,
                (corners[0].y + corners[1].y + corners[2].y + corners[3].y) / 4};
    }
    // Measured along the edge from corner 0 to corner 1, so the result stays right when the quad
    // is turned.
    float width() const { return std::hypot(corners[1].x - corners[0].x, corners[1].y - corners[0].y); }
};

// Stands in for the renderer. Quads are stored in drawing order, and the clip calls do nothing
// because these tests examine no clipping.
class RecordingSink : public ve::RenderSink {
public:
    std::vector<DrawnQuad> quads;
    void drawQuad(ve::Texture* texture, const ve::Vertex (&corners)[4], ve::BlendFunc blend) override {
        DrawnQuad q{texture, {}, blend};
        for (int i = 0; i < 4; ++i)
            q.corners[i] = corners[i];
        quads.push_back(q);
    }
    void pushClip(const ve::Rect&) override {}
    void popClip() override {}
};

// Rebuilds the director and texture cache for each test, so no scene, texture or paused state
// carries over from the one before.
class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        ve::Director::resetInstance();
        ve::TextureCache::resetInstance();
        // Reports every image as 32 x 32, so a texture name in a description needs no image file
        // behind it.
        ve::TextureCache::instance().setImageInfoProvider([](const std::string&) { return ve::Size(32, 32); });
        ve::Random::global().setSeed(1);
        m_scene = ve::Scene::create();
        ve::Director::instance().runWithScene(m_scene);
    }
    void TearDown() override {
        // Gives up the fixture's own reference first, so that it does not keep the scene alive
        // past the director's reset.
        m_scene = nullptr;
        ve::Director::resetInstance();
        ve::TextureCache::resetInstance();
    }

    // Returns a plain pointer: after this call the parent holds the reference, so the pointer must
    // not be used once the system has been removed. EXPECT is used since a fatal assertion is not
    // allowed in a function that returns a value.
    ParticleSystem* add(const PlistValue& d, ve::Node* parent = nullptr) {
        auto system = ParticleSystem::createWithDictionary(d, "fixture");
        EXPECT_TRUE(system);
        ParticleSystem* raw = system.get();
        (parent ? parent : m_scene.get())->addChild(system);
        return raw;
    }
    static void frames(int n) { ve::Director::instance().advanceFrames(n); }
    // Visits just the given node, yet the expected positions in these tests include its parents'
    // offsets, so the corners are in world coordinates.
    static std::vector<DrawnQuad> drawn(ve::Node* node) {
        RecordingSink sink;
        node->visit(sink);
        return sink.quads;
    }

    ve::RefPtr<ve::Scene> m_scene;
};

// Expected counts are rate times seconds: 45 per second over 20 frames is 45 x 20 / 60 = 15. With
// no rate given, 100 particles over a life of 5 s make 20 per second. The tolerance of one allows
// for a birth that falls just beyond the last frame.
TEST_F(ParticleSystemTest, EmitsAtTheRateOverTimeAndNeverPastThePool) {
    struct Case { int maxParticles; PlistValue rate; float lifespan; int frameCount; float expected; };
    const Case cases[] = {
        {100, 10.0, 100, 60, 10},        // 10 per second for 1 s
        {100, 10.0, 100, 150, 25},       // 2.5 s
        {100, 45.0, 100, 20, 15},        // rate higher than one per frame
        {100, PlistValue(), 5, 60, 20},  // no rate given: maxParticles / lifespan
        {5, 100.0, 100, 60, 5},          // the pool caps the count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("max " + std::to_string(c.maxParticles) + " frames " + std::to_string(c.frameCount));
        PlistValue d = description({{"maxParticles", c.maxParticles}, {"particleLifespan", double(c.lifespan)}});
        if (!c.rate.isNone()) {
            d.set("emissionRate", c.rate);
        } else {
            // The base description has an emission rate, so testing its absence means copying
            // every other entry into a new dictionary.
            PlistValue::Dictionary kept;
            for (const auto& entry : d.asDictionary())
                if (entry.first != "emissionRate")
                    kept.push_back(entry);
            d = PlistValue(kept);
        }
        ParticleSystem* system = add(d);
        frames(c.frameCount);
        EXPECT_NEAR(float(system->particleCount()), c.expected, 1.0f);
        // Takes the system out before the next case, so earlier emitters do not go on running in
        // the scene.
        system->removeFromParent();
    }
}

// The end of emission and the end of the particles are separate moments: the system turns inactive
// after 0.5 s, while what it has emitted lives for up to another second.
TEST_F(ParticleSystemTest, DurationEndsEmissionAndTheParticlesDieAfterTheirLife) {
    ParticleSystem* system = add(description({{"duration", 0.5}, {"emissionRate", 20.0}, {"particleLifespan", 1.0}}));
    EXPECT_TRUE(system->isActive());
    frames(30); // the whole duration
    EXPECT_NEAR(float(system->particleCount()), 10.f, 1.f);
    // After exactly 30 frames the elapsed time may still sit on the boundary, so the inactive
    // state is checked one frame later.
    frames(1);
    EXPECT_FALSE(system->isActive());
    std::size_t atEnd = system->particleCount();
    frames(20); // nothing new is born after the end
    EXPECT_LE(system->particleCount(), atEnd);
    // This makes 30 + 1 + 20 + 45 = 96 frames, or 1.6 s, which is past the 1.5 s when the last
    // particle can die.
    frames(45); // past 0.5 s + the longest life
    EXPECT_EQ(system->particleCount(), 0u);
    EXPECT_EQ(system->getParent(), m_scene.get()); // finished systems stay by default
}

// Ten seconds at 20 per second is about 200 births for a pool of 100, so this works only if dead
// particles give their places back.
TEST_F(ParticleSystemTest, EndlessDurationKeepsEmittingAsParticlesDie) {
    ParticleSystem* system = add(description({{"emissionRate", 20.0}, {"particleLifespan", 0.5}}));
    frames(600);
    EXPECT_TRUE(system->isActive());
    EXPECT_NEAR(float(system->particleCount()), 10.f, 1.f); // steady state: rate x life
}

// One particle is enough: about 16 are due in the first frame at 1000 per second, and the pool of
// one lets a single one through. Its birth time is therefore known exactly.
TEST_F(ParticleSystemTest, GravityModeMovesAlongAngleAndSpeedUnderGravity) {
    struct Case { float angle, speed; Vec2 gravity; };
    const Case cases[] = {{0, 100, {0, -100}}, {90, 50, {0, 0}}, {180, 60, {20, 0}}, {45, 100, {0, -200}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("angle " + std::to_string(c.angle));
        ParticleSystem* system = add(description({{"maxParticles", 1}, {"emissionRate", 1000.0},
                                                  {"angle", double(c.angle)}, {"speed", double(c.speed)},
                                                  {"gravityx", double(c.gravity.x)},
                                                  {"gravityy", double(c.gravity.y)}}));
        system->setPosition(200, 300);
        frames(1); // born at the end of this frame
        frames(60);
        auto quads = drawn(system);
        ASSERT_EQ(quads.size(), 1u);
        float t = 1.0f, a = c.angle * 3.14159265f / 180;
        // For the first case, angle 0 at speed 100 with gravity -100 gives (200 + 100, 300 - 50) =
        // (300, 250) after one second.
        Vec2 expected(200 + std::cos(a) * c.speed * t + c.gravity.x * t * t / 2,
                      300 + std::sin(a) * c.speed * t + c.gravity.y * t * t / 2);
        // Stepping by frames drifts from the closed form by about g * t * dt / 2.
        EXPECT_NEAR(quads[0].center().x, expected.x, 2.0f);
        EXPECT_NEAR(quads[0].center().y, expected.y, 2.0f);
        system->removeFromParent();
    }
}

// The life is 2 s and the check comes 1 s after birth. A minimum radius of 0 has then closed in
// from 80 to 40, while -1 means that the starting radius is kept.
TEST_F(ParticleSystemTest, RadiusModeCirclesAtTheRadiusOrClosesInTowardTheEnd) {
    struct Case { double minRadius; float expectedAtHalfLife; };
    const Case cases[] = {{80, 80}, {-1, 80}, {0, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE("minRadius " + std::to_string(c.minRadius));
        // An angle variance of 180 spreads the eight particles right around the circle, so the
        // radius is tested in many directions. The high rate fills the pool in the first frame.
        ParticleSystem* system = add(description({{"emitterType", 1}, {"maxParticles", 8}, {"emissionRate", 1000.0},
                                                  {"particleLifespan", 2.0}, {"maxRadius", 80.0},
                                                  {"minRadius", c.minRadius}, {"rotatePerSecond", 90.0},
                                                  {"angleVariance", 180.0}}));
        system->setPosition(500, 400);
        frames(1);
        auto before = drawn(system);
        frames(60);
        auto after = drawn(system);
        ASSERT_EQ(after.size(), 8u);
        // Comparing by index is valid because none of the eight dies or is born between the two
        // drawings. At a steady radius of 80, a quarter turn gives a chord of about 113.
        for (std::size_t i = 0; i < after.size(); ++i) {
            EXPECT_NEAR(after[i].center().distance({500, 400}), c.expectedAtHalfLife, 1.5f);
            // Quarter of a turn in one second: the chord of 90 degrees at the first radius and the second.
            EXPECT_GT(after[i].center().distance(before[i].center()), 30.f);
        }
        system->removeFromParent();
    }
}

// Colour, alpha and size all run in a straight line from start to finish over the life, here 60
// frames.
TEST_F(ParticleSystemTest, ColourAndSizeAreHalfwayAtMidLife) {
    ParticleSystem* system = add(description({{"maxParticles", 1}, {"emissionRate", 1000.0}, {"particleLifespan", 1.0},
                                              {"startColorRed", 1.0}, {"startColorGreen", 0.0},
                                              {"startColorBlue", 0.0}, {"startColorAlpha", 1.0},
                                              {"finishColorRed", 0.0}, {"finishColorGreen", 1.0},
                                              {"finishColorBlue", 0.5}, {"finishColorAlpha", 0.0},
                                              {"startParticleSize", 10.0}, {"finishParticleSize", 30.0}}));
    frames(1);
    auto born = drawn(system);
    ASSERT_EQ(born.size(), 1u);
    // An exact match is possible because the particle is drawn in the frame of its birth, before
    // it has aged.
    EXPECT_EQ(born[0].corners[0].color, (ve::Color4B{255, 0, 0, 255}));
    frames(30);
    auto mid = drawn(system);
    ASSERT_EQ(mid.size(), 1u);
    // Halfway from 0 to 0.5, blue is 0.25 x 255, or about 64. The other channels are halfway
    // between 0 and 255, and the size is (10 + 30) / 2 = 20.
    for (const ve::Vertex& v : mid[0].corners) {
        EXPECT_NEAR(v.color.r, 128, 3);
        EXPECT_NEAR(v.color.g, 128, 3);
        EXPECT_NEAR(v.color.b, 64, 3);
        EXPECT_NEAR(v.color.a, 128, 3);
    }
    EXPECT_NEAR(mid[0].width(), 20.f, 0.5f);
    system->setOpacity(128); // the node's opacity scales the particles' alpha
    EXPECT_NEAR(drawn(system)[0].corners[0].color.a, 64, 3);
}

// Tracks corner 0 as well as the width, because a turn of 90 degrees leaves the width unchanged
// and shows up only in where that corner lands.
TEST_F(ParticleSystemTest, SizeAndSpinFollowTheDescriptionAndTheNodeTransform) {
    struct Case { double rotation; float nodeScale; float expectedWidth; Vec2 firstCornerOffset; };
    const Case cases[] = {
        {0, 1, 10, {-5, -5}},   // finish size -1 keeps the start size at mid-life; bottom-left corner first
        {90, 1, 10, {-5, 5}},   // a quarter turn clockwise brings the bottom-left corner to the top-left
        {0, 2, 20, {-10, -10}}, // the node's scale scales the quads
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("rotation " + std::to_string(c.rotation) + " scale " + std::to_string(c.nodeScale));
        ParticleSystem* system = add(description({{"maxParticles", 1}, {"emissionRate", 1000.0},
                                                  {"particleLifespan", 1.0}, {"finishParticleSize", -1.0},
                                                  {"rotationStart", c.rotation}, {"rotationEnd", c.rotation}}));
        system->setPosition(100, 100);
        system->setScale(c.nodeScale);
        // One frame for the birth and 30 for half of the one-second life. Any shrinking toward the
        // finish size of -1 would be plain by then.
        frames(31);
        auto quads = drawn(system);
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_NEAR(quads[0].width(), c.expectedWidth, 0.01f);
        EXPECT_NEAR(quads[0].corners[0].x - 100, c.firstCornerOffset.x, 0.01f);
        EXPECT_NEAR(quads[0].corners[0].y - 100, c.firstCornerOffset.y, 0.01f);
        // Corner 0 is the bottom left with y pointing up, and it carries v = 1, so v runs downward
        // from the top of the image.
        EXPECT_EQ(quads[0].corners[0].u, 0.f);
        EXPECT_EQ(quads[0].corners[0].v, 1.f);
        system->removeFromParent();
    }
}

// Type 0 leaves a particle at the world point where it was born, 50 + 50 = 100 on both axes. Types
// 1 and 2 move with the emitter to (50 + 250, 50 + 100) = (300, 150).
TEST_F(ParticleSystemTest, FreeParticlesStayBehindWhileRelativeAndGroupedOnesFollow) {
    struct Case { int positionType; Vec2 expected; };
    const Case cases[] = {{0, {100, 100}}, {1, {300, 150}}, {2, {300, 150}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("positionType " + std::to_string(c.positionType));
        auto holder = ve::Node::create();
        holder->setPosition(50, 50); // parents count: the emitter's world point is what stays
        m_scene->addChild(holder);
        ParticleSystem* system = add(description({{"maxParticles", 1}, {"emissionRate", 1000.0},
                                                  {"positionType", c.positionType}}),
                                     holder.get());
        system->setPosition(50, 50);
        // The particle has to be born before the emitter moves, or all three types would give the
        // same answer. Speed and gravity are 0 in the base, so any shift comes from the emitter.
        frames(2);
        system->setPosition(250, 100);
        frames(2);
        auto quads = drawn(system);
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_NEAR(quads[0].center().x, c.expected.x, 0.01f);
        EXPECT_NEAR(quads[0].center().y, c.expected.y, 0.01f);
        holder->removeFromParent();
    }
}

// The seed is set right before the system is built and run, so nothing else draws random numbers
// in between. It relies on the fixture's running scene, and its own reference keeps the system
// valid for the drawing and removal.
std::vector<Vec2> seededRun(std::uint64_t seed) {
    ve::Random::global().setSeed(seed);
    PlistValue d = description({{"speed", 100.0}, {"speedVariance", 50.0}, {"angleVariance", 180.0},
                                {"sourcePositionVariancex", 40.0}, {"sourcePositionVariancey", 40.0},
                                {"particleLifespanVariance", 1.0}, {"emissionRate", 30.0}});
    auto system = ParticleSystem::createWithDictionary(d, "seeded");
    ve::Director::instance().getRunningScene()->addChild(system);
    ve::Director::instance().advanceFrames(60);
    RecordingSink sink;
    system->visit(sink);
    system->removeFromParent();
    std::vector<Vec2> centers;
    for (const DrawnQuad& q : sink.quads)
        centers.push_back(q.center());
    return centers;
}

TEST_F(ParticleSystemTest, SameSeedGivesTheSameParticlesAndAnotherSeedOthers) {
    auto first = seededRun(42);
    auto again = seededRun(42);
    auto other = seededRun(43);
    // At 30 per second for one second about 30 particles exist. The lower bound keeps the
    // comparison from passing on two empty lists.
    ASSERT_GE(first.size(), 25u);
    EXPECT_EQ(first, again);
    // The numbers match even for another seed, because the rate is fixed and lives of about 100 s
    // let nothing die. Any difference must then come from the particles' positions.
    ASSERT_EQ(other.size(), first.size());
    EXPECT_NE(first, other);
}

// Pausing must stop births as well as movement, so the count and each position are compared.
TEST_F(ParticleSystemTest, PausingTheNodeFreezesItsParticles) {
    ParticleSystem* system = add(description({{"speed", 60.0}, {"emissionRate", 30.0}}));
    frames(30);
    auto before = drawn(system);
    std::size_t count = system->particleCount();
    system->pauseSchedulerAndActions();
    frames(30);
    auto paused = drawn(system);
    EXPECT_EQ(system->particleCount(), count);
    ASSERT_EQ(paused.size(), before.size());
    for (std::size_t i = 0; i < paused.size(); ++i)
        EXPECT_EQ(paused[i].center(), before[i].center());
    system->resumeSchedulerAndActions();
    // Two frames at 30 per second are enough for one new particle, and at speed 60 the old ones
    // move about two units.
    frames(2);
    EXPECT_GT(system->particleCount(), count);
    EXPECT_NE(drawn(system)[0].center(), before[0].center());
}

// Goes through three runs of the same system: one that finishes by itself, one after a reset that
// must get its full duration again, and one cut short by a stop.
TEST_F(ParticleSystemTest, ResetRestartsEmissionAndStopEndsIt) {
    ParticleSystem* system = add(description({{"duration", 0.25}, {"emissionRate", 20.0}, {"particleLifespan", 0.5}}));
    // One second is longer than the 0.25 s of emission plus the 0.5 s of life, so the system is
    // inactive and empty before the reset.
    frames(60);
    ASSERT_FALSE(system->isActive());
    ASSERT_EQ(system->particleCount(), 0u);

    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    frames(15);
    EXPECT_NEAR(float(system->particleCount()), 5.f, 1.f); // a fresh 0.25 s of emission
    frames(60);
    EXPECT_FALSE(system->isActive());

    system->resetSystem();
    // Six frames are 0.1 s, giving about two births and leaving emission time over, so it is the
    // stop that ends it.
    frames(6);
    std::size_t live = system->particleCount();
    ASSERT_GT(live, 0u);
    system->stopSystem();
    EXPECT_FALSE(system->isActive());
    // The oldest particle is then at most 0.2 s old out of 0.5 s, so all of them should still be
    // there.
    frames(6);
    EXPECT_LE(system->particleCount(), live); // no new ones; the old ones live on
    EXPECT_GT(system->particleCount(), 0u);
}

TEST_F(ParticleSystemTest, AutoRemoveTakesAFinishedSystemOffItsParent) {
    // Built here rather than through the fixture's helper, because this reference must outlive the
    // removal from the parent for the last check to be possible.
    auto system = ParticleSystem::createWithDictionary(
        description({{"duration", 0.1}, {"emissionRate", 30.0}, {"particleLifespan", 0.2}}), "fixture");
    system->setAutoRemoveOnFinish(true);
    m_scene->addChild(system);
    frames(6);
    EXPECT_EQ(system->getParent(), m_scene.get()); // finished emitting, particles still alive
    // That makes 36 frames, or 0.6 s, well beyond the 0.1 s of emission plus the 0.2 s of life.
    frames(30);
    EXPECT_EQ(system->getParent(), nullptr);
}

// The pool size is a ceiling and not a reservation, so storage grows with the births and then
// stays put.
TEST_F(ParticleSystemTest, NeverHoldsMoreThanThePoolAndStopsGrowingOnceFull) {
    ParticleSystem* system = add(description({{"maxParticles", 40}, {"emissionRate", 2000.0}, {"particleLifespan", 0.5}}));
    // Checked before any frame has run, while nothing has been born.
    EXPECT_LT(system->particles().capacity(), 40u) << "room is made as particles are born";
    frames(30);
    ASSERT_EQ(system->particleCount(), 40u);
    const ve::Particle* storage = system->particles().data();
    // 120 frames are four lifetimes of 0.5 s, so the particles are replaced several times over. An
    // unchanged data pointer means that this happened within the same storage.
    for (int i = 0; i < 120; ++i) {
        frames(1);
        ASSERT_LE(system->particleCount(), 40u);
    }
    EXPECT_EQ(system->particles().data(), storage) << "a full pool is not grown again";
}

// A description may hold absurd, infinite or non-numeric values. The system must still be built
// and run with finite numbers, and each adjusted field is logged once for a given source name.
TEST_F(ParticleSystemTest, DamagedNumbersAreHeldToSaneRangesAndLoggedOncePerField) {
    struct Case {
        const char* key;
        PlistValue value;
        const char* logged; // "" : nothing to say
    };
    const double inf = std::numeric_limits<double>::infinity();
    // One bad field per row, including a NaN that arrives as text. The last row has a high rate
    // that is within bounds, so no particular message is expected for it.
    const Case cases[] = {
        {"maxParticles", 300000000, "maxParticles 300000000"},
        {"emissionRate", 1e9, "emissionRate"},
        {"particleLifespan", inf, "particleLifespan"},
        {"duration", std::nan(""), "duration"},
        {"speed", -1e30, "speed"},
        {"gravityy", 1e300, "gravityy"},
        {"startColorRed", std::string("nan"), "startColorRed"},
        {"emissionRate", 650.0, ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Messages are limited per name, so the counter makes each case's name new. Two rows share
        // the key emissionRate and would otherwise clash.
        const std::string name = "damaged-" + std::to_string(n++) + "-" + c.key + ".plist";
        std::size_t cursor = ve::Log::count();
        // The huge pool size gives every case at least one line with its name, even the row with a
        // harmless rate. In the first row the second entry for the same key replaces it.
        PlistValue d = description({{"maxParticles", 100000000}, {c.key, c.value}});
        auto system = ParticleSystem::createWithDictionary(d, name);
        m_scene->addChild(system);
        std::string log;
        for (const std::string& line : ve::Log::linesSince(cursor))
            log += line + "\n";
        EXPECT_NE(log.find(name), std::string::npos) << log;
        if (*c.logged)
            EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        EXPECT_LE(system->getTotalParticles(), ParticleSystem::kMaxParticles);
        // The two parts belong together: a finite rate could still be large enough to swamp a
        // frame, so it also has to stay within 10000.
        EXPECT_TRUE(std::isfinite(system->getEmissionRate()) && system->getEmissionRate() <= 10000);
        EXPECT_TRUE(std::isfinite(system->getLife()));
        frames(120);
        EXPECT_LE(system->particleCount(), std::size_t(ParticleSystem::kMaxParticles));
        // A single NaN or infinity in the motion or colour arithmetic would carry on from frame to
        // frame, so after two seconds it would be visible here.
        for (const ve::Particle& p : system->particles())
            ASSERT_TRUE(std::isfinite(p.pos.x) && std::isfinite(p.pos.y) && std::isfinite(p.color.r));
        system->removeFromParent();

        // The same file again: nothing new to say.
        cursor = ve::Log::count();
        ParticleSystem::createWithDictionary(d, name);
        EXPECT_TRUE(ve::Log::linesSince(cursor).empty());
    }
}

// Adds a folder to the search path for tests that load a description by name. The process id in
// its name keeps test processes that run side by side apart.
class ParticleFileTest : public ParticleSystemTest {
protected:
    void SetUp() override {
        ParticleSystemTest::SetUp();
        m_dir = std::filesystem::temp_directory_path() / ("velmora_particles_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
        ve::FileUtils::resetInstance();
        ve::FileUtils::instance().setSearchPaths({m_dir.string()});
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: the search path goes before the folder it names,
        // and the base fixture comes last.
        ve::FileUtils::resetInstance();
        std::filesystem::remove_all(m_dir);
        ParticleSystemTest::TearDown();
    }
    void write(const std::string& name, const std::string& text) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete when the caller reads it.
        std::ofstream(m_dir / name) << text;
    }
    // Counts just the lines that contain the name, so unrelated messages do not disturb a test.
    // The cursor is taken by value, which leaves the caller's unchanged.
    static std::size_t linesNaming(std::size_t cursor, const std::string& name) {
        std::size_t n = 0;
        for (const std::string& line : ve::Log::linesSince(cursor))
            n += line.find(name) != std::string::npos;
        return n;
    }

    std::filesystem::path m_dir;
};

// Follows values from the file all the way to the drawn quads: blend function, source position,
// texture and colour variance.
TEST_F(ParticleFileTest, ReadsADescriptionFileByName) {
    std::string text = kBaseDescription;
    // Replaces the first match. If the text is not found, string::replace throws on the invalid
    // position, so a changed base description fails here instead of testing the wrong thing.
    auto replace = [&](const std::string& from, const std::string& to) { text.replace(text.find(from), from.size(), to); };
    // A destination factor of 1 in place of 771 turns ordinary alpha blending into additive
    // blending.
    replace("<integer>771</integer>", "<integer>1</integer>");
    replace("<key>sourcePositionx</key><real>0</real>", "<key>sourcePositionx</key><real>160</real>");
    replace("<key>startColorRed</key><real>1</real>",
            "<key>startColorRed</key><real>0.5</real><key>startColorVarianceRed</key><real>0.25</real>");
    write("burst.plist", text);

    auto system = ParticleSystem::create("burst.plist");
    ASSERT_TRUE(system);
    EXPECT_TRUE(system->isLoaded());
    EXPECT_EQ(system->getBlendFunc(), ve::BlendFunc::additive());
    // The source position in the file becomes the node's own position.
    EXPECT_EQ(system->getPosition(), Vec2(160, 0));
    EXPECT_EQ(system->getStartColor().r, 0.5f);
    EXPECT_EQ(system->getStartColorVar().r, 0.25f);
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTexture()->name(), "spark.png");
    m_scene->addChild(system);
    frames(30);
    auto quads = drawn(system.get());
    ASSERT_FALSE(quads.empty());
    EXPECT_EQ(quads[0].texture, system->getTexture());
    EXPECT_EQ(quads[0].blend, ve::BlendFunc::additive());
    // Red starts between 0.25 and 0.75, that is 64 to 191 on the byte scale. Over half a second of
    // a 100 s life the drift toward the finish colour is negligible.
    int lowest = 255, highest = 0;
    for (const DrawnQuad& q : quads) {
        lowest = std::min<int>(lowest, q.corners[0].color.r);
        highest = std::max<int>(highest, q.corners[0].color.r);
    }
    EXPECT_GE(lowest, 63); // red 0.5 +- 0.25
    EXPECT_LE(highest, 192);
    // Without this check a variance that was read but not applied would pass, since a constant red
    // lies within both bounds.
    EXPECT_LT(lowest, highest);
}

// Covers a missing file, XML that breaks off, a valid dictionary without a pool size, and an empty
// one. The reader and the particle code must not both report the same file.
TEST_F(ParticleFileTest, ABadDescriptionLogsOnceAndGivesAnEmptySystem) {
    write("broken.plist", "<plist><dict><key>maxParticles</key><integer>5");
    write("nopool.plist", "<plist version=\"1.0\"><dict><key>duration</key><real>1</real></dict></plist>");
    write("emptydict.plist", "<plist version=\"1.0\"><dict></dict></plist>");
    for (const char* name : {"no_such_particles.plist", "broken.plist", "nopool.plist", "emptydict.plist"}) {
        SCOPED_TRACE(name);
        std::size_t cursor = ve::Log::count();
        auto system = ParticleSystem::create(name);
        ASSERT_TRUE(system); // callers add it without checking
        EXPECT_EQ(linesNaming(cursor, name), 1u);
        EXPECT_FALSE(system->isLoaded());
        EXPECT_FALSE(system->isActive());
        m_scene->addChild(system);
        // A reset normally starts emission, so it is called here to show that a system without a
        // description stays empty even then.
        system->resetSystem();
        frames(30);
        EXPECT_EQ(system->particleCount(), 0u);
        EXPECT_TRUE(drawn(system.get()).empty());
        system->removeFromParent();
    }
}

} // namespace

// Takes a real asset and raises just its pool size and rate, so the limits are tested together
// with an otherwise realistic description.
TEST_F(ParticleFileTest, AShippedBurstWithAHugePoolAndRateRunsInBoundedMemory) {
    std::ifstream in(std::string(VELMORA_TEST_ASSET_DIR) + "/shineparticles2.plist");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(text.empty()) << "the built assets are needed";
    auto replaceValue = [&](const std::string& key, const std::string& value) {
        // The 11 added below is the length of the opening and closing key tags, 5 + 6, which moves
        // the search past the key. The next tag opens the value, whose text runs from its closing
        // bracket to the following one.
        std::size_t at = text.find("<key>" + key + "</key>");
        ASSERT_NE(at, std::string::npos) << key;
        std::size_t open = text.find('>', text.find('<', at + key.size() + 11)) + 1;
        text.replace(open, text.find('<', open) - open, value);
    };
    replaceValue("maxParticles", "300000000");
    replaceValue("emissionRate", "1000000000");
    // The altered text goes into the temporary folder, which is the search path here, so the asset
    // itself is not touched.
    write("shineparticles2.plist", text);

    std::size_t cursor = ve::Log::count();
    auto system = ParticleSystem::create("shineparticles2.plist");
    ASSERT_TRUE(system && system->isLoaded());
    m_scene->addChild(system);
    frames(300);
    EXPECT_LE(system->particleCount(), std::size_t(ParticleSystem::kMaxParticles));
    // Twice the limit leaves room for storage that grows by doubling and overshoots the last step.
    // The particle count itself is held to the limit.
    EXPECT_LE(system->particles().capacity(), std::size_t(2 * ParticleSystem::kMaxParticles));
    EXPECT_EQ(linesNaming(cursor, "shineparticles2.plist"), 2u) << "maxParticles and emissionRate, once each";
}
