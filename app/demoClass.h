#pragma once

#include <string>

// The game's calls to the host application. Fire and forget: a method the host lacks is a no-op.
class demoClass {
public:
    static void My_LanguageCodeIs(int id);
    static void TevPromotion_ShowMoreButton();
    static void TevPromotion_HideMoreButton();
    static void TevPromotion_ShowHomeScreenPopup(bool show);
    static void saveToGallry(std::string path);
    static void Open_Share_Sheet();
    static void LoadTevPromotion();
    // The main screen's back key: the host decides what leaving the app means.
    static void ExitApp();
};
