/*
 * Builds a character as a tree of sprites from a table row, then swaps part pictures and runs
 * looping animations on them. The constructor fills m_parts in row order, and that index is how
 * later calls name a part; they go through part(), so entries for absent parts are skipped. The
 * rig holds plain pointers while the node tree owns the sprites, so it must not be used after its
 * root is gone. startLoops tags its actions and notes the parts, which lets stopLoops end those
 * loops and leave other movement running.
 */
#include "phases/kit/CharacterRig.h"

#include "engine/Log.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/Animate.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Sprite.h"
#include "phases/kit/SceneBuild.h"

CharacterRig::CharacterRig(ve::Node& root, const RigRow& row) {
    for (std::size_t i = 0; i < row.parts.size(); ++i) {
        const RigPart& spec = row.parts[i];
        const int index = static_cast<int>(i);
        ve::Node* parent = &root;
        if (spec.parent != RigPart::kRoot) {
            // Parents come first; a row naming a later part is a table fault, not a crash.
            if (spec.parent < 0 || spec.parent >= index) {
                ve::log("CharacterRig: %s[%d] hangs on part %d, which is not built before it; put on the root",
                        row.name, index, spec.parent);
            } else {
                parent = m_parts[static_cast<std::size_t>(spec.parent)];
            }
        }
        // A part without its own picture takes a numbered one from the row: firstNumber 1 and
        // index 4 give number 5.
        auto sprite = ve::Sprite::create(spec.picture ? std::string(spec.picture)
                                                      : SceneBuild::picture(row.pattern, row.firstNumber + index));
        sprite->setName(spec.name ? std::string(spec.name) : SceneBuild::indexed(row.name, index));
        sprite->setAnchorPoint(spec.anchor);
        sprite->setPosition(spec.position);
        sprite->setOpacity(spec.opacity);
        sprite->setVisible(spec.visible);
        // Stored for each row entry, even one put on the root by the check above, so indices keep
        // matching the table.
        m_parts.push_back(sprite.get());
        parent->addChild(sprite, spec.z);
    }
}

ve::Sprite* CharacterRig::part(int index) const {
    // Callers may ask past the end and get null; the phase code relies on this to fill fixed
    // arrays.
    return index >= 0 && index < partCount() ? m_parts[static_cast<std::size_t>(index)] : nullptr;
}

void CharacterRig::show(const RigExpression& expression) {
    for (const RigPicture& picture : expression.pictures)
        if (ve::Sprite* sprite = part(picture.part))
            sprite->setTexture(picture.picture);
}

void CharacterRig::startLoops(const std::vector<RigLoop>& loops) {
    for (const RigLoop& loop : loops) {
        ve::Sprite* sprite = part(loop.part);
        if (!sprite)
            continue;
        // Three frames of 0.1 s last 0.3 s; without frames, 2 s hidden and 0.2 s shown last 2.2 s.
        const float length = loop.frames.empty() ? loop.hiddenFor + loop.shownFor
                                                 : loop.frameTime * static_cast<float>(loop.frames.size());
        if (!(length > 0)) { // a loop of no length would spin within one frame
            ve::log("CharacterRig: the loop on %s has no length; not started", sprite->getName().c_str());
            continue;
        }
        // Starting again replaces the part's old loop. Only the tagged action stops, so a bobbing
        // on the same sprite goes on.
        sprite->stopActionByTag(kLoopTag);
        ve::RefPtr<ve::ActionInterval> once;
        if (!loop.frames.empty()) {
            std::vector<std::string> frames;
            for (int frame : loop.frames)
                frames.push_back(SceneBuild::picture(loop.framePattern.c_str(), frame));
            once = ve::Animate::create(std::move(frames), loop.frameTime);
        } else {
            ve::Node* node = sprite;
            // Each turn begins hidden, so the part vanishes as soon as the loop starts.
            once = ve::Sequence::create(ve::CallFunc::create([node] { node->setOpacity(0); }),
                                        ve::DelayTime::create(loop.hiddenFor),
                                        ve::CallFunc::create([node] { node->setOpacity(255); }),
                                        ve::DelayTime::create(loop.shownFor));
        }
        auto forever = ve::RepeatForever::create(once);
        forever->setTag(kLoopTag);
        sprite->runAction(forever);
        m_loopParts.push_back(loop.part);
    }
}

void CharacterRig::stopLoops() {
    // A part keeps the picture or opacity it had when stopped, so a blink caught in its hidden
    // phase stays hidden.
    for (int index : m_loopParts)
        if (ve::Sprite* sprite = part(index))
            sprite->stopActionByTag(kLoopTag);
    m_loopParts.clear();
}
