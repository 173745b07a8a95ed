#include "effects/ParticleSetup.h"

#include "app/Globals.h"
#include "engine/audio/AudioEngine.h"
#include "engine/particles/ParticleSystem.h"

namespace {
// One key: a second request while one is pending finds it and keeps the first request's time.
const char* const kBurstKey = "ParticleSetup::ResetTimer";
// The design screen: the big burst sits in its middle whatever the layer's size.
constexpr float kDesignW = 1024;
constexpr float kDesignH = 768;
} // namespace

ve::RefPtr<ParticleSetup> ParticleSetup::create() { return ve::create<ParticleSetup>(); }

bool ParticleSetup::init() {
    if (!ve::Layer::init())
        return false;
    setTouchEnabled(true);
    m_burstPictures.hold(
        {ve::ParticleSystem::pictureOf(kBigDescription), ve::ParticleSystem::pictureOf(kSmallDescription)});
    return true;
}

void ParticleSetup::ResetParticle(bool big, ve::Vec2 position, float delay, bool withSound) {
    burstBig = big;
    burstPosition = position;
    burstWithSound = withSound;
    // One burst at most: a request while one is pending only changes what that burst shows.
    if (!isScheduled(kBurstKey))
        scheduleOnce([this](float dt) { ResetTimer(dt); }, delay, kBurstKey);
}

void ParticleSetup::ResetTimer(float) {
    const bool big = burstBig;
    auto system = ve::ParticleSystem::create(big ? kBigDescription : kSmallDescription);
    if (!system)
        return;
    system->setScale(sx(), sy());
    if (big) {
        system->setPosition(kDesignW * 0.5f, kDesignH * 0.5f);
    } else {
        system->setPosition(burstPosition);
    }
    ve::ParticleSystem* raw = system.get();
    addChild(system, big ? kBigZOrder : kSmallZOrder);
    raw->resetSystem();
    if (burstWithSound)
        ve::audio().playEffect(big ? kBigSound : kSmallSound);
}

void ParticleSetup::rememberTouch(const ve::TouchSet& touches) {
    for (ve::Touch* touch : touches) {
        if (touch) {
            lastTouch = convertToNodeSpace(touch->getLocation());
            return;
        }
    }
}

void ParticleSetup::handleTouchesBegan(const ve::TouchSet& touches) { rememberTouch(touches); }
void ParticleSetup::handleTouchesMoved(const ve::TouchSet& touches) { rememberTouch(touches); }
void ParticleSetup::handleTouchesEnded(const ve::TouchSet& touches) { rememberTouch(touches); }
