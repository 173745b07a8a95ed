#include "effects/ZOrderChange.h"

#include "engine/core/Node.h"

ve::RefPtr<ZOrderChange> ZOrderChange::create(const unsigned int& zOrder) { return ve::create<ZOrderChange>(zOrder); }

bool ZOrderChange::init(unsigned int z) {
    // No length of its own: it acts on its first step, or the moment a sequence reaches it.
    m_duration = 0;
    m_elapsed = 0;
    zOrder = z;
    return true;
}

void ZOrderChange::startWithTarget(ve::Node* target) {
    ve::ActionInterval::startWithTarget(target);
    if (!target)
        return;
    // A negative z passed through the unsigned parameter comes back as itself.
    target->setZOrder(static_cast<int>(zOrder));
}
