/*
 * Turns a painter name into the function that draws it, through one fixed table, so a caller can
 * choose a painter from text and then call it with a Pen and Params.
 */
#include "Painters.h"

#include <map>

namespace assetgen
{

PainterFn findPainter(const std::string& name)
{
    // Built on the first call and kept for later ones. A painter without an entry here cannot be
    // reached by name.
    static const std::map<std::string, PainterFn> table = {
        {"blank", paintBlank},       {"shape", paintShape},         {"button", paintButton},
        {"panel", paintPanel},       {"dim", paintDim},             {"bar", paintBar},
        {"flag", paintFlag},         {"title", paintTitle},         {"photoframe", paintPhotoFrame},
        {"hint", paintHint},         {"particle", paintParticle},   {"scene", paintScene},
        {"fruit", paintFruit},       {"plant", paintPlant},         {"item", paintItem},
        {"fairy", paintFairy},       {"fairypart", paintFairyPart}, {"pony", paintPony},
        {"clothes", paintClothes},   {"map", paintMap},             {"dressup", paintDressup},
        {"rig", paintRig},           {"icon", paintIcon},           {"ponycare", paintPonyCare},
        {"bottle", paintBottleMaker}, {"sewing", paintSewing},
        {"fruitcollection", paintFruitCollection},
        {"makeup", paintMakeup},         {"levelfigure", paintLevelFigure},
    };
    auto it = table.find(name);
    // The whole key must match, including case; test for nullptr before calling the result.
    return it == table.end() ? nullptr : it->second;
}

} // namespace assetgen
