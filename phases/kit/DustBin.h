#pragma once

#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Sprite.h"

// The dust bin under the screen's bottom edge: its parts, its hidden drop target and where they sit.
struct DustBinRow {
    const char* partPicture; // printf pattern, parts from 1
    std::vector<int> partZ;  // one per part
    ve::Vec2 partsOn, partsOff;
    ve::Vec2 targetOn, targetOff;
    float showTime, hideTime; // the parts count as busy this long after a show or hide
    int targetZ;
};

// A shape dragged near the bottom shows the bin; dropped on its target it is thrown away.
class DustBin {
public:
    void build(ve::Node& parent, const DustBinRow& row, const char* targetPicture);
    void show();
    void hide();
    // Moving in or out: a shape may not be picked up meanwhile.
    bool busy() const;
    bool takes(ve::Node& item) const;

    std::vector<ve::Sprite*> dustbinParts;
    ve::Sprite* dustbinTarget = nullptr;

private:
    void placeAll(ve::Vec2 parts, ve::Vec2 target, float time);

    DustBinRow m_row{};
};
