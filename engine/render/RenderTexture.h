#pragma once

#include <string>

#include "engine/core/Image.h"
#include "engine/core/Ref.h"
#include "engine/core/Texture.h"
#include "engine/render/ImageFormat.h"

namespace ve {

class SdlRenderer;

// A canvas: a texture the scene can draw into between begin() and end(), and that a sprite can show.
// Inside, one design unit is one pixel, origin bottom-left.
class RenderTexture : public Ref {
public:
    static RefPtr<RenderTexture> create(int width, int height);
    bool init(int width, int height);
    ~RenderTexture() override;

    Texture* texture() const { return m_texture.get(); }
    int width() const { return m_width; }
    int height() const { return m_height; }

    // Uses the given renderer, else SdlRenderer::active(). Nesting canvases is fine.
    bool begin(SdlRenderer* renderer = nullptr);
    bool beginWithClear(Color4B color, SdlRenderer* renderer = nullptr);
    void end();
    bool isDrawing() const { return m_renderer != nullptr; }
    // Where to draw while begun (null otherwise).
    SdlRenderer* sink() const { return m_renderer; }

    // Works whether begun or not.
    void clear(Color4B color = {0, 0, 0, 0});

    Image readPixels(SdlRenderer* renderer = nullptr);
    // Into the writable folder under `name` (a file name, not a path).
    bool saveToFile(const std::string& name, ImageFormat format = ImageFormat::PNG);
    // To a full path.
    bool saveToPath(const std::string& path, ImageFormat format = ImageFormat::PNG);

private:
    RenderTexture() = default;
    template <typename T, typename... Args>
    friend RefPtr<T> create(Args&&...);

    SdlRenderer* pick(SdlRenderer* renderer) const;

    RefPtr<Texture> m_texture;
    int m_width = 0;
    int m_height = 0;
    SdlRenderer* m_renderer = nullptr; // set while begun
};

} // namespace ve
