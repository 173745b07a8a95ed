#pragma once

#include <filesystem>
#include <functional>
#include <string>

// The desktop build's host application: registers every host method the game calls. Children see no
// cross-promotion here; pictures go to the user's pictures folder; analytics stay on the machine.
class DesktopHost {
public:
    struct Options {
        std::filesystem::path writableFolder;  // where the game writes "Image_Save.png"
        std::filesystem::path picturesFolder;  // empty: XDG_PICTURES_DIR, else ~/Pictures
        std::string trackingId;                // from VELMORA_TRACKING_ID; empty by default
        std::function<void(const std::string& key, int value)> storeInt; // the game's key-value store
        std::function<void()> onShareFinished; // delivers saveShareCallback() to the game
        std::function<void()> onExit;          // flush the store, stop audio, close the window
        std::function<double()> clock;         // game time for the analytics lines
    };

    explicit DesktopHost(Options options);
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // The user's pictures folder as the desktop defines it.
    static std::filesystem::path defaultPicturesFolder();
    // Two-letter device language: the given code, else LC_ALL / LC_MESSAGES / LANG, else "en".
    static std::string deviceLanguage(const std::string& fromCommandLine);
    static std::string trackingIdFromEnvironment();

    int languageId() const { return m_languageId; }
    bool moreButtonShown() const { return m_moreShown; }
    bool mainScreenShown() const { return m_mainScreen; }
    const std::filesystem::path& lastGalleryFile() const { return m_lastGalleryFile; }
    const std::filesystem::path& lastSharedFile() const { return m_lastSharedFile; }
    std::filesystem::path galleryFolder() const;

private:
    void registerAll();
    void saveToGallery(const std::string& name);
    void share(const std::string& name);
    void sendScreen(const std::string& screen);
    void analyticsFailed(const std::filesystem::path& file, const char* why); // logs once per run of failures
    // A copy under a new time-stamped name in `folder`; never overwrites. Empty path on failure.
    std::filesystem::path copyToNewFile(const std::string& name, const std::filesystem::path& folder);

    Options m_options;
    int m_languageId = -1;
    bool m_moreShown = false;
    bool m_mainScreen = false;
    std::string m_tracker;
    bool m_analyticsFailing = false;
    std::filesystem::path m_lastGalleryFile;
    std::filesystem::path m_lastSharedFile;
};
