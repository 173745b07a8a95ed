#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ve {

// The game's only way to files: assets through a search path, saves in one writable folder.
class FileUtils {
public:
    using Bytes = std::vector<std::uint8_t>;

    static FileUtils& instance();
    // Drops the process-wide instance so the next instance() starts from defaults (tests).
    static void resetInstance();

    FileUtils();

    // Asset folders, searched in order; the first folder that has a name wins.
    void setSearchPaths(std::vector<std::string> folders);
    void addSearchPath(const std::string& folder, bool front = false);
    std::vector<std::string> getSearchPaths() const;

    // Full path of an asset, or empty when no folder has it (no log: callers name what they wanted).
    // Absolute paths are taken as they are.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    // Bytes of an asset name or a full path; nothing when absent or unreadable.
    std::optional<Bytes> getDataFromFile(const std::string& name) const;
    // Text of an asset name or a full path; empty when absent or unreadable.
    std::string getStringFromFile(const std::string& name) const;

    // The writable folder; created on demand (a failure is logged and the path is still returned).
    std::string getWritablePath() const;
    void setWritablePath(const std::string& folder);
    // A name inside the writable folder, refused like joinPath.
    std::optional<std::string> writablePathFor(const std::string& name) const;

    // folder + "/" + name; refuses empty or absolute names and ".." parts so no name leaves its folder.
    static std::optional<std::string> joinPath(const std::string& folder, const std::string& name);
    // Writes a temporary file beside the target, syncs it and renames it over the target,
    // so the target is either the old file or the whole new one.
    // The file gets the mode the user's umask gives new files.
    static bool writeFileAtomically(const std::string& path, std::string_view bytes);
    static bool writeFileAtomically(const std::string& path, const Bytes& bytes);
    // Writes a new file in `folder` under the first free name of nameFor(0), nameFor(1), ... (up to
    // `attempts`), never replacing a file: a synced temporary file is linked to the name only when
    // whole, so a crash leaves no empty or half file under it. Returns the path; empty on failure (logged).
    static std::string writeNewFileAtomically(const std::string& folder, const std::function<std::string(int)>& nameFor,
                                              std::string_view bytes, int attempts = 1000);
    // Removes the temporary files the two writes above leave when killed (".NAME.tmp-XXXXXX") that are
    // older than `age` from `folder`; returns how many (logged when any).
    static int removeStaleTempFiles(const std::string& folder, std::chrono::seconds age = std::chrono::seconds(60));
    // The mode new files get from the umask (0666 without its bits).
    static unsigned newFileMode();
    // $XDG_DATA_HOME/velmora, else ~/.local/share/velmora.
    static std::string defaultWritablePath();

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_searchPaths;
    std::string m_writablePath;
    mutable std::string m_failedWritablePath; // logged once per folder
};

} // namespace ve
