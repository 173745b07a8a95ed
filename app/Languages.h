#pragma once

#include <functional>

// Where the device language comes from, and the choice between it and the stored pick.

// The device language's id: the running game's application object, else the process locale.
int deviceLanguageID();
// Replaces the device-language source (tests, tools); an empty function goes back to the default.
void setDeviceLanguageSource(std::function<int()> source);

// The stored pick when there is a valid one, else the device language; writes LanguageID.
// A stored id outside the table (a damaged store) counts as no pick and is logged once.
int resolveCurrentLanguage();
// The same, with the device language already known (the application object at launch).
int resolveCurrentLanguage(int deviceLanguageId);
