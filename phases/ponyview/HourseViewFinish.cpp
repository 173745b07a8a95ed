// The pony's expressions, the voice lines, Done and the final buttons.
#include "effects/ParticleSetup.h"
#include "engine/Log.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/Animate.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Random.h"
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

// --- Done ---

void HourseView::finishPony() {
    phaseFinished = true;
    // The tools are put away for good: one still on its way in stays away.
    unschedule("ToolEntry");
    HideOnShare();
    if (m_finish)
        m_finish->showAfterCapture();
    vocalBusy.lock(5.0f);
    if (ParticleHourseView)
        ParticleHourseView->ResetParticle(true, {0, 0}, 1.0f, true);
    ve::audio().playEffect("look the unicorn is totaly ready now.mp3");
    vocalIndex = 5;
    after(2.3f, "PalyVocal", &HourseView::PalyVocal);
}
