#pragma once

#include <string>

struct GameOptions;

// The command line's automation modes; each launches its own headless runtime and returns the exit code.
// --script FILE ("-" is standard input): answers on stdout, 2 on the first error with --strict.
int runDriverScript(const GameOptions& options, const std::string& file, bool strict);
// --demo OUT_DIR: the bots play; screenshots, index.html and (unless given) the data and pictures
// folders go to OUT_DIR.
int runHeadlessDemo(const GameOptions& options, const std::string& outDir);
// --monkey N: 3 when a screen froze, 1 when the game could not start.
int runMonkey(const GameOptions& options, int events);
