/*
 * Steps the director on request without a window and keeps an offscreen renderer that only
 * screenshots draw with. With rendering on, open() has to succeed before screenshot() can write a
 * picture; stepFrame() and runFrames() do not use the renderer here, so they work without it.
 */
#include "engine/platform/HeadlessLoop.h"

#include "engine/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/FrameDrawer.h"
#include "engine/render/SdlRenderer.h"

namespace ve {

HeadlessLoop::HeadlessLoop(Options options) : m_options(options) {}

HeadlessLoop::~HeadlessLoop() = default;

bool HeadlessLoop::open() {
    // With rendering off this succeeds without making a renderer, and a repeated call keeps the
    // one already made.
    if (!m_options.render || m_renderer)
        return true;
    m_renderer = SdlRenderer::createHeadless(m_options.width, m_options.height);
    if (!m_renderer) {
        ve::log("HeadlessLoop: no offscreen renderer");
        return false;
    }
    return true;
}

void HeadlessLoop::stepFrame() {
    if (m_beforeFrame)
        m_beforeFrame();
    // Nobody sees a headless frame, so it is drawn only when a screenshot asks for it.
    Director::instance().stepFrame();
}

void HeadlessLoop::runFrames(int frames) {
    for (int i = 0; i < frames; ++i)
        stepFrame();
}

bool HeadlessLoop::screenshot(const std::string& path) {
    if (!m_renderer) {
        ve::log("screenshot: not rendering, %s not written", path.c_str());
        return false;
    }
    return FrameDrawer::screenshot(*m_renderer, m_options.debugBoxes, path);
}

} // namespace ve
