/*
 * Carries out on the desktop the host methods the game reaches through HostBridge: state flags, an
 * exit callback, picture copies and analytics records. The constructor settles the folders, then
 * registers handlers that capture this object, and the destructor empties the bridge, so the
 * object has to outlive the calls that use it. Saving and sharing take the same path through
 * copyToNewFile(), which checks the name, reads the picture from the writable folder and writes it
 * under a time-stamped name. Screen records are appended to a file in the writable folder, stamped
 * with the tracker last set. Failures are logged and swallowed, never thrown back to the game as
 * errors.
 */
#include "host/DesktopHost.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/Log.h"
#include "engine/data/FileUtils.h"
#include "host/HostBridge.h"

namespace fs = std::filesystem;

namespace {

// A bare file name only: the host must not be led outside the game's folder.
bool isPlainFileName(const std::string& name) {
    // Without a slash the name can be neither absolute nor nested, so joining it to a folder stays
    // directly in that folder. An empty name, "." and ".." name folders rather than files.
    return !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
}

// Makes text fit between JSON quotes. A raw line break would split a record over two lines of the
// analytics file, so it becomes a backslash and an n. Bytes from 0x80 up are copied unchanged,
// which keeps UTF-8 letters whole.
std::string jsonEscape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        default:
            // Where char is signed, the bytes of a UTF-8 letter are negative; without the cast
            // they would be taken for control characters.
            if (static_cast<unsigned char>(c) < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += c;
            }
        }
    }
    return out;
}

// Local time with zero-padded fields, largest unit first, so 7 ms ends the stamp as "-007".
// tm_year counts from 1900 and tm_mon from 0, hence the additions.
std::string timeStamp() {
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    // Only the part within the current second is kept: 1234567 ms gives 567.
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d-%03d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms));
    return buf;
}

// The bytes of a regular file, never through a symbolic link planted under its name.
std::optional<std::string> readPlainFile(const fs::path& path) {
    // With O_NOFOLLOW the open itself fails with ELOOP on a link, so there is no gap between a
    // check and the opening.
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ELOOP)
            ve::log("host: refused %s: it is a symbolic link", path.c_str());
        else
            ve::log("host: cannot read %s", path.c_str());
        return std::nullopt;
    }
    struct stat info {};
    std::string bytes;
    // The type is asked of the open descriptor, not of the path, so it describes the very file
    // read below. A folder can be opened for reading too and is turned away here.
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    char buffer[65536];
    // Runs until read() returns 0, which leaves ok true, so an empty file yields an empty string
    // and not nullopt. 100000 bytes could arrive as 65536, then 34464, then 0. An interrupted read
    // is retried; another error ends the loop.
    for (ssize_t n = 0; ok && (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        if (ok)
            bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    // Bytes gathered before a failure are dropped, so a caller never gets half a picture.
    if (!ok) {
        ve::log("host: cannot read %s", path.c_str());
        return std::nullopt;
    }
    return bytes;
}

} // namespace

// The empty folder is replaced first because galleryFolder() builds on it, both for the sweep and
// for later copies.
DesktopHost::DesktopHost(Options options) : m_options(std::move(options)) {
    if (m_options.picturesFolder.empty())
        m_options.picturesFolder = defaultPicturesFolder();
    // A copy killed halfway leaves its temporary file behind; nothing else would ever remove it.
    for (const fs::path& folder : {galleryFolder(), galleryFolder() / "Shared"})
        ve::FileUtils::removeStaleTempFiles(folder.string());
    // Comes last: from here on a bridge call can reach this object.
    registerAll();
}

// The handlers hold a raw pointer to this object, so they have to leave the bridge with it. This
// clears the whole registry, methods registered by others included.
DesktopHost::~DesktopHost() { HostBridge::instance().removeAll(); }

fs::path DesktopHost::defaultPicturesFolder() {
    // A variable that is set but empty counts as unset. Without HOME the result is "./Pictures",
    // relative to the working directory.
    if (const char* xdg = std::getenv("XDG_PICTURES_DIR"); xdg && *xdg)
        return xdg;
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : ".") / "Pictures";
}

// The first variable with a usable value wins. "C" and "POSIX" name no language and pass the
// choice on: LC_ALL=C with LANG=fr_FR.UTF-8 gives "fr". A code from the command line is returned
// as it is.
std::string DesktopHost::deviceLanguage(const std::string& fromCommandLine) {
    if (!fromCommandLine.empty())
        return fromCommandLine;
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        if (!value || !*value)
            continue;
        std::string locale = value;
        if (locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0)
            continue;
        // "fr_FR.UTF-8" -> "fr"
        std::size_t end = locale.find_first_of("_.@");
        // Without a separator end is npos and the whole value is kept, so "de" stays "de".
        return locale.substr(0, end);
    }
    return "en";
}

std::string DesktopHost::trackingIdFromEnvironment() {
    const char* id = std::getenv("VELMORA_TRACKING_ID");
    // A std::string must not be built from a null pointer, so an unset variable becomes an empty
    // string.
    return id ? id : "";
}

fs::path DesktopHost::galleryFolder() const { return m_options.picturesFolder / "Velmora"; }

// The bridge finds a method by class, name and signature together, so a handler registered with
// the wrong signature constant is not found.
void DesktopHost::registerAll() {
    HostBridge& bridge = HostBridge::instance();
    const char* activity = HostBridge::kActivityClass;
    const char* native = HostBridge::kBridgeClass;
    const char* analytics = HostBridge::kAnalyticsClass;
    const char* str = HostBridge::kStringArg;
    const char* none = HostBridge::kNoArg;

    bridge.registerMethod(activity, "call_multilang", str, [this](const std::string& arg) {
        // atoi gives 0 for text that does not start with a number; -1 means no call has come yet.
        m_languageId = std::atoi(arg.c_str());
        ve::log("host: language id %d", m_languageId);
    });
    bridge.registerMethod(activity, "showMore", none, [this](const std::string&) {
        m_moreShown = true;
        ve::log("host: more button shown");
    });
    bridge.registerMethod(activity, "hideMore", none, [this](const std::string&) {
        m_moreShown = false;
        ve::log("host: more button hidden");
    });
    bridge.registerMethod(activity, "mainScreenTrue", none, [this](const std::string&) {
        m_mainScreen = true;
        ve::log("host: main screen showing");
    });
    bridge.registerMethod(activity, "mainScreenFalse", none, [this](const std::string&) {
        m_mainScreen = false;
        ve::log("host: main screen not showing");
    });
    bridge.registerMethod(activity, "getInstance", none, [this](const std::string&) {
        // Despite its name this method returns nothing and runs the exit callback.
        ve::log("host: leaving the game");
        if (m_options.onExit)
            m_options.onExit();
    });
    bridge.registerMethod(native, "SaveImageToGallery", str, [this](const std::string& arg) { saveToGallery(arg); });
    bridge.registerMethod(native, "SaveImageAndroidJNI", str, [this](const std::string& arg) { share(arg); });
    bridge.registerMethod(analytics, "setTrackerWithTrackingId", str, [this](const std::string& arg) {
        m_tracker = arg;
        ve::log("host: analytics tracker set");
    });
    bridge.registerMethod(analytics, "sendScreen", str, [this](const std::string& arg) { sendScreen(arg); });
}

// Shared by saving and sharing. The name is checked before it is joined to a path, since joining
// an absolute name would replace the folder. Each failure is logged on the way and ends in an
// empty path.
fs::path DesktopHost::copyToNewFile(const std::string& name, const fs::path& folder) {
    if (!isPlainFileName(name)) {
        ve::log("host: refused picture name \"%s\"", name.c_str());
        return {};
    }
    fs::path source = m_options.writableFolder / name;
    std::optional<std::string> bytes = readPlainFile(source);
    if (!bytes)
        return {};
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        ve::log("host: cannot create %s: %s", folder.c_str(), ec.message().c_str());
        return {};
    }
    // Only the extension of the source name survives.
    std::string base = "Velmora-" + timeStamp(), ext = fs::path(name).extension().string();
    // Attempt 0 uses the bare stamp and attempt 2 adds "-2" before the extension, so two copies
    // made in the same millisecond can still get different names.
    std::string saved = ve::FileUtils::writeNewFileAtomically(
        folder.string(), [&](int attempt) { return base + (attempt ? "-" + std::to_string(attempt) : "") + ext; },
        *bytes);
    if (saved.empty())
        ve::log("host: cannot write a copy of %s into %s", name.c_str(), folder.c_str());
    return saved;
}

// After a failed copy m_lastGalleryFile keeps the previous picture.
void DesktopHost::saveToGallery(const std::string& name) {
    fs::path saved = copyToNewFile(name, galleryFolder());
    if (saved.empty())
        return;
    m_lastGalleryFile = saved;
    ve::log("host: saved %s", saved.c_str());
}

// The stored flag is 1 during the copy and back to 0 before onShareFinished runs. Both the reset
// and the callback happen after a failed copy too, so the game is not left waiting.
void DesktopHost::share(const std::string& name) {
    if (m_options.storeInt)
        m_options.storeInt("V3_actionOnShare", 1);
    fs::path shared = copyToNewFile(name, galleryFolder() / "Shared");
    if (!shared.empty()) {
        m_lastSharedFile = shared;
        ve::log("host: shared %s", shared.c_str());
    }
    if (m_options.storeInt)
        m_options.storeInt("V3_actionOnShare", 0);
    if (m_options.onShareFinished)
        m_options.onShareFinished();
}

// Appends one JSON object per line, opening and closing the file for each record.
void DesktopHost::sendScreen(const std::string& screen) {
    std::error_code ec;
    // The error is not looked at here: if the folder is missing, the open below fails and is
    // reported.
    fs::create_directories(m_options.writableFolder, ec);
    fs::path file = m_options.writableFolder / "analytics.jsonl";
    char time[32];
    std::snprintf(time, sizeof time, "%.3f", m_options.clock ? m_options.clock() : 0.0);
    std::string record = std::string("{\"time\": ") + time + ", \"tracker\": \"" + jsonEscape(m_tracker) +
                         "\", \"screen\": \"" + jsonEscape(screen) + "\"}\n";

    // Not through a link planted in the data folder: the records stay in the game's own file.
    int fd = ::open(file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        analyticsFailed(file, errno == ELOOP ? "it is a symbolic link" : std::strerror(errno));
        return;
    }
    // A record torn by a full disk or a kill is closed off, so the next one starts on a line of its own.
    struct stat info {};
    // Starts as a line break so that a new file, or one whose last byte can't be read, gets no
    // blank line.
    char last = '\n';
    if (::fstat(fd, &info) == 0 && info.st_size > 0 && ::pread(fd, &last, 1, info.st_size - 1) == 1 && last != '\n')
        record.insert(record.begin(), '\n');
    // One write in append mode puts the record, with its leading line break if any, at the end of
    // the file.
    ssize_t written = ::write(fd, record.data(), record.size());
    // A short write sets no errno, so a full disk is assumed. errno is saved before close() can
    // change it.
    int error = written < 0 ? errno : ENOSPC;
    ::close(fd);
    if (written != static_cast<ssize_t>(record.size())) {
        analyticsFailed(file, std::strerror(error));
        return;
    }
    if (m_analyticsFailing)
        ve::log("host: %s takes records again", file.c_str());
    m_analyticsFailing = false;
}

// The flag set here silences further messages until sendScreen() writes a whole record and clears
// it.
void DesktopHost::analyticsFailed(const fs::path& file, const char* why) {
    if (!m_analyticsFailing)
        ve::log("host: cannot write %s (%s); screen records are dropped until it can", file.c_str(), why);
    m_analyticsFailing = true;
}
