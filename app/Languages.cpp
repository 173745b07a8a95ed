#include "app/Languages.h"

#include <optional>

#include "app/Globals.h"
#include "app/LanguageCodes.h"
#include "engine/Log.h"
#include "engine/data/KeyValueStore.h"
#include "host/DesktopHost.h"

namespace {

int g_deviceLanguageID = -1;

} // namespace

int deviceLanguageID() {
    if (g_deviceLanguageID >= 0)
        return g_deviceLanguageID;
    // Nothing launched (tools, tests): the locale, read the same way the launch reads it.
    return languageIdForCode(DesktopHost::deviceLanguage(""));
}

void setDeviceLanguageID(int id) { g_deviceLanguageID = id; }

int resolveCurrentLanguage() {
    LanguageID = deviceLanguageID();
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
