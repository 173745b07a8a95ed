/*
 * Darkens the corner colours of each quad on its way to the target, unless a blend factor depends
 * on colour.
 */
#include "engine/core/VeiledSink.h"

namespace ve {
namespace {

bool weighsByColour(BlendFactor f) {
    return f == BlendFactor::SrcColor || f == BlendFactor::OneMinusSrcColor || f == BlendFactor::DstColor ||
           f == BlendFactor::OneMinusDstColor;
}

} // namespace

void VeiledSink::drawQuad(Texture* texture, const Vertex (&given)[4], BlendFunc blend) {
    if (weighsByColour(blend.src) || weighsByColour(blend.dst)) {
        m_target.drawQuad(texture, given, blend);
        return;
    }
    Vertex corners[4] = {given[0], given[1], given[2], given[3]};
    for (Vertex& v : corners) {
        // Adding 127 rounds to nearest: with m_keep 128, 100 becomes 12927 / 255 = 50. Alpha
        // stays, since it may weigh the blend.
        v.color.r = static_cast<std::uint8_t>((v.color.r * m_keep + 127) / 255);
        v.color.g = static_cast<std::uint8_t>((v.color.g * m_keep + 127) / 255);
        v.color.b = static_cast<std::uint8_t>((v.color.b * m_keep + 127) / 255);
    }
    m_target.drawQuad(texture, corners, blend);
}

} // namespace ve
