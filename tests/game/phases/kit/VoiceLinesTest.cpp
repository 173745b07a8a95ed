/*
 * Plays spoken lines through a VoiceLines object and checks which are heard, which are cut off and
 * which are refused. SetUp gives each test its own node, gate and VoiceLines; the test then asks
 * for lines, lets time pass with seconds(), and reads the result from the audio records.
 * Compliments also go through the gate, so those tests look at its busy state as well.
 */
#include <set>

#include "KitFixture.h"
#include "engine/core/Random.h"
#include "phases/kit/VoiceLines.h"
#include "screens/InputGate.h"

namespace {

using kittest::KitTest;

class VoiceLinesTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        owner = addNode();
        gate = std::make_unique<InputGate>(*owner, "RandomEnable");
        voice = std::make_unique<VoiceLines>(*owner, *gate, 2.1f);
    }
    // Stopped lines stay in the records, so each play record counts only while its id still
    // sounds.
    int playing() const {
        int n = 0;
        for (const ve::AudioRecord& r : audio->records())
            if (r.operation == "playEffect")
                n += audio->isEffectPlaying(r.id) ? 1 : 0;
        return n;
    }
    ve::Node* owner = nullptr;
    std::unique_ptr<InputGate> gate;
    std::unique_ptr<VoiceLines> voice;
};

TEST_F(VoiceLinesTest, ANewLineStopsTheOnePlayingSoTwoNeverOverlap) {
    const unsigned first = voice->say("lets wash the fruits.mp3");
    const unsigned second = voice->say("welldone.mp3");
    EXPECT_FALSE(audio->isEffectPlaying(first));
    EXPECT_TRUE(audio->isEffectPlaying(second));
    EXPECT_EQ(voice->playingId(), second);
    EXPECT_EQ(playing(), 1);
}

TEST_F(VoiceLinesTest, AQuietLineDoesNotStartWhileAnotherPlays) {
    const unsigned first = voice->say("need to remove the stems.mp3");
    EXPECT_EQ(voice->sayIfQuiet("wow.mp3"), 0u);
    EXPECT_TRUE(plays("wow.mp3").empty());
    EXPECT_TRUE(audio->isEffectPlaying(first));
    // Once the first line is stopped, the same request gets an id other than 0, the value that
    // means nothing was started.
    voice->stop();
    EXPECT_NE(voice->sayIfQuiet("wow.mp3"), 0u);
}

TEST_F(VoiceLinesTest, ComplimentsWaitForTheVocalGate) {
    const std::vector<const char*> lines{"too good.mp3", "wow.mp3", "very good.mp3"};
    EXPECT_TRUE(voice->compliment(lines));
    EXPECT_TRUE(gate->busy());
    seconds(1.0f);
    EXPECT_FALSE(voice->compliment(lines)) << "still within 2.1 s";
    EXPECT_EQ(playing(), 1);
    // The pick is random, so the plays are summed over all three files instead of looking for one.
    int said = 0;
    for (const char* line : lines)
        said += static_cast<int>(plays(line).size());
    EXPECT_EQ(said, 1);
    // 1.0 + 1.2 = 2.2 s since the compliment, just past the 2.1 s given in SetUp.
    seconds(1.2f);
    EXPECT_FALSE(gate->busy());
    EXPECT_TRUE(voice->compliment(lines));
}

TEST_F(VoiceLinesTest, TheComplimentIsTheLineAtTheRandomNumberModuloTheCount) {
    const std::vector<const char*> lines{"a.mp3", "b.mp3", "c.mp3"};
    ve::Random::global().setSeed(99);
    // The same seed replays the same numbers. The two stay in step only while each compliment
    // draws exactly one.
    ve::Random copy(0);
    copy.setSeed(99);
    for (int i = 0; i < 6; ++i) {
        // No time passes in this loop, so without the clear the second compliment would be
        // refused.
        gate->clear();
        ASSERT_TRUE(voice->compliment(lines));
        EXPECT_EQ(audio->records().back().file, lines[copy.next() % 3]);
    }
}

TEST_F(VoiceLinesTest, ADelayedLineIsReplacedByALaterOne) {
    voice->sayAfter(1.0f, "use the magic wond to see the magic.mp3");
    voice->sayAfter(1.5f, "lovely.mp3");
    seconds(2);
    EXPECT_TRUE(plays("use the magic wond to see the magic.mp3").empty());
    EXPECT_EQ(plays("lovely.mp3").size(), 1u);
}

} // namespace
