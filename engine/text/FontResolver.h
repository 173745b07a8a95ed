#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/text/TextScript.h"

namespace ve {

// Maps the game's font names to font files and picks fallback files by script.
// "Arial" and "Arial Bold" map to their metric-compatible Liberation Sans files; a name ending in
// ".ttf" or ".ttc" is a file name (or a path). Files are looked up in the caller's folders first,
// then in the system font folders.
class FontResolver {
public:
    FontResolver();

    // The resolver labels use unless given another.
    static FontResolver& shared();

    // Folders searched before the system ones, in order (the game passes "<assets>/fonts").
    void setSearchPaths(std::vector<std::string> folders);
    const std::vector<std::string>& searchPaths() const { return m_searchPaths; }

    // The file for `fontName`; a missing font logs once and yields any font that exists ("" if none).
    std::string resolve(const std::string& fontName);

    // Whether a font name asks for the bold cut (its fallbacks are bold too).
    static bool isBold(const std::string& fontName);

    // Existing fallback files for a script, best first (empty for scripts the primary font covers).
    std::vector<std::string> fallbacks(TextScript script, bool bold);
    // Every fallback file that exists, for characters whose script has no list of its own.
    std::vector<std::string> allFallbacks(bool bold);

    // The full path of a file name found in the folders, or "" when it is nowhere.
    std::string findFile(const std::string& fileName) const;

private:
    std::string resolveUncached(const std::string& fontName);

    std::vector<std::string> m_searchPaths;
    std::map<std::string, std::string> m_resolved;
    // Looked up once per folder list: shaping asks for every character a primary font lacks.
    std::map<std::pair<int, bool>, std::vector<std::string>> m_fallbacks;
    std::set<std::string> m_reported;
};

} // namespace ve
