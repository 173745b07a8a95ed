/*
 * Fills the shared registry with one maker per screen class, so that a screen can be opened by its
 * name as text. The makers are lambdas run later by make(), so registering builds no scene.
 * Running the function again overwrites the entries by name instead of doubling them.
 */
#include "app/SceneRegistry.h"

#include "app/PlaceholderScene.h"
#include "app/SplashScreen.h"
#include "phases/bottlemaker/Phase_1_BottleMaker.h"
#include "phases/dressup/Phase3_Dressup.h"
#include "phases/dressview/Phase2_DressView.h"
#include "phases/fruitcollection/Phase6_FruitCollection.h"
#include "phases/makeup/Phase4_MakeUp.h"
#include "phases/ponyview/HourseView.h"
#include "screens/LevelScreen.h"
#include "screens/Main_Screen.h"

// One line per screen: SceneRegistry::instance().add("ClassName", [] { return ClassName::scene(); });
void registerGameScenes() {
    SceneRegistry& scenes = SceneRegistry::instance();
    scenes.add("SplashScreen", [] { return SplashScreen::scene(); });
    scenes.add("Main_Screen", [] { return Main_Screen::scene(); });
    scenes.add("LevelScreen", [] { return LevelScreen::scene(); });
    // The third argument is a function kept uncalled until picturesDrawnWhileBuilt() asks; screens
    // listed without one report an empty list.
    scenes.add("Phase_1_BottleMaker", [] { return Phase_1_BottleMaker::scene(); },
               &Phase_1_BottleMaker::picturesDrawnWhileBuilt);
    scenes.add("Phase2_DressView", [] { return Phase2_DressView::scene(); });
    scenes.add("Phase3_Dressup", [] { return Phase3_Dressup::scene(); });
    scenes.add("Phase4_MakeUp", [] { return Phase4_MakeUp::scene(); }, &Phase4_MakeUp::picturesDrawnWhileBuilt);
    scenes.add("HourseView", [] { return HourseView::scene(); }, &HourseView::picturesDrawnWhileBuilt);
    scenes.add("Phase6_FruitCollection", [] { return Phase6_FruitCollection::scene(); });
    scenes.add("PlaceholderScene", [] { return PlaceholderScene::scene("PlaceholderScene"); });
}
