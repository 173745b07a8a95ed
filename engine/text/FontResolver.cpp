/*
 * Turns font names and scripts into paths of font files that exist on disk. A requested name goes
 * through the alias table, then the search folders, then a general substitute, while scripts are
 * looked up in a fixed table of fallback families. All lookups end in findFile(), and their
 * results, including empty ones, are remembered until setSearchPaths() replaces the folders.
 * Missing fonts are logged once per name, and that record outlives a change of folders.
 */
#include "engine/text/FontResolver.h"

#include <algorithm>
#include <filesystem>

#include "engine/Log.h"

namespace ve {

namespace {

// Tried in this order, after the folders given to setSearchPaths(), so a file there wins over a
// system font of the same name.
const char* const kSystemFolders[] = {
    "/usr/share/fonts/truetype/liberation2",
    "/usr/share/fonts/truetype/noto",
    "/usr/share/fonts/truetype/wqy",
};

struct Alias {
    const char* name;
    const char* file;
};

// Names are matched exactly, case included. Liberation Sans has the same character widths as
// Arial, so text laid out for Arial keeps its line lengths.
const Alias kAliases[] = {
    {"Arial", "LiberationSans-Regular.ttf"},
    {"Arial Bold", "LiberationSans-Bold.ttf"},
    {"Arial-BoldMT", "LiberationSans-Bold.ttf"},
    {"ArialMT", "LiberationSans-Regular.ttf"},
};

struct ScriptFallback {
    TextScript script;
    const char* family; // "<family>-Regular.ttf" / "<family>-Bold.ttf", or a whole file name
};

const ScriptFallback kScriptFallbacks[] = {
    {TextScript::Arabic, "NotoSansArabic"},
    {TextScript::Hebrew, "NotoSansHebrew"},
    {TextScript::Devanagari, "NotoSansDevanagari"},
    {TextScript::Bengali, "NotoSansBengali"},
    {TextScript::Gurmukhi, "NotoSansGurmukhi"},
    {TextScript::Tamil, "NotoSansTamil"},
    {TextScript::Telugu, "NotoSansTelugu"},
    {TextScript::Kannada, "NotoSansKannada"},
    {TextScript::Georgian, "NotoSansGeorgian"},
    {TextScript::Thai, "NotoSansThai"},
    {TextScript::Han, "wqy-microhei.ttc"},
};

// Last resort when a requested name is missing: any of these that exists.
const char* const kAnyFont[] = {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf", "NotoSans-Regular.ttf",
    "wqy-microhei.ttc"};

// Compares from the last character backwards and ignores case, so "Title.TTF" ends with ".ttf".
bool endsWith(const std::string& s, const char* suffix) {
    std::string suf(suffix);
    if (s.size() < suf.size())
        return false;
    return std::equal(suf.rbegin(), suf.rend(), s.rbegin(),
        [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); });
}

bool isFile(const std::string& path) {
    // The error_code overload reports a path that cannot be examined as false instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

std::string fallbackFile(const ScriptFallback& f, bool bold) {
    std::string family(f.family);
    // Whole file names have no bold variant: Han gives "wqy-microhei.ttc" for both weights, while
    // Tamil in bold gives "NotoSansTamil-Bold.ttf".
    if (endsWith(family, ".ttf") || endsWith(family, ".ttc"))
        return family;
    return family + (bold ? "-Bold.ttf" : "-Regular.ttf");
}

} // namespace

FontResolver::FontResolver() = default;

FontResolver& FontResolver::shared() {
    static FontResolver resolver;
    return resolver;
}

void FontResolver::setSearchPaths(std::vector<std::string> folders) {
    m_searchPaths = std::move(folders);
    // Both caches hold paths found through the old folders, so they must be emptied along with the
    // change.
    m_resolved.clear();
    m_fallbacks.clear();
}

std::string FontResolver::findFile(const std::string& fileName) const {
    if (fileName.empty())
        return {};
    if (fileName.find('/') != std::string::npos && isFile(fileName))
        return fileName;
    // Only the last path component is searched for: if "ui/Title.ttf" is not a file as given, each
    // folder is tried with "Title.ttf".
    std::string base = std::filesystem::path(fileName).filename().string();
    for (const auto& folder : m_searchPaths) {
        std::string p = (std::filesystem::path(folder) / base).string();
        if (isFile(p))
            return p;
    }
    for (const char* folder : kSystemFolders) {
        std::string p = (std::filesystem::path(folder) / base).string();
        if (isFile(p))
            return p;
    }
    return {};
}

bool FontResolver::isBold(const std::string& fontName) {
    std::string lower(fontName);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.find("bold") != std::string::npos;
}

std::string FontResolver::resolve(const std::string& fontName) {
    auto known = m_resolved.find(fontName);
    if (known != m_resolved.end())
        return known->second;
    std::string path = resolveUncached(fontName);
    // An empty path is stored too, so a name that found nothing does not search the disk again on
    // every call.
    m_resolved[fontName] = path;
    return path;
}

std::string FontResolver::resolveUncached(const std::string& fontName) {
    std::string wanted = fontName;
    for (const auto& a : kAliases)
        if (fontName == a.name)
            wanted = a.file;
    // An alias hit has already changed wanted to a full file name, so the extension is added only
    // to names that matched no alias.
    if (wanted == fontName && !endsWith(fontName, ".ttf") && !endsWith(fontName, ".ttc"))
        wanted = fontName + ".ttf"; // a bare family file name such as "NotoSans-Regular"

    std::string path = findFile(wanted);
    if (!path.empty())
        return path;

    std::string fallback;
    std::vector<std::string> candidates(std::begin(kAnyFont), std::end(kAnyFont));
    // Puts the bold file first for names containing "bold" in any case, such as "Title-SemiBold".
    // This relies on the first two entries of kAnyFont being the regular and the bold file, in
    // that order.
    if (isBold(fontName))
        std::swap(candidates[0], candidates[1]);
    for (const auto& f : candidates)
        if (fallback.empty())
            fallback = findFile(f);
    if (m_reported.insert(fontName).second)
        ve::log("FontResolver: font \"%s\" not found, using \"%s\"", fontName.c_str(),
            fallback.empty() ? "(none)" : fallback.c_str());
    return fallback;
}

std::vector<std::string> FontResolver::fallbacks(TextScript script, bool bold) {
    auto key = std::make_pair(static_cast<int>(script), bold);
    auto known = m_fallbacks.find(key);
    if (known != m_fallbacks.end())
        return known->second;
    // Creating the entry first means a script without a table row, or whose files are all missing,
    // is cached as an empty list.
    std::vector<std::string>& out = m_fallbacks[key];
    for (const auto& f : kScriptFallbacks) {
        if (f.script != script)
            continue;
        std::string p = findFile(fallbackFile(f, bold));
        // A regular face that can draw the script is better than none, so bold falls back to it.
        // Only when both are missing is the bold file name logged.
        if (p.empty() && bold)
            p = findFile(fallbackFile(f, false));
        if (!p.empty())
            out.push_back(p);
        else if (m_reported.insert(fallbackFile(f, bold)).second)
            ve::log("FontResolver: fallback font \"%s\" for %s not found", fallbackFile(f, bold).c_str(),
                scriptName(script));
    }
    return out;
}

std::vector<std::string> FontResolver::allFallbacks(bool bold) {
    // Shares the map with fallbacks(), using -1 in place of a script number, so no TextScript
    // value may be -1.
    auto key = std::make_pair(-1, bold);
    auto known = m_fallbacks.find(key);
    if (known != m_fallbacks.end())
        return known->second;
    std::vector<std::string>& out = m_fallbacks[key];
    for (const auto& f : kScriptFallbacks) {
        std::string p = findFile(fallbackFile(f, bold));
        if (p.empty() && bold)
            p = findFile(fallbackFile(f, false));
        // Keeps table order and lists a path once even if several rows lead to it. Missing
        // families are skipped without a log line, unlike in fallbacks().
        if (!p.empty() && std::find(out.begin(), out.end(), p) == out.end())
            out.push_back(p);
    }
    return out;
}

} // namespace ve
