#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "engine/text/FontFace.h"

namespace ve {

// Opened fonts by file and pixel size, so each is read and set up once.
class FontCache {
public:
    FontCache();
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // Null when the file cannot be opened (logged once per file).
    FontFace* face(const std::string& path, float pixelSize);

private:
    FT_LibraryRec_* m_library = nullptr;
    std::map<std::pair<std::string, long>, std::unique_ptr<FontFace>> m_faces;
    std::set<std::string> m_broken;
};

} // namespace ve
