#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/RenderSink.h"
#include "engine/core/Texture.h"
#include "engine/data/PlistValue.h"
#include "engine/particles/Color4F.h"
#include "engine/particles/Particle.h"

namespace ve {

class Random;

// A particle emitter read from a particle-designer description (a property list). It steps on a
// per-frame timer of its own, so it pauses with the node and stops with the scene, and draws one
// textured quad per live particle.
class ParticleSystem : public Node {
public:
    static constexpr float kDurationInfinity = -1;
    // The most particles one system holds, whatever its description asks: the game's biggest burst
    // uses 400, and a damaged file must not take the machine's memory or a frame's time.
    static constexpr int kMaxParticles = 4000;
    // Size value meaning "the finish size is the start size".
    static constexpr float kStartSizeEqualToEndSize = -1;
    // End radius meaning "the end radius is the start radius".
    static constexpr float kStartRadiusEqualToEndRadius = -1;

    enum class EmitterMode { Gravity = 0, Radius = 1 };
    // Free: particles stay where they were emitted when the system moves. Relative and Grouped:
    // they move with the system.
    enum class PositionType { Free = 0, Relative = 1, Grouped = 2 };

    // A missing or malformed description is logged once and gives an empty system that draws nothing.
    static RefPtr<ParticleSystem> create(const std::string& plistName) { return ve::create<ParticleSystem>(plistName); }
    // `sourceName` names the description in log lines.
    static RefPtr<ParticleSystem> createWithDictionary(const PlistValue& description,
                                                       const std::string& sourceName = "<dictionary>") {
        return ve::create<ParticleSystem>(description, sourceName);
    }

    // The picture a description's particles are drawn with; empty when it names none or cannot be read.
    static std::string pictureOf(const std::string& plistName);

    ParticleSystem();
    using Node::init;
    bool init(const std::string& plistName);
    bool init(const PlistValue& description, const std::string& sourceName);

    // --- running ---
    // Kills the live particles and starts emitting from time zero.
    void resetSystem();
    // Ends emission; live particles finish their lives.
    void stopSystem();
    bool isActive() const { return m_active; }
    std::size_t particleCount() const { return m_particles.size(); }
    const std::vector<Particle>& particles() const { return m_particles; }
    // False for a system whose description could not be read.
    bool isLoaded() const { return m_loaded; }
    const std::string& getSourceName() const { return m_sourceName; }

    // A finished system leaves its parent once its last particle is gone (off by default).
    void setAutoRemoveOnFinish(bool on) { m_autoRemove = on; }
    bool isAutoRemoveOnFinish() const { return m_autoRemove; }

    // Random numbers come from `source` (the engine's global one when null); it must outlive the system.
    void setRandom(Random* source) { m_random = source; }

    // --- emitter ---
    void setEmitterMode(EmitterMode mode) { m_mode = mode; }
    EmitterMode getEmitterMode() const { return m_mode; }
    void setPositionType(PositionType type) { m_positionType = type; }
    PositionType getPositionType() const { return m_positionType; }
    // Changing the pool size drops the live particles; at most kMaxParticles.
    void setTotalParticles(int count);
    int getTotalParticles() const { return m_totalParticles; }
    // Seconds; kDurationInfinity for no end.
    void setDuration(float seconds) { m_duration = seconds; }
    float getDuration() const { return m_duration; }
    // Particles per second.
    void setEmissionRate(float rate) { m_emissionRate = rate; }
    float getEmissionRate() const { return m_emissionRate; }
    // Emission point in the system's space, before the position variance.
    void setSourcePosition(Vec2 p) { m_sourcePosition = p; }
    const Vec2& getSourcePosition() const { return m_sourcePosition; }
    void setPosVar(Vec2 v) { m_posVar = v; }
    const Vec2& getPosVar() const { return m_posVar; }

    // --- every particle ---
    void setLife(float s) { m_life = s; }
    float getLife() const { return m_life; }
    void setLifeVar(float s) { m_lifeVar = s; }
    float getLifeVar() const { return m_lifeVar; }
    // Degrees, counter-clockwise from +x.
    void setAngle(float a) { m_angle = a; }
    float getAngle() const { return m_angle; }
    void setAngleVar(float a) { m_angleVar = a; }
    float getAngleVar() const { return m_angleVar; }
    void setStartSize(float s) { m_startSize = s; }
    float getStartSize() const { return m_startSize; }
    void setStartSizeVar(float s) { m_startSizeVar = s; }
    float getStartSizeVar() const { return m_startSizeVar; }
    void setEndSize(float s) { m_endSize = s; }
    float getEndSize() const { return m_endSize; }
    void setEndSizeVar(float s) { m_endSizeVar = s; }
    float getEndSizeVar() const { return m_endSizeVar; }
    // Degrees, clockwise.
    void setStartSpin(float s) { m_startSpin = s; }
    float getStartSpin() const { return m_startSpin; }
    void setStartSpinVar(float s) { m_startSpinVar = s; }
    float getStartSpinVar() const { return m_startSpinVar; }
    void setEndSpin(float s) { m_endSpin = s; }
    float getEndSpin() const { return m_endSpin; }
    void setEndSpinVar(float s) { m_endSpinVar = s; }
    float getEndSpinVar() const { return m_endSpinVar; }
    void setStartColor(Color4F c) { m_startColor = c; }
    const Color4F& getStartColor() const { return m_startColor; }
    void setStartColorVar(Color4F c) { m_startColorVar = c; }
    const Color4F& getStartColorVar() const { return m_startColorVar; }
    void setEndColor(Color4F c) { m_endColor = c; }
    const Color4F& getEndColor() const { return m_endColor; }
    void setEndColorVar(Color4F c) { m_endColorVar = c; }
    const Color4F& getEndColorVar() const { return m_endColorVar; }

    // --- gravity mode ---
    void setGravity(Vec2 g) { m_gravity = g; }
    const Vec2& getGravity() const { return m_gravity; }
    void setSpeed(float s) { m_speed = s; }
    float getSpeed() const { return m_speed; }
    void setSpeedVar(float s) { m_speedVar = s; }
    float getSpeedVar() const { return m_speedVar; }
    void setRadialAccel(float a) { m_radialAccel = a; }
    float getRadialAccel() const { return m_radialAccel; }
    void setRadialAccelVar(float a) { m_radialAccelVar = a; }
    float getRadialAccelVar() const { return m_radialAccelVar; }
    void setTangentialAccel(float a) { m_tangentialAccel = a; }
    float getTangentialAccel() const { return m_tangentialAccel; }
    void setTangentialAccelVar(float a) { m_tangentialAccelVar = a; }
    float getTangentialAccelVar() const { return m_tangentialAccelVar; }
    // Particles face the way they fly.
    void setRotationIsDir(bool on) { m_rotationIsDir = on; }
    bool getRotationIsDir() const { return m_rotationIsDir; }

    // --- radius mode ---
    void setStartRadius(float r) { m_startRadius = r; }
    float getStartRadius() const { return m_startRadius; }
    void setStartRadiusVar(float r) { m_startRadiusVar = r; }
    float getStartRadiusVar() const { return m_startRadiusVar; }
    // kStartRadiusEqualToEndRadius keeps the start radius.
    void setEndRadius(float r) { m_endRadius = r; }
    float getEndRadius() const { return m_endRadius; }
    void setEndRadiusVar(float r) { m_endRadiusVar = r; }
    float getEndRadiusVar() const { return m_endRadiusVar; }
    // Degrees per second, counter-clockwise.
    void setRotatePerSecond(float d) { m_rotatePerSecond = d; }
    float getRotatePerSecond() const { return m_rotatePerSecond; }
    void setRotatePerSecondVar(float d) { m_rotatePerSecondVar = d; }
    float getRotatePerSecondVar() const { return m_rotatePerSecondVar; }

    // --- look ---
    void setTexture(RefPtr<Texture> texture) { m_texture = std::move(texture); }
    Texture* getTexture() const { return m_texture.get(); }
    void setBlendFunc(BlendFunc blend) { m_blend = blend; }
    BlendFunc getBlendFunc() const { return m_blend; }

    // --- node ---
    void onEnter() override;
    void update(float dt) override;
    void draw(RenderSink& sink, const AffineTransform& world, std::uint8_t opacity) override;

private:
    void readDescription(const PlistValue& d);
    // The number under `key`, or `fallback` when absent; one outside [low, high] or not finite is
    // brought inside and logged once per file and key.
    float readNumber(const PlistValue& d, const char* key, float fallback, float low, float high) const;
    void emitParticle(const AffineTransform& world);
    void stepParticles(float dt);
    // Uniform in [-1, 1).
    float randomMinus1To1();

    std::vector<Particle> m_particles; // the live ones; grows as they are born, up to the pool size
    int m_totalParticles = 0;
    bool m_loaded = false;
    std::string m_sourceName;
    Random* m_random = nullptr;

    bool m_active = false;
    bool m_autoRemove = false;
    double m_elapsed = 0;
    double m_emitCounter = 0;

    EmitterMode m_mode = EmitterMode::Gravity;
    PositionType m_positionType = PositionType::Free;
    float m_duration = kDurationInfinity;
    float m_emissionRate = 0;
    Vec2 m_sourcePosition;
    Vec2 m_posVar;

    float m_life = 0, m_lifeVar = 0;
    float m_angle = 0, m_angleVar = 0;
    float m_startSize = 0, m_startSizeVar = 0;
    float m_endSize = kStartSizeEqualToEndSize, m_endSizeVar = 0;
    float m_startSpin = 0, m_startSpinVar = 0;
    float m_endSpin = 0, m_endSpinVar = 0;
    Color4F m_startColor, m_startColorVar{0, 0, 0, 0};
    Color4F m_endColor, m_endColorVar{0, 0, 0, 0};

    Vec2 m_gravity;
    float m_speed = 0, m_speedVar = 0;
    float m_radialAccel = 0, m_radialAccelVar = 0;
    float m_tangentialAccel = 0, m_tangentialAccelVar = 0;
    bool m_rotationIsDir = false;

    float m_startRadius = 0, m_startRadiusVar = 0;
    float m_endRadius = kStartRadiusEqualToEndRadius, m_endRadiusVar = 0;
    float m_rotatePerSecond = 0, m_rotatePerSecondVar = 0;

    RefPtr<Texture> m_texture;
    BlendFunc m_blend = BlendFunc::alphaBlend();
};

} // namespace ve
