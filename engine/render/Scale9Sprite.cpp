#include "engine/render/Scale9Sprite.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/core/TextureCache.h"

namespace ve {

namespace {

// Three spans along one axis: two caps and what is left between them. Caps shrink together when
// the target is smaller than both.
void spans(float target, float capLow, float capHigh, float (&edges)[4]) {
    float scale = 1;
    if (capLow + capHigh > target && capLow + capHigh > 0)
        scale = target / (capLow + capHigh);
    edges[0] = 0;
    edges[1] = capLow * scale;
    edges[2] = target - capHigh * scale;
    edges[3] = target;
}

} // namespace

bool Scale9Sprite::init(const std::string& fileName, const Rect& capInsets) {
    return init(TextureCache::instance().addImage(fileName), capInsets);
}

bool Scale9Sprite::init(RefPtr<Texture> texture, const Rect& capInsets) {
    if (!texture) {
        ve::log("Scale9Sprite: no picture");
        return false;
    }
    m_texture = std::move(texture);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(m_texture->size());
    setCapInsets(capInsets);
    return true;
}

void Scale9Sprite::setCapInsets(const Rect& capInsets) {
    m_insets = capInsets;
    const Size picture = getOriginalSize();
    if (capInsets.size.width <= 0 && capInsets.size.height <= 0 && capInsets.origin == Vec2()) {
        m_middle = Rect(picture.width / 3, picture.height / 3, picture.width / 3, picture.height / 3);
        return;
    }
    const float x0 = std::clamp(capInsets.minX(), 0.0f, picture.width);
    const float y0 = std::clamp(capInsets.minY(), 0.0f, picture.height);
    const float x1 = std::clamp(capInsets.maxX(), x0, picture.width);
    const float y1 = std::clamp(capInsets.maxY(), y0, picture.height);
    m_middle = Rect(x0, y0, x1 - x0, y1 - y0);
}

void Scale9Sprite::draw(RenderSink& sink, const AffineTransform& world, std::uint8_t opacity) {
    const Size picture = getOriginalSize();
    const Size size = getContentSize();
    if (!m_texture || picture.width <= 0 || picture.height <= 0 || size.width <= 0 || size.height <= 0)
        return;
    // Picture edges in pixels: x from the left, y from the top.
    const float px[4] = {0, m_middle.minX(), m_middle.maxX(), picture.width};
    const float py[4] = {0, m_middle.minY(), m_middle.maxY(), picture.height};
    // The stretched middle samples half a texel inside its edges, so filtering does not smear the caps into it.
    auto inset = [](float lo, float hi) { return hi - lo >= 1 ? std::pair(lo + 0.5f, hi - 0.5f) : std::pair(lo, hi); };
    const auto [mu0, mu1] = inset(px[1], px[2]);
    const auto [mv0, mv1] = inset(py[1], py[2]);
    const float su[4] = {0, mu0, mu1, picture.width};  // sampled edges: caps exact, middle inset
    const float sv[4] = {0, mv0, mv1, picture.height};
    // On screen y grows upwards, so the picture's top cap is the highest span.
    float dx[4], dy[4];
    spans(size.width, px[1], picture.width - px[2], dx);
    spans(size.height, picture.height - py[2], py[1], dy);

    const Color3B c = getColor();
    const Color4B color{c.r, c.g, c.b, opacity};
    for (int row = 0; row < 3; ++row) {     // bottom to top on screen
        const int top = 2 - row;            // picture rows from the top
        const float y0 = dy[row], y1 = dy[row + 1];
        const float vBottom = (top == 1 ? sv[2] : py[top + 1]) / picture.height;
        const float vTop = (top == 1 ? sv[1] : py[top]) / picture.height;
        for (int col = 0; col < 3; ++col) {
            const float x0 = dx[col], x1 = dx[col + 1];
            if (x1 <= x0 || y1 <= y0)
                continue;
            const float u0 = (col == 1 ? su[1] : px[col]) / picture.width;
            const float u1 = (col == 1 ? su[2] : px[col + 1]) / picture.width;
            const Vec2 p[4] = {world.apply(Vec2(x0, y0)), world.apply(Vec2(x1, y0)), world.apply(Vec2(x0, y1)),
                               world.apply(Vec2(x1, y1))};
            const Vertex corners[4] = {{p[0].x, p[0].y, u0, vBottom, color},
                                       {p[1].x, p[1].y, u1, vBottom, color},
                                       {p[2].x, p[2].y, u0, vTop, color},
                                       {p[3].x, p[3].y, u1, vTop, color}};
            sink.drawQuad(m_texture.get(), corners, m_blend);
        }
    }
}

} // namespace ve
