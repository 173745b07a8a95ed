/*
 * Declares the timed actions that change one aspect of a node, or just let time pass. The static
 * create functions pass their arguments to init, and the running state is set up later, in
 * startWithTarget. clone() builds a fresh action from the settings, not from the progress made, so
 * a copy can start from the beginning on another node. reverse() is overridden where the opposite
 * can be worked out from the settings alone.
 */
#pragma once

#include <cstdint>

#include "engine/core/ActionInterval.h"

namespace ve {

// "By" actions add the change since their previous step, so several of them on one node add up.
// "To" actions blend from the value at start to the target.

class MoveBy : public ActionInterval {
public:
    // The ve:: is needed: inside the class, a plain create would find this static function instead
    // of the template.
    static RefPtr<MoveBy> create(float duration, Vec2 delta) { return ve::create<MoveBy>(duration, delta); }
    bool init(float duration, Vec2 delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override { return create(getDuration(), m_delta); }
    // Run after the original, this brings the node back by the same distance, wherever it is by
    // then.
    RefPtr<Action> reverse() const override { return create(getDuration(), -m_delta); }

protected:
    Vec2 m_delta;
    // Progress already applied to the node. It goes back to 0 at every start, so the same object
    // can run again.
    float m_lastT = 0;
};

// Writes the position outright at each step, so a MoveBy running on the same node at the same time
// loses its effect. It has no reverse() of its own, as the starting point is unknown until the
// action starts.
class MoveTo : public ActionInterval {
public:
    static RefPtr<MoveTo> create(float duration, Vec2 position) { return ve::create<MoveTo>(duration, position); }
    bool init(float duration, Vec2 position);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override { return create(getDuration(), m_end); }

private:
    // m_start holds a usable value only after startWithTarget; m_end is set by init.
    Vec2 m_start, m_end;
};

class ScaleTo : public ActionInterval {
public:
    static RefPtr<ScaleTo> create(float duration, float s) { return ve::create<ScaleTo>(duration, s, s); }
    static RefPtr<ScaleTo> create(float duration, float sx, float sy) { return ve::create<ScaleTo>(duration, sx, sy); }
    bool init(float duration, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override { return create(getDuration(), m_endX, m_endY); }

private:
    float m_startX = 1, m_startY = 1, m_endX = 1, m_endY = 1;
};

// Multiplies the scale by the factor over the duration (multiplicative, so it composes too).
class ScaleBy : public ActionInterval {
public:
    static RefPtr<ScaleBy> create(float duration, float s) { return ve::create<ScaleBy>(duration, s, s); }
    static RefPtr<ScaleBy> create(float duration, float sx, float sy) { return ve::create<ScaleBy>(duration, sx, sy); }
    bool init(float duration, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override { return create(getDuration(), m_byX, m_byY); }
    RefPtr<Action> reverse() const override;

private:
    // The full factor reached at t = 1, where 1 means no change.
    float m_byX = 1, m_byY = 1;
    // The factor reached at the previous update, which the next one divides out. It must be 1 at
    // the start, or the first step would rescale the node wrongly.
    float m_lastX = 1, m_lastY = 1;
};

// The angle is applied in full and not shortened: 720 degrees makes two whole turns, where
// RotateTo would drop them.
class RotateBy : public ActionInterval {
public:
    static RefPtr<RotateBy> create(float duration, float degrees) { return ve::create<RotateBy>(duration, degrees); }
    bool init(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override { return create(getDuration(), m_delta); }
    RefPtr<Action> reverse() const override { return create(getDuration(), -m_delta); }

private:
    float m_delta = 0;
    float m_lastT = 0;
};

// Turns the short way round to the target angle.
class RotateTo : public ActionInterval {
public:
    static RefPtr<RotateTo> create(float duration, float degrees) { return ve::create<RotateTo>(duration, degrees); }
    bool init(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override { return create(getDuration(), m_end); }

private:
    // m_diff is the signed turn worked out at start: from 10 to 350 it is -20, not 340.
    float m_end = 0, m_start = 0, m_diff = 0;
};

// Blends from the opacity the node has at start, so a fade that takes over from another one does
// not jump.
class FadeTo : public ActionInterval {
public:
    static RefPtr<FadeTo> create(float duration, std::uint8_t opacity) { return ve::create<FadeTo>(duration, opacity); }
    bool init(float duration, std::uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override { return create(getDuration(), m_end); }

protected:
    std::uint8_t m_start = 255, m_end = 255;
};

// Does not set the node to 0 first: a node that is already at 255 shows no change, so it has to be
// made transparent beforehand for a visible fade.
class FadeIn : public FadeTo {
public:
    static RefPtr<FadeIn> create(float duration) { return ve::create<FadeIn>(duration); }
    bool init(float duration) { return FadeTo::init(duration, 255); }
    RefPtr<Action> clone() const override { return create(getDuration()); }
    RefPtr<Action> reverse() const override;
};

// Changes opacity only. The node ends at 0 but its visible flag stays as it was.
class FadeOut : public FadeTo {
public:
    static RefPtr<FadeOut> create(float duration) { return ve::create<FadeOut>(duration); }
    bool init(float duration) { return FadeTo::init(duration, 0); }
    RefPtr<Action> clone() const override { return create(getDuration()); }
    RefPtr<Action> reverse() const override { return FadeIn::create(getDuration()); }
};

// Hops along a straight line: `jumps` arcs of the given height, ending `delta` away.
class JumpBy : public ActionInterval {
public:
    static RefPtr<JumpBy> create(float duration, Vec2 delta, float height, int jumps) {
        return ve::create<JumpBy>(duration, delta, height, jumps);
    }
    bool init(float duration, Vec2 delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override { return create(getDuration(), m_delta, m_height, m_jumps); }
    // The travel is negated but the height is kept, so the way back also arcs upward.
    RefPtr<Action> reverse() const override { return create(getDuration(), -m_delta, m_height, m_jumps); }

protected:
    // Gives the whole offset from the starting point at progress t, arc included. update applies
    // only the difference from m_lastOffset, which lets the hop combine with other relative moves.
    Vec2 offsetAt(float t) const;
    Vec2 m_delta;
    float m_height = 0;
    // At least 1, as init replaces zero and negative counts.
    int m_jumps = 1;
    Vec2 m_lastOffset;
};

// Borrows the motion of JumpBy and only works out the delta at start, from the node's position at
// that moment.
class JumpTo : public JumpBy {
public:
    static RefPtr<JumpTo> create(float duration, Vec2 position, float height, int jumps) {
        return ve::create<JumpTo>(duration, position, height, jumps);
    }
    bool init(float duration, Vec2 position, float height, int jumps);
    void startWithTarget(Node* target) override;
    // Passes the end point and not m_delta, which belongs to one particular start and would be
    // wrong for a node standing elsewhere.
    RefPtr<Action> clone() const override { return create(getDuration(), m_end, m_height, m_jumps); }

private:
    Vec2 m_end;
};

// Toggles visibility `times` times; the node's visibility is restored when it stops.
class Blink : public ActionInterval {
public:
    static RefPtr<Blink> create(float duration, int times) { return ve::create<Blink>(duration, times); }
    bool init(float duration, int times);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    RefPtr<Action> clone() const override { return create(getDuration(), m_times); }

private:
    // Never below 1 after init, because update divides by it.
    int m_times = 1;
    // Taken from the node at start, so a node that was hidden before the blinking is hidden again
    // afterwards.
    bool m_originalVisible = true;
};

// Leaves the node untouched and only takes up its duration, which makes it useful as a pause
// between other actions.
class DelayTime : public ActionInterval {
public:
    static RefPtr<DelayTime> create(float duration) { return ve::create<DelayTime>(duration); }
    bool init(float duration) { return initWithDuration(duration); }
    void update(float) override {}
    RefPtr<Action> clone() const override { return create(getDuration()); }
};

} // namespace ve
