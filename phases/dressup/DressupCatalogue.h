#pragma once

#include <string>
#include <vector>

#include "engine/core/Geometry.h"

// The wardrobe's three kinds of item, in the order of their category buttons (tags 1 to 3).
enum class DressupKind { Dress = 1, Hair = 2, Flower = 3 };

// One category of the wardrobe: its items, how they page, how they fly and what they put on.
// Item indices run from 1; pictures are printf patterns taking the index.
struct DressupCategory {
    DressupKind kind;
    int buttonTag;
    const char* name; // node names: "dressItems[0]" is item 1
    int itemCount;
    int itemTagBase; // item tag = base + index
    const char* panelPicture;
    const char* wornPicture;     // on the character's `dress`, `hair` or `flower`
    const char* wornBackPicture; // on `hairBack`; null for the other kinds
    const char* flyerPicture;
    std::vector<std::vector<int>> pages; // item indices per page; items on no page are never shown
    float pagedScaleY;                   // the height an item grows to when a page turns
    bool shownAtStart;                   // the dresses' first page is on show when the scene opens
    float startCollapsedScaleY;          // the height of the other items at the start
    // Pop of the tapped item: step time of each half and the scale it settles at.
    float popStep;
    float popEnd;
    // The flyer's flight onto the character.
    float flyerScale;
    float flyerScaleTime;
    ve::Vec2 target;
    float flightTime;
    // What a second tap on the worn item puts back; a null picture hides the part.
    const char* defaultPicture;
    const char* defaultBackPicture;
};

namespace DressupCatalogue {

// Panel slots of the first, second and third item of a page.
constexpr float kSlotX = 280;
constexpr float kSlotY[3] = {520, 350, 190};

const std::vector<DressupCategory>& categories();
// Null outside 1..3.
const DressupCategory* byButtonTag(int tag);
const DressupCategory& of(DressupKind kind);

// printf pattern with one %d, filled with the index.
std::string picture(const char* pattern, int index);
// The page an item is on and its slot there; -1 for both when it is on no page.
int pageOf(const DressupCategory& category, int index);
int slotOf(const DressupCategory& category, int index);
int lastPage(const DressupCategory& category);

} // namespace DressupCatalogue
