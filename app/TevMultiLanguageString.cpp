/*
 * Finds a key's text by language id in a translation table kept in memory. A lookup goes from the
 * current language to the key's array and then to the entry at that id; a step that fails ends in
 * fallback(), which returns the key.
 */
#include "app/TevMultiLanguageString.h"

#include <optional>
#include <set>

#include "app/Globals.h"
#include "app/LanguageCodes.h"
#include "app/Languages.h"
#include "engine/Log.h"
#include "engine/data/PlistValue.h"
#include "engine/data/PropertyList.h"

namespace {

constexpr const char* kFileName = "MultiLanguage.plist";

struct Table {
    std::optional<ve::PlistValue> file;
    std::set<std::string> loggedKeys;
};

Table& table() {
    static Table t;
    return t;
}

const ve::PlistValue& translations() {
    Table& t = table();
    // Read once even when it is missing: the reader has logged it, and every frame must not retry.
    if (!t.file)
        t.file = ve::PropertyList::readFile(kFileName);
    return *t.file;
}

std::string fallback(const std::string& key, const char* why, int id) {
    Table& t = table();
    // insert().second is true only for a new key, so a later failure of the same key stays silent,
    // even for another language.
    if (t.loggedKeys.insert(key).second)
        ve::log("%s: key \"%s\" %s for language %d; showing the key", kFileName, key.c_str(), why, id);
    return key;
}

} // namespace

std::string TevMultiLanguageString(const std::string& key) {
    int id = resolveCurrentLanguage();
    const ve::PlistValue& entry = translations()[key];
    if (!entry.isArray())
        return fallback(key, entry.isNone() ? "is missing" : "is not an array", id);
    // The array must cover all languages: a shorter one is refused even if it has an entry at id.
    if (entry.size() < static_cast<std::size_t>(kLanguageCount) || !isValidLanguageId(id))
        return fallback(key, "has too few entries", id);
    const ve::PlistValue& text = entry[id];
    if (!text.isString())
        return fallback(key, "has no text", id);
    return text.asString();
}

void TevMultiLanguageStringReload() {
    table().file.reset();
    table().loggedKeys.clear();
}
