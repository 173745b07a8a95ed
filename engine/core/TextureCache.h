#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/Texture.h"

namespace ve {

// Name -> texture. Sizes come from a pluggable image-info provider; the default one turns the name
// into a path with the path resolver and reads the PNG or JPEG header. Pixels are the renderer's
// business, attached to the textures later.
class TextureCache {
public:
    using ImageInfoProvider = std::function<std::optional<Size>(const std::string& name)>;
    using PathResolver = std::function<std::string(const std::string& name)>;

    static constexpr float kPlaceholderSize = 64;
    // The largest picture side drawn (the biggest shipped picture is 1124 wide): a bigger one would
    // cost gigabytes to decode, so it gets the placeholder like an unreadable one.
    static constexpr float kMaxPictureSide = 4096;

    static TextureCache& instance();
    // A fresh cache with the default provider and resolver (tests).
    static void resetInstance();

    TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture for a picture name, made on first use. A picture that cannot be read, or is larger
    // than kMaxPictureSide, is logged once, noted in missingNames() and replaced by a 64 x 64 placeholder.
    RefPtr<Texture> addImage(const std::string& name);
    // Registers a texture made elsewhere (render targets, text) under its name.
    void addTexture(RefPtr<Texture> texture);
    Texture* textureForName(const std::string& name) const;

    // Drops every texture that nothing but the cache holds. Returns how many went.
    std::size_t removeUnusedTextures();
    // The textures held to be shown soon (see Texture::holdForLater).
    std::vector<Texture*> texturesHeldForLater() const;
    void removeAllTextures();
    std::size_t textureCount() const { return m_textures.size(); }

    void setImageInfoProvider(ImageInfoProvider provider);
    void setPathResolver(PathResolver resolver);
    const PathResolver& pathResolver() const { return m_resolver; }

    // Names that could not be read, in the order first asked for.
    const std::vector<std::string>& missingNames() const { return m_missing; }
    void clearMissingNames();

private:
    std::unordered_map<std::string, RefPtr<Texture>> m_textures;
    ImageInfoProvider m_provider;
    PathResolver m_resolver;
    std::vector<std::string> m_missing;
    std::set<std::string> m_reported;
};

} // namespace ve
