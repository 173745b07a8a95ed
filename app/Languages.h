#pragma once

// Where the device language comes from, and the choice between it and the stored pick.

// The device language's id: what the launch pushed in, else (tools, tests) the process locale.
int deviceLanguageID();
// The launch hands the platform's device language in here; -1 forgets it and goes back to the locale.
void setDeviceLanguageID(int id);

// The stored pick when there is a valid one, else the device language; writes LanguageID.
// A stored id outside the table (a damaged store) counts as no pick and is logged once.
int resolveCurrentLanguage();
