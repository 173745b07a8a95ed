#include "screens/PhaseGlobals.h"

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

constexpr ve::Vec2 kCornerCamera{970, 60};
constexpr ve::Vec2 kTopCamera{80, 701};
constexpr ve::Vec2 kParked{10000, 10000};

const PhaseRow kRows[] = {
    {1, "Phase_1_BottleMaker", &settingP1, 100, false, true, 0, nullptr, 0, &CameraP1, "KeyPadEnable",
     "KeyPadEnable", true, "camera.png", kCornerCamera, 1.1f, false, false, true, {70, 130, 90, 255}},
    {2, "Phase2_DressView", &P2_Setting, 200, true, true, 4, &P2_Particle, 50, &P2_CameraView, "KeyPadEnable",
     "KeyPadEnable", false, "camera.png", kTopCamera, 1.1f, true, true, false, {150, 80, 120, 255}},
    {3, "Phase3_Dressup", &P3_Setting, 200, true, true, 4, &P3_Particle, 50, &P3_CameraView, "keyPadTouch",
     "KeyPadEnable", false, "phase3_camera.png", kParked, 1.1f, false, true, false, {110, 70, 150, 255}},
    {4, "Phase4_MakeUp", &Setting4, 5000, true, true, 4, &Particle4, 5000, &CameraP4, "KeyPadEnable",
     "KeyPadEnable", true, "camera.png", kCornerCamera, 1.1f, false, false, true, {170, 100, 90, 255}},
    {5, "HourseView", &SettingHourseView, 200, true, true, 4, &ParticleHourseView, 100, &CameraHourseView,
     "KeyPadTouchEnable", "KeyPadTouchEnable", true, "camera.png", kTopCamera, 1.1f, true, true, false,
     {60, 110, 160, 255}},
    {6, "Phase6_FruitCollection", &setting6, 50000, true, false, 0, &Particle6, 10000, nullptr, "KeyPadEnable",
     "KeyPadEnable", true, nullptr, {}, 1.0f, false, false, false, {160, 120, 50, 255}},
};

} // namespace

const PhaseRow* phaseRow(int level) {
    for (const PhaseRow& row : kRows)
        if (row.level == level)
            return &row;
    return nullptr;
}

const PhaseRow* phaseRowForClass(const std::string& className) {
    for (const PhaseRow& row : kRows)
        if (className == row.className)
            return &row;
    return nullptr;
}
