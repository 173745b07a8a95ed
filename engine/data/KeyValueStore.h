#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace ve {

// Persistent settings on SQLite. Values live in memory; sets go into an open transaction that
// flush() commits, so everything flushed survives a crash. Safe to use from several threads.
class KeyValueStore {
public:
    static constexpr const char* kFileName = "velmora_store.sqlite";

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

    // Makes every set so far durable.
    void flush();
    // False once the file could not be opened or written: values then live only in memory.
    bool isPersistent() const;
    const std::string& path() const { return m_path; }

private:
    using Value = std::variant<std::int64_t, double, std::string>;

    void open(const std::string& folder, const std::string& fileName);
    // Opens the file and loads every value; returns the SQLite code of the first failure.
    int openAndLoad();
    void setAsideCorruptFile();
    void closeDatabase();
    void write(const std::string& key, const Value* value);
    void giveUp(const char* doing, int code, const std::string& key);
    const Value* find(const std::string& key) const;

    mutable std::mutex m_mutex;
    std::unordered_map<std::string, Value> m_values;
    std::string m_path;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
    sqlite3_stmt* m_delete = nullptr;
    bool m_inTransaction = false;
};

} // namespace ve
