/*
 * Turns the elapsed fraction of a timed action into a frame index and shows that frame's picture
 * on the target sprite. init loads and holds the pictures until the destructor; startWithTarget
 * notes the sprite and its current picture, update swaps frames, and stop may put the noted
 * picture back.
 */
#include "engine/core/Animate.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/core/Sprite.h"
#include "engine/core/TextureCache.h"

namespace ve {

bool Animate::init(std::vector<std::string> frames, float delayPerFrame, bool restoreOriginalFrame) {
    if (frames.empty()) {
        ve::log("Animate: no frames given");
        return false;
    }
    m_frames = std::move(frames);
    for (const std::string& frame : m_frames) {
        m_pictures.push_back(TextureCache::instance().addImage(frame));
        m_pictures.back()->holdForLater();
    }
    m_delay = delayPerFrame;
    m_restore = restoreOriginalFrame;
    return initWithDuration(delayPerFrame * static_cast<float>(m_frames.size()));
}

Animate::~Animate() {
    // Pairs with the holdForLater calls in init; if init refused an empty list, there is nothing
    // to release.
    for (const RefPtr<Texture>& picture : m_pictures)
        picture->releaseForLater();
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_sprite = dynamic_cast<Sprite*>(target);
    if (!m_sprite)
        ve::log("Animate: target '%s' is not a sprite; frames not shown", target->getName().c_str());
    m_originalFrame = m_sprite ? m_sprite->getTextureName() : std::string();
    // No frame has index -1, so the first update sets a picture even for frame 0.
    m_lastFrame = -1;
}

void Animate::update(float t) {
    if (!m_sprite)
        return;
    const int count = static_cast<int>(m_frames.size());
    // With 4 frames, t = 0.5 gives index 2; t = 1 gives 4, which the clamp brings back to 3.
    int index = static_cast<int>(t * count);
    index = std::clamp(index, 0, count - 1);
    if (index != m_lastFrame) {
        m_sprite->setTexture(m_frames[static_cast<std::size_t>(index)]);
        m_lastFrame = index;
    }
}

void Animate::stop() {
    if (m_restore && m_sprite && !m_originalFrame.empty())
        m_sprite->setTexture(m_originalFrame);
    m_sprite = nullptr;
    ActionInterval::stop();
}

RefPtr<Action> Animate::reverse() const {
    std::vector<std::string> reversed(m_frames.rbegin(), m_frames.rend());
    return create(std::move(reversed), m_delay, m_restore);
}

} // namespace ve
