/*
 * Ties one sound effect to the running time of an action: starting the action plays the file and
 * keeps the returned id, and stopping it uses that id to cut the sound.
 */
#include "effects/SoundAction.h"

#include "engine/audio/AudioEngine.h"

ve::RefPtr<SoundAction> SoundAction::create(const std::string& fileName, float duration) {
    return ve::create<SoundAction>(fileName, duration);
}

bool SoundAction::init(const std::string& file, float duration) {
    initWithDuration(duration);
    fileName = file;
    effectId = 0;
    return true;
}

void SoundAction::startWithTarget(ve::Node* target) {
    ve::ActionInterval::startWithTarget(target);
    effectId = ve::audio().playEffect(fileName, false);
}

void SoundAction::stop() {
    ve::ActionInterval::stop();
    // Id 0 means nothing was started; stopping it would be a stray call.
    if (effectId != 0)
        ve::audio().stopEffect(effectId);
}

// A sound has no backwards form, so the reverse is a plain copy. Copies start with id 0 and cannot
// stop this action's sound.
ve::RefPtr<ve::Action> SoundAction::reverse() const { return create(fileName, getDuration()); }
ve::RefPtr<ve::Action> SoundAction::clone() const { return create(fileName, getDuration()); }
