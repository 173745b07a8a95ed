#pragma once

#include "engine/core/Node.h"
#include "engine/core/Progressable.h"
#include "engine/core/Sprite.h"

namespace ve {

// A bar that shows part of a sprite's picture. The mid-point is where the bar grows from (fractions
// of the picture), the change rate how much each axis grows with the percentage: mid-point (0, 0.5)
// with rate (1, 0) fills from the left, mid-point (0.5, 0) with rate (0, 1) from the bottom.
class ProgressTimer : public Node, public Progressable {
public:
    static RefPtr<ProgressTimer> create(RefPtr<Sprite> sprite) { return ve::create<ProgressTimer>(std::move(sprite)); }
    using Node::init;
    bool init(RefPtr<Sprite> sprite);

    Sprite* getSprite() const { return m_sprite.get(); }
    void setSprite(RefPtr<Sprite> sprite);

    void setMidpoint(Vec2 midpoint);
    Vec2 getMidpoint() const { return m_midpoint; }
    void setBarChangeRate(Vec2 rate);
    Vec2 getBarChangeRate() const { return m_rate; }

    // Clamped to 0..100.
    void setPercentage(float percent) override;
    float getPercentage() const override { return m_percentage; }

    // The shown part of the picture as fractions (0..1) of its width and height, origin bottom-left.
    Rect visibleFraction() const;

    void draw(RenderSink& sink, const AffineTransform& world, std::uint8_t opacity) override;

private:
    RefPtr<Sprite> m_sprite;
    Vec2 m_midpoint{0.5f, 0.5f};
    Vec2 m_rate{1, 1};
    float m_percentage = 0;
};

} // namespace ve
