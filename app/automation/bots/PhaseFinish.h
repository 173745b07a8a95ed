#pragma once

#include <string>

#include "app/automation/bots/BotSteps.h"

class AutomationDriver;

// The endings the phases share, played with real taps. Each notes its milestones through `note`,
// or "no <button> to tap" where a button is missing, and returns false at the first step that failed.

// The camera, then a look at the framed photo and a tap that puts it away: "photo framed".
bool takePhoto(AutomationDriver& driver, const NoteMilestone& note);

// Taps `button` and waits for another screen than `screen`: "<how> to <that screen>".
bool leaveBy(AutomationDriver& driver, const std::string& button, const std::string& screen, const std::string& how,
             const NoteMilestone& note);

// The frame's ending once the phase is played: checks Done pulses ("<what>, Done pulsing"), taps it
// ("finished: camera, home and share offered"), the photo, the share (`shared`) and the final home
// button ("home to ...").
bool finishWithPhotoAndShare(AutomationDriver& driver, const std::string& screen, const std::string& what,
                             const std::string& shared, const NoteMilestone& note);
