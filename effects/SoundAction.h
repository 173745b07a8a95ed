#pragma once

#include <cstdint>
#include <string>

#include "engine/core/ActionInterval.h"

// Plays a sound effect for a fixed span inside an action sequence; the sound is cut when the action
// stops (its time is over, a sequence moves past it, or its node's actions are stopped).
class SoundAction : public ve::ActionInterval {
public:
    static ve::RefPtr<SoundAction> create(const std::string& fileName, float duration);
    bool init(const std::string& fileName, float duration);

    void startWithTarget(ve::Node* target) override;
    void stop() override;
    void update(float) override {}
    ve::RefPtr<ve::Action> reverse() const override;
    ve::RefPtr<ve::Action> clone() const override;

    const std::string& getFileName() const { return fileName; }
    std::uint32_t getID() const { return effectId; }

private:
    std::string fileName;
    std::uint32_t effectId = 0;
};
