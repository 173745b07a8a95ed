#pragma once

#include <functional>
#include <string>

#include "app/automation/DemoBot.h"
#include "engine/core/Geometry.h"

class AutomationDriver;

// The small steps every bot plays with.

using NoteMilestone = std::function<void(const std::string& milestone)>;

// Notes a milestone in `result` and reports it to `reached`; both must outlive the returned note.
NoteMilestone milestoneNote(DemoBot::Result& result, const DemoBot::Reached& reached);

// Taps the named node, then lets the game run `settle` seconds; a missing node is noted as
// "no <node> to tap" and gives false.
bool tapAndSettle(AutomationDriver& driver, const std::string& node, double settle, const NoteMilestone& note);

// The finger held down at `at` moves to `to` in moves of at most `step`, one frame each, as a child's
// does, so a stroke never jumps a checkpoint; `at` ends on `to`.
void glide(AutomationDriver& driver, ve::Vec2& at, ve::Vec2 to, float step);
