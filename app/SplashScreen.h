#pragma once

#include "engine/core/Layer.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"

// The first screen: one picture for half a second, then the main screen without a transition.
class SplashScreen : public ve::Layer {
public:
    static constexpr float kShowTime = 0.5f;

    static ve::RefPtr<ve::Scene> scene();
    static ve::RefPtr<SplashScreen> create();
    bool init() override;
    void RunMyScene(float dt);

    ve::Sprite* splashSprite = nullptr;
};
