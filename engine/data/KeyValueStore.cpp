/*
 * Keeps keyed values in memory and saves them in an SQLite table. Opening loads the table into
 * m_values, which answers the getters without touching the file. Setters change m_values at once
 * and queue the same change in m_pending, where an empty optional means a deletion; flush() writes
 * the queue in one transaction and empties it only after the commit. When the file cannot be
 * opened for writing, or another process holds the lock file, m_db stays null and values live in
 * memory only. Helpers such as find() and commitPending() expect the caller to hold m_mutex.
 */
#include "engine/data/KeyValueStore.h"

#include <cmath>
#include <ctime>
#include <filesystem>
#include <limits>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include "engine/Log.h"
#include "engine/data/FileUtils.h"

namespace ve {
namespace {

namespace fs = std::filesystem;

std::unique_ptr<KeyValueStore>& slot() {
    static std::unique_ptr<KeyValueStore> s;
    return s;
}

std::mutex& slotMutex() {
    static std::mutex m;
    return m;
}

// Extended result codes carry the primary code in the low byte: 267 & 0xff is 11, SQLITE_CORRUPT.
bool isCorruption(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

int exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

std::string timeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &parts);
    return buffer;
}

} // namespace

KeyValueStore& KeyValueStore::instance() {
    std::lock_guard lock(slotMutex());
    // The folder is read once, when the store is made; a later setWritablePath() does not move an
    // existing store.
    if (!slot())
        slot() = std::make_unique<KeyValueStore>(FileUtils::instance().getWritablePath());
    return *slot();
}

// Destroying the store flushes it and gives up the lock file, so the next instance() can open the
// same file for writing.
void KeyValueStore::resetInstance() {
    std::lock_guard lock(slotMutex());
    slot().reset();
}

KeyValueStore::KeyValueStore(const std::string& folder, const std::string& fileName) {
    open(folder, fileName);
}

// flush() takes m_mutex itself, so it runs before the lock here. The lock descriptor is closed
// last, so another process cannot get the lock while the database is still open.
KeyValueStore::~KeyValueStore() {
    flush();
    std::lock_guard lock(m_mutex);
    closeDatabase();
    if (m_lockFd >= 0)
        ::close(m_lockFd);
}

void KeyValueStore::open(const std::string& folder, const std::string& fileName) {
    auto joined = FileUtils::joinPath(folder, fileName);
    if (!joined) {
        ve::log("KeyValueStore: no store file in '%s'; keeping values in memory", folder.c_str());
        return;
    }
    m_path = *joined;
    std::error_code ec;
    fs::create_directories(folder, ec);

    if (!takeLock()) {
        // Two writers would each overwrite what the other chose; the first one keeps the file.
        ve::log("KeyValueStore: '%s' is in use by another copy of the game; reading it and keeping this "
                "run's values in memory", m_path.c_str());
        // The loaded values survive closeDatabase(); with m_db null, flush() returns false once
        // something is queued.
        openAndLoad(true);
        closeDatabase();
        return;
    }
    int code = openAndLoad(false);
    // Damage or a foreign table gets one fresh start: the file is moved away and a new one is
    // created. Other errors leave the file where it is.
    if (code != SQLITE_OK && (isCorruption(code) || code == SQLITE_FORMAT)) {
        closeDatabase();
        setAside(code == SQLITE_FORMAT ? "holds a table the game cannot use" : "is corrupt");
        code = openAndLoad(false);
    }
    if (code != SQLITE_OK) {
        ve::log("KeyValueStore: cannot open '%s' (%s); keeping values in memory", m_path.c_str(),
                sqlite3_errstr(code));
        closeDatabase();
        // Drops what a load that broke off halfway may have put in.
        m_values.clear();
    }
}

bool KeyValueStore::takeLock() {
    int fd = ::open((m_path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0)
        return true; // no lock file in a folder we cannot write: opening the store says what is wrong
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int error = errno;
        ::close(fd);
        // Only a lock held elsewhere counts as a refusal; where locking itself fails, the store
        // opens without it.
        return error != EWOULDBLOCK;
    }
    // The descriptor stays open for the life of the store, since closing it would release the
    // lock.
    m_lockFd = fd;
    return true;
}

int KeyValueStore::openAndLoad(bool readOnly) {
    m_values.clear();
    int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) | SQLITE_OPEN_NOMUTEX;
    // Even a failed open can leave a handle in m_db, so the caller runs closeDatabase() after an
    // error.
    int code = sqlite3_open_v2(m_path.c_str(), &m_db, flags, nullptr);
    if (code != SQLITE_OK)
        return code;
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    // A rollback journal with full syncs: a commit is on the disk when flush() returns.
    if ((code = exec(m_db, "PRAGMA synchronous=FULL")) != SQLITE_OK)
        return code;
    if (!readOnly && (code = exec(m_db, "PRAGMA journal_mode=DELETE")) != SQLITE_OK)
        return code;

    sqlite3_stmt* check = nullptr;
    if ((code = sqlite3_prepare_v2(m_db, "PRAGMA quick_check", -1, &check, nullptr)) != SQLITE_OK)
        return code;
    code = sqlite3_step(check);
    const unsigned char* verdict = code == SQLITE_ROW ? sqlite3_column_text(check, 0) : nullptr;
    // Compared through a copy made before sqlite3_finalize(), which frees the text behind verdict.
    bool healthy = verdict && std::string(reinterpret_cast<const char*>(verdict)) == "ok";
    sqlite3_finalize(check);
    if (code != SQLITE_ROW && code != SQLITE_DONE)
        return code;
    if (!healthy)
        return SQLITE_CORRUPT;

    if (!readOnly) {
        if ((code = exec(m_db, "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value)")) != SQLITE_OK)
            return code;
        // CREATE TABLE IF NOT EXISTS leaves an existing kv as it is, so its columns still have to
        // be checked.
        if ((code = checkSchema()) != SQLITE_OK)
            return code;
    }

    sqlite3_stmt* select = nullptr;
    if ((code = sqlite3_prepare_v2(m_db, "SELECT key, value FROM kv", -1, &select, nullptr)) != SQLITE_OK)
        return code;
    while ((code = sqlite3_step(select)) == SQLITE_ROW) {
        const char* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        if (!key)
            continue;
        // The value column has no declared type, so a row keeps the type it was stored with, and
        // that picks the type in m_values. Blobs and nulls are skipped.
        switch (sqlite3_column_type(select, 1)) {
        case SQLITE_INTEGER: m_values[key] = static_cast<std::int64_t>(sqlite3_column_int64(select, 1)); break;
        case SQLITE_FLOAT: m_values[key] = sqlite3_column_double(select, 1); break;
        case SQLITE_TEXT: {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
            m_values[key] = std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(select, 1)));
            break;
        }
        default: break;
        }
    }
    sqlite3_finalize(select);
    if (code != SQLITE_DONE || readOnly)
        return code == SQLITE_DONE ? SQLITE_OK : code;

    if ((code = sqlite3_prepare_v2(m_db, "INSERT OR REPLACE INTO kv(key, value) VALUES(?1, ?2)", -1, &m_upsert,
                                   nullptr)) != SQLITE_OK)
        return code;
    return sqlite3_prepare_v2(m_db, "DELETE FROM kv WHERE key = ?1", -1, &m_delete, nullptr);
}

int KeyValueStore::checkSchema() {
    // A "kv" table made by something else would take our writes wrongly or not at all.
    sqlite3_stmt* info = nullptr;
    int code = sqlite3_prepare_v2(m_db, "PRAGMA table_info(kv)", -1, &info, nullptr);
    if (code != SQLITE_OK)
        return code;
    std::vector<std::pair<std::string, int>> columns; // name, place in the primary key
    while ((code = sqlite3_step(info)) == SQLITE_ROW) {
        const char* name = reinterpret_cast<const char*>(sqlite3_column_text(info, 1));
        columns.emplace_back(name ? name : "", sqlite3_column_int(info, 5));
    }
    sqlite3_finalize(info);
    if (code != SQLITE_DONE)
        return code;
    // The place in the key counts from 1, and 0 means outside it. Declared types are not compared.
    bool ours = columns.size() == 2 && columns[0] == std::pair<std::string, int>("key", 1) &&
                columns[1] == std::pair<std::string, int>("value", 0);
    // SQLITE_FORMAT is the signal to open() for a foreign table, kept apart from corruption so the
    // log can name the cause.
    return ours ? SQLITE_OK : SQLITE_FORMAT;
}

void KeyValueStore::setAside(const char* why) {
    std::string aside = m_path + ".corrupt-" + timeStamp();
    std::error_code ec;
    // Two moves within one second would share a stamp, so "-1", "-2" and so on are added until the
    // name is free.
    for (int n = 1; fs::exists(aside, ec); ++n)
        aside = m_path + ".corrupt-" + timeStamp() + "-" + std::to_string(n);
    fs::rename(m_path, aside, ec);
    // On failure the old file stays in place, and the second openAndLoad() in open() meets it
    // again.
    if (ec) {
        ve::log("KeyValueStore: '%s' %s and cannot be moved aside (%s)", m_path.c_str(), why, ec.message().c_str());
        return;
    }
    // A journal left beside a corrupt file belongs to it, not to the fresh one.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        std::error_code ignored;
        if (fs::exists(m_path + suffix, ignored))
            fs::rename(m_path + suffix, aside + suffix, ignored);
    }
    ve::log("KeyValueStore: '%s' %s; moved it to '%s' and starting from defaults", m_path.c_str(), why,
            aside.c_str());
}

// Statements are finalised before the handle they belong to. SQLite accepts null statements and
// the members are reset, so a repeated call does nothing more.
void KeyValueStore::closeDatabase() {
    sqlite3_finalize(m_upsert);
    sqlite3_finalize(m_delete);
    m_upsert = m_delete = nullptr;
    if (m_db)
        sqlite3_close_v2(m_db);
    m_db = nullptr;
}

int KeyValueStore::commitPending() {
    // IMMEDIATE takes the write lock at the start, so another writer shows up here rather than
    // halfway through the queue.
    int code = exec(m_db, "BEGIN IMMEDIATE");
    for (auto it = m_pending.begin(); code == SQLITE_OK && it != m_pending.end(); ++it) {
        const std::string& key = it->first;
        const std::optional<Value>& value = it->second;
        sqlite3_stmt* stmt = value ? m_upsert : m_delete;
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (value) {
            if (auto i = std::get_if<std::int64_t>(&*value))
                sqlite3_bind_int64(stmt, 2, *i);
            else if (auto d = std::get_if<double>(&*value))
                sqlite3_bind_double(stmt, 2, *d);
            else if (auto text = std::get_if<std::string>(&*value))
                sqlite3_bind_text(stmt, 2, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
        }
        int step = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        if (step != SQLITE_DONE)
            code = step;
    }
    if (code == SQLITE_OK) {
        code = exec(m_db, "COMMIT");
        // Readers of the old file may still hold it after the busy wait; one more wait, then next time.
        if ((code & 0xff) == SQLITE_BUSY)
            code = exec(m_db, "COMMIT");
    }
    // Some errors make SQLite roll back by itself, and a failed BEGIN opens no transaction;
    // autocommit is then on and a ROLLBACK would fail.
    if (code != SQLITE_OK && !sqlite3_get_autocommit(m_db))
        exec(m_db, "ROLLBACK");
    return code;
}

bool KeyValueStore::flush() {
    std::lock_guard lock(m_mutex);
    if (m_pending.empty())
        return true;
    if (!m_db)
        return false; // in memory only, as opening the file said
    int code = commitPending();
    if (code == SQLITE_OK) {
        m_pending.clear();
        if (m_commitFailing)
            ve::log("KeyValueStore: '%s' takes writes again; the kept values are saved", m_path.c_str());
        m_commitFailing = false;
        return true;
    }
    // Logs only the first of several failures in a row; the flag is cleared by the next commit
    // that succeeds.
    if (!m_commitFailing)
        ve::log("KeyValueStore: cannot save %zu value(s) to '%s' (%s); keeping them to try again at the next flush",
                m_pending.size(), m_path.c_str(), sqlite3_errstr(code));
    m_commitFailing = true;
    return false;
}

bool KeyValueStore::isPersistent() const {
    std::lock_guard lock(m_mutex);
    return m_db != nullptr;
}

// The pointer leads into m_values, so it is good only while the caller holds m_mutex.
const KeyValueStore::Value* KeyValueStore::find(const std::string& key) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? nullptr : &it->second;
}

// Numbers of either kind count, with zero as false; text or an absent key gives the fallback.
bool KeyValueStore::getBool(const std::string& key, bool fallback) const {
    std::lock_guard lock(m_mutex);
    const Value* v = find(key);
    if (auto i = v ? std::get_if<std::int64_t>(v) : nullptr)
        return *i != 0;
    if (auto d = v ? std::get_if<double>(v) : nullptr)
        return *d != 0.0;
    return fallback;
}

// Clamps before the cast, as converting a double outside int's range is undefined: 3e9 gives
// 2147483647, while 2.9 gives 2. A stored NaN becomes 0, not the fallback.
int KeyValueStore::getInt(const std::string& key, int fallback) const {
    std::lock_guard lock(m_mutex);
    const Value* v = find(key);
    double number = 0;
    if (auto i = v ? std::get_if<std::int64_t>(v) : nullptr)
        number = static_cast<double>(*i);
    else if (auto d = v ? std::get_if<double>(v) : nullptr)
        number = std::isnan(*d) ? 0.0 : *d;
    else
        return fallback;
    if (number >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (number <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(number);
}

float KeyValueStore::getFloat(const std::string& key, float fallback) const {
    std::lock_guard lock(m_mutex);
    const Value* v = find(key);
    if (auto i = v ? std::get_if<std::int64_t>(v) : nullptr)
        return static_cast<float>(*i);
    if (auto d = v ? std::get_if<double>(v) : nullptr)
        return static_cast<float>(*d);
    return fallback;
}

std::string KeyValueStore::getString(const std::string& key, const std::string& fallback) const {
    std::lock_guard lock(m_mutex);
    const Value* v = find(key);
    if (auto s = v ? std::get_if<std::string>(v) : nullptr)
        return *s;
    return fallback;
}

bool KeyValueStore::contains(const std::string& key) const {
    std::lock_guard lock(m_mutex);
    return find(key) != nullptr;
}

// The last change to a key wins: setInt() then remove() before a flush leaves one queued deletion.
// Removing an absent key queues nothing. The copy into m_values must come before the move into
// m_pending.
void KeyValueStore::set(const std::string& key, std::optional<Value> value) {
    std::lock_guard lock(m_mutex);
    if (value)
        m_values[key] = *value;
    else if (m_values.erase(key) == 0)
        return;
    m_pending[key] = std::move(value);
}

void KeyValueStore::setBool(const std::string& key, bool value) { setInt(key, value ? 1 : 0); }

void KeyValueStore::setInt(const std::string& key, int value) { set(key, Value(static_cast<std::int64_t>(value))); }

// A double holds a float's value exactly, so getFloat() gives back the same number.
void KeyValueStore::setFloat(const std::string& key, float value) { set(key, Value(static_cast<double>(value))); }

void KeyValueStore::setString(const std::string& key, const std::string& value) { set(key, Value(value)); }

void KeyValueStore::remove(const std::string& key) { set(key, std::nullopt); }

} // namespace ve
