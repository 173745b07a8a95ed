// Every painter draws one picture into a cleared w x h cairo surface from its parameters.
#pragma once

#include "Draw.h"
#include "Params.h"

#include <string>

namespace assetgen
{

using PainterFn = void (*)(const Pen&, const Params&);

// Nullptr for an unknown painter name.
PainterFn findPainter(const std::string& name);

// Families, one file each.
void paintBlank(const Pen&, const Params&);
// Painters share the PainterFn signature because findPainter keeps their addresses in one map; a
// function with other parameters could not be stored there.
void paintShape(const Pen&, const Params&);
void paintButton(const Pen&, const Params&);
void paintPanel(const Pen&, const Params&);
void paintDim(const Pen&, const Params&);
void paintBar(const Pen&, const Params&);
void paintFlag(const Pen&, const Params&);
void paintTitle(const Pen&, const Params&);
// Its key is "photoframe", all lowercase, and the lookup does not fold case.
void paintPhotoFrame(const Pen&, const Params&);
void paintHint(const Pen&, const Params&);
void paintParticle(const Pen&, const Params&);
void paintScene(const Pen&, const Params&);
void paintFruit(const Pen&, const Params&);
void paintPlant(const Pen&, const Params&);
void paintItem(const Pen&, const Params&);
void paintFairy(const Pen&, const Params&);
// Has its own key, "fairypart"; the lookup never falls back to "fairy" on a partial match.
void paintFairyPart(const Pen&, const Params&);
void paintPony(const Pen&, const Params&);
void paintPonyCare(const Pen&, const Params&);
void paintClothes(const Pen&, const Params&);
void paintMap(const Pen&, const Params&);
void paintDressup(const Pen&, const Params&);
void paintRig(const Pen&, const Params&);
void paintIcon(const Pen&, const Params&);
// Registered under the shorter key "bottle", so "bottlemaker" finds nothing.
void paintBottleMaker(const Pen&, const Params&);
void paintSewing(const Pen&, const Params&);
void paintFruitCollection(const Pen&, const Params&);
void paintMakeup(const Pen&, const Params&);
// A new painter needs an entry in findPainter's table as well as a declaration here; without the
// entry it compiles, but its name yields nullptr.
void paintLevelFigure(const Pen&, const Params&);

} // namespace assetgen
