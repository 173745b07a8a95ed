#include "engine/data/FileUtils.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include <fcntl.h>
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

} // namespace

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
    fs::path folder = target.parent_path();
    std::string pattern = (folder / ("." + target.filename().string() + ".tmp-XXXXXX")).string();
    std::vector<char> tmpName(pattern.begin(), pattern.end());
    tmpName.push_back('\0');

    int fd = ::mkstemp(tmpName.data());
    if (fd < 0) {
        ve::log("FileUtils: cannot write '%s': %s", path.c_str(), std::strerror(errno));
        return false;
    }
    bool ok = writeAll(fd, bytes.data(), bytes.size());
    int savedErrno = errno;
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        savedErrno = errno;
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        savedErrno = errno;
    }
    if (ok && ::rename(tmpName.data(), path.c_str()) != 0) {
        ok = false;
        savedErrno = errno;
    }
    if (!ok) {
        ::unlink(tmpName.data());
        ve::log("FileUtils: cannot write '%s': %s", path.c_str(), std::strerror(savedErrno));
        return false;
    }
    // The rename itself must reach the disk too.
    int dirFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

bool FileUtils::writeFileAtomically(const std::string& path, const Bytes& bytes) {
    return writeFileAtomically(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string FileUtils::defaultWritablePath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/')
        return std::string(xdg) + "/velmora";
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0')
        return std::string(home) + "/.local/share/velmora";
    return "velmora-data";
}

} // namespace ve
