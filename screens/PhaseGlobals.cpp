/*
 * Keeps the differences between the six phases as data, so PhaseFrame can run one piece of code
 * for all of them. Each row stores the addresses of the globals its phase fills, not their values,
 * which lets the frame write and later clear them without knowing their names. The two lookups
 * hand out pointers into the constant table, by level for the frame and the setting panel's steps,
 * or by class name, and null when nothing matches.
 */
#include "screens/PhaseGlobals.h"

// Null until a phase's init() or a capture sets them. There is no particle global for phase 1 and
// no camera global for phase 6, which is why those two entries are null in the table.
SettingPanel* settingP1 = nullptr;
CameraView* CameraP1 = nullptr;
SettingPanel* P2_Setting = nullptr;
ParticleSetup* P2_Particle = nullptr;
CameraView* P2_CameraView = nullptr;
SettingPanel* P3_Setting = nullptr;
ParticleSetup* P3_Particle = nullptr;
CameraView* P3_CameraView = nullptr;
SettingPanel* Setting4 = nullptr;
ParticleSetup* Particle4 = nullptr;
CameraView* CameraP4 = nullptr;
SettingPanel* SettingHourseView = nullptr;
ParticleSetup* ParticleHourseView = nullptr;
CameraView* CameraHourseView = nullptr;
SettingPanel* setting6 = nullptr;
ParticleSetup* Particle6 = nullptr;

namespace {

// Camera positions are design coordinates; PhaseFrame multiplies them by sx() and sy() before
// placing the button.
constexpr ve::Vec2 kCornerCamera{970, 60};
constexpr ve::Vec2 kTopCamera{80, 701};
// Far outside the 1024 x 768 design area, so phase 3's camera button counts as visible but cannot
// be seen or tapped until it is moved.
constexpr ve::Vec2 kParked{10000, 10000};

// Several columns depend on each other. A row with a camera needs a picture name, and
// cameraTapDisablesTouch goes with restoreWithShowOnShare being false, because only that branch of
// CheckCamera() turns touch on again. The missing previous button in row 1 and next button in row
// 6 match the bounds in SettingPanel. className is also the scene name passed to goToScene(), so a
// rename must reach the scene registry as well. Designated initializers have to follow the order
// of the struct's fields.
const PhaseRow kRows[] = {
    {.level = 1, .className = "Phase_1_BottleMaker",
     .panel = &settingP1, .panelZ = 100, .hasPrev = false, .hasNext = true, .layout = 0,
     .particle = nullptr, .particleZ = 0, .camera = &CameraP1,
     .initBackKeyEnabler = "KeyPadEnable", .backKeyEnabler = "KeyPadEnable", .startsMusic = true,
     .touchEnabler = "TouchEnable", .sfxEnabler = "setIsSFX",
     .cameraPicture = "camera.png", .cameraPosition = kCornerCamera, .cameraScale = 1.1f,
     .cameraHiddenAtStart = false, .cameraTapDisablesTouch = false, .captureHidesOverlays = true, .restoreWithShowOnShare = true,
     .background = {70, 130, 90, 255}},
    {.level = 2, .className = "Phase2_DressView",
     .panel = &P2_Setting, .panelZ = 200, .hasPrev = true, .hasNext = true, .layout = 4,
     .particle = &P2_Particle, .particleZ = 50, .camera = &P2_CameraView,
     .initBackKeyEnabler = "KeyPadEnable", .backKeyEnabler = "KeyPadEnable", .startsMusic = false,
     .touchEnabler = "TouchEnable", .sfxEnabler = "SFXEnable",
     .cameraPicture = "camera.png", .cameraPosition = kTopCamera, .cameraScale = 1.1f,
     .cameraHiddenAtStart = true, .cameraTapDisablesTouch = true, .captureHidesOverlays = true, .restoreWithShowOnShare = false,
     .background = {150, 80, 120, 255}},
    {.level = 3, .className = "Phase3_Dressup",
     .panel = &P3_Setting, .panelZ = 200, .hasPrev = true, .hasNext = true, .layout = 4,
     .particle = &P3_Particle, .particleZ = 50, .camera = &P3_CameraView,
     .initBackKeyEnabler = "keyPadTouch", .backKeyEnabler = "KeyPadEnable", .startsMusic = false,
     .touchEnabler = "Set_touch", .sfxEnabler = "SFXEnable",
     .cameraPicture = "phase3_camera.png", .cameraPosition = kParked, .cameraScale = 1.1f,
     .cameraHiddenAtStart = false, .cameraTapDisablesTouch = true, .captureHidesOverlays = false, .restoreWithShowOnShare = false,
     .background = {110, 70, 150, 255}},
    {.level = 4, .className = "Phase4_MakeUp",
     .panel = &Setting4, .panelZ = 5000, .hasPrev = true, .hasNext = true, .layout = 4,
     .particle = &Particle4, .particleZ = 5000, .camera = &CameraP4,
     .initBackKeyEnabler = "KeyPadEnable", .backKeyEnabler = "KeyPadEnable", .startsMusic = true,
     .touchEnabler = "TouchEnable", .sfxEnabler = "setIsSFX",
     .cameraPicture = "camera.png", .cameraPosition = kCornerCamera, .cameraScale = 1.1f,
     .cameraHiddenAtStart = false, .cameraTapDisablesTouch = false, .captureHidesOverlays = true, .restoreWithShowOnShare = true,
     .background = {170, 100, 90, 255}},
    {.level = 5, .className = "HourseView",
     .panel = &SettingHourseView, .panelZ = 200, .hasPrev = true, .hasNext = true, .layout = 4,
     .particle = &ParticleHourseView, .particleZ = 100, .camera = &CameraHourseView,
     .initBackKeyEnabler = "KeyPadTouchEnable", .backKeyEnabler = "KeyPadTouchEnable", .startsMusic = true,
     .touchEnabler = "TouchEnable", .sfxEnabler = "SFXEnable",
     .cameraPicture = "camera.png", .cameraPosition = kTopCamera, .cameraScale = 1.1f,
     .cameraHiddenAtStart = true, .cameraTapDisablesTouch = true, .captureHidesOverlays = true, .restoreWithShowOnShare = false,
     .background = {60, 110, 160, 255}},
    {.level = 6, .className = "Phase6_FruitCollection",
     .panel = &setting6, .panelZ = 50000, .hasPrev = true, .hasNext = false, .layout = 0,
     .particle = &Particle6, .particleZ = 10000, .camera = nullptr,
     .initBackKeyEnabler = "KeyPadEnable", .backKeyEnabler = "KeyPadEnable", .startsMusic = true,
     .touchEnabler = "TouchEnable", .sfxEnabler = "SFXEnable",
     .cameraPicture = nullptr, .cameraPosition = {}, .cameraScale = 1.0f,
     .cameraHiddenAtStart = false, .cameraTapDisablesTouch = false, .captureHidesOverlays = true, .restoreWithShowOnShare = false,
     .background = {160, 120, 50, 255}},
};

} // namespace

// Searches by the level field, not by position, so the order of the rows carries no meaning.
// Levels 0 and 7 both give null, which callers must test before use.
const PhaseRow* phaseRow(int level) {
    for (const PhaseRow& row : kRows)
        if (row.level == level)
            return &row;
    return nullptr;
}

// The std::string on the left makes this a comparison of characters and not of addresses; the
// match is exact and case-sensitive.
const PhaseRow* phaseRowForClass(const std::string& className) {
    for (const PhaseRow& row : kRows)
        if (className == row.className)
            return &row;
    return nullptr;
}
