#include "phases/kit/PinchPanel.h"

#include <cstdio>

#include "engine/audio/AudioEngine.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/IntervalActions.h"

namespace {

// Scales step by a tenth in floats: a limit reached by steps must count as reached.
constexpr float kSlack = 1e-3f;

} // namespace

void PinchPanel::build(ve::Node& parent, const PinchRow& row, float uniformScale, int z) {
    m_row = row;
    m_uniform = uniformScale;
    auto panel = ve::Sprite::create(row.panelPicture);
    pinchPanel = panel.get();
    pinchPanel->setName("pinchPanel");
    pinchPanel->setPosition(row.offAt);
    parent.addChild(panel, z);

    auto preview = ve::Sprite::create(row.previewPicture);
    pinchPreview = preview.get();
    pinchPreview->setName("pinchPreview");
    pinchPreview->setPosition(row.previewAt);
    pinchPreview->setScale(row.previewScale);
    pinchPanel->addChild(preview, 1);

    for (std::size_t b = 0; b < row.buttonsAt.size(); ++b) {
        char name[128];
        std::snprintf(name, sizeof name, row.buttonPicture, static_cast<int>(b) + 1);
        auto button = ve::Sprite::create(name);
        button->setName("pinchButtons[" + std::to_string(b) + "]");
        button->setPosition(row.buttonsAt[b]);
        pinchButtons.push_back(button.get());
        pinchPanel->addChild(button, 1);
    }
}

void PinchPanel::show() {
    ve::audio().playEffect(m_row.showSound);
    pinchPanel->runAction(ve::MoveTo::create(m_row.slideTime, ve::Vec2(m_row.onX, pinchPanel->getPositionY())));
}

void PinchPanel::hide() {
    pinchPanel->runAction(ve::MoveTo::create(m_row.slideTime, ve::Vec2(m_row.offAt.x, pinchPanel->getPositionY())));
}

bool PinchPanel::idle() const { return pinchPanel->numberOfRunningActions() == 0; }

int PinchPanel::buttonAt(ve::Vec2 point) const {
    ve::Node* parent = pinchPanel->getParent();
    const ve::Vec2 p = parent ? pinchPanel->convertToNodeSpace(parent->convertToWorldSpace(point)) : point;
    for (std::size_t b = 0; b < pinchButtons.size(); ++b) {
        ve::Sprite* button = pinchButtons[b];
        if (button->numberOfRunningActions() == 0 && button->getOpacity() > m_row.dimmed &&
            button->boundingBox().containsPoint(p))
            return static_cast<int>(b) + 1;
    }
    return 0;
}

void PinchPanel::press(int button, ve::Node& shape) {
    if (button < 1 || button > static_cast<int>(pinchButtons.size()))
        return;
    pinchButtons[static_cast<std::size_t>(button - 1)]->runAction(
        ve::Sequence::create(ve::ScaleTo::create(0.1f, 0.95f), ve::ScaleTo::create(0.1f, 1.0f)));
    ve::audio().playEffect(m_row.pressSound);
    const float step = m_row.scaleStep * m_uniform;
    const float sx = shape.getScaleX(), sy = shape.getScaleY();
    switch (button) {
    case TurnRight: shape.setRotation(shape.getRotation() + m_row.turnStep); break;
    case TurnLeft: shape.setRotation(shape.getRotation() - m_row.turnStep); break;
    case Grow:
        setOpacity(Shrink, 255);
        if (sx < maxScale() - kSlack && sy < maxScale() - kSlack)
            shape.setScale(sx + step);
        if (shape.getScaleX() >= maxScale() - kSlack && shape.getScaleY() >= maxScale() - kSlack)
            setOpacity(Grow, m_row.dimmed);
        break;
    case Shrink:
        setOpacity(Grow, 255);
        if (sx > minScale() + kSlack && sy > minScale() + kSlack)
            shape.setScale(sx - step);
        if (shape.getScaleX() <= minScale() + kSlack && shape.getScaleY() <= minScale() + kSlack)
            setOpacity(Shrink, m_row.dimmed);
        break;
    default: break;
    }
}

void PinchPanel::resetLimits() {
    setOpacity(Grow, 255);
    setOpacity(Shrink, 255);
}

void PinchPanel::setPreview(const std::string& picture) { pinchPreview->setTexture(picture); }

void PinchPanel::setOpacity(int button, std::uint8_t opacity) {
    if (button >= 1 && button <= static_cast<int>(pinchButtons.size()))
        pinchButtons[static_cast<std::size_t>(button - 1)]->setOpacity(opacity);
}
