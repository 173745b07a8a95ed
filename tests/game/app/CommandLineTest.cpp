/*
 * Checks how settings from config text and from arguments end up in one CommandLine. The helper
 * applies the config first and the arguments second, the order that lets an argument override a
 * file. Bad config lines are logged and skipped, while bad arguments end in ParseOutcome::Fail.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "engine/Log.h"

namespace {

// Uses EXPECT because ASSERT cannot be used in a function that returns a value; a failed parse
// marks the test and still hands back cl.
CommandLine parsed(const std::string& config, std::vector<std::string> args = {}) {
    CommandLine cl;
    applyConfigText(config, "test.conf", cl);
    EXPECT_EQ(parseCommandLine(args, cl), ParseOutcome::Run);
    return cl;
}

TEST(CommandLine, ConfigFileValuesAreUsedAndTheCommandLineWins) {
    // Mixes spaced and unspaced equals signs, padding, a comment line and a trailing comment, all
    // of which must leave clean values.
    CommandLine cl = parsed("# a parent's settings\n"
                            "fullscreen = yes\n"
                            "  lang=fr  \n"
                            "mute = true   # the baby sleeps\n"
                            "size = 1280x800\n"
                            "kiosk = no\n");
    EXPECT_TRUE(cl.game.fullscreen);
    EXPECT_EQ(cl.game.language, "fr");
    EXPECT_TRUE(cl.game.mute);
    EXPECT_FALSE(cl.game.kiosk) << "no leaves the default";
    EXPECT_EQ(cl.game.windowWidth, 1280);
    EXPECT_EQ(cl.game.windowHeight, 800);

    CommandLine over = parsed("fullscreen = yes\nlang = fr\n", {"--windowed", "--lang", "de", "--kiosk"});
    EXPECT_FALSE(over.game.fullscreen);
    EXPECT_EQ(over.game.language, "de");
    EXPECT_TRUE(over.game.kiosk);
}

TEST(CommandLine, ABadConfigLineIsLoggedAndSkipped) {
    struct Case {
        const char* line;
        const char* logged;
    };
    // A bare "lang" counts as an unknown setting although the name exists, while "lang =" is a
    // known setting with an empty value.
    const Case cases[] = {
        {"volume = loud", "unknown setting \"volume\""},
        {"fullscreen = maybe", "bad value \"maybe\" for fullscreen"},
        {"size = 12x9000000", "bad value \"12x9000000\" for size"},
        {"seed = -4", "bad value \"-4\" for seed"},
        {"lang", "unknown setting \"lang\""},
        {"lang =", "bad value \"\" for lang"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Keeps a message from an earlier case from satisfying this one.
        ve::Log::clear();
        CommandLine cl = parsed(std::string("lang = it\n") + c.line + "\nmute = yes\n");
        EXPECT_TRUE(ve::Log::contains(std::string("test.conf line 2: ") + c.logged));
        EXPECT_EQ(cl.game.language, "it") << "lines around it still count";
        EXPECT_TRUE(cl.game.mute);
        // 1024 and 1 are the defaults: a refused size or seed must leave them untouched.
        EXPECT_EQ(cl.game.windowWidth, 1024);
        EXPECT_EQ(cl.game.seed, 1u);
    }
}

TEST(CommandLine, ArgumentsThatEndTheRunBeforeItStarts) {
    struct Case {
        std::vector<std::string> args;
        ParseOutcome outcome;
    };
    // "800" fails for want of a height, and a bare "--size" for want of a value. Help is still
    // honoured after an ordinary option.
    const Case cases[] = {
        {{"--version"}, ParseOutcome::ShowVersion},
        {{"--mute", "--help"}, ParseOutcome::ShowHelp},
        {{"--size", "800"}, ParseOutcome::Fail},
        {{"--size"}, ParseOutcome::Fail},
        {{"--sparkle"}, ParseOutcome::Fail},
        {{"--size", "800x600", "--fullscreen"}, ParseOutcome::Run},
    };
    for (const Case& c : cases) {
        CommandLine cl;
        EXPECT_EQ(parseCommandLine(c.args, cl), c.outcome) << c.args[0];
    }
}

} // namespace
