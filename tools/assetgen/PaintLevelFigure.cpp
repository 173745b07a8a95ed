// The level map's zone characters, drawn by the very painters of the phases they open, so the pony
// on the map is the care scene's winged unicorn and the sisters are the ones their phases show. Each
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

// The bottle maker's sister as her body space assembles her, waving, wings half spread.
std::vector<Piece> bottleMakerPieces(bool open)
{
    const std::string lid = open ? " frame=0" : " frame=2";
    return {
        {paintFruit, "state=shadow", 240, 40, 200, 42},
        {paintRig, "k=1.333 bx=-51.5 by=287 role=wings x=108.5 y=417 len=125 dip frame=2 frames=6", 320, 260, 178.5, 457},
        {paintRig, "k=1.333 bx=7.5 by=374 role=hairback x=127.5 y=540 s=70 style=long hair=#ffcc4d color=#ff73b3 eyes=#3f8cf0", 240, 300, 197.5, 564},
        {paintRig, "k=1.333 bx=0 by=0 role=torso x=127.5 nx=127.5 ny=440 hy=70 hw=110 fy=10 sw=42 wy=330 leg=16 hair=#ffcc4d color=#ff73b3 eyes=#3f8cf0", 260, 450, 200, 265},
        {paintRig, "k=1.333 bx=24.5 by=325 role=limb x1=88 y1=420 x2=58 y2=352 width=16", 70, 110, 129.5, 420},
        {paintRig, "k=1.333 bx=-11.5 by=342 role=limb x1=58 y1=354 x2=20 y2=445 width=15 hand=12", 80, 130, 98.5, 447},
        {paintRig, "k=1.333 bx=20 by=513 role=ear x=40 y=538 s=16", 40, 50, 110, 578},
        {paintRig, "k=1.333 bx=190 by=506 role=ear x=210 y=531 s=16", 40, 50, 280, 571},
        {paintRig, "k=1.333 bx=58 by=518 role=eyewhite x=83 y=540 s=16", 50, 44, 153, 580},
        {paintRig, "k=1.333 bx=141 by=512 role=eyewhite x=166 y=534 s=16", 50, 44, 236, 574},
        {paintRig, "k=1.333 bx=66 by=521 role=pupil x=83 y=536 s=10 hair=#ffcc4d color=#ff73b3 eyes=#3f8cf0", 34, 30, 153, 576},
        {paintRig, "k=1.333 bx=148 by=514 role=pupil x=165 y=529 s=10 hair=#ffcc4d color=#ff73b3 eyes=#3f8cf0", 34, 30, 235, 569},
        {paintRig, "k=1.333 bx=42.5 by=440 role=head x=127.5 y=540 rx=62 ry=80 hole1=83,540,15 hole2=166,534,15 cheek1=80,505,10 cheek2=172,498,10", 170, 200, 197.5, 580},
        {paintRig, "k=1.333 bx=53 by=514 role=lid x=81 y=539 s=17" + lid, 56, 50, 151, 579},
        {paintRig, "k=1.333 bx=140 by=506 role=lid x=168 y=531 s=17" + lid, 56, 50, 238, 571},
        {paintRig, "k=1.333 bx=42 by=536 role=brows x1=83 y1=562 x2=166 y2=556 s=22 mood=normal hair=#ffcc4d color=#ff73b3 eyes=#3f8cf0", 170, 60, 197, 606},
        {paintRig, "k=1.333 bx=-2 by=528 role=fringe x=127.5 y=540 s=68 tiara hair=#ffcc4d color=#ff73b3 eyes=#3f8cf0", 250, 160, 193, 648},
        {paintRig, "k=1.333 bx=48 by=483 role=nose x=125 y=510 s=14", 150, 50, 193, 548},
        {paintRig, "k=1.333 bx=88 by=466 role=mouth x=123 y=488 s=24 mood=happy", 70, 44, 193, 528},
        {paintRig, "k=1.333 bx=146.5 by=360 role=limb x1=167 y1=424 x2=178 y2=370 width=16", 50, 80, 241.5, 440},
        {paintRig, "k=1.333 bx=146.5 by=330 role=limb x1=178 y1=368 x2=158 y2=346 width=15", 50, 50, 241.5, 395},
        {paintRig, "k=1.333 bx=133.5 by=327 role=hand x=151.5 y=345 s=11", 36, 36, 221.5, 385},
    };
}

} // namespace

// figure=pony|dressup|bottlemaker; box=x0,y0,x1,y1 is the screen area (y up) fitted into the
// picture; layer=K squeezes the pieces K times across about x = layer_x (the screen's middle), as the
// scene's character layer does.
void paintLevelFigure(const Pen& p, const Params& prm)
{
    const bool open = prm.integer("open", 1) != 0;
    std::vector<Piece> pieces;
    const std::string figure = prm.str("figure");
    if (figure == "pony")
        pieces = ponyPieces(open);
    else if (figure == "dressup")
        pieces = dressupPieces(open);
    else if (figure == "bottlemaker")
        pieces = bottleMakerPieces(open);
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
    const double layerX = prm.num("layer_x", kScreenW / 2);
    cairo_translate(cr, layerX, 0);
    cairo_scale(cr, layer, 1.0);
    cairo_translate(cr, -layerX, 0);
    for (const Piece& piece : pieces)
        paintPiece(cr, piece, prm.num("boost", 1.4));
    cairo_restore(cr);
}

} // namespace assetgen
