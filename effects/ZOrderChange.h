#pragma once

#include <cstdint>

#include "engine/core/ActionInterval.h"

// Sets the target's z-order at its moment in a sequence (it has no length of its own).
class ZOrderChange : public ve::ActionInterval {
public:
    static ve::RefPtr<ZOrderChange> create(const unsigned int& zOrder);
    bool init(unsigned int zOrder);

    void startWithTarget(ve::Node* target) override;
    void update(float) override {}
    ve::RefPtr<ve::Action> reverse() const override { return clone(); }
    ve::RefPtr<ve::Action> clone() const override { return create(zOrder); }

    std::uint32_t getZOrder() const { return zOrder; }

private:
    std::uint32_t zOrder = 0;
};
