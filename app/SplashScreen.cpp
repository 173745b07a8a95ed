/*
 * Shows one picture and, after kShowTime, moves on to Main_Screen through goToScene(). init()
 * resets the shared isMainScreen flag, makes its two demoClass calls and arms a one-shot timer
 * that ends in RunMyScene().
 */
#include "app/SplashScreen.h"

#include "app/Globals.h"
#include "app/SceneRegistry.h"
#include "app/demoClass.h"
#include "engine/Log.h"

ve::RefPtr<ve::Scene> SplashScreen::scene() {
    auto scene = ve::Scene::create();
    if (auto layer = create())
        scene->addChild(layer);
    return scene;
}

ve::RefPtr<SplashScreen> SplashScreen::create() { return ve::create<SplashScreen>(); }

bool SplashScreen::init() {
    if (!ve::Layer::init())
        return false;
    isMainScreen = false;
    demoClass::TevPromotion_HideMoreButton();
    demoClass::TevPromotion_ShowHomeScreenPopup(false);
    // Touches are taken (so nothing below reacts) but not acted on.
    setTouchEnabled(true);

    auto sprite = ve::Sprite::create("Default~ipad 2.png");
    // Without the picture splashSprite stays null, but the timer below is still armed, so the game
    // moves on.
    if (sprite) {
        splashSprite = sprite.get();
        splashSprite->setName("splashSprite");
        splashSprite->setPosition(512 * sx(), 384 * sy());
        splashSprite->setScale(sx(), sy());
        addChild(sprite);
    }
    scheduleOnce([this](float dt) { RunMyScene(dt); }, kShowTime, "RunMyScene");
    return true;
}

void SplashScreen::RunMyScene(float) {
    goToScene("Main_Screen");
}
