#pragma once

#include <string>

#include "engine/core/Geometry.h"

class CameraView;
class ParticleSetup;
class SettingPanel;

// The running phase's panel, particle and camera objects. Each phase's init overwrites its own; the
// objects are children of the phase layer, and the phase clears these when it goes away.
extern SettingPanel* settingP1;
extern CameraView* CameraP1;
extern SettingPanel* P2_Setting;
extern ParticleSetup* P2_Particle;
extern CameraView* P2_CameraView;
extern SettingPanel* P3_Setting;
extern ParticleSetup* P3_Particle;
extern CameraView* P3_CameraView;
extern SettingPanel* Setting4;
extern ParticleSetup* Particle4;
extern CameraView* CameraP4;
extern SettingPanel* SettingHourseView;
extern ParticleSetup* ParticleHourseView;
extern CameraView* CameraHourseView;
extern SettingPanel* setting6;
extern ParticleSetup* Particle6;

// What the shared phase frame does differently in each phase: one row per phase.
struct PhaseRow {
    int level;
    const char* className;

    SettingPanel** panel;
    int panelZ;
    bool hasPrev, hasNext; // setSettingPanel arguments
    int layout;

    ParticleSetup** particle; // null: the phase makes its own
    int particleZ;

    CameraView** camera; // null: no photo capture
    // Timer names of the re-enablers, which differ between phases.
    const char* initBackKeyEnabler; // scheduled by init
    const char* backKeyEnabler;     // scheduled after a camera tap and after closing a capture
    bool startsMusic;               // else the music that runs keeps running
    const char* touchEnabler;
    const char* sfxEnabler;

    const char* cameraPicture;
    ve::Vec2 cameraPosition;
    float cameraScale;            // its resting scale
    bool cameraHiddenAtStart;     // shown by the phase once it is finished
    bool cameraTapDisablesTouch;  // touch comes back with CheckCamera
    bool captureHidesOverlays;    // HideOnShare before a capture; phase 3 hides only its final buttons
    bool restoreWithShowOnShare;  // else CheckCamera shows the final buttons and enables touch

    ve::Color4B background; // what an empty phase shows
};

// Null outside 1..6.
const PhaseRow* phaseRow(int level);
const PhaseRow* phaseRowForClass(const std::string& className);
