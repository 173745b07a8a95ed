/*
 * Turns a property list into an emitter, then births, moves and draws its particles as quads.
 * Loading clamps the numbers and sets m_loaded only for a dictionary with a positive maxParticles;
 * otherwise init still succeeds but the system stays idle. Once onEnter has scheduled it, update
 * steps the living particles, emits new ones from a time counter, and last of all may remove the
 * node. Drawing leaves the pool unchanged and must make the same choice between world and local
 * start positions as the birth code.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <set>

#include "engine/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TextureCache.h"
#include "engine/data/PropertyList.h"

namespace ve {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
// Guards the emission loop against float drift leaving the last particle of a span unborn.
constexpr double kEmitSlack = 1e-7;

// Logs a problem with a description once per name, so repeated bursts do not flood the log.
void logOncePer(const std::string& sourceName, const std::string& what) {
    // The key joins name and problem, so a different problem in the same description still gets
    // its own line.
    static std::set<std::string> reported;
    if (reported.insert(sourceName + '\n' + what).second)
        ve::log("ParticleSystem: '%s' %s", sourceName.c_str(), what.c_str());
}

bool toBlendFactor(int value, BlendFactor& out) {
    // `out` is written only for an accepted value: 0x0307 passes, while 0x0308 returns false and
    // leaves it alone.
    if (value == 0 || value == 1 || (value >= 0x0300 && value <= 0x0307)) {
        out = static_cast<BlendFactor>(value);
        return true;
    }
    return false;
}

// The linear part of `t` (scale and rotation, no translation).
Vec2 applyLinear(const AffineTransform& t, Vec2 v) { return {t.a * v.x + t.c * v.y, t.b * v.x + t.d * v.y}; }

} // namespace

ParticleSystem::ParticleSystem() = default;

std::string ParticleSystem::pictureOf(const std::string& plistName) {
    const PlistValue description = PropertyList::readFile(plistName);
    return description.isDictionary() ? description.getString("textureFileName") : std::string();
}

bool ParticleSystem::init(const std::string& plistName) {
    m_sourceName = plistName;
    // Compared after reading: a higher count means the reader has logged the file already, while a
    // well-formed but empty dictionary still needs its line here.
    std::size_t logBefore = Log::count();
    PlistValue description = PropertyList::readFile(plistName);
    if (!description.isDictionary() || description.size() == 0) {
        // The reader has already named a missing or broken file.
        if (Log::count() == logBefore)
            ve::log("ParticleSystem: '%s' holds no particle description", plistName.c_str());
        return true;
    }
    return init(description, plistName);
}

bool ParticleSystem::init(const PlistValue& description, const std::string& sourceName) {
    m_sourceName = sourceName;
    // A value that is not a dictionary just yields the fallback 0 here, so both bad cases end in
    // the branch below.
    int total = description.getInt("maxParticles", 0);
    if (!description.isDictionary() || total <= 0) {
        ve::log("ParticleSystem: '%s' has no usable maxParticles; it stays empty", sourceName.c_str());
        return true;
    }
    if (total > kMaxParticles)
        logOncePer(sourceName, "asks for maxParticles " + std::to_string(total) + "; holding at most " +
                                   std::to_string(kMaxParticles));
    // Has to come before readDescription(), which derives the default emission rate from the
    // clamped total.
    setTotalParticles(total);
    readDescription(description);
    m_loaded = true;
    m_active = true;
    return true;
}

float ParticleSystem::readNumber(const PlistValue& d, const char* key, float fallback, float low, float high) const {
    // Read as a double: a huge number must be clamped before it is squeezed into a float.
    double value = d.getDouble(key, fallback);
    // A missing key arrives here as its fallback. An infinite value fails the test and is clamped
    // to the nearer limit, while NaN takes the fallback: a lifespan of 500 or infinity becomes 60,
    // NaN becomes 0.
    if (std::isfinite(value) && value >= low && value <= high)
        return static_cast<float>(value);
    float kept = std::isnan(value) ? std::clamp(fallback, low, high)
                                   : static_cast<float>(std::clamp(value, double(low), double(high)));
    char what[160];
    std::snprintf(what, sizeof what, "has %s %g outside %g to %g; using %g", key, value, static_cast<double>(low),
                  static_cast<double>(high), static_cast<double>(kept));
    logOncePer(m_sourceName, what);
    return kept;
}

void ParticleSystem::readDescription(const PlistValue& d) {
    // Ranges far past anything a designer makes, so that no number of a damaged file can stall a
    // frame or overflow: a minute of life, a hundred times the screen for distances.
    constexpr float kTime = 3600, kLife = 60, kRate = 10000, kDistance = 100000, kSize = 4096;
    constexpr float kSpeed = 100000, kAccel = 1000000, kDegrees = 36000;
    auto num = [&](const char* key, float fallback, float low, float high) {
        return readNumber(d, key, fallback, low, high);
    };

    m_duration = num("duration", kDurationInfinity, -kTime, kTime);
    // Every negative duration becomes the one endless value, because update() tests for it by
    // equality.
    if (m_duration < 0)
        m_duration = kDurationInfinity;
    m_mode = d.getInt("emitterType", 0) == 1 ? EmitterMode::Radius : EmitterMode::Gravity;
    int positionType = d.getInt("positionType", 0);
    // Unknown numbers fall back to Free. Birth and drawing only ask whether the type is Free, so
    // Relative and Grouped take the same path there.
    m_positionType = positionType == 1 ? PositionType::Relative
                     : positionType == 2 ? PositionType::Grouped
                                         : PositionType::Free;

    m_life = num("particleLifespan", 0, 0, kLife);
    m_lifeVar = num("particleLifespanVariance", 0, 0, kLife);
    // The default rate fills the pool in one average lifetime: 100 particles living 2 seconds give
    // 50 a second. Without a lifespan the division is skipped and the whole pool is due within a
    // second.
    float defaultRate = m_life > 0 ? static_cast<float>(m_totalParticles) / m_life : static_cast<float>(m_totalParticles);
    // Capping the derived rate first keeps a default from being logged as out of range.
    m_emissionRate = num("emissionRate", std::min(defaultRate, kRate), 0, kRate);

    // The designer's emitter position becomes the node's own; the game places systems by position.
    setPosition(num("sourcePositionx", 0, -kDistance, kDistance), num("sourcePositiony", 0, -kDistance, kDistance));
    m_posVar = {num("sourcePositionVariancex", 0, 0, kDistance), num("sourcePositionVariancey", 0, 0, kDistance)};

    m_angle = num("angle", 0, -kDegrees, kDegrees);
    m_angleVar = num("angleVariance", 0, -kDegrees, kDegrees);
    m_startSize = num("startParticleSize", 0, 0, kSize);
    m_startSizeVar = num("startParticleSizeVariance", 0, -kSize, kSize);
    // The lowest allowed value is the "same as start" marker itself, so an absent key passes the
    // range check unchanged and can be compared exactly at birth.
    m_endSize = num("finishParticleSize", kStartSizeEqualToEndSize, kStartSizeEqualToEndSize, kSize);
    m_endSizeVar = num("finishParticleSizeVariance", 0, -kSize, kSize);
    m_startSpin = num("rotationStart", 0, -kDegrees, kDegrees);
    m_startSpinVar = num("rotationStartVariance", 0, -kDegrees, kDegrees);
    m_endSpin = num("rotationEnd", 0, -kDegrees, kDegrees);
    m_endSpinVar = num("rotationEndVariance", 0, -kDegrees, kDegrees);

    // Colours are clamped to 0..1 as each particle is born; here they only need to be numbers.
    auto color = [&](const char* prefix, Color4F fallback) {
        auto channel = [&](const char* name, float f) {
            // The range is wider than 0..1 because a variance may bring a channel back: 1.2 with
            // an offset of -0.4 gives 0.8.
            return num((std::string(prefix) + name).c_str(), f, -1, 2);
        };
        return Color4F(channel("Red", fallback.r), channel("Green", fallback.g), channel("Blue", fallback.b),
                       channel("Alpha", fallback.a));
    };
    m_startColor = color("startColor", {1, 1, 1, 1});
    m_startColorVar = color("startColorVariance", {0, 0, 0, 0});
    m_endColor = color("finishColor", {1, 1, 1, 1});
    m_endColorVar = color("finishColorVariance", {0, 0, 0, 0});

    m_gravity = {num("gravityx", 0, -kAccel, kAccel), num("gravityy", 0, -kAccel, kAccel)};
    m_speed = num("speed", 0, -kSpeed, kSpeed);
    m_speedVar = num("speedVariance", 0, -kSpeed, kSpeed);
    m_radialAccel = num("radialAcceleration", 0, -kAccel, kAccel);
    // Two spellings of the key are accepted; the shorter one wins when both are present.
    m_radialAccelVar = num(d.contains("radialAccelVariance") ? "radialAccelVariance" : "radialAccelerationVariance", 0,
                           -kAccel, kAccel);
    m_tangentialAccel = num("tangentialAcceleration", 0, -kAccel, kAccel);
    m_tangentialAccelVar = num(d.contains("tangentialAccelVariance") ? "tangentialAccelVariance"
                                                                : "tangentialAccelerationVariance",
                               0, -kAccel, kAccel);
    m_rotationIsDir = d.getBool("rotationIsDir");

    // A particle starts at maxRadius and ends at minRadius, so a minRadius above maxRadius sends
    // it outward.
    m_startRadius = num("maxRadius", 0, -kDistance, kDistance);
    m_startRadiusVar = num("maxRadiusVariance", 0, -kDistance, kDistance);
    m_endRadius = num("minRadius", kStartRadiusEqualToEndRadius, -kDistance, kDistance);
    m_endRadiusVar = num("minRadiusVariance", 0, -kDistance, kDistance);
    m_rotatePerSecond = num("rotatePerSecond", 0, -kDegrees, kDegrees);
    m_rotatePerSecondVar = num("rotatePerSecondVariance", 0, -kDegrees, kDegrees);

    int src = d.getInt("blendFuncSource", static_cast<int>(BlendFactor::SrcAlpha));
    int dst = d.getInt("blendFuncDestination", static_cast<int>(BlendFactor::OneMinusSrcAlpha));
    BlendFunc blend;
    // Both factors go into a local pair first, so one bad number cannot leave m_blend half
    // changed; it then keeps its earlier value.
    if (toBlendFactor(src, blend.src) && toBlendFactor(dst, blend.dst))
        m_blend = blend;
    else
        logOncePer(m_sourceName, "has an unknown blend function " + std::to_string(src) + "/" +
                                     std::to_string(dst) + "; using alpha blending");

    std::string textureName = d.getString("textureFileName");
    // An unreadable picture still gives a texture, the placeholder; only a description without a
    // name leaves m_texture untouched.
    if (!textureName.empty())
        m_texture = TextureCache::instance().addImage(textureName);
    else
        logOncePer(m_sourceName, "names no textureFileName; particles are drawn as plain squares");
}

// Also drops the particles in flight, so changing the limit of a running system empties it at
// once.
void ParticleSystem::setTotalParticles(int count) {
    m_totalParticles = std::clamp(count, 0, kMaxParticles);
    // No reserve: a big pool that is never filled costs nothing, and the vector's growth is amortised.
    m_particles.clear();
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // Scheduled here rather than at creation so that a system cleaned up and added again ticks again.
    scheduleUpdate();
}

// Restarts emission from time zero and discards the particles in flight, unlike stopSystem(),
// which lets them finish.
void ParticleSystem::resetSystem() {
    if (!m_loaded)
        return;
    m_active = true;
    m_elapsed = 0;
    m_emitCounter = 0;
    m_particles.clear();
}

// Ends emission only: living particles are still stepped and drawn until their time runs out. The
// emission time saved up so far is thrown away.
void ParticleSystem::stopSystem() {
    m_active = false;
    m_elapsed = m_duration;
    m_emitCounter = 0;
}

float ParticleSystem::randomMinus1To1() {
    Random& source = m_random ? *m_random : Random::global();
    // Maps 0 to -1, 0.5 to 0 and 0.75 to 0.5. Each call uses up one number, so an added draw
    // shifts the later values taken from the same source.
    return source.nextFloat() * 2.0f - 1.0f;
}

void ParticleSystem::emitParticle(const AffineTransform& world) {
    Particle p;
    // The pattern for the varied properties is base plus variance times a random factor: life 2
    // with variance 0.5 gives 1.5 to 2.5. A life clamped to 0 still joins the pool and goes at the
    // next step.
    p.timeToLive = std::max(0.0f, m_life + m_lifeVar * randomMinus1To1());

    Vec2 local = m_sourcePosition + Vec2(m_posVar.x * randomMinus1To1(), m_posVar.y * randomMinus1To1());
    // A free particle fixes its start in world space, so moving the emitter later does not drag it
    // along.
    p.startPos = m_positionType == PositionType::Free ? world.apply(local) : local;

    Color4F start = Color4F(m_startColor.r + m_startColorVar.r * randomMinus1To1(),
                            m_startColor.g + m_startColorVar.g * randomMinus1To1(),
                            m_startColor.b + m_startColorVar.b * randomMinus1To1(),
                            m_startColor.a + m_startColorVar.a * randomMinus1To1()).clamped();
    Color4F end = Color4F(m_endColor.r + m_endColorVar.r * randomMinus1To1(),
                          m_endColor.g + m_endColorVar.g * randomMinus1To1(),
                          m_endColor.b + m_endColorVar.b * randomMinus1To1(),
                          m_endColor.a + m_endColorVar.a * randomMinus1To1()).clamped();
    // A particle born dead still needs finite steps.
    float invLife = p.timeToLive > 0 ? 1.0f / p.timeToLive : 0.0f;
    p.color = start;
    // Steps are per second: alpha going from 1 to 0 over 2 seconds gives -0.5.
    p.deltaColor = {(end.r - start.r) * invLife, (end.g - start.g) * invLife, (end.b - start.b) * invLife,
                    (end.a - start.a) * invLife};

    p.size = std::max(0.0f, m_startSize + m_startSizeVar * randomMinus1To1());
    // With the marker the particle keeps its birth size, variance included. Otherwise the step
    // starts from the size actually drawn at random, so it ends at the chosen end size.
    if (m_endSize == kStartSizeEqualToEndSize) {
        p.deltaSize = 0;
    } else {
        float endSize = std::max(0.0f, m_endSize + m_endSizeVar * randomMinus1To1());
        p.deltaSize = (endSize - p.size) * invLife;
    }

    float startSpin = m_startSpin + m_startSpinVar * randomMinus1To1();
    float endSpin = m_endSpin + m_endSpinVar * randomMinus1To1();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) * invLife;

    float angle = (m_angle + m_angleVar * randomMinus1To1()) * kDegToRad;
    if (m_mode == EmitterMode::Gravity) {
        float speed = m_speed + m_speedVar * randomMinus1To1();
        // The angle runs counter-clockwise from +x: 90 degrees at speed 100 gives about (0, 100).
        p.dir = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.radialAccel = m_radialAccel + m_radialAccelVar * randomMinus1To1();
        p.tangentialAccel = m_tangentialAccel + m_tangentialAccelVar * randomMinus1To1();
        // Overrides the start spin. The sign flips because rotation is clockwise: flying straight
        // up gives -90.
        if (m_rotationIsDir)
            p.rotation = -std::atan2(p.dir.y, p.dir.x) / kDegToRad;
    } else {
        float startRadius = m_startRadius + m_startRadiusVar * randomMinus1To1();
        // The marker copies the varied start radius, not the base one, so the radius step comes
        // out as exactly 0.
        float endRadius = m_endRadius == kStartRadiusEqualToEndRadius
                              ? startRadius
                              : m_endRadius + m_endRadiusVar * randomMinus1To1();
        p.radius = startRadius;
        p.deltaRadius = (endRadius - startRadius) * invLife;
        p.angle = angle;
        p.angularSpeed = (m_rotatePerSecond + m_rotatePerSecondVar * randomMinus1To1()) * kDegToRad;
        // Set at birth because a new particle can be drawn before its first step.
        p.pos = Vec2(std::cos(angle), std::sin(angle)) * p.radius;
    }
    m_particles.push_back(p);
}

void ParticleSystem::stepParticles(float dt) {
    // `i` advances only past a survivor: after a removal the slot holds the former last particle,
    // which must be stepped in this pass too.
    for (std::size_t i = 0; i < m_particles.size();) {
        Particle& p = m_particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // Order among particles does not matter; swapping keeps removal O(1).
            p = m_particles.back();
            m_particles.pop_back();
            continue;
        }
        if (m_mode == EmitterMode::Gravity) {
            Vec2 radial;
            float length = p.pos.length();
            // At its start point a particle has no outward direction; skipping the division avoids
            // dividing by zero and leaves gravity as the only pull.
            if (length > 0)
                radial = p.pos / length;
            // The outward direction turned a quarter counter-clockwise: (1, 0) becomes (0, 1).
            Vec2 tangential(-radial.y, radial.x);
            Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + m_gravity;
            // Velocity changes before position, so the new speed counts in this step: from rest,
            // gravity -100 over 0.1 seconds gives speed -10 and a move of -1.
            p.dir += accel * dt;
            p.pos += p.dir * dt;
            if (m_rotationIsDir)
                p.rotation = -std::atan2(p.dir.y, p.dir.x) / kDegToRad;
        } else {
            p.angle += p.angularSpeed * dt;
            p.radius += p.deltaRadius * dt;
            // Computed afresh from angle and radius instead of being added up, so the orbit
            // gathers no position error.
            p.pos = Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
        }
        // Rounding may carry a channel slightly past 0..1; toColor4B() clamps it when drawing.
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        // In gravity mode with rotationIsDir the rotation was just taken from the velocity, and
        // adding spin would turn it away.
        if (!m_rotationIsDir || m_mode != EmitterMode::Gravity)
            p.rotation += p.deltaRotation * dt;
        ++i;
    }
}

void ParticleSystem::update(float dt) {
    // An unloaded system leaves here, so it does not reach the automatic removal below either.
    if (dt <= 0 || !m_loaded)
        return;
    // Stepping comes before emission so that newborn particles are not aged by the frame they
    // appear in.
    stepParticles(dt);

    if (m_active) {
        double emitTime = dt;
        // Counts only the part of the frame inside the duration: with duration 1, 0.95 elapsed and
        // a frame of 0.1, about 0.05 seconds emit.
        if (m_duration != kDurationInfinity)
            emitTime = std::clamp(static_cast<double>(m_duration) - m_elapsed, 0.0, static_cast<double>(dt));
        m_elapsed += dt;
        auto total = static_cast<std::size_t>(m_totalParticles);
        // A frame that finds the pool full adds no time to the counter, so a long full spell does
        // not build up a burst.
        if (m_emissionRate > 0 && m_particles.size() < total) {
            m_emitCounter += emitTime;
            // At 50 a second the interval is 0.02: a counter of 0.05 births two particles and
            // carries 0.01 over to the next frame.
            double interval = 1.0 / m_emissionRate;
            // Looked up once for all births of this frame, and only free systems need it.
            AffineTransform world =
                m_positionType == PositionType::Free ? nodeToWorldTransform() : AffineTransform::identity();
            while (m_particles.size() < total && m_emitCounter + kEmitSlack >= interval) {
                emitParticle(world);
                m_emitCounter -= interval;
            }
        }
        // Checked after emission so the last slice of the duration still births its particles.
        if (m_duration != kDurationInfinity && m_elapsed >= m_duration)
            stopSystem();
    }

    // Last: removal may free this node.
    if (!m_active && m_particles.empty() && m_autoRemove && getParent())
        removeFromParent();
}

void ParticleSystem::draw(RenderSink& sink, const AffineTransform& world, std::uint8_t opacity) {
    if (m_particles.empty())
        return;
    const float alphaScale = opacity / 255.0f;
    const bool free = m_positionType == PositionType::Free;
    Texture* texture = m_texture.get();
    // Bottom-left, bottom-right, top-left, top-right; v runs down the picture.
    static constexpr float kCornerX[4] = {-1, 1, -1, 1};
    static constexpr float kCornerY[4] = {-1, -1, 1, 1};
    static constexpr float kU[4] = {0, 1, 0, 1};
    static constexpr float kV[4] = {1, 1, 0, 0};

    for (const Particle& p : m_particles) {
        // A free start is already in world space, so only the offset takes the node's scale and
        // rotation; applying the full transform would add the node's position twice. Other types
        // take the full transform and follow the node.
        Vec2 center = free ? p.startPos + applyLinear(world, p.pos) : world.apply(p.startPos + p.pos);
        float half = p.size * 0.5f;
        // Clockwise degrees turn the other way in a y-up frame.
        float radians = -p.rotation * kDegToRad;
        float c = std::cos(radians), s = std::sin(radians);
        Color4B color = p.color.toColor4B(alphaScale);
        Vertex corners[4];
        for (int i = 0; i < 4; ++i) {
            Vec2 local(kCornerX[i] * half, kCornerY[i] * half);
            // The particle turns around its own centre first, then the node's scale and rotation
            // apply, so scaling the node also scales the squares.
            Vec2 turned(local.x * c - local.y * s, local.x * s + local.y * c);
            Vec2 w = center + applyLinear(world, turned);
            corners[i] = {w.x, w.y, kU[i], kV[i], color};
        }
        // The corners are already in world space. The texture may be null when the description
        // named none.
        sink.drawQuad(texture, corners, m_blend);
    }
}

} // namespace ve
