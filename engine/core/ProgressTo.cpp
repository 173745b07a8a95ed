/*
 * Moves the target's percentage from its value at the start to m_to: from 20 to 80, t = 0.5 gives
 * 50. A target that isn't Progressable is logged and left alone.
 */
#include "engine/core/ProgressTo.h"

#include "engine/Log.h"

namespace ve {

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_progress = dynamic_cast<Progressable*>(target);
    if (!m_progress)
        ve::log("ProgressTo: target '%s' shows no percentage", target->getName().c_str());
    m_from = m_progress ? m_progress->getPercentage() : 0;
}

void ProgressTo::update(float t) {
    if (m_progress)
        m_progress->setPercentage(m_from + (m_to - m_from) * t);
}

} // namespace ve
