#pragma once

#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace ve {

// A picture known by name and pixel size. The GPU side is attached lazily by the renderer, so the
// scene graph works headless with sizes only.
class Texture : public Ref {
public:
    Texture(std::string name, Size pixelSize) : m_name(std::move(name)), m_size(pixelSize) {}
    ~Texture() override;

    const std::string& name() const { return m_name; }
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

    // Render targets have no file behind them and are never reloaded.
    bool isRenderTarget() const { return m_renderTarget; }
    void setRenderTarget(bool r) { m_renderTarget = r; }

private:
    std::string m_name;
    Size m_size;
    void* m_backend = nullptr;
    void (*m_destroy)(void*) = nullptr;
    bool m_placeholder = false;
    bool m_renderTarget = false;
};

inline Texture::~Texture() { releaseBackend(); }

} // namespace ve
