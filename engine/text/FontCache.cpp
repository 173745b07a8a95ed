/*
 * Opens each font file at most once per size and hands out plain pointers to the faces, which the
 * cache owns until it is destroyed.
 */
#include "engine/text/FontCache.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>

#include "engine/Log.h"

namespace ve {

FontCache::FontCache() {
    if (FT_Init_FreeType(&m_library) != 0) {
        ve::log("FontCache: FreeType failed to start; text will be blank");
        m_library = nullptr;
    }
}

FontCache::~FontCache() {
    m_faces.clear(); // faces must go before their library
    if (m_library)
        FT_Done_FreeType(m_library);
}

FontFace* FontCache::face(const std::string& path, float pixelSize) {
    if (!m_library || path.empty() || m_broken.count(path))
        return nullptr;
    // Sizes are keyed in 1/64 pixel, the step FontFace::open rounds to, so 24.0 and 24.005 both
    // give 1536 and share one face.
    auto key = std::make_pair(path, std::lround(pixelSize * 64.0f));
    auto it = m_faces.find(key);
    if (it != m_faces.end())
        return it->second.get();
    auto f = FontFace::open(m_library, path, pixelSize);
    if (!f) {
        m_broken.insert(path);
        return nullptr;
    }
    return (m_faces[key] = std::move(f)).get();
}

} // namespace ve
