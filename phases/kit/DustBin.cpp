#include "phases/kit/DustBin.h"

#include <cstdio>

#include "engine/core/IntervalActions.h"

void DustBin::build(ve::Node& parent, const DustBinRow& row, const char* targetPicture) {
    m_row = row;
    for (std::size_t i = 0; i < row.partZ.size(); ++i) {
        char name[128];
        std::snprintf(name, sizeof name, row.partPicture, static_cast<int>(i) + 1);
        auto part = ve::Sprite::create(name);
        part->setName("dustbinParts[" + std::to_string(i) + "]");
        part->setPosition(row.partsOff);
        dustbinParts.push_back(part.get());
        parent.addChild(part, row.partZ[i]);
    }
    auto target = ve::Sprite::create(targetPicture);
    dustbinTarget = target.get();
    dustbinTarget->setName("dustbinTarget");
    dustbinTarget->setPosition(row.targetOff);
    dustbinTarget->setVisible(false);
    parent.addChild(target, row.targetZ);
}

void DustBin::placeAll(ve::Vec2 parts, ve::Vec2 target, float time) {
    // The moves go nowhere: they only keep the bin busy for their length.
    for (ve::Sprite* part : dustbinParts) {
        part->stopAllActions();
        part->setPosition(parts);
        part->runAction(ve::MoveTo::create(time, parts));
    }
    dustbinTarget->stopAllActions();
    dustbinTarget->setPosition(target);
    dustbinTarget->runAction(ve::MoveTo::create(time, target));
}

void DustBin::show() { placeAll(m_row.partsOn, m_row.targetOn, m_row.showTime); }
void DustBin::hide() { placeAll(m_row.partsOff, m_row.targetOff, m_row.hideTime); }

bool DustBin::busy() const { return !dustbinParts.empty() && dustbinParts[0]->numberOfRunningActions() > 0; }

bool DustBin::takes(ve::Node& item) const { return item.boundingBox().intersectsRect(dustbinTarget->boundingBox()); }
