#pragma once

#include "engine/core/Layer.h"
#include "engine/core/PicturesAhead.h"

// The celebration particle layer: ResetParticle asks for one burst after a delay, small at a point or
// big in the middle of the screen. The systems it makes stay as its children. It watches touches
// only to remember the last one and never claims them.
class ParticleSetup : public ve::Layer {
public:
    static ve::RefPtr<ParticleSetup> create();
    bool init() override;

    // A second call while a burst is pending keeps the first call's time and takes the new values.
    void ResetParticle(bool big, ve::Vec2 position, float delay, bool withSound);
    // The burst itself.
    void ResetTimer(float dt = 0);

    void handleTouchesBegan(const ve::TouchSet& touches) override;
    void handleTouchesMoved(const ve::TouchSet& touches) override;
    void handleTouchesEnded(const ve::TouchSet& touches) override;

    bool burstBig = false;
    ve::Vec2 burstPosition;
    bool burstWithSound = false;
    ve::Vec2 lastTouch;

    static constexpr const char* kBigDescription = "PhaseCompleteParticle.plist";
    static constexpr const char* kSmallDescription = "eventPartical1.plist";
    static constexpr const char* kBigSound = "particle.mp3";
    static constexpr const char* kSmallSound = "particleSound.mp3";
    static constexpr int kBigZOrder = 9990;
    static constexpr int kSmallZOrder = 10000;

private:
    void rememberTouch(const ve::TouchSet& touches);

    ve::PicturesAhead m_burstPictures; // read ahead, so a burst's first frame reads no picture
};
