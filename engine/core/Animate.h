#pragma once

#include <string>
#include <vector>

#include "engine/core/ActionInterval.h"
#include "engine/core/Texture.h"

namespace ve {

class Sprite;

// Flip-book on a sprite: swaps its picture through the named frames, `delayPerFrame` seconds each.
// With restoreOriginalFrame the picture the sprite had at the start comes back when it stops.
// It holds its frames' pictures while it lives, so a screen change does not release the frames not
// showing at that moment, and the window can read them before they are due.
class Animate : public ActionInterval {
public:
    static RefPtr<Animate> create(std::vector<std::string> frames, float delayPerFrame, bool restoreOriginalFrame = false) {
        return ve::create<Animate>(std::move(frames), delayPerFrame, restoreOriginalFrame);
    }
    bool init(std::vector<std::string> frames, float delayPerFrame, bool restoreOriginalFrame);
    ~Animate() override;

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    RefPtr<Action> clone() const override { return create(m_frames, m_delay, m_restore); }
    RefPtr<Action> reverse() const override;

    const std::vector<std::string>& frames() const { return m_frames; }

private:
    std::vector<std::string> m_frames;
    std::vector<RefPtr<Texture>> m_pictures;
    float m_delay = 0;
    bool m_restore = false;
    Sprite* m_sprite = nullptr;
    std::string m_originalFrame;
    int m_lastFrame = -1;
};

} // namespace ve
