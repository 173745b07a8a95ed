#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Image.h"
#include "engine/core/InkMap.h"
#include "engine/core/Ref.h"

namespace ve {

// A picture known by name and pixel size. The GPU side is attached lazily by the renderer, so the
// scene graph works headless with sizes only.
class Texture : public Ref {
public:
    Texture(std::string name, Size pixelSize) : m_name(std::move(name)), m_size(pixelSize), m_serial(nextSerial()) {}
    ~Texture() override;

    const std::string& name() const { return m_name; }
    // Unique for the life of the process, unlike the address, which a later texture may reuse.
    std::uint64_t serial() const { return m_serial; }
    Size size() const { return m_size; }
    void setSize(Size s) { m_size = s; }

    // Renderer-owned handle (an SDL_Texture*), released through the hook below.
    void* backendHandle() const { return m_backend; }
    void setBackendHandle(void* handle, void (*destroy)(void*)) {
        releaseBackend();
        m_backend = handle;
        m_destroy = destroy;
    }
    void releaseBackend() {
        if (m_backend && m_destroy)
            m_destroy(m_backend);
        m_backend = nullptr;
        m_destroy = nullptr;
    }

    // A stand-in for a missing or broken picture (drawn magenta).
    bool isPlaceholder() const { return m_placeholder; }
    void setPlaceholder(bool p) { m_placeholder = p; }

    // Pixels made in memory (text labels): the renderer uploads them when the version changes.
    const std::shared_ptr<const Image>& pixels() const { return m_pixels; }
    std::uint32_t pixelsVersion() const { return m_pixelsVersion; }
    void setPixels(std::shared_ptr<const Image> image) {
        m_pixels = std::move(image);
        ++m_pixelsVersion;
        ++m_contentVersion;
        if (m_pixels)
            m_size = Size(static_cast<float>(m_pixels->width), static_cast<float>(m_pixels->height));
    }

    // Goes up whenever what the picture shows changes (new pixels, a canvas edited or cleared), so a
    // frame that draws it again is known to look different.
    std::uint32_t contentVersion() const { return m_contentVersion; }
    void markContentChanged() { ++m_contentVersion; }

    // Where the picture has ink (see InkMap); known once the renderer has loaded the file. Drawing
    // keeps to it, so the empty parts of a big picture cost nothing.
    bool contentKnown() const { return m_ink.known; }
    const Rect& contentUv() const { return m_ink.uv; }
    bool isOpaque() const { return m_ink.opaque; }
    const std::shared_ptr<const std::vector<Rect>>& inkPieces() const { return m_ink.pieces; }
    void setContent(InkMap ink) { m_ink = std::move(ink); }
    // A canvas's ink is what has been drawn into it since it was last cleared: the renderer widens it
    // with each quad and resets it on a clear, so a mostly empty canvas costs only its strokes to show.
    void resetContent(bool filled) {
        m_ink = InkMap();
        m_ink.known = true;
        m_ink.uv = filled ? Rect(0, 0, 1, 1) : Rect();
    }
    void widenContent(const Rect& uv) {
        Rect& ink = m_ink.uv;
        if (ink.size.width <= 0 || ink.size.height <= 0) {
            ink = uv;
            return;
        }
        const float x0 = std::min(ink.minX(), uv.minX()), y0 = std::min(ink.minY(), uv.minY());
        const float x1 = std::max(ink.maxX(), uv.maxX()), y1 = std::max(ink.maxY(), uv.maxY());
        ink = Rect(x0, y0, x1 - x0, y1 - y0);
    }

    // Held by something that will show it soon (a flip-book's frames): the window reads it ahead.
    void holdForLater() { ++m_heldForLater; }
    void releaseForLater() { --m_heldForLater; }
    bool isHeldForLater() const { return m_heldForLater > 0; }

    // Render targets have no file behind them and are never reloaded.
    bool isRenderTarget() const { return m_renderTarget; }
    void setRenderTarget(bool r) { m_renderTarget = r; }

private:
    int m_heldForLater = 0;
    static std::uint64_t nextSerial() {
        static std::atomic<std::uint64_t> counter{0};
        return ++counter;
    }

    std::string m_name;
    Size m_size;
    std::uint64_t m_serial;
    void* m_backend = nullptr;
    void (*m_destroy)(void*) = nullptr;
    bool m_placeholder = false;
    bool m_renderTarget = false;
    std::shared_ptr<const Image> m_pixels;
    std::uint32_t m_pixelsVersion = 0;
    std::uint32_t m_contentVersion = 0;
    InkMap m_ink;
};

inline Texture::~Texture() { releaseBackend(); }

} // namespace ve
