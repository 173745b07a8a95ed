/*
 * Keeps one shared texture per name. A lookup returns the stored entry; otherwise it asks the
 * provider for a size and stores either a real texture or a placeholder, so a repeated name costs
 * no second file read. The default provider calls the path resolver at lookup time, so a resolver
 * set later applies to names not yet stored, while stored entries keep their size.
 */
#include "engine/core/TextureCache.h"

#include <memory>

#include "engine/Log.h"
#include "engine/core/ImageInfo.h"

namespace ve {
namespace {

std::unique_ptr<TextureCache>& slot() {
    static std::unique_ptr<TextureCache> cache;
    return cache;
}

} // namespace

TextureCache& TextureCache::instance() {
    auto& cache = slot();
    if (!cache)
        cache = std::make_unique<TextureCache>();
    return *cache;
}

// References taken from instance() earlier end with the old cache, so callers have to fetch it
// again.
void TextureCache::resetInstance() { slot() = std::make_unique<TextureCache>(); }

TextureCache::TextureCache() {
    m_resolver = [](const std::string& name) { return name; };
    m_provider = [this](const std::string& name) { return ImageInfo::readSize(m_resolver(name)); };
}

void TextureCache::setImageInfoProvider(ImageInfoProvider provider) {
    if (provider)
        m_provider = std::move(provider);
    else
        m_provider = [this](const std::string& name) { return ImageInfo::readSize(m_resolver(name)); };
}

void TextureCache::setPathResolver(PathResolver resolver) {
    if (resolver)
        m_resolver = std::move(resolver);
    else
        m_resolver = [](const std::string& name) { return name; };
}

RefPtr<Texture> TextureCache::addImage(const std::string& name) {
    auto it = m_textures.find(name);
    if (it != m_textures.end())
        return it->second;
    // An empty name skips the provider and goes straight to the placeholder branch.
    std::optional<Size> size = name.empty() ? std::nullopt : m_provider(name);
    RefPtr<Texture> texture;
    const bool tooLarge = size && (size->width > kMaxPictureSide || size->height > kMaxPictureSide);
    if (size && size->width > 0 && size->height > 0 && !tooLarge) {
        texture = RefPtr<Texture>(new Texture(name, *size));
    } else {
        // The placeholder is stored too, so this is reached again for a name only after its entry
        // was dropped; the set then prevents a second log line.
        if (m_reported.insert(name).second) {
            if (tooLarge)
                ve::log("picture \"%s\" is %.0f x %.0f, past the %.0f x %.0f the game draws; using the placeholder",
                        name.c_str(), size->width, size->height, kMaxPictureSide, kMaxPictureSide);
            else
                ve::log("missing picture: \"%s\"", name.c_str());
            m_missing.push_back(name);
        }
        texture = RefPtr<Texture>(new Texture(name, Size(kPlaceholderSize, kPlaceholderSize)));
        texture->setPlaceholder(true);
    }
    m_textures.emplace(name, texture);
    return texture;
}

void TextureCache::addTexture(RefPtr<Texture> texture) {
    if (!texture)
        return;
    // Replaces an entry of the same name; whoever holds the earlier texture keeps it.
    m_textures[texture->name()] = texture;
}

Texture* TextureCache::textureForName(const std::string& name) const {
    auto it = m_textures.find(name);
    return it == m_textures.end() ? nullptr : it->second.get();
}

std::size_t TextureCache::removeUnusedTextures() {
    // A count of 1 is the map's own reference.
    return std::erase_if(m_textures, [](const auto& entry) { return entry.second->referenceCount() == 1; });
}

std::vector<Texture*> TextureCache::texturesHeldForLater() const {
    std::vector<Texture*> held;
    for (const auto& [name, texture] : m_textures)
        if (texture->isHeldForLater())
            held.push_back(texture.get());
    return held;
}

// Textures held elsewhere live on, but the next addImage() makes a separate one for the same name.
void TextureCache::removeAllTextures() { m_textures.clear(); }

void TextureCache::clearMissingNames() {
    m_missing.clear();
    m_reported.clear();
}

} // namespace ve
