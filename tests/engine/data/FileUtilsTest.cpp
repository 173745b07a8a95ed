/*
 * Tests file lookup, the writable folder and writing through temporary files. Names are refused if
 * they could leave their folder, and are otherwise looked up in the search paths in order. Writes
 * go to a hidden temporary file beside the target that is then put in place, so a failure leaves
 * the old content and no debris. Real temporary folders are used, and the log is read from a
 * cursor to check that failures are reported once and that plain absence is silent. Some tests
 * change process-wide state, such as the environment, umask or file-size limit, and must put it
 * back before they end.
 */
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>

#include <sys/resource.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/data/FileUtils.h"
#include "tests/support/TestFolder.h"

namespace {

// Counts direct entries, hidden files and subfolders included, so a temporary file left behind
// raises the number.
std::size_t filesIn(const std::string& folder) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++n;
    return n;
}

} // namespace

TEST(FileUtilsJoinPath, RefusesNamesThatLeaveTheFolder) {
    struct Case {
        const char* name;
        bool accepted;
    };
    // A ".." is refused as a whole path part, even in "a/..", which would lead back to the folder
    // itself. Names that just contain two dots, like "..hidden" and "a..b/c", are allowed.
    const Case cases[] = {
        {"../x", false},      {"/etc/x", false}, {"a/../../x", false}, {"", false},
        {"a/..", false},      {"..", false},     {"a.png", true},      {"sub/a.png", true},
        {"..hidden", true},   {"a..b/c", true},
    };
    for (const auto& c : cases) {
        std::size_t cursor = ve::Log::count();
        auto joined = ve::FileUtils::joinPath("/data/velmora", c.name);
        auto lines = ve::Log::linesSince(cursor);
        if (c.accepted) {
            ASSERT_TRUE(joined.has_value()) << c.name;
            EXPECT_EQ(*joined, std::string("/data/velmora/") + c.name);
            EXPECT_TRUE(lines.empty()) << c.name;
        } else {
            EXPECT_FALSE(joined.has_value()) << c.name;
            ASSERT_EQ(lines.size(), 1u) << c.name;
            // The quotes make even the empty name findable in the message, as ''.
            EXPECT_NE(lines[0].find("'" + std::string(c.name) + "'"), std::string::npos) << lines[0];
        }
    }
}

TEST(FileUtilsSearchPath, FirstFolderThatHasTheNameWins) {
    TestFolder first, second;
    first.write("both.png", "first");
    second.write("both.png", "second");
    second.write("sub/only.png", "only second");

    ve::FileUtils files;
    files.setSearchPaths({first.path(), second.path()});
    EXPECT_EQ(files.fullPathForFilename("both.png"), first.file("both.png"));
    EXPECT_EQ(files.getStringFromFile("both.png"), "first");
    EXPECT_EQ(files.getStringFromFile("sub/only.png"), "only second");
    // An absolute path skips the search, so the copy in the second folder is reached although the
    // first folder has the same name.
    EXPECT_EQ(files.getStringFromFile(second.file("both.png")), "second");

    // With true the path goes to the front, so the second folder now wins.
    files.addSearchPath(second.path(), true);
    EXPECT_EQ(files.getStringFromFile("both.png"), "second");
}

TEST(FileUtilsSearchPath, AbsentNamesGiveNothingAndNoLog) {
    TestFolder folder;
    folder.write("sub/a.png", "x");
    ve::FileUtils files;
    files.setSearchPaths({folder.path()});

    std::size_t cursor = ve::Log::count();
    // Covers an unknown name, an empty one, a folder in place of a file and an absolute path. Each
    // lookup function must answer with its own empty value and write no log line, since asking for
    // a file that may not exist is ordinary use.
    for (const char* name : {"missing.png", "", "sub", "/no/such/file.png"}) {
        EXPECT_EQ(files.fullPathForFilename(name), "") << name;
        EXPECT_FALSE(files.isFileExist(name)) << name;
        EXPECT_FALSE(files.getDataFromFile(name).has_value()) << name;
        EXPECT_EQ(files.getStringFromFile(name), "") << name;
    }
    EXPECT_TRUE(ve::Log::linesSince(cursor).empty());
}

TEST(FileUtilsSearchPath, ReadsBinaryBytesUnchanged) {
    TestFolder folder;
    // The length is given because the data holds a zero byte; without it the string would end
    // after 8 of the 10 bytes.
    const std::string bytes("\x89PNG\r\n\x1a\n\0\xff", 10);
    folder.write("b.bin", bytes);
    ve::FileUtils files;
    files.setSearchPaths({folder.path()});
    auto data = files.getDataFromFile("b.bin");
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(std::string(data->begin(), data->end()), bytes);
}

TEST(FileUtilsWritablePath, IsCreatedOnDemandAndFailureIsLoggedOnce) {
    TestFolder folder;
    ve::FileUtils files;
    // Two folder levels are missing, so both have to be created.
    files.setWritablePath(folder.file("deep/er"));
    EXPECT_EQ(files.getWritablePath(), folder.file("deep/er"));
    EXPECT_TRUE(std::filesystem::is_directory(folder.file("deep/er")));
    EXPECT_EQ(files.writablePathFor("Image_Save.png"), folder.file("deep/er/Image_Save.png"));
    // The writable folder follows the same rule as joinPath: no name may climb out of it.
    EXPECT_FALSE(files.writablePathFor("../Image_Save.png").has_value());

    // A plain file where the folder should be: creation fails, the game goes on.
    folder.write("blocker", "not a folder");
    files.setWritablePath(folder.file("blocker/data"));
    std::size_t cursor = ve::Log::count();
    // Two calls, one line: the failure is remembered, so a game that asks often does not flood the
    // log.
    files.getWritablePath();
    files.getWritablePath();
    auto lines = ve::Log::linesSince(cursor);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("blocker/data"), std::string::npos);
}

TEST(FileUtilsWritablePath, DefaultFollowsXdgThenHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // Copies are needed because the setenv calls below may invalidate the pointers that getenv
    // returned.
    std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";

    ::setenv("XDG_DATA_HOME", "/x/data", 1);
    ::setenv("HOME", "/home/kid", 1);
    EXPECT_EQ(ve::FileUtils::defaultWritablePath(), "/x/data/velmora");
    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    // A relative XDG_DATA_HOME counts as not set, so the path falls back to HOME.
    EXPECT_EQ(ve::FileUtils::defaultWritablePath(), "/home/kid/.local/share/velmora");
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(ve::FileUtils::defaultWritablePath(), "/home/kid/.local/share/velmora");

    // XDG_DATA_HOME was unset just above, so it needs restoring only if it had a value. The checks
    // use EXPECT, not ASSERT, so that a failed one still gets here.
    if (oldXdg) ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    if (oldHome) ::setenv("HOME", savedHome.c_str(), 1); else ::unsetenv("HOME");
}

TEST(FileUtilsInstance, ResetGivesAFreshInstance) {
    ve::FileUtils::instance().setSearchPaths({"/somewhere"});
    EXPECT_EQ(ve::FileUtils::instance().getSearchPaths().size(), 1u);
    // Each check calls instance() again instead of keeping a reference across the reset.
    ve::FileUtils::resetInstance();
    EXPECT_TRUE(ve::FileUtils::instance().getSearchPaths().empty());
}

TEST(FileUtilsAtomicWrite, CreatesAndReplacesTheWholeFile) {
    TestFolder folder;
    std::string target = folder.file("save.bin");
    ASSERT_TRUE(ve::FileUtils::writeFileAtomically(target, std::string_view("first version")));
    EXPECT_EQ(TestFolder::read(target), "first version");
    // Shorter than the first text on purpose: writing over the old file in place would leave its
    // tail behind.
    ASSERT_TRUE(ve::FileUtils::writeFileAtomically(target, std::string_view("2nd")));
    EXPECT_EQ(TestFolder::read(target), "2nd");
    EXPECT_EQ(filesIn(folder.path()), 1u) << "no temporary file may stay behind";
}

TEST(FileUtilsAtomicWrite, AFailedWriteKeepsTheOldTarget) {
    TestFolder folder;
    std::string target = folder.write("save.bin", "old content");

    // A file-size limit makes the write fail part way, as a full disk would.
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
    // write return an error instead.
    auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Only the soft limit is lowered, since an ordinary process could not raise the hard one
    // again. 4096 bytes are far below the 100000 written, so the write stops part way.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::size_t cursor = ve::Log::count();
    // The result is kept and checked after limit and signal handler are restored; a failed check
    // in between could leave the rest of the test run limited.
    bool ok = ve::FileUtils::writeFileAtomically(target, std::string(100000, 'n'));
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);

    EXPECT_FALSE(ok);
    EXPECT_EQ(TestFolder::read(target), "old content");
    EXPECT_EQ(filesIn(folder.path()), 1u) << "the temporary file must be removed";
    auto lines = ve::Log::linesSince(cursor);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(target), std::string::npos);
}

TEST(FileUtilsAtomicWrite, UnwritablePlacesReturnFalse) {
    TestFolder folder;
    folder.write("sub/keep.txt", "x");
    // Three ways to fail at different stages; each must return false and log one line.
    const std::string targets[] = {
        folder.file("no-such-folder/save.bin"), // temporary file cannot be made
        folder.file("sub"),                     // rename over a non-empty folder fails
        "",
    };
    for (const auto& target : targets) {
        std::size_t cursor = ve::Log::count();
        EXPECT_FALSE(ve::FileUtils::writeFileAtomically(target, std::string_view("data"))) << target;
        EXPECT_EQ(ve::Log::linesSince(cursor).size(), 1u) << target;
    }
    EXPECT_EQ(TestFolder::read(folder.file("sub/keep.txt")), "x");
    // The one entry is the folder "sub", so no temporary file was left beside it after the failed
    // rename.
    EXPECT_EQ(filesIn(folder.path()), 1u);
}

// mkstemp creates files with mode 0600, so the writer has to set the usual mode itself. Expected
// is 0666 without the mask's bits: 022 gives 0644, 027 gives 0640 and 077 gives 0600.
TEST(FileUtilsAtomicWrite, FilesGetTheModeTheUmaskGives) {
    TestFolder folder;
    const mode_t masks[] = {022, 027, 077};
    for (mode_t mask : masks) {
        // The umask belongs to the whole process, so it is put back before the assertions, which
        // may leave the test early.
        mode_t old = ::umask(mask);
        std::string replaced = folder.file("Image_Save.png");
        bool wrote = ve::FileUtils::writeFileAtomically(replaced, std::string_view("png"));
        // Files of earlier rounds stay in the folder, so each round's copy takes the next free
        // number and is a new file.
        std::string added = ve::FileUtils::writeNewFileAtomically(
            folder.path(), [](int n) { return "copy-" + std::to_string(n) + ".png"; }, "png");
        ::umask(old);
        ASSERT_TRUE(wrote);
        ASSERT_FALSE(added.empty());
        for (const std::string& path : {replaced, added}) {
            auto perms = std::filesystem::status(path).permissions();
            EXPECT_EQ(static_cast<unsigned>(perms), 0666u & ~static_cast<unsigned>(mask)) << path << " umask " << mask;
        }
    }
}

TEST(FileUtilsNewFile, TakesTheFirstFreeNameAndNeverReplacesAFile) {
    TestFolder folder;
    folder.write("pic.png", "older picture");
    folder.write("pic-1.png", "another");
    // Maps the attempt number to a name: 0 gives pic.png, 1 gives pic-1.png. Both exist already,
    // so attempt 2 is the first that can succeed.
    auto nameFor = [](int n) { return n ? "pic-" + std::to_string(n) + ".png" : std::string("pic.png"); };
    std::string path = ve::FileUtils::writeNewFileAtomically(folder.path(), nameFor, "new picture");
    EXPECT_EQ(path, folder.file("pic-2.png"));
    EXPECT_EQ(TestFolder::read(path), "new picture");
    EXPECT_EQ(TestFolder::read(folder.file("pic.png")), "older picture");
    EXPECT_EQ(TestFolder::read(folder.file("pic-1.png")), "another");
    EXPECT_EQ(filesIn(folder.path()), 3u) << "no temporary file may stay behind";

    std::size_t cursor = ve::Log::count();
    // The last argument limits the attempts: 2 tries just the numbers 0 and 1, then gives up with
    // an empty path and one log line.
    EXPECT_TRUE(ve::FileUtils::writeNewFileAtomically(folder.path(), nameFor, "x", 2).empty()) << "both names taken";
    EXPECT_EQ(ve::Log::linesSince(cursor).size(), 1u);
    EXPECT_EQ(filesIn(folder.path()), 3u);
    EXPECT_TRUE(ve::FileUtils::writeNewFileAtomically(folder.file("absent"), nameFor, "x").empty());
}

TEST(FileUtilsTempFiles, OnlyStaleOnesOfTheGamesOwnPatternAreRemoved) {
    TestFolder folder;
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        bool old;
        bool removed;
    };
    // A file goes only if all of these hold: a leading dot, ".tmp-" followed by six letters or
    // digits at the end, and sufficient age. "abc-de" has six characters too, but the hyphen rules
    // it out.
    const Case cases[] = {
        {".Image_Save.png.tmp-a1B2c3", true, true},
        {".velmora_store.sqlite.tmp-ZZZZZZ", true, true},
        {".Velmora-20261224.png.tmp-xY9876", false, false}, // maybe another copy of the game writing now
        {"Image_Save.png.tmp-a1B2c3", true, false},         // not hidden: not ours
        {".notes.tmp-abc", true, false},                    // not mkstemp's six letters
        {".notes.tmp-abc-de", true, false},
        {"Image_Save.png", true, false},
    };
    for (const Case& c : cases) {
        std::string path = folder.write(c.name, "x");
        // The time is set after writing, since the write itself stamps the file with the present.
        // Two hours is old enough to count as stale; files just written are not.
        if (c.old)
            fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(2));
    }
    EXPECT_EQ(ve::FileUtils::removeStaleTempFiles(folder.path()), 2);
    for (const Case& c : cases)
        EXPECT_EQ(fs::exists(folder.file(c.name)), !c.removed) << c.name;
    // A folder that does not exist is no error: nothing is removed and the count is 0.
    EXPECT_EQ(ve::FileUtils::removeStaleTempFiles(folder.file("absent")), 0);
}
