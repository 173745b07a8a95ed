#include "engine/core/FrameSignature.h"

#include <cstring>

#include "engine/core/Texture.h"

namespace ve {

void FrameSignature::addBytes(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        m_hash ^= bytes[i];
        m_hash *= 1099511628211ull; // FNV-1a prime
    }
}

void FrameSignature::add(std::uint64_t value) { addBytes(&value, sizeof value); }

void FrameSignature::drawQuad(Texture* texture, const Vertex (&corners)[4], BlendFunc blend) {
    ++m_quads;
    add(reinterpret_cast<std::uintptr_t>(texture));
    if (texture)
        add(texture->contentVersion());
    for (const Vertex& v : corners) {
        const float numbers[4] = {v.x, v.y, v.u, v.v};
        addBytes(numbers, sizeof numbers);
        const std::uint8_t colour[4] = {v.color.r, v.color.g, v.color.b, v.color.a};
        addBytes(colour, sizeof colour);
    }
    add((static_cast<std::uint64_t>(blend.src) << 16) | static_cast<std::uint64_t>(blend.dst));
}

void FrameSignature::pushClip(const Rect& worldRect) {
    const float numbers[4] = {worldRect.origin.x, worldRect.origin.y, worldRect.size.width, worldRect.size.height};
    add(0xC1u);
    addBytes(numbers, sizeof numbers);
}

void FrameSignature::popClip() { add(0xC0u); }

} // namespace ve
