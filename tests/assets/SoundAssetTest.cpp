/*
 * Decodes the project's sound files and checks them against the manifest sounds.tsv. The fixture
 * opens one mixer for the whole suite, and decode() turns a file into 16-bit mono samples at the
 * rate that mixer settled on. The tests then measure length, loudness and silence at the edges
 * from those samples, so they mean something only after the suite setup has succeeded. Spoken
 * lines are judged by length against a syllable estimate of their text, and music by how its two
 * ends join.
 */
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "assets/LanguageText.h"
#include "assets/ManifestRows.h"

namespace {

// One manifest row. For voice rows the content is the spoken text that syllables() counts; for
// other kinds it only has to be non-empty.
struct SoundRow {
    std::string name;
    std::string kind;
    std::string content;
};

std::vector<SoundRow> manifestRows() {
    std::vector<SoundRow> rows;
    // The indexing below needs at least three cells in each row, the number passed to the helper.
    for (const auto& cells : assettest::manifestRows("sounds.tsv", 3))
        rows.push_back({cells[0], cells[1], cells[2]});
    return rows;
}

// Decoded mono samples at the mixer's rate, as the game will hear them.
struct Decoded {
    // When this stays false, the samples are empty and the length is 0, so tests assert it before
    // measuring.
    bool loaded = false;
    std::vector<std::int16_t> samples;
    double seconds = 0;
};

class SoundAsset : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // Decoding needs an open mixer, never a real device.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        SDL_Init(SDL_INIT_AUDIO);
        Mix_Init(MIX_INIT_MP3);
        // The mixer may open at another rate than the one asked for, so the real rate is read back
        // below and used for every length.
        s_open = Mix_OpenAudio(kRate, AUDIO_S16SYS, 1, 1024) == 0;
        int channels = 0;
        Uint16 format = 0;
        if (s_open)
            Mix_QuerySpec(&s_rate, &format, &channels);
        // decode() reads chunk bytes as 16-bit mono samples, so any other output format has to
        // count as not open.
        s_open = s_open && format == AUDIO_S16SYS && channels == 1;
    }
    static void TearDownTestSuite() {
        // The mixer goes down before SDL, on which it runs.
        Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }

    static Decoded decode(const std::string& name) {
        Decoded out;
        std::string path = std::string(VELMORA_TEST_ASSET_DIR) + "/" + name;
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (!chunk)
            return out;
        out.loaded = true;
        const auto* data = reinterpret_cast<const std::int16_t*>(chunk->abuf);
        // alen counts bytes, so it is divided by the sample size. The samples are copied because
        // the chunk is freed below.
        out.samples.assign(data, data + chunk->alen / sizeof(std::int16_t));
        // This holds for one channel only: 22050 samples at 44100 per second are 0.5 s.
        out.seconds = static_cast<double>(out.samples.size()) / s_rate;
        Mix_FreeChunk(chunk);
        return out;
    }

    // Root mean square over a window. The sum stops at the end of the data but is still divided by
    // the full count, so a window running past the end weighs the missing part as silence. A count
    // of 0 gives 0.
    static double rms(const std::vector<std::int16_t>& s, std::size_t from, std::size_t count) {
        double sum = 0;
        for (std::size_t i = from; i < from + count && i < s.size(); ++i)
            sum += double(s[i]) * s[i];
        return std::sqrt(sum / std::max<std::size_t>(count, 1));
    }
    // Samples before the sound first rises above a whisper.
    static std::size_t leadingQuiet(const std::vector<std::int16_t>& s) {
        // A sound that stays below 500 throughout returns its full sample count.
        std::size_t i = 0;
        while (i < s.size() && std::abs(s[i]) < 500)
            ++i;
        return i;
    }

    static constexpr int kRate = 44100;
    static inline bool s_open = false;
    static inline int s_rate = kRate;
};

// Rough syllable count of English words: groups of vowels, a final silent e dropped.
int syllables(const std::string& words) {
    int count = 0;
    std::istringstream in(words);
    for (std::string w; in >> w;) {
        // Only letters are kept, so "Let's" becomes "lets" and counts one vowel group.
        std::string letters;
        for (char c : w)
            if (std::isalpha(static_cast<unsigned char>(c)))
                letters += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        int groups = 0;
        bool inVowel = false;
        for (char c : letters) {
            bool vowel = std::string("aeiouy").find(c) != std::string::npos;
            if (vowel && !inVowel)
                ++groups;
            inVowel = vowel;
        }
        // "use" has two groups and drops to 1, while "the" keeps its only group. An "l" before the
        // final e keeps the syllable, so "little" stays at 2.
        if (letters.size() > 2 && letters.back() == 'e' && groups > 1 && letters[letters.size() - 2] != 'l')
            --groups;
        // A word without vowels, such as "hmmm", still counts 1; a token of punctuation alone
        // counts 0.
        count += std::max(groups, letters.empty() ? 0 : 1);
    }
    return count;
}

TEST(SoundManifest, RowsAreWellFormed) {
    std::vector<SoundRow> rows = manifestRows();
    EXPECT_FALSE(rows.empty());
    std::set<std::string> names;
    for (const SoundRow& row : rows) {
        EXPECT_TRUE(row.name.ends_with(".mp3")) << row.name;
        EXPECT_TRUE(names.insert(row.name).second) << "twice: " << row.name;
        EXPECT_TRUE(row.kind == "voice" || row.kind == "effect" || row.kind == "music") << row.name;
        EXPECT_FALSE(row.content.empty()) << row.name;
    }
}

TEST(SoundManifest, SyllableCounterIsCloseEnough) {
    struct Case { const char* words; int count; };
    const Case cases[] = {{"Wow!", 1}, {"Well done!", 2}, {"Beautiful!", 3}, {"Use the magic wand", 5},
                          {"Let's wash the fruits.", 4}, {"", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(syllables(c.words), c.count) << c.words;
}

TEST_F(SoundAsset, EverySoundDecodesToAudibleSamples) {
    ASSERT_TRUE(s_open) << Mix_GetError();
    for (const SoundRow& row : manifestRows()) {
        Decoded d = decode(row.name);
        // The assertion ends the test at the first file that fails to load, since there is nothing
        // to measure; the expectations below let the loop go on and report more files.
        ASSERT_TRUE(d.loaded) << row.name << ": " << Mix_GetError();
        EXPECT_GT(d.seconds, 0.02) << row.name;
        EXPECT_GT(rms(d.samples, 0, d.samples.size()), 1000.0) << row.name << " is nearly silent";
        if (row.kind == "effect") {
            EXPECT_LT(d.seconds, 4.0) << row.name;
        }
    }
}

// Listen-proxy: a voice line lasts about as long as its words take to say, and starts at once.
TEST_F(SoundAsset, VoiceLinesLastAsLongAsTheirWords) {
    ASSERT_TRUE(s_open);
    for (const SoundRow& row : manifestRows()) {
        if (row.kind != "voice")
            continue;
        Decoded d = decode(row.name);
        ASSERT_TRUE(d.loaded) << row.name;
        int n = syllables(row.content);
        // Five syllables must last more than 0.5 s and less than 0.45 * 5 + 0.5 = 2.75 s.
        EXPECT_GT(d.seconds, 0.1 * n) << row.name << " is too short for " << n << " syllables";
        EXPECT_LT(d.seconds, 0.45 * n + 0.5) << row.name << " is too long for " << n << " syllables";
        // A twentieth of a second, which is 2205 samples at 44100.
        EXPECT_LT(leadingQuiet(d.samples), std::size_t(s_rate / 20)) << row.name << " starts late";
    }
}

// The game cuts these lines after a fixed time; each must be said in full before the cut.
TEST_F(SoundAsset, TimedLinesEndBeforeTheGameCutsThem) {
    ASSERT_TRUE(s_open);
    struct Cut { const char* name; double seconds; };
    // The names go straight to decode() without passing through the manifest, so they must match
    // the files on disk exactly, odd spellings included.
    const Cut cuts[] = {
        {"you are mostwell come to the magical forest.mp3", 3.0}, {"cut the appricot in to half.mp3", 2.5},
        {"need to remove the seeds.mp3", 2.5},       {"close the lid of the jar and labble them.mp3", 5.0},
        {"now put the strawberry in the bowl.mp3", 2.0}, {"put the appricot in the bowl.mp3", 3.5},
        {"its time to put the berries in the bowl.mp3", 3.5}, {"now pour the mixture in a jar.mp3", 3.5},
        {"now put the ingredient in the jar.mp3", 4.5}, {"pour it in the jar.mp3", 3.3},
        {"wow its ready.mp3", 2.0},                   {"ha so good its ready.mp3", 4.0},
        {"yipee its ready.mp3", 4.0},                 {"perfest.mp3", 1.5},
        {"lovely.mp3", 1.5},                          {"hmmm smells good.mp3", 2.2},
        {"lets wash the face.mp3", 2.0},              {"apply the mascara.mp3", 1.5},
        {"lets arrange the flowers and make the teora.mp3", 3.0}, {"time to design the earings.mp3", 3.0},
        {"HELLO.mp3", 3.0},
    };
    for (const Cut& cut : cuts) {
        Decoded d = decode(cut.name);
        ASSERT_TRUE(d.loaded) << cut.name;
        EXPECT_LE(d.seconds, cut.seconds) << cut.name;
    }
}

// Music loops: sound right up to both ends, and the wrap from last to first sample is no larger
// than the steps inside the track, so looping leaves no gap or click.
TEST_F(SoundAsset, MusicLoopsWithoutAGap) {
    ASSERT_TRUE(s_open);
    std::set<std::string> tracks;
    for (const SoundRow& row : manifestRows()) {
        if (row.kind != "music")
            continue;
        tracks.insert(row.name);
        Decoded d = decode(row.name);
        ASSERT_TRUE(d.loaded) << row.name;
        const std::vector<std::int16_t>& s = d.samples;
        EXPECT_GT(d.seconds, 6.0) << row.name;
        // A fiftieth of a second, which is 882 samples at 44100.
        std::size_t edge = s_rate / 50;
        // Must hold before the code below: the unsigned s.size() - edge would wrap on a shorter
        // track, and front() and back() need samples.
        ASSERT_GT(s.size(), 2 * edge);
        EXPECT_GT(rms(s, 0, edge), 300.0) << row.name << " starts with silence";
        EXPECT_GT(rms(s, s.size() - edge, edge), 300.0) << row.name << " ends with silence";
        // The track sets its own limit: a loud track with steep steps may also have a larger jump
        // at the wrap.
        int largestStep = 0;
        for (std::size_t i = 1; i < s.size(); ++i)
            largestStep = std::max(largestStep, std::abs(int(s[i]) - int(s[i - 1])));
        EXPECT_LE(std::abs(int(s.front()) - int(s.back())), largestStep) << row.name;
    }
    // Fails on an extra music row as well as on a missing one.
    EXPECT_EQ(tracks, (std::set<std::string>{"MAIN MUSIC.mp3", "LEVEL SCREEN.mp3"}));
}

} // namespace
