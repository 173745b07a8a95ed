#include "app/Languages.h"

#include <optional>

#include "app/AppDelegate.h"
#include "app/GameRuntime.h"
#include "app/Globals.h"
#include "app/LanguageCodes.h"
#include "engine/Log.h"
#include "engine/data/KeyValueStore.h"

namespace {

std::function<int()>& source() {
    static std::function<int()> s;
    return s;
}

} // namespace

int deviceLanguageID() {
    if (source())
        return source()();
    if (GameRuntime* runtime = GameRuntime::current())
        return runtime->app().getCurrentLanguageID();
    // No game running (tools, tests): the locale, read the same way the application reads it.
    return AppDelegate().getCurrentLanguageID();
}

void setDeviceLanguageSource(std::function<int()> newSource) { source() = std::move(newSource); }

int resolveCurrentLanguage() { return resolveCurrentLanguage(deviceLanguageID()); }

int resolveCurrentLanguage(int deviceLanguageId) {
    LanguageID = deviceLanguageId;
    ve::KeyValueStore& store = ve::KeyValueStore::instance();
    if (store.getBool("IsLocalAppLanguage")) {
        int stored = store.getInt("MyMultiLanguageID");
        if (isValidLanguageId(stored)) {
            LanguageID = stored;
        } else {
            // No sentinel value: any int, -1 included, can be what a damaged store holds.
            static std::optional<int> loggedFor;
            if (loggedFor != stored) {
                ve::log("language: stored \"MyMultiLanguageID\" %d is not a language; using the device language",
                    stored);
                loggedFor = stored;
            }
        }
    }
    return LanguageID;
}
