#include "app/SceneRegistry.h"

#include "app/PlaceholderScene.h"
#include "app/SplashScreen.h"

// One line per screen: SceneRegistry::instance().add("ClassName", [] { return ClassName::scene(); });
void registerGameScenes() {
    SceneRegistry& scenes = SceneRegistry::instance();
    scenes.add("SplashScreen", [] { return SplashScreen::scene(); });
    scenes.add("PlaceholderScene", [] { return PlaceholderScene::scene("PlaceholderScene"); });
}
