#pragma once

#include <functional>
#include <vector>

#include "engine/core/Geometry.h"

class PhaseFrame;
namespace ve {
class Node;
class Sprite;
} // namespace ve

// How a phase's Done, final home, share and camera buttons behave; one row per phase (2, 3, 5).
struct FinishRow {
    // A press: scale to peak and back in `time` each way, eased out (or in and out).
    struct Press {
        float peak;
        float time;
        bool easeInOut;
    };
    ve::Vec2 finalHomeAt; // where the final buttons stand once Done is pressed
    ve::Vec2 shareAt;
    ve::Vec2 cameraAt;
    float donePulseTime;     // each half of the Done button's pulse (to 1.1 and back)
    Press donePress;         // then the Done button is parked off screen
    float cameraPulsePause;  // before each beat of the camera's pulse (to 1.2, back to 1.1)
    bool cameraFromZero;     // the camera grows into its pulse from nothing
    float touchOffAfterDone; // touch comes back after this long
    Press finalHomePress;
    float finalHomeFade;
    bool sharePresses; // the share button answers with a press of its own (final home's)
};

// The end of a finished look: Done pulses once all is chosen; pressed, it goes and the camera, the
// final home and the share buttons come in and pulse, while the top-left home button steps aside
// (the camera lies under it). A capture hides the three and CheckCamera brings them back; share
// writes the screen to "Image_Save.png" and opens the share sheet; final home goes to the map.
class FinishButtons {
public:
    static constexpr const char* kShareFile = "Image_Save.png";
    static constexpr float kShareLock = 2.0f;

    struct Nodes {
        ve::Sprite* done;
        ve::Sprite* finalHome;
        ve::Sprite* share;
        ve::Sprite* camera; // the frame's
    };
    // Registers itself with the frame, which hides and restores the final buttons around a capture.
    FinishButtons(PhaseFrame& phase, Nodes nodes, const FinishRow& row);

    // The phase's own part of Done (moods, bursts, voices), run after the buttons have changed.
    std::function<void()> onDone;
    // More nodes the share picture leaves out, besides the final buttons.
    std::vector<ve::Node*> keptOutOfShare;

    // LevelDone: the Done button pulses forever.
    void pulseDone();
    // After the home button and the capture check: Done (while visible), the camera, then once
    // finished the final home and share buttons. True when one of them took the touch.
    bool handleTouch(ve::Vec2 point);
    bool finished() const { return m_finished; }

    void pressDone();
    void pressFinalHome();
    // Also the share capture: false, logged, when the picture could not be written (no share sheet).
    bool pressShare();

    void hideForCapture();
    void showAfterCapture();

    int sharesSaved() const { return m_sharesSaved; }

private:
    PhaseFrame& m_phase;
    Nodes m_nodes;
    const FinishRow& m_row;
    bool m_finished = false;
    int m_sharesSaved = 0;
};
