// The bottle maker's own pictures: the sugar pot held for pouring, the serving bowl and its pour
// frames, the jar's glass overlay, the knife, the wand, the shower's water, the fire-pit stones, the
// work slab and the cut apricots. Pictures are y-down here; "node" points in the comments are y-up.
#include "Painters.h"

#include <algorithm>
#include <cmath>

namespace assetgen
{
namespace
{

constexpr double kPi = 3.14159265358979;

Rgb colorOf(const Params& prm, const char* key, Rgb def)
{
    Rgb c = def;
    parseColor(prm.str(key), c);
    return c;
}

// The serving bowl is drawn tipped 50 degrees clockwise: the scene turns it -53 at rest (level) and
// +5 to pour, so the lip on the right spills downwards.
constexpr double kBowlTilt = 50 * kPi / 180;
constexpr double kBowlCx = 118, kBowlCy = 70, kBowlRx = 72, kBowlDepth = 58, kMouthRy = 18;

void inBowlFrame(cairo_t* cr)
{
    cairo_translate(cr, kBowlCx, kBowlCy);
    cairo_rotate(cr, kBowlTilt);
}

void servingBowl(const Pen& p, const Params& prm)
{
    cairo_t* cr = p.cr;
    const Rgb c = colorOf(prm, "color", {0.49, 0.78, 1.0});
    const std::string part = prm.str("part", "bowl");
    if (part == "bowl" || part == "potion" || part == "rim")
    {
        cairo_save(cr);
        if (part == "potion")
        {
            // The scene turns this overlay 10 degrees and sets it 30 lower; undone here, so at rest
            // the potion lies in the mouth and the pour's turn and shift spill it over the lip.
            cairo_translate(cr, p.w / 2, p.h / 2);
            cairo_rotate(cr, -10 * kPi / 180);
            cairo_translate(cr, -p.w / 2, -p.h / 2);
            cairo_translate(cr, 0, -30);
        }
        inBowlFrame(cr);
        if (part == "bowl")
        {
            // The body: a deep cup under the mouth, the inside shown darker.
            cairo_move_to(cr, -kBowlRx, 0);
            cairo_curve_to(cr, -kBowlRx, kBowlDepth * 1.3, kBowlRx, kBowlDepth * 1.3, kBowlRx, 0);
            cairo_close_path(cr);
            fillShaded(p, c);
            pathEllipse(cr, 0, 0, kBowlRx, kMouthRy);
            fillFlat(cr, darker(c, 0.35));
            gloss(cr, -kBowlRx * 0.45, kBowlDepth * 0.45, 12, 6, 0.6);
        }
        else if (part == "potion")
        {
            // The potion's surface inside the mouth, a little below the rim.
            const Rgb liquid = colorOf(prm, "content", {0.9, 0.2, 0.3});
            pathEllipse(cr, 0, 4, kBowlRx * 0.86, kMouthRy * 0.8);
            fillShaded(p, liquid, 0.6);
            gloss(cr, -kBowlRx * 0.3, 0, 14, 3, 0.7);
        }
        else
        {
            // The front half of the rim, drawn over the potion.
            cairo_new_path(cr);
            cairo_save(cr);
            cairo_scale(cr, 1, kMouthRy / kBowlRx);
            cairo_arc(cr, 0, 0, kBowlRx, 0, kPi);
            cairo_restore(cr);
            setRgb(cr, lighter(c, 0.2));
            cairo_set_line_width(cr, p.line * 3);
            cairo_stroke_preserve(cr);
            setRgb(cr, darker(c, 0.45));
            cairo_set_line_width(cr, p.line);
            cairo_stroke(cr);
        }
        cairo_restore(cr);
        return;
    }
    const Rgb liquid = colorOf(prm, "content", {0.9, 0.2, 0.3});
    if (part == "stream")
    {
        // Out over the lip on the right and down.
        const double lipX = kBowlCx + kBowlRx * std::cos(kBowlTilt), lipY = kBowlCy + kBowlRx * std::sin(kBowlTilt);
        cairo_move_to(cr, lipX - 6, lipY - 4);
        cairo_curve_to(cr, lipX + 30, lipY - 10, lipX + 42, lipY + 20, lipX + 40, p.h);
        cairo_line_to(cr, lipX + 22, p.h);
        cairo_curve_to(cr, lipX + 24, lipY + 24, lipX + 14, lipY + 8, lipX - 6, lipY + 8);
        cairo_close_path(cr);
        fillShaded(p, liquid, 0.6);
        gloss(cr, lipX + 30, lipY + 25, 3, 12, 0.6);
        return;
    }
    // part == "drop": one falling drop in the middle (the scene places it below the lip).
    pathDrop(cr, p.w / 2, p.h / 2, prm.num("size", 9));
    fillShaded(p, liquid, 0.6);
}

// The sugar shaker tipped to pour: its holed cap points right and down, where the scene puts the
// falling sugar (node (w - 35, h / 2 + 30)).
void sugarPour(const Pen& p, const Params& prm)
{
    cairo_t* cr = p.cr;
    const Rgb c = colorOf(prm, "color", {1.0, 0.61, 0.77});
    const double spoutX = p.w - 35, spoutY = p.h / 2 - 30;
    cairo_save(cr);
    cairo_translate(cr, spoutX, spoutY);
    cairo_rotate(cr, 115 * kPi / 180); // cap end at the spout, body up and to the left
    const double len = p.w * 0.62, rad = p.w * 0.2;
    // Body: a glass jar full of white sugar.
    pathRoundRect(cr, p.w * 0.1, -rad, len, rad * 2, rad * 0.45);
    fillShaded(p, {0.88, 0.95, 1.0}, 0.8);
    pathRoundRect(cr, p.w * 0.14, -rad * 0.8, len * 0.9, rad * 1.6, rad * 0.35);
    fillFlat(cr, {1, 1, 1}, 0.95);
    Rng rng(41);
    for (int k = 0; k < 40; ++k)
    {
        pathEllipse(cr, rng.range(p.w * 0.16, p.w * 0.1 + len * 0.9), rng.range(-rad * 0.7, rad * 0.7), 2, 2);
        fillFlat(cr, {0.85, 0.88, 0.95});
    }
    // A pink band with a heart, and the domed cap with its holes at the spout.
    pathRoundRect(cr, p.w * 0.3, -rad * 1.02, len * 0.28, rad * 2.04, 4);
    fillShaded(p, c, 0.7);
    drawHeart(p, p.w * 0.3 + len * 0.14, 0, rad * 0.35, {1, 1, 1});
    cairo_move_to(cr, p.w * 0.1, -rad * 1.05);
    cairo_curve_to(cr, -p.w * 0.02, -rad * 0.9, -p.w * 0.02, rad * 0.9, p.w * 0.1, rad * 1.05);
    cairo_close_path(cr);
    fillShaded(p, {0.8, 0.82, 0.88});
    for (int k = -1; k <= 1; ++k)
    {
        pathEllipse(cr, p.w * 0.03, k * rad * 0.45, 3, 3);
        fillFlat(cr, {0.3, 0.3, 0.35});
    }
    gloss(cr, p.w * 0.1 + len * 0.6, -rad * 0.55, len * 0.2, rad * 0.15, 0.7);
    cairo_restore(cr);
    // A few grains already on their way.
    for (int k = 0; k < 6; ++k)
    {
        pathEllipse(cr, spoutX + 4 + k * 3, spoutY + 10 + k * 9, 2.5, 2.5);
        fillFlat(cr, {1, 1, 1});
        pathEllipse(cr, spoutX + 4 + k * 3, spoutY + 10 + k * 9, 2.5, 2.5);
        setRgb(cr, {0.6, 0.65, 0.75});
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
    }
}

// Glass over the jar and its rising fill: outline, neck ring and shine, the body left clear.
void jarGlass(const Pen& p, const Params&)
{
    cairo_t* cr = p.cr;
    const double w = p.w, h = p.h;
    pathRoundRect(cr, w * 0.08, h * 0.2, w * 0.84, h * 0.76, w * 0.18);
    setRgb(cr, {0.25, 0.4, 0.6}, 0.9);
    cairo_set_line_width(cr, p.line * 1.4);
    cairo_stroke(cr);
    pathRoundRect(cr, w * 0.28, h * 0.05, w * 0.44, h * 0.17, w * 0.06);
    fillFlat(cr, {0.85, 0.93, 1.0}, 0.35, true);
    setRgb(cr, {0.25, 0.4, 0.6}, 0.9);
    cairo_stroke(cr);
    pathRoundRect(cr, w * 0.18, h * 0.3, w * 0.09, h * 0.55, w * 0.04);
    fillFlat(cr, {1, 1, 1}, 0.55);
    pathRoundRect(cr, w * 0.32, h * 0.3, w * 0.04, h * 0.25, w * 0.02);
    fillFlat(cr, {1, 1, 1}, 0.4);
}

// The knife held in the middle of the picture (the finger), its blade reaching up and left to the
// point the cut tests: 105 left of and 115 above the middle.
void knife(const Pen& p, const Params& prm)
{
    cairo_t* cr = p.cr;
    const Rgb c = colorOf(prm, "color", {1.0, 0.44, 0.66});
    const double mx = p.w / 2, my = p.h / 2;
    const double tipX = mx - 105, tipY = my - 115;
    const double angle = std::atan2(tipY - my, tipX - mx);
    const double bladeLen = std::hypot(tipX - mx, tipY - my) + 20;
    cairo_save(cr);
    cairo_translate(cr, mx + 20 * std::cos(angle + kPi), my + 20 * std::sin(angle + kPi));
    cairo_rotate(cr, angle);
    // Blade along +x from the bolster, its cutting edge on the lower side of the picture's diagonal.
    cairo_move_to(cr, 0, -12);
    cairo_line_to(cr, bladeLen * 0.8, -14);
    cairo_curve_to(cr, bladeLen * 0.95, -12, bladeLen, -4, bladeLen + 2, 0);
    cairo_curve_to(cr, bladeLen * 0.9, 14, bladeLen * 0.5, 22, 0, 20);
    cairo_close_path(cr);
    fillShaded(p, {0.86, 0.89, 0.93});
    cairo_move_to(cr, 6, 14);
    cairo_curve_to(cr, bladeLen * 0.5, 16, bladeLen * 0.85, 10, bladeLen, 1);
    setRgb(cr, {1, 1, 1}, 0.9);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    if (prm.integer("shine", 0))
        for (int k = 1; k <= 3; ++k)
            drawSparkle(cr, bladeLen * (0.25 * k), 6, 7, {1, 1, 0.9});
    // Bolster and handle back towards the lower right.
    pathRoundRect(cr, -10, -15, 12, 36, 4);
    fillShaded(p, {0.7, 0.72, 0.78});
    pathRoundRect(cr, -95, -14, 86, 32, 14);
    fillShaded(p, c);
    for (int k = 0; k < 3; ++k)
    {
        pathEllipse(cr, -80 + k * 28, 2, 4, 4);
        fillFlat(cr, lighter(c, 0.6));
    }
    cairo_restore(cr);
}

// The wand: the star at (33, 40) up and right of the middle (where the scene's tip test is).
void wand(const Pen& p, const Params& prm)
{
    cairo_t* cr = p.cr;
    const Rgb c = colorOf(prm, "color", {0.78, 0.42, 1.0});
    const double sx = p.w / 2 + 33, sy = p.h / 2 - 40;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, p.w * 0.12, p.h * 0.92);
    cairo_line_to(cr, sx, sy);
    setRgb(cr, darker(c, 0.5));
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    cairo_move_to(cr, p.w * 0.12, p.h * 0.92);
    cairo_line_to(cr, sx, sy);
    setRgb(cr, c);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    drawStar(p, sx, sy, 18, {1, 0.85, 0.2});
    drawSparkle(cr, sx + 16, sy - 10, 6, {1, 1, 0.8});
    drawSparkle(cr, sx - 16, sy + 4, 4, {1, 1, 0.8});
}

// Shower water: a fan of light drops round a light core, so the eraser it makes clears the dirt.
void showerWater(const Pen& p, const Params&)
{
    cairo_t* cr = p.cr;
    const double w = p.w, h = p.h;
    cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h * 0.55, 4, w / 2, h * 0.55, w * 0.5);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.92, 0.97, 1, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.6, 0.85, 0.94, 1, 0.9);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.8, 0.92, 1, 0);
    cairo_set_source(cr, g);
    cairo_move_to(cr, w * 0.35, 0);
    cairo_line_to(cr, w * 0.65, 0);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    Rng rng(23);
    for (int k = 0; k < 40; ++k)
    {
        const double t = rng.next();
        const double y = h * (0.1 + 0.85 * t);
        const double spread = w * (0.15 + 0.33 * t);
        const double x = w / 2 + rng.range(-spread, spread);
        pathDrop(cr, x, y, rng.range(4, 7));
        fillFlat(cr, {0.95, 0.98, 1.0}, 0.95);
    }
}

// Stones round a fire pit: the fire stands in the middle.
void firePit(const Pen& p, const Params&)
{
    cairo_t* cr = p.cr;
    const double w = p.w, h = p.h;
    // The pit's middle is under the fire's foot (the fire stands 29 right of the stone's middle).
    const double cx = w * 0.6, cy = h * 0.64;
    pathEllipse(cr, cx, cy, w * 0.36, h * 0.28);
    fillFlat(cr, {0.25, 0.18, 0.14}, 0.9);
    Rng rng(7);
    const int stones = 11;
    for (int k = 0; k < stones; ++k)
    {
        const double a = kPi * 2 * k / stones;
        const double x = cx + std::cos(a) * w * 0.36, y = cy + std::sin(a) * h * 0.28;
        pathEllipse(cr, x, y, rng.range(18, 24), rng.range(12, 16));
        fillShaded(p, mix({0.55, 0.55, 0.58}, {0.7, 0.66, 0.6}, rng.next()));
    }
    for (int k = 0; k < 3; ++k)
    {
        // Logs crossing in the pit.
        cairo_save(cr);
        cairo_translate(cr, cx, cy + 4);
        cairo_rotate(cr, (k - 1) * 0.5);
        pathRoundRect(cr, -w * 0.18, -7, w * 0.36, 14, 7);
        fillShaded(p, {0.55, 0.35, 0.2});
        cairo_restore(cr);
    }
}

// A flat work slab of stone: top face with speckles, a darker front edge.
void workSlab(const Pen& p, const Params&)
{
    cairo_t* cr = p.cr;
    const double w = p.w, h = p.h;
    pathRoundRect(cr, w * 0.02, h * 0.3, w * 0.96, h * 0.62, h * 0.25);
    fillShaded(p, {0.48, 0.47, 0.5});
    pathEllipse(cr, w / 2, h * 0.42, w * 0.47, h * 0.32);
    fillShaded(p, {0.72, 0.71, 0.74}, 0.6, true);
    cairo_save(cr);
    cairo_clip(cr);
    Rng rng(3);
    for (int k = 0; k < 70; ++k)
    {
        pathEllipse(cr, rng.range(0, w), rng.range(0, h), rng.range(2, 6), rng.range(1.5, 4));
        fillFlat(cr, mix({0.55, 0.55, 0.6}, {0.85, 0.85, 0.88}, rng.next()), 0.7);
    }
    cairo_restore(cr);
    cairo_new_path(cr);
    pathEllipse(cr, w * 0.3, h * 0.32, w * 0.18, h * 0.06);
    fillFlat(cr, {1, 1, 1}, 0.25);
}

// An apricot cut in half: skin rim, flesh, a lighter middle and, on the first half, the hollow the
// stone sits in. `side` turns the half left or right so the two halves of one apricot face apart.
void apricotHalf(const Pen& p, const Params& prm)
{
    cairo_t* cr = p.cr;
    const double cx = p.w / 2, cy = p.h / 2;
    const double r = std::min(p.w, p.h) * 0.44;
    // alt=1: odd numbers are first halves (with the stone's hollow), even numbers the other halves.
    const bool alternate = prm.integer("alt", 0) != 0;
    const int number = prm.integer("i", 1);
    const int side = alternate ? (number % 2 == 0) : prm.integer("side", 0);
    const bool hollow = alternate ? number % 2 == 1 : prm.integer("pit", 0) != 0;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, side ? 0.35 : -0.35);
    if (side)
        cairo_scale(cr, -1, 1);
    pathEllipse(cr, 0, 0, r, r * 0.92);
    fillShaded(p, {0.96, 0.55, 0.2});
    pathEllipse(cr, r * 0.04, 0, r * 0.84, r * 0.78);
    fillFlat(cr, {1.0, 0.72, 0.3});
    pathEllipse(cr, r * 0.06, 0, r * 0.55, r * 0.5);
    fillFlat(cr, {1.0, 0.82, 0.45});
    if (hollow)
    {
        pathEllipse(cr, r * 0.06, 0, r * 0.32, r * 0.4);
        fillFlat(cr, {0.8, 0.45, 0.18});
    }
    else
    {
        pathEllipse(cr, r * 0.06, 0, r * 0.22, r * 0.3);
        fillFlat(cr, {0.95, 0.62, 0.28});
    }
    gloss(cr, -r * 0.35, -r * 0.45, r * 0.22, r * 0.1, 0.5);
    cairo_restore(cr);
}

} // namespace

void paintBottleMaker(const Pen& p, const Params& prm)
{
    const std::string kind = prm.str("kind");
    if (kind == "servingbowl")
        servingBowl(p, prm);
    else if (kind == "sugarpour")
        sugarPour(p, prm);
    else if (kind == "jarglass")
        jarGlass(p, prm);
    else if (kind == "knife")
        knife(p, prm);
    else if (kind == "wand")
        wand(p, prm);
    else if (kind == "water")
        showerWater(p, prm);
    else if (kind == "firepit")
        firePit(p, prm);
    else if (kind == "slab")
        workSlab(p, prm);
    else
        apricotHalf(p, prm);
}

} // namespace assetgen
