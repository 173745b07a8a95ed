// The pony's expressions, the voice lines, Done and the final buttons.
#include "app/demoClass.h"
#include "effects/ParticleSetup.h"
#include "engine/Log.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/Animate.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Random.h"
#include "engine/data/FileUtils.h"
#include "engine/render/RenderTexture.h"
#include "phases/ponyview/HourseView.h"
#include "screens/PhaseGlobals.h"

using namespace PonyViewCatalogue;

namespace {

ve::RefPtr<ve::FiniteTimeAction> later(float delay, std::function<void()> call) {
    return ve::Sequence::create(ve::DelayTime::create(delay), ve::CallFunc::create(std::move(call)));
}

} // namespace

// --- expressions: the follow-ups run as actions on the layer, so each expression cancels the last one's ---

void HourseView::Random_Animation(float) {
    if (idleCount > kIdleLimit) {
        Sad_Animation();
        return;
    }
    switch (ve::Random::global().next() % 10) {
    case 0:
    case 3: Happy_Animation(); break;
    case 1:
    case 2: Normal_Animation(); break;
    default: EyeAnimation(); break;
    }
}

void HourseView::Happy_Animation() {
    if (eyebrow)
        eyebrow->setTexture("p5_eyebrow_happy.png");
    if (lips)
        lips->setTexture("p5_Lips_happy.png");
    stopAllActions();
    runAction(later(1.0f, [this] { Normal_Animation(); }));
}

void HourseView::Normal_Animation(float) {
    ++idleCount;
    if (eyebrow)
        eyebrow->setTexture("p5_eyebrow_normal.png");
    if (lips)
        lips->setTexture("p5_Lips_normal.png");
    if (eye)
        eye->setTexture("p5_eyeni.png");
    stopAllActions();
    runAction(later(1.0f, [this] { Random_Animation(); }));
}

void HourseView::Sad_Animation() {
    if (eyebrow)
        eyebrow->setTexture("p5_eyebrow_sad.png");
    if (lips)
        lips->setTexture("p5_Lips_sad.png");
    if (eye) {
        eye->stopAllActions();
        eye->setTexture("p5_eyeni_sad.png");
    }
    stopAllActions();
    runAction(later(1.0f, [this] { Sad_EyeBlink(); }));
}

void HourseView::EyeAnimation() {
    if (eye)
        eye->runAction(ve::Animate::create({"p5_eyeni_close.png", "p5_eyeni.png"}, 0.15f));
}

void HourseView::Sad_EyeBlink(float) {
    // The blink closes and opens on the sad eye, so the sad face stays whole until the next touch.
    if (eye)
        eye->runAction(ve::Animate::create({"p5_eyeni_close.png", "p5_eyeni_sad.png"}, 0.15f));
}

// --- voice lines ---

void HourseView::PalyVocal(float) {
    if (const char* line = stepVoice(vocalIndex))
        ve::audio().playEffect(line);
}

void HourseView::RandomVocal() {
    const std::vector<const char*>& lines = compliments();
    ve::audio().playEffect(lines[ve::Random::global().next() % lines.size()]);
    vocalBusy.lock(2.1f);
}

// --- Done and the final buttons ---

void HourseView::pressDone() {
    phaseFinished = true;
    // The tools are put away for good: one still on its way in stays away.
    unschedule("ToolEntry");
    doneButton->stopAllActions();
    doneButton->setScale(uniformScale);
    doneButton->runAction(ve::EaseBackInOut::create(ve::Sequence::create(
        ve::ScaleTo::create(0.25f, 1.1f * uniformScale), ve::ScaleTo::create(0.25f, uniformScale))));
    ve::audio().playEffect("Other button.mp3");
    touchInput.lock(2.1f);
    HideOnShare();

    doneButton->setVisible(false);
    for (ve::Sprite* button : {finalHomeButton, shareButton, cameraButton})
        if (button)
            button->setVisible(true);
    if (finalHomeButton)
        finalHomeButton->runAction(ve::RepeatForever::create(
            ve::Sequence::create(ve::DelayTime::create(0.3f), ve::ScaleTo::create(0.4f, 1.1f * uniformScale),
                                 ve::ScaleTo::create(0.4f, uniformScale))));
    if (cameraButton) {
        cameraButton->setScale(0);
        cameraButton->runAction(ve::RepeatForever::create(
            ve::Sequence::create(ve::DelayTime::create(0.5f), ve::ScaleTo::create(0.4f, 1.2f * uniformScale),
                                 ve::ScaleTo::create(0.4f, 1.1f * uniformScale))));
    }

    vocalBusy.lock(5.0f);
    if (ParticleHourseView)
        ParticleHourseView->ResetParticle(true, {0, 0}, 1.0f, true);
    ve::audio().playEffect("look the unicorn is totaly ready now.mp3");
    vocalIndex = 5;
    after(2.3f, "PalyVocal", &HourseView::PalyVocal);
}

void HourseView::pressFinalHome() {
    finalHomeButton->stopAllActions();
    finalHomeButton->setScale(uniformScale);
    ve::audio().playEffect("Other button.mp3");
    leaveToLevelScreen();
}

void HourseView::pressShare() {
    shareBusy.lock(2.0f);
    ve::audio().playEffect("Other button.mp3");
    shareButton->runAction(ve::EaseBackInOut::create(ve::Sequence::create(
        ve::ScaleTo::create(0.25f, 1.1f * uniformScale), ve::ScaleTo::create(0.25f, uniformScale))));
    // A picture that is not complete on disk must never reach the share sheet.
    if (shareCapture())
        demoClass::Open_Share_Sheet();
}

bool HourseView::shareCapture() {
    auto canvas = ve::RenderTexture::create(1024, 768);
    if (!canvas) {
        ve::log("HourseView: no canvas for \"%s\"; nothing shared", kShareFile);
        return false;
    }
    canvas->setPosition(kCentre);
    // The host's shrink sits on this layer; the picture shows the full height.
    const float ownY = getScaleY();
    setScaleY(1);
    ve::Node* hidden[] = {cameraButton, shareButton, finalHomeButton};
    bool wasVisible[3] = {};
    for (int i = 0; i < 3; ++i)
        if (hidden[i]) {
            wasVisible[i] = hidden[i]->isVisible();
            hidden[i]->setVisible(false);
        }
    const bool drawn = canvas->beginWithClear({0, 0, 0, 255});
    if (drawn) {
        canvas->draw(*this);
        canvas->end();
    }
    for (int i = 0; i < 3; ++i)
        if (hidden[i])
            hidden[i]->setVisible(wasVisible[i]);
    setScaleY(ownY);
    if (!drawn || !canvas->saveToFile(kShareFile, ve::ImageFormat::PNG)) {
        ve::log("HourseView: \"%s\" could not be drawn or saved; nothing shared", kShareFile);
        return false;
    }
    ++m_sharesSaved;
    const std::string path = ve::FileUtils::instance().writablePathFor(kShareFile).value_or(kShareFile);
    ve::log("Image Captured Successfully %s", path.c_str());
    return true;
}
