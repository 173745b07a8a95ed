/*
 * Exercises the key-value store against real SQLite files, each test in a folder of its own. Most
 * scenarios set values, flush, end the store's scope and read the values back through a new store
 * on the same folder, because a second store opened while the first is alive gets no write access.
 * Failures are provoked from outside: a killed child process, overwritten bytes, a file-size
 * limit, a foreign lock or an unsuitable table. Log output is measured by taking a cursor from the
 * log's count beforehand and asking for the lines added since.
 */
#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/Log.h"
#include "engine/data/FileUtils.h"
#include "engine/data/KeyValueStore.h"
#include "tests/support/TestFolder.h"

namespace {

// Passing position 0 to rfind makes it a prefix test, so the live database file itself is not
// counted and only names that continue with ".corrupt-" are. The order of the result is whatever
// the directory iterator yields.
std::vector<std::string> corruptCopies(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        if (name.rfind(std::string(ve::KeyValueStore::kFileName) + ".corrupt-", 0) == 0)
            names.push_back(name);
    }
    return names;
}

} // namespace

// Covers one value of each type plus a removal, all written by a single flush and read by a
// separate store object, so nothing can be answered from the first one's memory.
TEST(KeyValueStore, ValuesSurviveAReopen) {
    TestFolder folder;
    // The quote and parenthesis would end a statement early if the key were pasted into SQL text,
    // so the key comes back intact only if it is handled as data.
    const std::string trickyKey = "it's\"); DROP TABLE kv; --";
    {
        ve::KeyValueStore store(folder.path());
        EXPECT_TRUE(store.isPersistent());
        store.setBool("IsLocalAppLanguage", true);
        store.setInt("MyMultiLanguageID", 19);
        // Written as a subtraction because 2147483648 does not fit in an int, so the smallest int
        // cannot be spelled as one negated literal.
        store.setInt("negative", -2147483647 - 1);
        store.setFloat("volume", 0.25f);
        // The explicit length of 10 counts 4 letters, the zero byte and 5 more letters. Without it
        // the string would stop at the zero byte and the test would store just "pony".
        store.setString("name", std::string("pony\0wings", 10));
        store.setString(trickyKey, "safe");
        // Set and removed before the same flush, so the removal has to win over the waiting write.
        // The check with default 8 below would see 5 if it did not.
        store.setInt("gone", 5);
        store.remove("gone");
        store.flush();
    }
    EXPECT_TRUE(std::filesystem::exists(folder.file(ve::KeyValueStore::kFileName)));
    ve::KeyValueStore store(folder.path());
    EXPECT_TRUE(store.getBool("IsLocalAppLanguage"));
    EXPECT_EQ(store.getInt("MyMultiLanguageID"), 19);
    EXPECT_EQ(store.getInt("negative"), -2147483647 - 1);
    EXPECT_FLOAT_EQ(store.getFloat("volume"), 0.25f);
    EXPECT_EQ(store.getString("name"), std::string("pony\0wings", 10));
    EXPECT_EQ(store.getString(trickyKey), "safe");
    EXPECT_FALSE(store.contains("gone"));
    EXPECT_EQ(store.getInt("gone", 8), 8);
}

// No flush or reopen is needed here, since the getters answer from values just set. A text value
// is not parsed as a number, while the numeric types convert into one another.
TEST(KeyValueStore, MissingAndMismatchedKeysGiveTheDefault) {
    TestFolder folder;
    ve::KeyValueStore store(folder.path());
    store.setString("text", "12");
    store.setInt("number", 3);
    store.setFloat("fraction", 2.75f);
    EXPECT_EQ(store.getInt("absent", 13), 13);
    EXPECT_TRUE(store.getBool("absent", true));
    EXPECT_EQ(store.getString("absent", "d"), "d");
    // The stored text is "12", yet the default 7 comes back: a type mismatch counts as absent
    // rather than being converted.
    EXPECT_EQ(store.getInt("text", 7), 7);
    EXPECT_EQ(store.getString("number", "d"), "d");
    EXPECT_TRUE(store.getBool("number"));
    EXPECT_FLOAT_EQ(store.getFloat("number"), 3.0f);
    // 2.75 is cut to 2, not rounded to 3.
    EXPECT_EQ(store.getInt("fraction"), 2);
    store.setInt("number", 0);
    // The default is true on purpose, so false can come only from the stored 0 and not from a
    // missing key.
    EXPECT_FALSE(store.getBool("number", true));
}

// Needs a real process death, because a store that goes out of scope normally would run its
// destructor. The parent opens its own store after the child has gone.
TEST(KeyValueStore, FlushedValuesSurviveACrashAndUnflushedOnesDoNot) {
    TestFolder folder;
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child dies without closing anything, as a crash or power cut would leave it.
        auto* store = new ve::KeyValueStore(folder.path());
        store->setInt("sound_UI", 1);
        store->setString("flushed", "yes");
        store->flush();
        // Replaces a value that is already flushed. After the crash the reader must find the older
        // 1, with this 0 lost together with "unflushed".
        store->setInt("sound_UI", 0);
        store->setInt("unflushed", 4);
        ::_exit(store->isPersistent() ? 0 : 3);
    }
    int status = 0;
    // Waiting first ensures that the child no longer has the file open. The exit status is also
    // the child's way to report back, since a test failure recorded in its memory would not reach
    // the parent: 0 means its store was persistent, 3 that it was not.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    std::size_t cursor = ve::Log::count();
    ve::KeyValueStore store(folder.path());
    EXPECT_TRUE(store.isPersistent());
    EXPECT_EQ(store.getInt("sound_UI", -1), 1);
    EXPECT_EQ(store.getString("flushed"), "yes");
    EXPECT_FALSE(store.contains("unflushed"));
    // Opening after a crash is an ordinary start, so nothing may be logged.
    EXPECT_TRUE(ve::Log::linesSince(cursor).empty());
}

// The file is not a database from its first byte. The store must rename it, start a new one and
// stay persistent, with the old bytes kept for inspection.
TEST(KeyValueStore, CorruptFileIsSetAsideAndDefaultsAreUsed) {
    TestFolder folder;
    folder.write(ve::KeyValueStore::kFileName, std::string(4096, 'x'));

    std::size_t cursor = ve::Log::count();
    {
        ve::KeyValueStore store(folder.path());
        auto lines = ve::Log::linesSince(cursor);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(".corrupt-"), std::string::npos) << lines[0];
        EXPECT_TRUE(store.isPersistent());
        EXPECT_EQ(store.getInt("MyMultiLanguageID", 13), 13);
        // Writing and flushing here, then reopening below, shows that the replacement file really
        // works and is not set aside again.
        store.setInt("MyMultiLanguageID", 5);
        store.flush();
    }
    auto aside = corruptCopies(folder.path());
    ASSERT_EQ(aside.size(), 1u);
    // The copy must match byte for byte, so setting aside may not repair or truncate it.
    EXPECT_EQ(TestFolder::read(folder.file(aside[0])), std::string(4096, 'x'));
    ve::KeyValueStore store(folder.path());
    EXPECT_EQ(store.getInt("MyMultiLanguageID"), 5);
}

// Differs from the previous case in that the first 4096 bytes stay valid, so the file still looks
// like a database and the damage shows up only once its contents are read.
TEST(KeyValueStore, DamagedPagesAreSetAsideToo) {
    TestFolder folder;
    {
        ve::KeyValueStore store(folder.path());
        // 500 values of 100 bytes are about 50,000 bytes, enough to push the table well past the
        // 4096 bytes that are left alone below.
        for (int i = 0; i < 500; ++i)
            store.setString("key" + std::to_string(i), std::string(100, 'a' + i % 26));
        store.flush();
    }
    // Keep the header, scribble over the table pages.
    std::string bytes = TestFolder::read(folder.file(ve::KeyValueStore::kFileName));
    // Guarantees that the loop has more than 4096 bytes to overwrite. A smaller file would leave
    // the damage too slight to prove anything.
    ASSERT_GT(bytes.size(), 8192u);
    for (std::size_t i = 4096; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7);
    folder.write(ve::KeyValueStore::kFileName, bytes);

    std::size_t cursor = ve::Log::count();
    ve::KeyValueStore store(folder.path());
    EXPECT_EQ(ve::Log::linesSince(cursor).size(), 1u);
    EXPECT_EQ(corruptCopies(folder.path()).size(), 1u);
    // Rows are not salvaged one by one: the new store starts empty even for a key that was written
    // properly before.
    EXPECT_FALSE(store.contains("key1"));
    EXPECT_TRUE(store.isPersistent());
}

// A plain file sits where a directory would have to be, so the path cannot be created whatever the
// user's permissions. Sets and gets must go on working without a disk.
TEST(KeyValueStore, UnopenableFolderKeepsValuesInMemory) {
    TestFolder folder;
    folder.write("blocker", "a file where the folder should be");
    std::size_t cursor = ve::Log::count();
    ve::KeyValueStore store(folder.file("blocker/velmora"));
    EXPECT_FALSE(store.isPersistent());
    store.setInt("sound_UI", 0);
    store.setString("s", "kept");
    store.flush();
    EXPECT_EQ(store.getInt("sound_UI", 1), 0);
    EXPECT_EQ(store.getString("s"), "kept");
    // The cursor predates the constructor, so the single line covers opening, both sets and the
    // flush. Repeated failures must not add to it.
    auto lines = ve::Log::linesSince(cursor);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("blocker/velmora"), std::string::npos) << lines[0];
}

// Follows a store through a disk-full phase and out again: values wait in memory, the log gets one
// line for the failures and one for the recovery, and a reopen finds everything.
TEST(KeyValueStore, AFailedWriteLogsOnceAndKeepsTheValuesForTheNextFlush) {
    TestFolder folder;
    {
        ve::KeyValueStore store(folder.path());
        store.setInt("early", 1);
        EXPECT_TRUE(store.flush());

        // A tiny file-size limit makes SQLite's writes fail the way a full disk does.
        struct rlimit old {};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
        // Exceeding the limit raises SIGXFSZ, whose default action ends the process. With the
        // signal ignored, the write call returns an error that SQLite can report.
        auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = old;
        // Only the soft limit is lowered, so it can be raised again later. 16384 bytes is far
        // below the 20 x 50,000 = 1,000,000 bytes about to be set.
        small.rlim_cur = 16384;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        std::size_t cursor = ve::Log::count();
        for (int i = 0; i < 20; ++i)
            store.setString("big" + std::to_string(i), std::string(50000, 'b'));
        // The results are held in variables and checked after the limit and signal handler are
        // restored, because both settings affect the whole process.
        bool first = store.flush();
        store.setInt("after", 2);
        bool second = store.flush();
        ::setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldSignal);

        EXPECT_FALSE(first);
        EXPECT_FALSE(second);
        auto lines = ve::Log::linesSince(cursor);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(ve::KeyValueStore::kFileName), std::string::npos) << lines[0];
        EXPECT_EQ(store.getString("big19").size(), 50000u);
        EXPECT_EQ(store.getInt("after"), 2);

        // Space is back: the next flush writes what waited, and says so.
        cursor = ve::Log::count();
        EXPECT_TRUE(store.flush());
        EXPECT_EQ(ve::Log::linesSince(cursor).size(), 1u);
    }
    ve::KeyValueStore store(folder.path());
    EXPECT_EQ(store.getString("big19").size(), 50000u);
    EXPECT_EQ(store.getInt("after"), 2);
    EXPECT_EQ(store.getInt("early"), 1);
}

// Uses a bare SQLite connection to play another program. That it can take the exclusive lock while
// the store is open means the store keeps no SQLite lock between its writes.
TEST(KeyValueStore, ALockHeldElsewhereDelaysTheWriteAndLosesNothing) {
    TestFolder folder;
    {
        ve::KeyValueStore store(folder.path());
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(store.path().c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

        std::size_t cursor = ve::Log::count();
        store.setInt("sound_UI", 0);
        EXPECT_FALSE(store.flush()) << "the value is not on the disk yet";
        // A busy file is a passing condition, so unlike a folder that cannot be opened it must not
        // switch the store to memory only.
        EXPECT_TRUE(store.isPersistent());
        EXPECT_EQ(store.getInt("sound_UI", 1), 0);
        EXPECT_EQ(ve::Log::linesSince(cursor).size(), 1u);

        ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(other);
        store.setInt("MyMultiLanguageID", 7);
        // This flush has to carry both the new value and the one that failed earlier, which the
        // reopened store confirms.
        EXPECT_TRUE(store.flush());
    }
    ve::KeyValueStore store(folder.path());
    EXPECT_EQ(store.getInt("sound_UI", 1), 0);
    EXPECT_EQ(store.getInt("MyMultiLanguageID"), 7);
}

// The first store to open the file owns it for writing. A later one loads what is on disk but
// keeps its changes to itself, so two running copies cannot overwrite each other.
TEST(KeyValueStore, ASecondStoreOnTheSameFileReadsItAndKeepsItsSetsInMemory) {
    TestFolder folder;
    // Held by pointer so that reset() can end its life in the middle of the test and release the
    // file.
    auto first = std::make_unique<ve::KeyValueStore>(folder.path());
    first->setInt("MyMultiLanguageID", 5);
    ASSERT_TRUE(first->flush());

    std::size_t cursor = ve::Log::count();
    {
        ve::KeyValueStore second(folder.path());
        auto lines = ve::Log::linesSince(cursor);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("in use by another copy of the game"), std::string::npos) << lines[0];
        EXPECT_FALSE(second.isPersistent());
        EXPECT_EQ(second.getInt("MyMultiLanguageID"), 5) << "it still reads what the first one saved";
        second.setInt("MyMultiLanguageID", 9);
        EXPECT_FALSE(second.flush());
        // The owner must still be able to write while the other store is alive.
        first->setInt("sound_UI", 0);
        EXPECT_TRUE(first->flush());
    }
    first.reset();
    ve::KeyValueStore again(folder.path());
    EXPECT_TRUE(again.isPersistent()) << "the lock goes with the store that held it";
    // 5 rather than 9 shows that the second store's set did not reach the file, not even when it
    // was destroyed.
    EXPECT_EQ(again.getInt("MyMultiLanguageID"), 5);
    EXPECT_EQ(again.getInt("sound_UI", 1), 0);
}

TEST(KeyValueStore, ATableTheGameCannotUseIsSetAsideLikeACorruptFile) {
    // Four ways for a valid database to be unsuitable: other column names, an extra NOT NULL
    // column that rejects a row of just key and value, no unique key, and a view, which cannot be
    // written like a table.
    const char* foreign[] = {
        "CREATE TABLE kv(a, b, c)",
        "CREATE TABLE kv(key TEXT PRIMARY KEY, value, extra NOT NULL)",
        "CREATE TABLE kv(key, value)",
        "CREATE VIEW kv AS SELECT 'k' AS key, 1 AS value",
    };
    for (const char* schema : foreign) {
        // A folder per schema keeps the later count of set-aside copies at one.
        TestFolder folder;
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(folder.file(ve::KeyValueStore::kFileName).c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, schema, nullptr, nullptr, nullptr), SQLITE_OK) << schema;
        sqlite3_close(db);

        std::size_t cursor = ve::Log::count();
        {
            ve::KeyValueStore store(folder.path());
            auto lines = ve::Log::linesSince(cursor);
            ASSERT_EQ(lines.size(), 1u) << schema;
            EXPECT_NE(lines[0].find("cannot use"), std::string::npos) << lines[0];
            EXPECT_TRUE(store.isPersistent()) << schema;
            store.setBool("IsLocalAppLanguage", true);
            store.setInt("MyMultiLanguageID", 19);
            EXPECT_TRUE(store.flush()) << schema;
        }
        EXPECT_EQ(corruptCopies(folder.path()).size(), 1u) << schema;
        ve::KeyValueStore store(folder.path());
        EXPECT_EQ(store.getInt("MyMultiLanguageID"), 19) << schema;
    }
}

// Four threads write 200 distinct keys each, so 800 values must be found after the reopen.
TEST(KeyValueStore, SetsFromSeveralThreadsAreAllKept) {
    TestFolder folder;
    {
        ve::KeyValueStore store(folder.path());
        std::vector<std::thread> writers;
        for (int t = 0; t < 4; ++t)
            writers.emplace_back([&store, t] {
                for (int i = 0; i < 200; ++i) {
                    store.setInt("t" + std::to_string(t) + "_" + std::to_string(i), i);
                    // Flushes at i = 0, 50, 100 and 150, so one thread's flush can run while
                    // others are setting values. The sets after 150 rely on the final flush.
                    if (i % 50 == 0)
                        store.flush();
                }
            });
        // Reads from the main thread while the writers run, bringing lookups into the mix as well.
        for (int i = 0; i < 1000; ++i)
            store.getInt("V3_actionOnShare", 10);
        for (auto& w : writers)
            w.join();
        store.flush();
    }
    ve::KeyValueStore store(folder.path());
    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < 200; ++i)
            ASSERT_EQ(store.getInt("t" + std::to_string(t) + "_" + std::to_string(i), -1), i);
}

// The order matters: the writable path is set before the first use of the store's instance, which
// takes its folder from there.
TEST(KeyValueStore, InstanceLivesInTheWritableFolder) {
    TestFolder folder;
    ve::FileUtils::resetInstance();
    ve::FileUtils::instance().setWritablePath(folder.file("data"));
    ve::KeyValueStore::resetInstance();
    ve::KeyValueStore::instance().setInt("V3_actionOnShare", 1);
    ve::KeyValueStore::instance().flush();
    EXPECT_EQ(ve::KeyValueStore::instance().path(), folder.file("data/velmora_store.sqlite"));
    // Drops the instance so that the next call builds a new one, which has to get the value from
    // disk.
    ve::KeyValueStore::resetInstance();
    EXPECT_EQ(ve::KeyValueStore::instance().getInt("V3_actionOnShare"), 1);
    // Leaves neither singleton pointing at this test's folder when later tests run.
    ve::KeyValueStore::resetInstance();
    ve::FileUtils::resetInstance();
}
