#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace ve {

// Persistent settings on SQLite. Values live in memory; sets wait until flush() commits them all in
// one transaction, so everything flushed survives a crash and sets flushed together land together.
// A commit that fails (a lock held elsewhere, a full disk) keeps its values for the next flush.
// One store per file at a time: a second one (another game on the same data folder) reads the file
// and keeps its own sets in memory. Safe to use from several threads.
class KeyValueStore {
public:
    static constexpr const char* kFileName = "velmora_store.sqlite";
    // How long a commit waits for a lock another program holds on the file.
    static constexpr int kBusyTimeoutMs = 250;

    // The store in FileUtils' writable folder, opened on first use.
    static KeyValueStore& instance();
    // Closes the process-wide store (committing what is pending); the next instance() reopens it.
    static void resetInstance();

    explicit KeyValueStore(const std::string& folder, const std::string& fileName = kFileName);
    // Commits pending sets: a clean exit keeps everything.
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    bool getBool(const std::string& key, bool fallback = false) const;
    int getInt(const std::string& key, int fallback = 0) const;
    float getFloat(const std::string& key, float fallback = 0.0f) const;
    std::string getString(const std::string& key, const std::string& fallback = {}) const;
    bool contains(const std::string& key) const;

    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);
    void remove(const std::string& key);

    // Makes every set so far durable; false (logged once until one succeeds) when some did not reach
    // the disk: they stay pending and the next flush tries again.
    bool flush();
    // False when the file could not be opened, or another store has it: values then live only in memory.
    bool isPersistent() const;
    const std::string& path() const { return m_path; }

private:
    using Value = std::variant<std::int64_t, double, std::string>;

    void open(const std::string& folder, const std::string& fileName);
    // False when another store holds the file's lock.
    bool takeLock();
    // Opens the file and loads every value; returns the SQLite code of the first failure.
    int openAndLoad(bool readOnly);
    // SQLITE_OK when the file's table is ours; SQLITE_FORMAT when it holds a table we cannot use.
    int checkSchema();
    void setAside(const char* why);
    void closeDatabase();
    int commitPending();
    void set(const std::string& key, std::optional<Value> value);
    const Value* find(const std::string& key) const;

    mutable std::mutex m_mutex;
    std::unordered_map<std::string, Value> m_values;
    std::map<std::string, std::optional<Value>> m_pending; // sets not yet committed; empty: removed
    std::string m_path;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
    sqlite3_stmt* m_delete = nullptr;
    int m_lockFd = -1;
    bool m_commitFailing = false; // logged; the next success says so
};

} // namespace ve
