// The four tools: their entry, holding and rubbing, the rinse and the end of each step.
#include <cmath>

#include "app/Globals.h"
#include "effects/ParticleSetup.h"
#include "engine/Log.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/ActionInstant.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "phases/ponyview/HourseView.h"
#include "screens/PhaseGlobals.h"
#include "screens/SettingPanel.h"

using namespace PonyViewCatalogue;

namespace {

// Each leg takes `time`, so a full beat takes twice that: with 0.4 the tool shrinks or grows and
// returns to scale 1.0 every 0.8 s. The action never ends by itself, so whoever takes over the
// sprite has to stop its actions first.
ve::RefPtr<ve::Action> pulse(float to, float time) {
    return ve::RepeatForever::create(ve::Sequence::create(ve::ScaleTo::create(time, to), ve::ScaleTo::create(time, 1.0f)));
}

} // namespace

// ToolEntry is due at 1.2 s, ahead of PalyVocal at 2.0 s. `vocalIndex` is set before either runs,
// so the first line spoken is stepVoice(0).
void HourseView::StartingVocal(float) {
    ve::audio().playEffect("lets clean the unicorn.mp3");
    vocalIndex = 0;
    after(2.0f, "PalyVocal", &HourseView::PalyVocal);
    after(1.2f, "ToolEntry", &HourseView::ToolEntry);
}

// Brings in the tool that `tool` names and sets up its step. A null row means `tool` is outside 1
// to 4, so past the early return `tool - 1` is a valid index for the four tools' homes.
void HourseView::ToolEntry(float) {
    const PonyToolRow* row = PonyViewCatalogue::toolRow(tool);
    ve::Sprite* entering = currentTool();
    if (!row)
        return;
    if (hintArrow)
        hintArrow->setRotation(row->hintRotation);
    if (entering) {
        entering->stopAllActions();
        entering->runAction(ve::MoveTo::create(0.4f, toolHomes[static_cast<std::size_t>(tool - 1)]));
        entering->runAction(pulse(0.95f, 0.4f));
    }
    // Tool 1 rubs against soapPoints, while tools 3 and 4 share rubPoints. The shower has `rubs`
    // false and gets no checkpoints, because rinse() judges its progress by the foam's opacity.
    if (m_wash && row->rubs) {
        std::vector<ve::Sprite*>& points = row->goal == PonyGoal::SoapPoints ? soapPoints : rubPoints;
        m_wash->setCheckpoints(std::vector<ve::Node*>(points.begin(), points.end()));
    }
    if (row->goal == PonyGoal::Rinse) {
        if (showerSpot)
            showerSpot->runAction(ve::MoveTo::create(0.4f, kSpotRest));
        if (water)
            water->runAction(ve::MoveTo::create(0.4f, kSpotRest));
    }
    // ToolDone puts a hold on touchInput. It is let go here after 0.4 s, the same time the tool
    // needs to slide home.
    touchInput.clearAfter(0.4f);
    Indication(row->indication[0], row->indication[1], row->indication[2], row->indication[3]);
    ve::audio().playEffect("object entry.mp3");
}

// Draws the pony's present look onto the wash canvas and brings forward what rubbing will uncover.
// ToolDone schedules it after it has raised `tool`, so the number here is that of the coming step:
// 3 means the shower has just ended and the wand is next.
void HourseView::ForVisit(float) {
    ve::log("tool number is  %d", tool);
    if (m_wash) {
        std::vector<ve::Node*> cover;
        // One index walks both arrays, so magicParts must be at least as long as ponyParts; the
        // catalogue gives four rows to each. At tool 4 the magic parts are included because they
        // are what the wand has just revealed.
        for (std::size_t i = 0; i < ponyParts.size(); ++i) {
            cover.push_back(ponyParts[i]);
            if (tool == 4)
                cover.push_back(magicParts[i]);
        }
        cover.push_back(body);
        m_wash->drawCover(cover);
    }
    // The picture that rubbing reveals comes forward; the canvas, set last, stays above it.
    if (tool == 1 && foamBody)
        foamBody->setZOrder(5);
    if (tool == 3)
        for (ve::Sprite* part : magicParts)
            if (part)
                part->setZOrder(1);
    if (tool == 4)
        for (ve::Sprite* part : combedParts)
            if (part)
                part->setZOrder(5);
    if (washCanvas)
        washCanvas->setZOrder(5);
}

// Progress must not carry over from one tool to the next. Tools 3 and 4 rub the same points, so
// without this reset the brush would begin with the wand's hits already counted.
void HourseView::ClearRender() {
    if (m_wash) {
        m_wash->clear();
        m_wash->resetHits();
    }
    for (ve::Sprite* point : rubPoints)
        if (point)
            point->setScale(1);
}

void HourseView::Indication(float x1, float y1, float x2, float y2) {
    if (!hintArrow)
        return;
    hintArrow->stopAllActions();
    // It starts on its loop, not from where it was parked, and shows after the wait.
    hintArrow->setPosition(x1, y1);
    hintArrow->setOpacity(0);
    // A fade of zero length works as a switch: the arrow stays invisible for 0.5 s and then shows
    // at full opacity.
    hintArrow->runAction(ve::Sequence::create(ve::DelayTime::create(0.5f), ve::FadeIn::create(0)));
    // On the first pass the arrow is already at (x1, y1), so the first leg keeps it still for 0.52
    // s, just past the moment it appears. For tool 1 it then swings between y 466 and y 434.
    hintArrow->runAction(ve::RepeatForever::create(
        ve::Sequence::create(ve::MoveTo::create(0.52f, {x1, y1}), ve::MoveTo::create(0.52f, {x2, y2}))));
}

// Tag 1 marks the tool as held; moveTool and releaseTool ignore a tool without it. The slide and
// the pulse are stopped first, or they would pull the sprite away from the finger.
void HourseView::pickUpTool(ve::Sprite* held) {
    if (doneButton)
        doneButton->setVisible(false);
    if (settingPanel())
        settingPanel()->HideSettingPanel();
    held->stopAllActions();
    held->setTag(1);
    if (hintArrow)
        hintArrow->setOpacity(0);
    if (pathArrow)
        pathArrow->setOpacity(255);
    ve::audio().playEffect("tap button.mp3");
}

// moveTool calls this on every move, so sfxBusy lets only the first call start a loop. The id is
// kept because stopToolSound needs it. A null file, as in the shower's row, starts nothing.
void HourseView::loopToolSound(const char* file) {
    if (sfxBusy || !file)
        return;
    sfxBusy.hold();
    loopSoundId = ve::audio().playEffect(file, true);
}

void HourseView::stopToolSound() {
    ve::audio().stopEffect(loopSoundId);
    sfxBusy.clear();
}

void HourseView::moveTool(ve::Vec2 point, ve::Vec2 previous) {
    const PonyToolRow* row = PonyViewCatalogue::toolRow(tool);
    ve::Sprite* held = currentTool();
    if (!row || !held || held->getTag() != 1)
        return;
    if (hintArrow)
        hintArrow->setOpacity(0);

    if (row->goal == PonyGoal::Rinse) {
        // waterOn makes the particle system start once per hold; without it each move would
        // restart the spray. releaseTool and ToolDone clear it again.
        if (!waterOn && water) {
            waterOn = true;
            water->resetSystem();
        }
        held->setPosition(point);
        if (water)
            water->setPosition(point + kWaterBelowFinger);
        if (showerSpot)
            showerSpot->setPosition(point + kSpotFromFinger);
        loopToolSound("Shower.mp3");
    } else {
        held->setPosition(point + row->hold);
    }
    const ve::Rect foam = foamArea();
    // This looks at the eraser's place before the present move is rubbed in, so the sound and the
    // hidden path arrow follow from where the eraser already was.
    if (washEraser && foam.intersectsRect(washEraser->boundingBox())) {
        if (pathArrow)
            pathArrow->setOpacity(0);
        loopToolSound(row->rubSound);
    }
    if (showerSpot && foam.intersectsRect(showerSpot->boundingBox()) && pathArrow)
        pathArrow->setOpacity(0);

    if (row->rubs)
        rub(*row, point, previous);
    else
        rinse();
}

void HourseView::rub(const PonyToolRow& row, ve::Vec2 point, ve::Vec2 previous) {
    if (!m_wash)
        return;
    // The wand's stamp lands above the finger; the row says how far.
    m_wash->rub(point + row.stamp, previous + row.stamp);
    // ToolDone sets m_finger to -1, so further moves of the same finger no longer reach moveTool
    // and the step cannot end twice.
    if (m_wash->isComplete())
        ToolDone();
}

// Each move with the water spot over the foam takes one step of opacity away, so progress depends
// on the number of moves and not on time. Starting from the 255 that ToolDone sets after the soap,
// the foam reaches kRinsedAt (19) after 236 such moves.
void HourseView::rinse() {
    if (!foamBody || !showerSpot || !foamArea().intersectsRect(showerSpot->boundingBox()))
        return;
    if (foamBody->getOpacity() <= kRinseFloor)
        return;
    foamBody->setOpacity(static_cast<std::uint8_t>(foamBody->getOpacity() - 1));
    // The check for more than 0 keeps the unsigned value from wrapping round to 255, which would
    // make a faded spot fully visible again.
    for (ve::Sprite* spot : dirtSpots)
        if (spot && spot->getOpacity() > 0)
            spot->setOpacity(static_cast<std::uint8_t>(spot->getOpacity() - 1));
    if (foamBody->getOpacity() <= kRinsedAt)
        ToolDone();
}

// Position is taken as the centre. With sx() and sy() at 1 and the foam at (519, 380), the area
// runs from (239, 190) to (799, 570).
ve::Rect HourseView::foamArea() const {
    if (!foamBody)
        return {};
    const ve::Vec2 at = foamBody->getPosition();
    const float w = kFoamSize.width * sx(), h = kFoamSize.height * sy();
    return {at.x - w / 2, at.y - h / 2, w, h};
}

// Puts the tool down with its step unfinished: it goes home and can be taken again. When ToolDone
// has ended the step under the finger, m_finger is already -1 and the lift does not come here.
void HourseView::releaseTool() {
    ve::Sprite* held = currentTool();
    const PonyToolRow* row = PonyViewCatalogue::toolRow(tool);
    if (!held || !row || held->getTag() != 1)
        return;
    if (doneButton)
        doneButton->setVisible(true);
    if (washEraser)
        washEraser->setPosition(kParked);
    held->setTag(0);
    if (pathArrow)
        pathArrow->setOpacity(0);
    held->runAction(ve::MoveTo::create(0.4f, toolHomes[static_cast<std::size_t>(tool - 1)]));
    if (hintArrow)
        hintArrow->runAction(ve::Sequence::create(ve::DelayTime::create(0.5f), ve::FadeIn::create(0)));
    held->runAction(pulse(1.1f, 0.4f));
    touchInput.clearAfter(0.4f);
    if (row->goal == PonyGoal::Rinse) {
        waterOn = false;
        if (water)
            water->stopSystem();
        // The spot goes back to its rest place because the rinse may go on; ToolDone parks it far
        // away instead.
        if (showerSpot)
            showerSpot->setPosition(kSpotRest);
    }
    stopToolSound();
    if (settingPanel())
        settingPanel()->ShowSettingPanel();
    ve::audio().playEffect("put sound.mp3");
}

// Ends a step in two halves. Everything before `++tool` works on the finished tool, everything
// after it prepares the next. `row` stays usable across the change because it points into a static
// table.
void HourseView::ToolDone() {
    const PonyToolRow* row = PonyViewCatalogue::toolRow(tool);
    if (!row)
        return;
    ve::Sprite* done = currentTool();
    if (doneButton)
        doneButton->setVisible(true);
    if (settingPanel())
        settingPanel()->ShowSettingPanel();
    stopToolSound();
    touchInput.hold();
    m_finger = -1;
    if (ParticleHourseView)
        ParticleHourseView->ResetParticle(false, kToolDoneBurst, 0, true);
    if (done) {
        done->setTag(0);
        done->stopAllActions();
        // `leaving` is added to the home: in catalogue numbers tool 1 goes from (130, 311) to
        // (-370, 311), off the left edge.
        done->runAction(ve::MoveTo::create(0.5f, toolHomes[static_cast<std::size_t>(tool - 1)] + row->leaving));
    }
    ve::audio().playEffect("object exit.mp3");

    if (washEraser)
        washEraser->setPosition(kParked);
    // Full opacity here is the starting value that rinse() counts down from.
    if (row->goal == PonyGoal::SoapPoints && foamBody)
        foamBody->setOpacity(255);
    if (row->goal == PonyGoal::Rinse) {
        if (foamBody)
            foamBody->setOpacity(0);
        for (ve::Sprite* spot : dirtSpots)
            if (spot)
                spot->setPosition(kParked);
        waterOn = false;
        if (water)
            water->stopSystem();
        if (showerSpot)
            showerSpot->setPosition(kParked);
        ve::audio().playEffect("cool and refeshing.mp3");
    }
    ++tool;
    ClearRender();
    // A snapshot delay of 0.5 s comes before the next ToolEntry at 0.7 s, so the canvas is redrawn
    // before the new tool's checkpoints are set.
    if (row->snapshotDelay >= 0)
        after(row->snapshotDelay, "ForVisit", &HourseView::ForVisit);
    if (row->nextVoice >= 0) {
        vocalIndex = row->nextVoice;
        after(row->nextVoiceDelay, "PalyVocal", &HourseView::PalyVocal);
    }

    if (tool <= 4) {
        after(0.7f, "ToolEntry", &HourseView::ToolEntry);
        return;
    }
    if (settingPanel())
        settingPanel()->ShowSettingPanel();
    ve::log("tool done");
    // Scale 0 keeps the arrows out of sight whatever their opacity, even if a delayed fade-in
    // still runs. `tool` is now 5, for which toolRow gives null, so the tool methods return early.
    for (ve::Sprite* arrow : {hintArrow, pathArrow})
        if (arrow)
            arrow->setScale(0);
    after(1.0f, "PanelEntryEffect", &HourseView::PanelEntryEffect);
    completionCount = 1;
}
