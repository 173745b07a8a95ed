#pragma once

#include "engine/core/ActionInterval.h"
#include "engine/core/Progressable.h"

namespace ve {

// Moves a Progressable node's percentage to a value; on other nodes it does nothing (and says so once).
class ProgressTo : public ActionInterval {
public:
    static RefPtr<ProgressTo> create(float duration, float percent) { return ve::create<ProgressTo>(duration, percent); }
    bool init(float duration, float percent) { m_to = percent; return initWithDuration(duration); }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override { return create(getDuration(), m_to); }

private:
    Progressable* m_progress = nullptr;
    float m_from = 0, m_to = 100;
};

} // namespace ve
