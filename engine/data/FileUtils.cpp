/*
 * Finds and reads assets through a list of folders, and writes files so that a reader meets only
 * whole ones. Lookups go through fullPathForFilename(), and both read methods build on it. Both
 * writers share writeTemporaryBeside(), which fills and syncs a hidden file in the target's
 * folder; they differ in the last step, one replacing the target and the other refusing a taken
 * name. The search paths and the writable path are guarded by m_mutex, which is released before
 * the disk is touched. The static helpers use no instance state.
 */
#include "engine/data/FileUtils.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/Log.h"

namespace ve {
namespace {

namespace fs = std::filesystem;

std::unique_ptr<FileUtils>& slot() {
    static std::unique_ptr<FileUtils> s;
    return s;
}

std::mutex& slotMutex() {
    static std::mutex m;
    return m;
}

bool isRegularFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::string joinUnchecked(const std::string& folder, const std::string& name) {
    if (folder.empty())
        return name;
    if (folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

// write() may take fewer bytes than asked, so the loop moves on by what was taken: 10 bytes with 6
// accepted leaves 4 for the next pass. A call interrupted by a signal is simply repeated.
bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// The temporary file beside `target` that the atomic writes fill: written, given the umask's mode and
// synced. Empty (errno set) on failure, with nothing left behind.
std::string writeTemporaryBeside(const fs::path& target, std::string_view bytes) {
    // For "saves/a.txt" this gives "saves/.a.txt.tmp-XXXXXX". mkstemp() replaces the six X in
    // place, hence the writable, NUL-terminated copy. Staying in the target's folder keeps the
    // later rename within one file system.
    std::string pattern = (target.parent_path() / ("." + target.filename().string() + ".tmp-XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0)
        return {};
    // mkstemp makes the file owner-only; pictures and screenshots are for the player to open.
    bool ok = ::fchmod(fd, static_cast<mode_t>(FileUtils::newFileMode())) == 0 &&
              writeAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    // Kept before close() and unlink(), which may set errno themselves; the callers log errno
    // after an empty result.
    int savedErrno = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        savedErrno = errno;
    }
    if (!ok) {
        ::unlink(name.data());
        errno = savedErrno;
        return {};
    }
    return name.data();
}

// An empty folder means a bare file name, so the current directory is synced. Failure is ignored,
// as the file already has its final name by then.
void syncFolder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Moves `from` to `to` unless `to` exists: 0, or the errno (EEXIST when taken).
int moveWithoutReplacing(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system without the no-replace rename: a hard link fails the same way on a taken name.
    if (::link(from.c_str(), to.c_str()) != 0)
        return errno;
    ::unlink(from.c_str());
    // The new name is in place by now, so a failed unlink() of the temporary one does not turn
    // success into an error.
    return 0;
}

// Matches what writeTemporaryBeside() makes: a dot, a non-empty name, ".tmp-" and six letters or
// digits. In ".a.tmp-Ab12Cd" the mark is at 2 and the size is 13, and 13 - 2 = 11 is the five
// characters of ".tmp-" plus six.
bool isTemporaryName(const std::string& name) {
    std::size_t mark = name.rfind(".tmp-");
    return name.size() > 1 && name[0] == '.' && mark != std::string::npos && mark > 1 && name.size() - mark == 11 &&
           std::all_of(name.begin() + static_cast<std::ptrdiff_t>(mark) + 5, name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

} // namespace

// The lock covers only lookup and creation; the returned reference is valid until resetInstance()
// destroys the object.
FileUtils& FileUtils::instance() {
    std::lock_guard lock(slotMutex());
    if (!slot())
        slot() = std::make_unique<FileUtils>();
    return *slot();
}

void FileUtils::resetInstance() {
    std::lock_guard lock(slotMutex());
    slot().reset();
}

FileUtils::FileUtils() : m_writablePath(defaultWritablePath()) {}

void FileUtils::setSearchPaths(std::vector<std::string> folders) {
    std::lock_guard lock(m_mutex);
    m_searchPaths = std::move(folders);
}

void FileUtils::addSearchPath(const std::string& folder, bool front) {
    std::lock_guard lock(m_mutex);
    if (front)
        m_searchPaths.insert(m_searchPaths.begin(), folder);
    else
        m_searchPaths.push_back(folder);
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard lock(m_mutex);
    return m_searchPaths;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty())
        return {};
    if (name.front() == '/')
        return isRegularFile(name) ? name : std::string();
    // Walks a copy of the list, so m_mutex is not held during the disk lookups.
    for (const auto& folder : getSearchPaths()) {
        std::string candidate = joinUnchecked(folder, name);
        if (isRegularFile(candidate))
            return candidate;
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& name) const {
    return !fullPathForFilename(name).empty();
}

std::optional<FileUtils::Bytes> FileUtils::getDataFromFile(const std::string& name) const {
    std::string path = fullPathForFilename(name);
    if (path.empty())
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ve::log("FileUtils: cannot open '%s'", path.c_str());
        return std::nullopt;
    }
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Reaching the end does not set bad(), so an empty file gives an empty vector rather than
    // nullopt.
    if (in.bad()) {
        ve::log("FileUtils: cannot read '%s'", path.c_str());
        return std::nullopt;
    }
    return bytes;
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    auto bytes = getDataFromFile(name);
    if (!bytes)
        return {};
    return std::string(bytes->begin(), bytes->end());
}

std::string FileUtils::getWritablePath() const {
    std::string folder;
    {
        std::lock_guard lock(m_mutex);
        folder = m_writablePath;
    }
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        fs::create_directories(folder, ec);
        if (ec) {
            std::lock_guard lock(m_mutex);
            // Only the last failed folder is remembered: repeated calls with it stay quiet, while
            // a switch to another failing folder logs again.
            if (m_failedWritablePath != folder) {
                m_failedWritablePath = folder;
                ve::log("FileUtils: cannot create writable folder '%s': %s", folder.c_str(), ec.message().c_str());
            }
        }
    }
    return folder;
}

void FileUtils::setWritablePath(const std::string& folder) {
    std::lock_guard lock(m_mutex);
    m_writablePath = folder;
}

std::optional<std::string> FileUtils::writablePathFor(const std::string& name) const {
    return joinPath(getWritablePath(), name);
}

std::optional<std::string> FileUtils::joinPath(const std::string& folder, const std::string& name) {
    const char* reason = nullptr;
    if (name.empty())
        reason = "empty name";
    else if (name.front() == '/')
        reason = "absolute name";
    else if (name.find('\0') != std::string::npos)
        reason = "name with a NUL byte";
    else {
        // Checks each part between slashes as a whole: "a/../b" has ".." from 2 to 4 and is
        // refused, while "a..b" is a single part and passes.
        std::size_t start = 0;
        while (start <= name.size()) {
            std::size_t end = name.find('/', start);
            if (end == std::string::npos)
                end = name.size();
            if (name.compare(start, end - start, "..") == 0 && end - start == 2) {
                reason = "name with '..'";
                break;
            }
            start = end + 1;
        }
    }
    if (reason) {
        ve::log("FileUtils: refusing %s '%s' in folder '%s'", reason, name.c_str(), folder.c_str());
        return std::nullopt;
    }
    return joinUnchecked(folder, name);
}

bool FileUtils::writeFileAtomically(const std::string& path, std::string_view bytes) {
    if (path.empty()) {
        ve::log("FileUtils: cannot write a file with an empty path");
        return false;
    }
    fs::path target(path);
    std::string temporary = writeTemporaryBeside(target, bytes);
    if (temporary.empty() || ::rename(temporary.c_str(), path.c_str()) != 0) {
        int savedErrno = errno;
        if (!temporary.empty())
            ::unlink(temporary.c_str());
        ve::log("FileUtils: cannot write '%s': %s", path.c_str(), std::strerror(savedErrno));
        return false;
    }
    // The rename itself must reach the disk too.
    syncFolder(target.parent_path());
    return true;
}

std::string FileUtils::writeNewFileAtomically(const std::string& folder, const std::function<std::string(int)>& nameFor,
                                              std::string_view bytes, int attempts) {
    // The content is written once, under a temporary name built from nameFor(0); the loop then
    // only tries names, calling nameFor(0) again on its first pass.
    fs::path first = fs::path(folder) / nameFor(0);
    std::string temporary = writeTemporaryBeside(first, bytes);
    if (temporary.empty()) {
        ve::log("FileUtils: cannot write '%s': %s", first.c_str(), std::strerror(errno));
        return {};
    }
    for (int attempt = 0; attempt < attempts; ++attempt) {
        std::string target = (fs::path(folder) / nameFor(attempt)).string();
        int error = moveWithoutReplacing(temporary, target);
        // Only a taken name moves on to the next number; another error ends the loop and removes
        // the temporary file.
        if (error == EEXIST)
            continue;
        if (error != 0) {
            ::unlink(temporary.c_str());
            ve::log("FileUtils: cannot write '%s': %s", target.c_str(), std::strerror(error));
            return {};
        }
        syncFolder(folder);
        return target;
    }
    ::unlink(temporary.c_str());
    ve::log("FileUtils: no free name for '%s' in '%s'", first.filename().c_str(), folder.c_str());
    return {};
}

int FileUtils::removeStaleTempFiles(const std::string& folder, std::chrono::seconds age) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec)
        return 0;
    const auto cutoff = fs::file_time_type::clock::now() - age;
    int removed = 0;
    for (const fs::directory_entry& entry : it) {
        std::error_code entryError;
        // is_regular_file() follows links, so is_symlink() is needed to leave a link with a
        // matching name alone.
        if (!isTemporaryName(entry.path().filename().string()) || !entry.is_regular_file(entryError) ||
            entry.is_symlink(entryError))
            continue;
        // A younger one may be another copy of the game halfway through its write.
        if (entry.last_write_time(entryError) > cutoff || entryError)
            continue;
        if (fs::remove(entry.path(), entryError))
            ++removed;
    }
    if (removed > 0)
        ve::log("FileUtils: removed %d stale temporary file(s) from '%s'", removed, folder.c_str());
    return removed;
}

unsigned FileUtils::newFileMode() {
    // Read without changing it: umask() itself can only be read by setting it, which races other threads.
    unsigned mask = 022;
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("Umask:", 0) == 0) {
            // Skips the six characters of "Umask:"; strtoul() passes over the blank and reads
            // octal. A mask of 022 gives 0666 & ~022 = 0644, which is also the result when the
            // line is absent.
            mask = static_cast<unsigned>(std::strtoul(line.c_str() + 6, nullptr, 8));
            break;
        }
    return 0666u & ~mask;
}

bool FileUtils::writeFileAtomically(const std::string& path, const Bytes& bytes) {
    return writeFileAtomically(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string FileUtils::defaultWritablePath() {
    // A relative XDG_DATA_HOME is ignored as if unset. Without a HOME either, the folder is
    // relative to the current directory.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/')
        return std::string(xdg) + "/velmora";
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0')
        return std::string(home) + "/.local/share/velmora";
    return "velmora-data";
}

} // namespace ve
