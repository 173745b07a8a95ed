/*
 * Marks a list of textures as wanted soon and keeps them referenced until the next hold, release
 * or destruction.
 */
#include "engine/core/PicturesAhead.h"

#include "engine/core/TextureCache.h"

namespace ve {

void PicturesAhead::hold(const std::vector<std::string>& names) {
    release();
    for (const std::string& name : names)
        if (!name.empty())
            if (RefPtr<Texture> picture = TextureCache::instance().addImage(name)) {
                // A name listed twice is held twice and let go twice.
                picture->holdForLater();
                m_held.push_back(std::move(picture));
            }
}

void PicturesAhead::release() {
    for (const RefPtr<Texture>& picture : m_held)
        picture->releaseForLater();
    m_held.clear();
}

} // namespace ve
