#pragma once

#include <string>

#include "engine/platform/Application.h"

// The application object: launch, and leaving and regaining the screen.
class AppDelegate : public ve::Application {
public:
    struct Settings {
        std::string trackingId;     // the deployment's analytics id (VELMORA_TRACKING_ID)
        std::string deviceLanguage; // the device language code; empty: from the locale
    };

    explicit AppDelegate(Settings settings = {});

    bool onLaunch() override;
    void onEnterBackground() override;
    void onEnterForeground() override;

    // The device language's id in the language table (13 when it is not there).
    int getCurrentLanguageID() const;

private:
    Settings m_settings;
};
