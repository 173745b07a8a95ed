#pragma once

#include <string>

#include "engine/core/Image.h"
#include "engine/core/Node.h"
#include "engine/core/RenderSink.h"
#include "engine/core/Texture.h"
#include "engine/render/ImageFormat.h"

namespace ve {

class SdlRenderer;

// A canvas: a node showing a texture that the scene can draw into between begin() and end().
// Inside, one design unit is one pixel, origin bottom-left. Placed by its centre, like a sprite.
class RenderTexture : public Node {
public:
    static RefPtr<RenderTexture> create(int width, int height) { return ve::create<RenderTexture>(width, height); }
    using Node::init;
    bool init(int width, int height);
    ~RenderTexture() override;

    // Shared with any sprite that wants to show the canvas.
    Texture* getTexture() const { return m_texture.get(); }
    int width() const { return m_width; }
    int height() const { return m_height; }

    // Uses the given renderer, else SdlRenderer::active(). Nesting canvases is fine.
    bool begin(SdlRenderer* renderer = nullptr);
    bool beginWithClear(Color4B color, SdlRenderer* renderer = nullptr);
    void end();
    bool isDrawing() const { return m_renderer != nullptr; }
    // Where to draw while begun (null otherwise).
    SdlRenderer* sink() const { return m_renderer; }

    // While begun: walks `node` into the canvas, placed by its own transform only (no parents),
    // so a brush positioned in the canvas's parent space lands under the finger.
    void draw(Node& node);
    // begin(), draw(node), end() in one go.
    void visitInto(Node& node);

    // Works whether begun or not.
    void clear(Color4B color = {0, 0, 0, 0});

    Image readPixels(SdlRenderer* renderer = nullptr);
    // Into the writable folder under `name` (a file name, not a path).
    bool saveToFile(const std::string& name, ImageFormat format = ImageFormat::PNG);
    // To a full path.
    bool saveToPath(const std::string& path, ImageFormat format = ImageFormat::PNG);

    // How the canvas itself is drawn onto what lies below it. What is drawn into a canvas ends up
    // premultiplied by its alpha (erasers included), so the default adds the colour as it is.
    void setBlendFunc(BlendFunc blend) { m_blend = blend; }
    BlendFunc getBlendFunc() const { return m_blend; }

    using Node::draw;
    void draw(RenderSink& sink, const AffineTransform& world, std::uint8_t opacity) override;

private:
    SdlRenderer* pick(SdlRenderer* renderer) const;

    RefPtr<Texture> m_texture;
    int m_width = 0;
    int m_height = 0;
    SdlRenderer* m_renderer = nullptr; // set while begun
    BlendFunc m_blend{BlendFactor::One, BlendFactor::OneMinusSrcAlpha};
};

} // namespace ve
