// The level map's zone characters, drawn by the very painters of the phases they open, so the pony
// on the map is the care scene's winged unicorn and the dress-up sister is the one in her room. Each
// piece is painted as its own picture would be, placed where its scene puts it on a 1024 x 768
// screen, then the whole is fitted into the picture.
#include "Painters.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace assetgen
{

namespace
{

const double kScreenW = 1024, kScreenH = 768;

struct Piece
{
    PainterFn painter;
    std::string params;
    double w, h, x, y;    // picture size and its centre on screen, y up
    double stretch = 1.0; // as the manifest's stretch=K: drawn K times narrower, then widened
};

void paintPiece(cairo_t* cr, const Piece& piece, double boost)
{
    // The outline its own picture gets, a little bolder so it survives the shrinking.
    const double line = std::clamp(std::min(piece.w, piece.h) / 40.0, 1.5, 6.0) * boost;
    cairo_save(cr);
    cairo_translate(cr, piece.x - piece.w / 2, kScreenH - piece.y - piece.h / 2);
    cairo_rectangle(cr, 0, 0, piece.w, piece.h);
    cairo_clip(cr);
    cairo_scale(cr, piece.stretch, 1.0);
    const Pen pen{cr, piece.w / piece.stretch, piece.h, line};
    piece.painter(pen, Params(piece.params));
    cairo_restore(cr);
}

// The care scene's pony, back to front as its table layers it; `open` false shuts her eyes.
std::vector<Piece> ponyPieces(bool open)
{
    const std::string eyes = open ? "part=eyes mood=open cx=357 cy=534" : "part=eyes mood=closed cx=357 cy=534";
    return {
        {paintPonyCare, "part=ear cx=298 cy=568", 60, 90, 298, 568},
        {paintPonyCare, "part=wing back i=1 cx=504 cy=584", 260, 220, 504, 584},
        {paintPonyCare, "part=hair piece=chest cx=384 cy=393", 180, 160, 384, 393},
        {paintPonyCare, "part=hair piece=tail cx=699 cy=282", 180, 160, 699, 282},
        {paintPonyCare, "part=hair piece=top cx=363 cy=618", 180, 160, 363, 618},
        {paintPonyCare, "part=hair piece=forelock cx=333 cy=601", 180, 160, 333, 601},
        {paintPonyCare, "part=horn cx=282 cy=598", 80, 230, 282, 598},
        {paintFruit, "state=shadow", 560, 90, 546, 118},
        {paintPonyCare, "part=body cx=538 cy=298", 640, 460, 538, 298},
        {paintPonyCare, "part=face cx=363 cy=528", 260, 230, 363, 528},
        {paintFairyPart, "part=lips mood=happy", 80, 50, 348, 452},
        {paintPonyCare, "part=wing i=1 cx=587 cy=524", 280, 240, 587, 524},
        {paintPonyCare, eyes, 150, 60, 357, 534},
        {paintPonyCare, "part=ear front cx=447 cy=606", 60, 90, 447, 606},
        {paintFairyPart, "part=browpair mood=normal hair=#b08cff at1=0.31 at2=0.71 bw=0.3", 150, 40, 352, 583},
    };
}

// The dress-up sister as her room first shows her: dress 1 and hair 1, in her character layer.
std::vector<Piece> dressupPieces(bool open)
{
    const std::string lid = open ? "" : " closed";
    return {
        {paintDressup, "part=wings frame=1 x=679 y=450", 560, 340, 679, 450},
        {paintDressup, "part=hairback style=long x=622 y=567", 400, 380, 622, 567},
        {paintDressup, "part=earL x=547 y=543", 40, 44, 547, 543},
        {paintDressup, "part=earR x=734 y=588", 40, 44, 734, 588},
        {paintDressup, "part=shadow x=812 y=142", 460, 70, 812, 142},
        {paintDressup, "part=body x=665 y=244", 320, 560, 665, 244},
        {paintDressup, "part=whiteL x=594 y=558", 50, 44, 594, 558},
        {paintDressup, "part=ballL x=593 y=556", 34, 30, 593, 556},
        {paintDressup, "part=whiteR x=682 y=581", 50, 44, 682, 581},
        {paintDressup, "part=ballR x=682 y=578", 34, 30, 682, 578},
        {paintDressup, "part=face x=629 y=565", 230, 190, 629, 565},
        {paintDressup, "part=lidL x=590 y=558" + lid, 64, 56, 590, 558},
        {paintDressup, "part=lidR x=686 y=583" + lid, 64, 56, 686, 583},
        {paintDressup, "part=brows mood=happy x=629 y=602", 200, 90, 629, 602},
        {paintDressup, "part=nose x=646 y=547", 30, 26, 646, 547},
        {paintDressup, "part=lips mood=happy x=648 y=519", 70, 40, 648, 519},
        {paintClothes, "kind=dress color=#ff6fa8 pattern=plain sleeves", 380, 340, 679, 340, 1.333},
        {paintDressup, "part=hair style=long x=621 y=566", 380, 320, 621, 566},
    };
}

} // namespace

// figure=pony|dressup; box=x0,y0,x1,y1 is the screen area (y up) fitted into the picture; layer=K
// squeezes the pieces K times across about the screen's middle, as the scene's character layer does.
void paintLevelFigure(const Pen& p, const Params& prm)
{
    const bool open = prm.integer("open", 1) != 0;
    std::vector<Piece> pieces;
    const std::string figure = prm.str("figure");
    if (figure == "pony")
        pieces = ponyPieces(open);
    else if (figure == "dressup")
        pieces = dressupPieces(open);
    double x0 = 250, y0 = 60, x1 = 800, y1 = 720;
    std::sscanf(prm.str("box").c_str(), "%lf,%lf,%lf,%lf", &x0, &y0, &x1, &y1);
    const double s = std::min(p.w / (x1 - x0), p.h / (y1 - y0));
    cairo_t* cr = p.cr;
    cairo_save(cr);
    // Centred across, standing on the picture's bottom.
    cairo_translate(cr, (p.w - (x1 - x0) * s) / 2, p.h - (y1 - y0) * s);
    cairo_scale(cr, s, s);
    cairo_translate(cr, -x0, -(kScreenH - y1));
    const double layer = prm.num("layer", 1.0);
    cairo_translate(cr, kScreenW / 2, 0);
    cairo_scale(cr, layer, 1.0);
    cairo_translate(cr, -kScreenW / 2, 0);
    for (const Piece& piece : pieces)
        paintPiece(cr, piece, prm.num("boost", 1.4));
    cairo_restore(cr);
}

} // namespace assetgen
