/*
 * Collects the nodes of a potion station in one plain struct, with no logic beyond a count of the
 * items. The raw pointers and the array slots start null, so a node that is not set can be told by
 * a null test. The struct has no destructor and releases nothing: destroying or copying it leaves
 * the nodes as they are.
 */
#pragma once

#include <array>
#include <vector>

#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"
#include "phases/bottlemaker/BottleMakerCatalogue.h"

namespace ve {
class ParticleSystem;
class ProgressTimer;
} // namespace ve

// The nodes of one potion station (views 3, 5 and 6); its variant row says what differs.
struct PotionView {
    const PotionVariant* variant = nullptr;
    ve::Layer* layer = nullptr;

    std::array<ve::Sprite*, 3> backgrounds{};
    ve::Sprite* stone = nullptr;
    ve::Sprite* fire = nullptr;
    ve::Sprite* wand = nullptr;
    ve::Sprite* bowlBack = nullptr;
    ve::Sprite* bowlFront = nullptr;
    ve::Sprite* liquid = nullptr;
    ve::ParticleSystem* bubbles = nullptr;
    std::vector<ve::Sprite*> items;
    std::vector<ve::Sprite*> itemArrows;
    std::vector<ve::Sprite*> itemShadows;
    std::vector<ve::Vec2> homePoints;
    std::vector<ve::Vec2> bowlPoints;
    std::vector<bool> inBowl;
    ve::Sprite* spoon = nullptr;
    ve::Sprite* sugar = nullptr;
    ve::Sprite* sugarPour = nullptr;
    ve::Sprite* sugarInBowl = nullptr;
    std::array<ve::Sprite*, 6> pourBowls{};
    std::array<ve::Sprite*, 3> jars{};
    ve::ProgressTimer* jarFill = nullptr;
    std::array<ve::Sprite*, BottleMakerCatalogue::kPotionHints> hints{};

    // Counts `items` alone; the other vectors have sizes of their own.
    int pieces() const { return static_cast<int>(items.size()); }
};
