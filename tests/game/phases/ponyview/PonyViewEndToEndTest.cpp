/*
 * Plays one whole visit to the pony phase on a launched game: the level screen's zone is opened,
 * the bot plays through to home, and the results are judged afterwards. Three kinds of evidence
 * are checked: the bot's milestones in order, the photo's save and share, and the sounds. The
 * sounds are gathered in two parts, before and after the bot's run, and counted only once joined.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/automation/bots/PonyViewBot.h"
#include "tests/support/PhaseEndToEnd.h"

namespace {

using PonyViewEndToEnd = PhaseEndToEnd;

// From the level screen's fifth zone through the whole pony care, as the demo's bot plays it.
TEST_F(PonyViewEndToEnd, LevelScreenZoneToCaredDecoratedPhotographedSharedAndHome) {
    // Launch and zone opening are asserted, not expected, because the bot has nothing to play if
    // either fails.
    ASSERT_TRUE(launch({.seed = 5}));
    // The zone index counts from 0, so 4 is the fifth zone.
    ASSERT_TRUE(openZone(4, "HourseView"));
    // The phase starts under the fade: its opening line is heard before the fade ends.
    std::vector<ve::AudioRecord> heard = driver().sounds();
    driver().hostCalls();

    PonyViewBot bot;
    DemoBot::Result result = play(bot);
    // Only an expectation, so a bot that stops early still reaches the milestone comparison, which
    // shows how far it got.
    EXPECT_TRUE(result.completed);
    // Compared as a whole vector: a missing, extra, reworded or reordered milestone fails the
    // test.
    const std::vector<std::string> expected = {"soaping half-way",
                                               "soaped",
                                               "rinsing half-way: foam and dirt fading",
                                               "rinsed",
                                               "the magic half-way",
                                               "magic hair",
                                               "the comb half-way",
                                               "combed",
                                               "panel on the shapes",
                                               "a heart, grown and turned",
                                               "belts, second page",
                                               "flowers",
                                               "decorated, Done pulsing",
                                               "finished: camera, home and share offered",
                                               "photo framed",
                                               "pony shared",
                                               "home to LevelScreen"};
    EXPECT_EQ(result.milestones, expected);

    expectPhotoSavedAndShared();

    // The exact counts below need each sound in just one of the two lists: the zone's burst comes
    // from the first, the tools' four from this one, 1 + 4 = 5.
    const std::vector<ve::AudioRecord> later = driver().sounds();
    heard.insert(heard.end(), later.begin(), later.end());
    // At least once is enough here, so a repeated line passes.
    for (const char* line : {"lets clean the unicorn.mp3", "put some soap on it.mp3", "time for some shower.mp3",
                             "use the magic wond to see the magic.mp3", "lets comb the hair and make unicorn shiny.mp3",
                             "time for some makeover.mp3", "cool and refeshing.mp3",
                             "look the unicorn is totaly ready now.mp3", "thanks for all the help.mp3",
                             "shapes sparkle.mp3", "belt sparkle.mp3", "flower sparkle.mp3", "camera click.mp3",
                             "pannel entry.mp3"})
        EXPECT_GE(played(heard, line), 1) << line;
    // Exact counts matching the four tools, so a repeated entry or exit fails as well as a missing
    // one.
    EXPECT_EQ(played(heard, "object entry.mp3"), 4);
    EXPECT_EQ(played(heard, "object exit.mp3"), 4);
    // Only records flagged as looping count; a second looping start of the same file would give 2
    // and fail.
    for (const char* loop : {"soap rub.mp3", "Shower.mp3", "Magic stick1.mp3", "brush.mp3"})
        EXPECT_EQ(std::count_if(heard.begin(), heard.end(),
                                [&](const ve::AudioRecord& r) { return r.file == loop && r.loop; }),
                  1)
            << loop;
    EXPECT_EQ(played(heard, "particleSound.mp3"), 5); // the zone's burst, then one per finished tool; decorations land silently

    expectNothingMissing();
}

} // namespace
