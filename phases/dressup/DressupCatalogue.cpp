#include "phases/dressup/DressupCatalogue.h"

#include <cstdio>

namespace DressupCatalogue {

const std::vector<DressupCategory>& categories() {
    static const std::vector<DressupCategory> table = {
        {DressupKind::Dress, 1, "dress", 10, 10, "phase3_panel_dress0%d.png", "phase3_dress0%d.png", nullptr,
         "phase3_dress0%d.png", {{2, 3, 4}, {5, 6, 7}, {8, 9, 10}}, 0.9f, true, 0.9f, 0.25f, 0.9f, 1.0f, 0.5f,
         {679, 340}, 0.5f, "phase3_dress01.png", nullptr},
        {DressupKind::Hair, 2, "hair", 6, 200, "phase3_panel_hair0%d.png", "phase3_hair0%d.png",
         "phase3_hair0%d-back.png", "phase3_panel_hair0%d.png", {{2, 3, 4}, {5, 6}}, 1.0f, false, 1.0f, 0.3f, 1.0f, 1.5f,
         0.4f, {621, 566}, 0.5f, "phase3_hair01.png", "phase3_hair01-back.png"},
        {DressupKind::Flower, 3, "flower", 10, 100, "phase3_panel_flower0%d.png", "phase3_flower0%d.png", nullptr,
         "phase3_flower0%d.png", {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10}}, 1.0f, false, 1.0f, 0.25f, 1.0f, 1.0f, 0.5f,
         {550, 625}, 0.5f, nullptr, nullptr},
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
