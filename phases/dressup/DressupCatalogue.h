#pragma once

#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "phases/kit/Flyer.h"
#include "phases/kit/PagedPanel.h"
#include "screens/FinishButtons.h"

class Phase3_Dressup;
namespace ve {
class Sprite;
}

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
    PanelTabRow panel;           // pages of item indices; items on no page are never shown
    bool shownAtStart;           // the dresses' first page is on show when the scene opens
    float startCollapsedScaleY;  // the height of the other items at the start
    // Pop of the tapped item: step time of each half and the scale it settles at.
    float popStep;
    float popEnd;
    FlightRow flight; // the flyer's flight onto the character
    // What a second tap on the worn item puts back; a null picture hides the part.
    const char* defaultPicture;
    const char* defaultBackPicture;
};

// One part of the sister, in drawing order.
struct DressupPart {
    const char* name;
    ve::Sprite* Phase3_Dressup::*member;
    const char* picture;
    ve::Vec2 at;
    ve::Vec2 scale{1, 1};
    bool visible = true;
};

namespace DressupCatalogue {

// Panel slots of the first, second and third item of a page.
constexpr float kSlotX = 280;
constexpr float kSlotY[3] = {520, 350, 190};

const std::vector<DressupCategory>& categories();
// Null outside 1..3.
const DressupCategory* byButtonTag(int tag);
const DressupCategory& of(DressupKind kind);

// The wardrobe panel's presses, sounds and dimmed arrows.
const PanelRow& wardrobe();
// Done, final home, share and camera.
const FinishRow& finish();
// The 22 parts of the sister, later ones drawn on top.
const std::vector<DressupPart>& characterParts();

// printf pattern with one %d, filled with the index.
std::string picture(const char* pattern, int index);
// The page an item is on and its slot there; -1 for both when it is on no page.
int pageOf(const DressupCategory& category, int index);
int slotOf(const DressupCategory& category, int index);

} // namespace DressupCatalogue
