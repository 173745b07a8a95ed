#include "host/DesktopHost.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <unistd.h>

#include "engine/Log.h"
#include "host/HostBridge.h"

namespace fs = std::filesystem;

namespace {

// A bare file name only: the host must not be led outside the game's folder.
bool isPlainFileName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
}

std::string jsonEscape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        default:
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

std::string timeStamp() {
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d-%03d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms));
    return buf;
}

} // namespace

DesktopHost::DesktopHost(Options options) : m_options(std::move(options)) {
    if (m_options.picturesFolder.empty())
        m_options.picturesFolder = defaultPicturesFolder();
    registerAll();
}

DesktopHost::~DesktopHost() { HostBridge::instance().removeAll(); }

fs::path DesktopHost::defaultPicturesFolder() {
    if (const char* xdg = std::getenv("XDG_PICTURES_DIR"); xdg && *xdg)
        return xdg;
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : ".") / "Pictures";
}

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
        return locale.substr(0, end);
    }
    return "en";
}

std::string DesktopHost::trackingIdFromEnvironment() {
    const char* id = std::getenv("VELMORA_TRACKING_ID");
    return id ? id : "";
}

fs::path DesktopHost::galleryFolder() const { return m_options.picturesFolder / "Velmora"; }

void DesktopHost::registerAll() {
    HostBridge& bridge = HostBridge::instance();
    const char* activity = HostBridge::kActivityClass;
    const char* native = HostBridge::kBridgeClass;
    const char* analytics = HostBridge::kAnalyticsClass;
    const char* str = HostBridge::kStringArg;
    const char* none = HostBridge::kNoArg;

    bridge.registerMethod(activity, "call_multilang", str, [this](const std::string& arg) {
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

fs::path DesktopHost::copyToNewFile(const std::string& name, const fs::path& folder) {
    if (!isPlainFileName(name)) {
        ve::log("host: refused picture name \"%s\"", name.c_str());
        return {};
    }
    fs::path source = m_options.writableFolder / name;
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        ve::log("host: cannot read %s", source.c_str());
        return {};
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        ve::log("host: cannot create %s: %s", folder.c_str(), ec.message().c_str());
        return {};
    }
    std::string stem = fs::path(name).stem().string(), ext = fs::path(name).extension().string();
    std::string base = "Velmora-" + timeStamp();
    for (int attempt = 0; attempt < 1000; ++attempt) {
        fs::path target = folder / (base + (attempt ? "-" + std::to_string(attempt) : "") + ext);
        // O_EXCL: an existing picture is never overwritten, even by a racing copy.
        int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            ve::log("host: cannot write %s", target.c_str());
            return {};
        }
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
        ok = ::close(fd) == 0 && ok;
        if (!ok) {
            ve::log("host: cannot write %s", target.c_str());
            fs::remove(target, ec);
            return {};
        }
        return target;
    }
    ve::log("host: no free name for %s in %s", stem.c_str(), folder.c_str());
    return {};
}

void DesktopHost::saveToGallery(const std::string& name) {
    fs::path saved = copyToNewFile(name, galleryFolder());
    if (saved.empty())
        return;
    m_lastGalleryFile = saved;
    ve::log("host: saved %s", saved.c_str());
}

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

void DesktopHost::sendScreen(const std::string& screen) {
    std::error_code ec;
    fs::create_directories(m_options.writableFolder, ec);
    fs::path file = m_options.writableFolder / "analytics.jsonl";
    std::ofstream out(file, std::ios::app);
    if (!out) {
        ve::log("host: cannot write %s", file.c_str());
        return;
    }
    char time[32];
    std::snprintf(time, sizeof time, "%.3f", m_options.clock ? m_options.clock() : 0.0);
    out << "{\"time\": " << time << ", \"tracker\": \"" << jsonEscape(m_tracker) << "\", \"screen\": \""
        << jsonEscape(screen) << "\"}\n";
}
