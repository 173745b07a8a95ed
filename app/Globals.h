#pragma once

#include "engine/core/Geometry.h"

// State every screen shares. None of it is stored; the language choice and the sound switch are
// kept in the key-value store by their own screens.
extern ve::Size My_ScreenSize;        // layout base, (1024, 768) from launch on
extern int whichLevel;                // current phase 1..6
extern int LanguageID;                // current language id 0..54
extern int music;                     // background music on (0/1)
extern int musicVocal;                // sound effects and voice lines on (0/1)
extern float ScalePixels;             // requested vertical view size in percent; sign picks the anchor side
extern bool IsScaleWithAnimation;     // a shrink request waits to be animated
extern bool isCameraOpen;             // a photo-capture layer is on screen
extern bool isMainScreen;             // the main screen is running
extern bool isMultiLanguagePopupOpen; // the language chooser is open

// Per-axis design scales and their mean; 1.0 in the 1024 x 768 design space.
float sx();
float sy();
float designScale();

// Puts every global back to its launch default (tests start each case from here).
void resetGlobals();
