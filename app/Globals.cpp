/*
 * Holds the flags and sizes that screens share and derives layout scales from My_ScreenSize;
 * resetGlobals() repeats each starting value, so the two lists must agree.
 */
#include "app/Globals.h"

ve::Size My_ScreenSize{1024, 768};
int whichLevel = 0;
int LanguageID = 13;
int music = 1;
int musicVocal = 1;
float ScalePixels = 100.0f;
bool IsScaleWithAnimation = false;
bool isCameraOpen = false;
bool isMainScreen = false;
bool isMultiLanguagePopupOpen = false;

float sx() {
    float w = My_ScreenSize.width, h = My_ScreenSize.height;
    // A portrait 768 x 1024 size divides by 768 here and by 1024 in sy(), so both scales are 1.0.
    return w / (w < h ? 768.0f : 1024.0f);
}

float sy() {
    float w = My_ScreenSize.width, h = My_ScreenSize.height;
    return h / (h < w ? 768.0f : 1024.0f);
}

float designScale() { return (sx() + sy()) / 2; }

void resetGlobals() {
    My_ScreenSize = {1024, 768};
    whichLevel = 0;
    LanguageID = 13;
    music = 1;
    musicVocal = 1;
    ScalePixels = 100.0f;
    IsScaleWithAnimation = false;
    isCameraOpen = false;
    isMainScreen = false;
    isMultiLanguagePopupOpen = false;
}
