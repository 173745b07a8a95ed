/*
 * Carries out timed changes to a node's position, scale, rotation, opacity and visibility. init
 * stores the settings, startWithTarget captures the state to work from, and update turns progress
 * t, which is 1 at the end, into setter calls on the target. Relative actions remember what they
 * have applied so far and add the difference; absolute ones write a blend of start and end,
 * overriding what others set in between.
 */
#include "engine/core/IntervalActions.h"

#include <cmath>

namespace ve {

bool MoveBy::init(float duration, Vec2 delta) {
    m_delta = delta;
    return initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_lastT = 0;
}

void MoveBy::update(float t) {
    // Only the new share is added: with a delta of 100, going from t = 0.25 to 0.5 moves the node
    // by 25.
    getTarget()->setPosition(getTarget()->getPosition() + m_delta * (t - m_lastT));
    m_lastT = t;
}

bool MoveTo::init(float duration, Vec2 position) {
    m_end = position;
    return initWithDuration(duration);
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at start and not in init, so the move begins wherever the node is by then.
    m_start = target->getPosition();
}

void MoveTo::update(float t) { getTarget()->setPosition(m_start + (m_end - m_start) * t); }

bool ScaleTo::init(float duration, float sx, float sy) {
    m_endX = sx;
    m_endY = sy;
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
}

void ScaleTo::update(float t) {
    getTarget()->setScale(m_startX + (m_endX - m_startX) * t, m_startY + (m_endY - m_startY) * t);
}

bool ScaleBy::init(float duration, float sx, float sy) {
    m_byX = sx;
    m_byY = sy;
    return initWithDuration(duration);
}

void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_lastX = m_lastY = 1;
}

void ScaleBy::update(float t) {
    // Factor reached so far; dividing out the previous one applies only this step's change.
    float fx = 1 + (m_byX - 1) * t;
    float fy = 1 + (m_byY - 1) * t;
    Node* n = getTarget();
    // With a factor of 2, t = 0.5 gives fx = 1.5 and t = 1 gives 2, so the last step multiplies by
    // 2 / 1.5. After a factor of 0 there is nothing to divide by, and the scale is set to the
    // factor itself.
    float x = m_lastX != 0 ? n->getScaleX() * fx / m_lastX : fx;
    float y = m_lastY != 0 ? n->getScaleY() * fy / m_lastY : fy;
    n->setScale(x, y);
    m_lastX = fx;
    m_lastY = fy;
}

RefPtr<Action> ScaleBy::reverse() const {
    return create(getDuration(), m_byX != 0 ? 1 / m_byX : 0, m_byY != 0 ? 1 / m_byY : 0);
}

bool RotateBy::init(float duration, float degrees) {
    m_delta = degrees;
    return initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_lastT = 0;
}

void RotateBy::update(float t) {
    getTarget()->setRotation(getTarget()->getRotation() + m_delta * (t - m_lastT));
    m_lastT = t;
}

bool RotateTo::init(float duration, float degrees) {
    m_end = degrees;
    return initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Whole turns are dropped first. From 350 to 10 the difference is -340, corrected to +20, so
    // the node ends at 370, which looks the same as 10.
    m_start = std::fmod(target->getRotation(), 360.0f);
    m_diff = m_end - m_start;
    if (m_diff > 180)
        m_diff -= 360;
    if (m_diff < -180)
        m_diff += 360;
}

void RotateTo::update(float t) { getTarget()->setRotation(m_start + m_diff * t); }

bool FadeTo::init(float duration, std::uint8_t opacity) {
    m_end = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getOpacity();
}

void FadeTo::update(float t) {
    float v = m_start + (static_cast<float>(m_end) - m_start) * t;
    v = v < 0 ? 0 : (v > 255 ? 255 : v);
    getTarget()->setOpacity(static_cast<std::uint8_t>(std::lround(v)));
}

// Defined here because FadeOut is not yet declared where the header declares FadeIn.
RefPtr<Action> FadeIn::reverse() const { return FadeOut::create(getDuration()); }

bool JumpBy::init(float duration, Vec2 delta, float height, int jumps) {
    m_delta = delta;
    m_height = height;
    m_jumps = jumps > 0 ? jumps : 1;
    return initWithDuration(duration);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_lastOffset = Vec2();
}

Vec2 JumpBy::offsetAt(float t) const {
    // The end is returned exactly, free of rounding from the arc formula.
    if (t >= 1)
        return m_delta;
    float frac = std::fmod(t * m_jumps, 1.0f);
    // The parabola is 0 at both ends of a hop and peaks at m_height halfway: with 2 jumps, t =
    // 0.25 gives frac = 0.5 and the full height.
    float arc = m_height * 4 * frac * (1 - frac);
    return {m_delta.x * t, m_delta.y * t + arc};
}

void JumpBy::update(float t) {
    Vec2 offset = offsetAt(t);
    getTarget()->setPosition(getTarget()->getPosition() + (offset - m_lastOffset));
    m_lastOffset = offset;
}

bool JumpTo::init(float duration, Vec2 position, float height, int jumps) {
    m_end = position;
    // The zero delta is a placeholder until startWithTarget knows where the node stands.
    return JumpBy::init(duration, Vec2(), height, jumps);
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    m_delta = m_end - target->getPosition();
}

bool Blink::init(float duration, int times) {
    m_times = times > 0 ? times : 1;
    return initWithDuration(duration);
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_originalVisible = target->isVisible();
}

void Blink::update(float t) {
    if (t >= 1) {
        getTarget()->setVisible(m_originalVisible);
        return;
    }
    float slice = 1.0f / m_times;
    // Each slice is hidden first, then visible: with 2 blinks a slice is 0.5, so the node is
    // hidden up to t = 0.25 and shown after that until 0.5.
    float m = std::fmod(t, slice);
    getTarget()->setVisible(m > slice / 2);
}

void Blink::stop() {
    // An action stopped halfway through a blink would otherwise leave the node hidden.
    if (Node* n = getTarget())
        n->setVisible(m_originalVisible);
    ActionInterval::stop();
}

} // namespace ve
