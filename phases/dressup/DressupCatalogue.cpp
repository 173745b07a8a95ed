#include "phases/dressup/DressupCatalogue.h"

#include <cstdio>

namespace DressupCatalogue {

const std::vector<DressupCategory>& categories() {
    static const std::vector<DressupCategory> table = {
        {.kind = DressupKind::Dress, .buttonTag = 1, .name = "dress", .itemCount = 10, .itemTagBase = 10,
         .panelPicture = "phase3_panel_dress0%d.png", .wornPicture = "phase3_dress0%d.png",
         .wornBackPicture = nullptr, .flyerPicture = "phase3_dress0%d.png",
         .pages = {{2, 3, 4}, {5, 6, 7}, {8, 9, 10}}, .pagedScaleY = 0.9f, .shownAtStart = true,
         .startCollapsedScaleY = 0.9f, .popStep = 0.25f, .popEnd = 0.9f, .flyerScale = 1.0f,
         .flyerScaleTime = 0.5f, .target = {679, 340}, .flightTime = 0.5f,
         .defaultPicture = "phase3_dress01.png", .defaultBackPicture = nullptr},
        {.kind = DressupKind::Hair, .buttonTag = 2, .name = "hair", .itemCount = 6, .itemTagBase = 200,
         .panelPicture = "phase3_panel_hair0%d.png", .wornPicture = "phase3_hair0%d.png",
         .wornBackPicture = "phase3_hair0%d-back.png", .flyerPicture = "phase3_panel_hair0%d.png",
         .pages = {{2, 3, 4}, {5, 6}}, .pagedScaleY = 1.0f, .shownAtStart = false,
         .startCollapsedScaleY = 1.0f, .popStep = 0.3f, .popEnd = 1.0f, .flyerScale = 1.5f,
         .flyerScaleTime = 0.4f, .target = {621, 566}, .flightTime = 0.5f,
         .defaultPicture = "phase3_hair01.png", .defaultBackPicture = "phase3_hair01-back.png"},
        {.kind = DressupKind::Flower, .buttonTag = 3, .name = "flower", .itemCount = 10, .itemTagBase = 100,
         .panelPicture = "phase3_panel_flower0%d.png", .wornPicture = "phase3_flower0%d.png",
         .wornBackPicture = nullptr, .flyerPicture = "phase3_flower0%d.png",
         .pages = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10}}, .pagedScaleY = 1.0f, .shownAtStart = false,
         .startCollapsedScaleY = 1.0f, .popStep = 0.25f, .popEnd = 1.0f, .flyerScale = 1.0f,
         .flyerScaleTime = 0.5f, .target = {550, 625}, .flightTime = 0.5f,
         .defaultPicture = nullptr, .defaultBackPicture = nullptr},
    };
    return table;
}

const DressupCategory* byButtonTag(int tag) {
    for (const DressupCategory& c : categories())
        if (c.buttonTag == tag)
            return &c;
    return nullptr;
}

const DressupCategory& of(DressupKind kind) { return *byButtonTag(static_cast<int>(kind)); }

std::string picture(const char* pattern, int index) {
    char name[128];
    std::snprintf(name, sizeof name, pattern, index);
    return name;
}

int pageOf(const DressupCategory& category, int index) {
    for (std::size_t p = 0; p < category.pages.size(); ++p)
        for (int item : category.pages[p])
            if (item == index)
                return static_cast<int>(p);
    return -1;
}

int slotOf(const DressupCategory& category, int index) {
    const int page = pageOf(category, index);
    if (page < 0)
        return -1;
    const std::vector<int>& items = category.pages[static_cast<std::size_t>(page)];
    for (std::size_t s = 0; s < items.size(); ++s)
        if (items[s] == index)
            return static_cast<int>(s);
    return -1;
}

int lastPage(const DressupCategory& category) { return static_cast<int>(category.pages.size()) - 1; }

} // namespace DressupCatalogue
