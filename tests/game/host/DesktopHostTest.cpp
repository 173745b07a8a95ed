/*
 * Drives a DesktopHost through the game's static calls in demoClass and GoogleAnalytics, then
 * checks the files, log lines and callbacks that result. Those calls do not name a host, so a test
 * must construct one first and keep it alive while it makes them. Every path lies under a
 * temporary root that belongs to one test. Files the host should find at start-up have to be
 * planted before it is constructed.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include <sys/resource.h>

#include "app/demoClass.h"
#include "app/GoogleAnalytics.h"
#include "engine/Log.h"
#include "host/DesktopHost.h"
#include "host/HostBridge.h"

namespace fs = std::filesystem;

namespace {

struct DesktopHostTest : testing::Test {
    fs::path root;
    std::vector<std::pair<std::string, int>> storeWrites;
    int sharesFinished = 0;
    int exits = 0;

    void SetUp() override {
        // mkdtemp writes the unique suffix over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/velmora-host-XXXXXX";
        root = mkdtemp(tmpl);
        fs::create_directories(root / "data");
        // The bridge is one shared instance, so calls recorded by earlier tests are emptied out
        // first.
        HostBridge::instance().takeCalls();
    }
    void TearDown() override { fs::remove_all(root); }

    // The callbacks capture this fixture, so a host built from these options must not outlive it;
    // the tests keep theirs as a local.
    DesktopHost::Options options() {
        DesktopHost::Options o;
        o.writableFolder = root / "data";
        o.picturesFolder = root / "Pictures";
        o.storeInt = [this](const std::string& key, int value) { storeWrites.emplace_back(key, value); };
        o.onShareFinished = [this] { ++sharesFinished; };
        o.onExit = [this] { ++exits; };
        return o;
    }
    void writePicture(const std::string& content) {
        // The stream is a temporary, closed at the end of the statement, so the content is on file
        // before the next call reads it. A second call replaces the first picture.
        std::ofstream(root / "data" / "Image_Save.png", std::ios::binary) << content;
    }
    // A file that cannot be opened reads as empty, so comparing with real content also proves that
    // the file exists.
    static std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

} // namespace

TEST_F(DesktopHostTest, GalleryKeepsEveryPictureUnderANewName) {
    DesktopHost host(options());
    writePicture("first");
    demoClass::saveToGallry("Image_Save.png");
    fs::path first = host.lastGalleryFile();
    // Overwrites the same source file, so the first gallery entry keeps its content only if it was
    // a real copy.
    writePicture("second");
    demoClass::saveToGallry("Image_Save.png");
    fs::path second = host.lastGalleryFile();

    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    // Both saves can fall within one second, so a name made from a time in whole seconds would not
    // be enough.
    EXPECT_NE(first, second);
    EXPECT_EQ(first.parent_path(), root / "Pictures" / "Velmora");
    EXPECT_EQ(read(first), "first");
    EXPECT_EQ(read(second), "second");
}

TEST_F(DesktopHostTest, RefusesNamesOutsideTheGameFolderAndMissingPictures) {
    DesktopHost host(options());
    // Gives "../secret.png" a real target, so that name has to be refused for its path and not
    // because the file is absent.
    std::ofstream(root / "secret.png") << "secret";
    // The last name is acceptable in itself but no picture has been written. Each refusal must
    // leave exactly one log line.
    for (const char* name : {"../secret.png", "/etc/passwd", "", "..", "Image_Save.png"}) {
        std::size_t cursor = ve::Log::count();
        demoClass::saveToGallry(name);
        EXPECT_TRUE(host.lastGalleryFile().empty()) << name;
        EXPECT_EQ(ve::Log::linesSince(cursor).size(), 1u) << name;
    }
    // Holds when the gallery folder was never made and also when it exists but is empty.
    EXPECT_FALSE(fs::exists(root / "Pictures" / "Velmora") && !fs::is_empty(root / "Pictures" / "Velmora"));
}

TEST_F(DesktopHostTest, ShareMarksTheStoreWhileItRunsThenCallsBack) {
    DesktopHost host(options());
    writePicture("photo");
    demoClass::Open_Share_Sheet();
    // Both writes are checked straight after the call, with no waiting: the whole share runs
    // before Open_Share_Sheet returns.
    ASSERT_EQ(storeWrites.size(), 2u);
    EXPECT_EQ(storeWrites[0], (std::pair<std::string, int>{"V3_actionOnShare", 1}));
    EXPECT_EQ(storeWrites[1], (std::pair<std::string, int>{"V3_actionOnShare", 0}));
    EXPECT_EQ(sharesFinished, 1);
    EXPECT_EQ(host.lastSharedFile().parent_path(), root / "Pictures" / "Velmora" / "Shared");
    EXPECT_EQ(read(host.lastSharedFile()), "photo");
}

TEST_F(DesktopHostTest, AnalyticsAppendOneLinePerScreen) {
    auto o = options();
    o.trackingId = "";
    DesktopHost host(o);
    GoogleAnalytics::setTrackerWithTrackingId("UA-test");
    GoogleAnalytics::sendScreen("Velmora_Main_Screen");
    GoogleAnalytics::sendScreen("Velmora_\"odd\"");
    std::ifstream in(root / "data" / "analytics.jsonl");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("\"screen\": \"Velmora_Main_Screen\""), std::string::npos);
    EXPECT_NE(lines[0].find("\"tracker\": \"UA-test\""), std::string::npos);
    // A quote in a screen name is written with a backslash before it, so it does not end the JSON
    // string early.
    EXPECT_NE(lines[1].find("Velmora_\\\"odd\\\""), std::string::npos);
}

TEST_F(DesktopHostTest, RemembersLanguageCrossPromotionAndExit) {
    DesktopHost host(options());
    demoClass::My_LanguageCodeIs(19);
    demoClass::TevPromotion_ShowMoreButton();
    demoClass::TevPromotion_ShowHomeScreenPopup(true);
    EXPECT_EQ(host.languageId(), 19);
    EXPECT_TRUE(host.moreButtonShown());
    EXPECT_TRUE(host.mainScreenShown());
    demoClass::TevPromotion_HideMoreButton();
    demoClass::TevPromotion_ShowHomeScreenPopup(false);
    EXPECT_FALSE(host.moreButtonShown());
    EXPECT_FALSE(host.mainScreenShown());
    // The exit only reaches onExit, which counts it here, so the test process carries on.
    demoClass::ExitApp();
    EXPECT_EQ(exits, 1);
}

// The flag wins over LC_ALL, and LC_ALL over LANG. The language is the part before the underscore,
// so "pt_BR.UTF-8" gives "pt", while the C locale or no locale at all gives "en".
TEST(DesktopHostLanguage, ComesFromTheCommandLineThenTheLocale) {
    struct Case {
        const char* flag;
        const char* lcAll;
        const char* lang;
        const char* expected;
    } cases[] = {
        {"de", "fr_FR.UTF-8", nullptr, "de"},
        {"", "fr_FR.UTF-8", "en_US.UTF-8", "fr"},
        {"", nullptr, "pt_BR.UTF-8", "pt"},
        {"", nullptr, "C.UTF-8", "en"},
        {"", nullptr, nullptr, "en"},
    };
    for (const auto& c : cases) {
        // LC_MESSAGES ranks between LC_ALL and LANG in the usual locale order, so a value from the
        // machine running the test could decide a case.
        unsetenv("LC_MESSAGES");
        c.lcAll ? setenv("LC_ALL", c.lcAll, 1) : unsetenv("LC_ALL");
        c.lang ? setenv("LANG", c.lang, 1) : unsetenv("LANG");
        EXPECT_EQ(DesktopHost::deviceLanguage(c.flag), c.expected) << c.flag << " " << (c.lcAll ? c.lcAll : "-");
    }
    // The environment belongs to the whole process, so the test ends on a fixed locale for
    // whatever runs next.
    setenv("LANG", "C.UTF-8", 1);
    unsetenv("LC_ALL");
}

TEST_F(DesktopHostTest, PlantedLinksInTheDataFolderAreNotFollowed) {
    DesktopHost host(options());
    std::ofstream(root / "secret.png") << "not for the gallery";
    // The link has a valid name and a readable target, so only its being a link can cause the
    // refusal.
    fs::create_symlink(root / "secret.png", root / "data" / "Image_Save.png");
    std::size_t cursor = ve::Log::count();
    demoClass::saveToGallry("Image_Save.png");
    EXPECT_TRUE(host.lastGalleryFile().empty());
    auto lines = ve::Log::linesSince(cursor);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("symbolic link"), std::string::npos) << lines[0];

    std::ofstream(root / "outside.jsonl") << "kept\n";
    fs::create_symlink(root / "outside.jsonl", root / "data" / "analytics.jsonl");
    cursor = ve::Log::count();
    GoogleAnalytics::sendScreen("Velmora_Main_Screen");
    GoogleAnalytics::sendScreen("Velmora_LevelScreen");
    EXPECT_EQ(read(root / "outside.jsonl"), "kept\n");
    lines = ve::Log::linesSince(cursor);
    ASSERT_EQ(lines.size(), 1u) << "logged once, not per record";
    EXPECT_NE(lines[0].find("symbolic link"), std::string::npos) << lines[0];
}

TEST_F(DesktopHostTest, AFullDiskTearsNoRecordIntoTheNextOne) {
    DesktopHost host(options());
    GoogleAnalytics::sendScreen("Velmora_Main_Screen");
    fs::path file = root / "data" / "analytics.jsonl";
    const auto whole = fs::file_size(file);

    // The size limit lets half of the next record in, as a disk that fills up mid-write does.
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // SIGXFSZ ends the process by default. Ignoring it before the limit is lowered turns an
    // oversized write into an ordinary failed one.
    auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // With a first record of 100 bytes the limit is 150, so about 50 bytes of the next record fit.
    // Only the soft limit changes, which lets the process raise it again afterwards.
    small.rlim_cur = whole + whole / 2;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::size_t cursor = ve::Log::count();
    GoogleAnalytics::sendScreen("Velmora_LevelScreen");
    GoogleAnalytics::sendScreen("Velmora_Phase3_Dressup");
    // Kept in a variable and checked after the restore: the limit covers every file the process
    // writes, and an early return would leave it in force.
    std::size_t failureLines = ve::Log::linesSince(cursor).size();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);
    // Two records failed, but only the first failure is logged.
    EXPECT_EQ(failureLines, 1u);
    EXPECT_GT(fs::file_size(file), whole) << "part of a record went in";

    GoogleAnalytics::sendScreen("Velmora_Main_Screen");
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // Four records were sent: the first is whole, the second is torn, the third is lost, and the
    // fourth must start on a line of its own. That makes three lines.
    ASSERT_EQ(lines.size(), 3u) << read(file);
    // The torn middle line is left out. In the others the first and last '{' must both be at
    // position 0, since a fragment glued in front would push a second one further along.
    for (const std::string& line : {lines[0], lines[2]}) {
        EXPECT_EQ(line.find('{'), 0u) << line;
        EXPECT_EQ(line.rfind('{'), 0u) << "one record per line: " << line;
        EXPECT_EQ(line.back(), '}') << line;
    }
    EXPECT_NE(lines[2].find("\"screen\": \"Velmora_Main_Screen\""), std::string::npos);
}

TEST_F(DesktopHostTest, StaleTemporaryCopiesAreRemovedWhenTheHostStarts) {
    const fs::path folders[] = {root / "Pictures" / "Velmora", root / "Pictures" / "Velmora" / "Shared"};
    for (const fs::path& folder : folders) {
        fs::create_directories(folder);
        std::ofstream(folder / ".Velmora-20261224-101010-000.png.tmp-Ab12Cd") << "half";
        // Dated an hour back so that the copy looks left over from an earlier run.
        fs::last_write_time(folder / ".Velmora-20261224-101010-000.png.tmp-Ab12Cd",
                            fs::file_time_type::clock::now() - std::chrono::hours(1));
        std::ofstream(folder / "Velmora-20261224-101010-000.png") << "whole";
    }
    // Construction alone must do the clean-up, as no other call is made. The finished picture
    // beside each temporary copy has to survive it.
    DesktopHost host(options());
    for (const fs::path& folder : folders) {
        EXPECT_FALSE(fs::exists(folder / ".Velmora-20261224-101010-000.png.tmp-Ab12Cd")) << folder;
        EXPECT_EQ(read(folder / "Velmora-20261224-101010-000.png"), "whole") << folder;
    }
}
