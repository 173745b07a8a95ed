#pragma once

#include <string>

class AutomationDriver;

// The cap on frames makes a screen that never moves on a missed milestone instead of a hung demo.

// Frames until the named screen runs with no fade in progress; false when it never does.
bool waitForScene(AutomationDriver& driver, const std::string& screen, int maxFrames);

// Frames until another screen than `screen` runs, fade finished; the screen running then.
std::string waitToLeave(AutomationDriver& driver, const std::string& screen, int maxFrames);
