#include "app/AppDelegate.h"

#include "app/GoogleAnalytics.h"
#include "app/Globals.h"
#include "app/LanguageCodes.h"
#include "app/Languages.h"
#include "app/SplashScreen.h"
#include "app/demoClass.h"
#include "engine/Log.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "host/DesktopHost.h"

AppDelegate::AppDelegate(Settings settings) : m_settings(std::move(settings)) {}

int AppDelegate::getCurrentLanguageID() const {
    return languageIdForCode(DesktopHost::deviceLanguage(m_settings.deviceLanguage));
}

bool AppDelegate::onLaunch() {
    GoogleAnalytics::setTrackerWithTrackingId(m_settings.trackingId);

    // The director draws wherever the platform loop points it; the design space is fixed at 1024 x 768.
    My_ScreenSize = ve::Size(1024, 768);

    setDeviceLanguageID(getCurrentLanguageID());
    resolveCurrentLanguage();
    demoClass::My_LanguageCodeIs(LanguageID);

    // Frames are always 1/60 s and no frame-rate overlay exists, so there is nothing to switch.
    ve::Director::instance().runWithScene(SplashScreen::scene());
    demoClass::LoadTevPromotion();
    return true;
}

void AppDelegate::onEnterBackground() {
    ve::Director::instance().stopAnimation();
    ve::AudioEngine& audio = ve::audio();
    audio.pauseBackgroundMusic();
    audio.setBackgroundMusicVolume(0);
    audio.setEffectsVolume(0);
}

void AppDelegate::onEnterForeground() {
    ve::Director::instance().startAnimation();
    ve::AudioEngine& audio = ve::audio();
    audio.resumeBackgroundMusic();
    if (music != 0)
        audio.setBackgroundMusicVolume(1.0f);
    if (musicVocal != 0)
        audio.setEffectsVolume(1.0f);
}
