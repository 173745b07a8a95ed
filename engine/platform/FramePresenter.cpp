#include "engine/platform/FramePresenter.h"

#include <vector>

#include "engine/core/Director.h"
#include "engine/platform/FrameDrawer.h"
#include "engine/render/SdlRenderer.h"

namespace ve {

void FramePresenter::drawAll(bool present) {
    FrameDrawer::draw(m_renderer, m_debugBoxes);
    if (!present)
        return;
    m_renderer.present();
    ++m_presented;
    m_shown = FrameDrawer::record(m_renderer, m_debugBoxes);
    m_mustDraw = false;
    m_lastDamage = 1;
}

FramePresenter::Outcome FramePresenter::drawIfChanged() {
    FrameSignature frame = FrameDrawer::record(m_renderer, m_debugBoxes);
    if (!m_mustDraw && frame.value() == m_shown.value()) {
        ++m_skipped;
        return Outcome::Skipped;
    }
    bool partial = false;
    m_lastDamage = 1;
    if (!m_mustDraw && m_renderer.retained()) {
        const Size screen = Director::instance().getDesignSize();
        std::vector<Rect> rects = FrameSignature::damage(m_shown, frame, screen);
        float area = 0;
        for (const Rect& r : rects)
            area += r.size.width * r.size.height;
        if (rects.empty()) {
            // Only what lies off screen changed.
            m_shown = std::move(frame);
            ++m_skipped;
            return Outcome::Skipped;
        }
        m_lastDamage = area / (screen.width * screen.height);
        if (rects.size() <= kMaxPartialRects && m_lastDamage <= kMaxPartialArea)
            partial = FrameDrawer::drawParts(m_renderer, m_debugBoxes, rects);
    }
    if (!partial) {
        FrameDrawer::draw(m_renderer, m_debugBoxes);
        m_lastDamage = 1;
    }
    m_renderer.present();
    ++m_presented;
    m_partial += partial;
    m_shown = std::move(frame);
    m_mustDraw = false;
    return partial ? Outcome::Partial : Outcome::Full;
}

} // namespace ve
