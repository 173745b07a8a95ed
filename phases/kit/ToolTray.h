#pragma once

#include <vector>

#include "engine/core/Geometry.h"

class VoiceLines;

namespace ve {
class Node;
}

// One tool of a phase's sequence (a catalogue row).
struct ToolRow {
    int step;                       // the step it is offered in; several tools may share one
    ve::Vec2 rest;                  // where it waits to be picked
    ve::Vec2 away;                  // where it waits before its step and goes after it
    int pickHint = -1;              // the tray's pick hint that points at it, or none
    ve::Vec2 pickHintAt{};          // where that hint stands
    const char* voice = nullptr;    // said as the tool comes in
    float voiceDelay = 0;
};

// How a phase's tools come and go.
struct ToolMotion {
    float enterTime = 0.5f;
    float leaveTime = 0.5f;
    bool easeBack = false;          // overshoot coming in, wind up going out
    const char* entrySound = "object entry.mp3";
    float entrySoundDelay = 0.1f;
    const char* exitSound = "object exit.mp3";
    float exitSoundDelay = 0.05f;
    float pickHintDelay = 0.7f;     // after the tool starts coming in
    float homeTime = 0.5f;          // back to rest after a release
    float restPulse = 0;            // scale the tool breathes down to at rest (0: it keeps still)
    float restPulseTime = 0.4f;
    ve::Vec2 pickHintBob{};         // a shown hint bobs by this and back, forever (zero: it keeps still)
    float pickHintBobTime = 0.3f;   // each way
};

// The tools of a phase's steps: each step's tools come from away to their rest points, with the
// entry sound, their pick hints and their voice line, and leave again when the step is done.
class ToolTray {
public:
    // `owner` carries the timers (the phase layer); `voice` may be null (no voice lines).
    ToolTray(ve::Node& owner, std::vector<ve::Node*> tools, std::vector<ToolRow> rows, ToolMotion motion,
             std::vector<ve::Node*> pickHints = {}, VoiceLines* voice = nullptr);

    void enter(int step);
    void leave(int step);
    // A released tool flies back to its rest (and breathes again).
    void putBack(int tool);

    // The tool of the current step under the touch (screen space), or -1.
    int toolAt(ve::Vec2 screenPoint) const;
    int step() const { return m_step; }
    int count() const { return static_cast<int>(m_tools.size()); }
    ve::Node* tool(int index) const;
    const ToolRow& row(int index) const { return m_rows.at(static_cast<std::size_t>(index)); }

    void showPickHints();
    void hidePickHints();

private:
    void moveStep(int step, bool in);
    void startPulse(ve::Node& tool);

    ve::Node& m_owner;
    std::vector<ve::Node*> m_tools;
    std::vector<ToolRow> m_rows;
    ToolMotion m_motion;
    std::vector<ve::Node*> m_pickHints;
    VoiceLines* m_voice;
    int m_step = 0;
};
