/*
 * Keeps a texture that can be drawn into and shows it as a quad in the scene. begin() puts the
 * texture on a renderer's stack of targets and remembers that renderer; draw(Node&) sends a node
 * there, and end() takes the texture off again, so the remembered renderer doubles as the open
 * flag. Clearing, reading and saving also work on a closed canvas by opening it for a moment.
 * Nested canvases must be closed innermost first, because the renderer refuses to pop any other.
 */
#include "engine/render/RenderTexture.h"

#include "engine/Log.h"
#include "engine/data/FileUtils.h"
#include "engine/render/ImageFile.h"
#include "engine/render/SdlRenderer.h"

namespace ve {

bool RenderTexture::init(int width, int height) {
    if (width <= 0 || height <= 0) {
        ve::log("RenderTexture: refusing a canvas of %d x %d", width, height);
        return false;
    }
    // Counts across all canvases, so names run canvas#1, canvas#2 and log lines can tell them
    // apart.
    static unsigned serial = 0;
    m_width = width;
    m_height = height;
    m_texture = new Texture("canvas#" + std::to_string(++serial),
                            Size(static_cast<float>(width), static_cast<float>(height)));
    // Must be set before the renderer first binds the texture: the flag makes it create a blank
    // target instead of looking for a picture file of that name.
    m_texture->setRenderTarget(true);
    setContentSize(m_texture->size());
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

// The members outlive this body, so the texture still exists while end() asks the renderer to let
// go of it.
RenderTexture::~RenderTexture() {
    if (m_renderer)
        end();
}

SdlRenderer* RenderTexture::pick(SdlRenderer* renderer) const {
    if (!renderer)
        renderer = SdlRenderer::active();
    if (!renderer)
        ve::log("RenderTexture: %s has no renderer to draw with", m_texture->name().c_str());
    return renderer;
}

bool RenderTexture::begin(SdlRenderer* renderer) {
    if (m_renderer) {
        ve::log("RenderTexture: %s is already open", m_texture->name().c_str());
        return false;
    }
    renderer = pick(renderer);
    // m_renderer is set after the push has succeeded, so a failed begin() leaves the canvas closed
    // and needs no end().
    if (!renderer || !renderer->pushTarget(*m_texture))
        return false;
    m_renderer = renderer;
    return true;
}

bool RenderTexture::beginWithClear(Color4B color, SdlRenderer* renderer) {
    if (!begin(renderer))
        return false;
    m_renderer->clear(color);
    return true;
}

void RenderTexture::end() {
    if (!m_renderer) {
        ve::log("RenderTexture: %s closed without begin", m_texture->name().c_str());
        return;
    }
    m_renderer->popTarget(*m_texture);
    m_renderer = nullptr;
}

void RenderTexture::draw(Node& node) {
    if (!m_renderer) {
        ve::log("RenderTexture: %s drawn into while closed", m_texture->name().c_str());
        return;
    }
    node.visit(*m_renderer, AffineTransform::identity(), 255);
}

// A canvas that is already open stays open; one opened here is closed again.
void RenderTexture::visitInto(Node& node) {
    if (m_renderer) {
        draw(node);
        return;
    }
    if (begin()) {
        draw(node);
        end();
    }
}

void RenderTexture::draw(RenderSink& sink, const AffineTransform& world, std::uint8_t opacity) {
    // A canvas cannot read itself while it is being drawn into.
    if (m_renderer && m_renderer->isCurrentTarget(*m_texture))
        return;
    const Color3B c = getColor();
    Color4B color{c.r, c.g, c.b, opacity};
    if (m_blend.src == BlendFactor::One) { // premultiplied: fading must darken the colour too
        // Example: red 200 at opacity 128 becomes 200 * 128 / 255 = 100.
        color.r = static_cast<std::uint8_t>(c.r * opacity / 255);
        color.g = static_cast<std::uint8_t>(c.g * opacity / 255);
        color.b = static_cast<std::uint8_t>(c.b * opacity / 255);
    }
    const float w = static_cast<float>(m_width), h = static_cast<float>(m_height);
    const Vec2 p[4] = {world.apply(Vec2(0, 0)), world.apply(Vec2(w, 0)), world.apply(Vec2(0, h)),
                       world.apply(Vec2(w, h))};
    // v is 1 at the bottom corners because texture rows count from the top while y grows upwards.
    const Vertex corners[4] = {{p[0].x, p[0].y, 0, 1, color},
                               {p[1].x, p[1].y, 1, 1, color},
                               {p[2].x, p[2].y, 0, 0, color},
                               {p[3].x, p[3].y, 1, 0, color}};
    sink.drawQuad(m_texture.get(), corners, m_blend);
}

void RenderTexture::clear(Color4B color) {
    if (m_renderer) {
        // The renderer clears whatever target is current, so without this test an inner canvas
        // would be wiped instead.
        if (m_renderer->isCurrentTarget(*m_texture))
            m_renderer->clear(color);
        else
            ve::log("RenderTexture: %s cleared while another canvas is open inside it", m_texture->name().c_str());
        return;
    }
    if (beginWithClear(color))
        end();
}

Image RenderTexture::readPixels(SdlRenderer* renderer) {
    if (m_renderer && m_renderer->isCurrentTarget(*m_texture))
        return m_renderer->readPixels();
    // When this canvas is open beneath another one, its own renderer wins over the argument, since
    // the pixels live there. The push brings it to the top for the read, and the pop returns to
    // the inner canvas.
    renderer = pick(m_renderer ? m_renderer : renderer);
    if (!renderer || !renderer->pushTarget(*m_texture))
        return Image();
    Image image = renderer->readPixels();
    renderer->popTarget(*m_texture);
    return image;
}

bool RenderTexture::saveToFile(const std::string& name, ImageFormat format) {
    auto path = FileUtils::instance().writablePathFor(name);
    if (!path) {
        ve::log("RenderTexture: cannot save to '%s'", name.c_str());
        return false;
    }
    return saveToPath(*path, format);
}

bool RenderTexture::saveToPath(const std::string& path, ImageFormat format) {
    Image image = readPixels();
    if (image.empty()) {
        ve::log("RenderTexture: nothing to save to %s", path.c_str());
        return false;
    }
    return ImageFile::save(image, path, format);
}

} // namespace ve
