#pragma once

#include <string>
#include <vector>

#include "app/GameRuntime.h"

// Everything the command line and the config file can ask for; GameOptions is what the runtime needs.
struct CommandLine {
    GameOptions game;
    int frames = -1;     // headless: frames to run; -1: the default
    std::string demoDir; // the headless demo's output folder
    std::string script;  // --script FILE ("-": standard input)
    bool strict = false;
    int monkey = -1;     // --monkey N: random events
};

// What parsing asks main() to do next.
enum class ParseOutcome { Run, ShowHelp, ShowVersion, Fail };

// The arguments after the program name. A bad one is logged and gives Fail.
ParseOutcome parseCommandLine(const std::vector<std::string>& args, CommandLine& out);

// "key = value" lines with the long options' names ("fullscreen = yes", "lang = fr"); '#' starts a
// comment. The file comes before the command line, so the command line wins. An unknown key or a bad
// value is logged with its line and skipped.
void applyConfigText(const std::string& text, const std::string& origin, CommandLine& out);

// $XDG_CONFIG_HOME/velmora/velmora.conf, else ~/.config/velmora/velmora.conf.
std::string configFilePath();

// Reads the config file when there is one; a missing file is no error.
void applyConfigFile(const std::string& path, CommandLine& out);

void printUsage();
const char* gameVersion();
