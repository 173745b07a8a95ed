// Fruits in their states (whole, stem off, cut, pit, shadow), plants, leaves, trees and water.
#include "Painters.h"

#include <cmath>

namespace assetgen
{

namespace
{

// Draws fruit, plants and water with cairo, choosing the picture from text parameters. The two
// public painters read a kind, and for fruit also a state, then turn the picture's width and
// height into positions and sizes for the helpers or for their own paths. Shapes are laid as a
// path and then shaded, filled or stroked, so the order of the blocks is the stacking order: what
// comes later covers what came before. All of it goes through the one cairo context held by the
// Pen, where line width, cap and fill rule stay set until changed. A kind that matches no branch
// draws nothing, though the shadow state is handled before the kind is looked at.
void strawberry(const Pen& p, double cx, double cy, double r, bool stem, bool dusty)
{
    cairo_t* cr = p.cr;
    cairo_move_to(cr, cx, cy + r * 1.1);
    cairo_curve_to(cr, cx - r * 0.6, cy + r * 0.8, cx - r * 1.05, cy - r * 0.1, cx - r * 0.9, cy - r * 0.55);
    cairo_curve_to(cr, cx - r * 0.7, cy - r * 0.95, cx + r * 0.7, cy - r * 0.95, cx + r * 0.9, cy - r * 0.55);
    cairo_curve_to(cr, cx + r * 1.05, cy - r * 0.1, cx + r * 0.6, cy + r * 0.8, cx, cy + r * 1.1);
    cairo_close_path(cr);
    fillShaded(p, dusty ? mix({0.9, 0.15, 0.2}, {0.55, 0.45, 0.35}, 0.45) : Rgb{0.92, 0.12, 0.2});
    for (int row = 0; row < 4; ++row)
        for (int k = -2; k <= 2; ++k)
        {
            // Odd rows shift by 0.16 r, half the seed spacing, so the seeds sit staggered rather
            // than in columns.
            const double sx = cx + k * r * 0.32 + (row % 2) * r * 0.16, sy = cy - r * 0.35 + row * r * 0.38;
            // The allowed half-width shrinks by 0.17 r per row to follow the taper of the berry.
            // Rows 0 to 3 keep 5, 4, 3 and 2 seeds; in row 1 the seed at 0.80 r is dropped because
            // the limit there is 0.68 r.
            if (std::abs(sx - cx) > r * (0.85 - row * 0.17))
                continue;
            pathEllipse(cr, sx, sy, r * 0.045, r * 0.07);
            fillFlat(cr, {1, 0.9, 0.45});
        }
    gloss(cr, cx - r * 0.4, cy - r * 0.4, r * 0.22, r * 0.14, 0.6);
    if (stem)
    {
        for (int k = 0; k < 5; ++k)
        {
            // The angles run from pi to 2 pi, where the sine is zero or negative, so the leaves
            // fan over the upper half. The middle one (k = 2) points straight up and ends at cy -
            // 1.15 r, level with the top of the stalk.
            const double a = M_PI + k * M_PI / 4;
            pathLeaf(cr, cx, cy - r * 0.75, cx + std::cos(a) * r * 0.6, cy - r * 0.75 - std::sin(a) * r * -0.35 - r * 0.05, 0.3);
            fillShaded(p, {0.3, 0.7, 0.25}, 0.7);
        }
        pathRoundRect(cr, cx - r * 0.06, cy - r * 1.15, r * 0.12, r * 0.4, r * 0.05);
        fillShaded(p, {0.35, 0.6, 0.2}, 0.7);
    }
    if (dusty)
    {
        // A constant seed starts each dusty berry from the same point in the random sequence, and
        // the offsets scale with r, so the blots don't depend on the picture's name.
        Rng rng(3);
        for (int k = 0; k < 9; ++k)
        {
            pathEllipse(cr, cx + rng.range(-r * 0.6, r * 0.6), cy + rng.range(-r * 0.5, r * 0.7), r * 0.14, r * 0.09);
            fillFlat(cr, {0.5, 0.38, 0.25}, 0.55);
        }
    }
}

// The leafy cap on its own, for a berry whose top has been taken off. Unlike the half fan on the
// whole strawberry, its six leaves go all the way round, 60 degrees apart, with the vertical reach
// cut to 0.7 so the ring looks tilted.
void stemLeaf(const Pen& p, double cx, double cy, double r)
{
    cairo_t* cr = p.cr;
    for (int k = 0; k < 6; ++k)
    {
        const double a = k * M_PI / 3 + 0.3;
        pathLeaf(cr, cx, cy, cx + std::cos(a) * r, cy + std::sin(a) * r * 0.7, 0.28);
        fillShaded(p, {0.3, 0.72, 0.25}, 0.8);
    }
    // Drawn after the leaves so the stalk covers the point where they meet.
    pathRoundRect(cr, cx - r * 0.08, cy - r * 0.7, r * 0.16, r * 0.7, r * 0.06);
    fillShaded(p, {0.35, 0.6, 0.2}, 0.8);
}

// Here r is the half-width and the height is slightly less. The dark star near the top edge forms
// the crown and goes on last, over the gloss.
void blueberry(const Pen& p, double cx, double cy, double r, bool dusty)
{
    cairo_t* cr = p.cr;
    pathEllipse(cr, cx, cy, r, r * 0.95);
    fillShaded(p, dusty ? Rgb{0.4, 0.42, 0.55} : Rgb{0.28, 0.35, 0.78});
    gloss(cr, cx - r * 0.35, cy - r * 0.35, r * 0.3, r * 0.2, 0.55);
    pathStar(cr, cx, cy - r * 0.72, r * 0.26, r * 0.12, 5);
    fillShaded(p, {0.18, 0.2, 0.45}, 0.6);
}

void apricot(const Pen& p, double cx, double cy, double r, bool stem, bool dusty)
{
    cairo_t* cr = p.cr;
    // The outline starts and ends at the dent in the top, cy - 0.8 r, while the control points
    // beside it rise to 1.05 r; that difference makes the two shoulders.
    cairo_move_to(cr, cx, cy - r * 0.8);
    cairo_curve_to(cr, cx + r * 0.6, cy - r * 1.05, cx + r * 1.05, cy - r * 0.5, cx + r * 1.0, cy + r * 0.1);
    cairo_curve_to(cr, cx + r * 0.95, cy + r * 0.8, cx + r * 0.4, cy + r * 1.0, cx, cy + r * 0.98);
    cairo_curve_to(cr, cx - r * 0.4, cy + r * 1.0, cx - r * 0.95, cy + r * 0.8, cx - r * 1.0, cy + r * 0.1);
    cairo_curve_to(cr, cx - r * 1.05, cy - r * 0.5, cx - r * 0.6, cy - r * 1.05, cx, cy - r * 0.8);
    cairo_close_path(cr);
    fillShaded(p, dusty ? Rgb{0.8, 0.6, 0.4} : Rgb{1.0, 0.62, 0.2});
    // A translucent blush on the lower right, laid before the seam and the gloss so that both stay
    // visible on top of it.
    pathEllipse(cr, cx + r * 0.35, cy + r * 0.25, r * 0.45, r * 0.4);
    fillFlat(cr, {0.95, 0.35, 0.2}, 0.35);
    setRgb(cr, {0.8, 0.4, 0.1}, 0.6);
    cairo_set_line_width(cr, p.line * 0.7);
    cairo_move_to(cr, cx, cy - r * 0.75);
    cairo_curve_to(cr, cx - r * 0.25, cy - r * 0.2, cx - r * 0.2, cy + r * 0.5, cx, cy + r * 0.95);
    cairo_stroke(cr);
    gloss(cr, cx - r * 0.45, cy - r * 0.35, r * 0.25, r * 0.16, 0.55);
    if (stem)
    {
        pathRoundRect(cr, cx - r * 0.05, cy - r * 1.15, r * 0.1, r * 0.4, r * 0.04);
        fillShaded(p, {0.45, 0.3, 0.15}, 0.7);
        pathLeaf(cr, cx, cy - r * 1.0, cx + r * 0.7, cy - r * 1.2, 0.3);
        fillShaded(p, {0.3, 0.7, 0.25}, 0.8);
    }
}

// Draws a cut half, a half with its pit, or the pit alone. With pitOnly the flesh is skipped and r
// measures the pit itself; otherwise r measures the fruit. pitOnly wins over withPit.
void apricotHalf(const Pen& p, double cx, double cy, double r, bool withPit, bool pitOnly)
{
    cairo_t* cr = p.cr;
    if (!pitOnly)
    {
        pathEllipse(cr, cx, cy, r, r * 0.92);
        fillShaded(p, {1.0, 0.6, 0.2});
        pathEllipse(cr, cx, cy, r * 0.84, r * 0.76);
        cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r * 0.84);
        cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.85, 0.4);
        cairo_pattern_add_color_stop_rgb(g, 1, 1.0, 0.7, 0.25);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        // The context holds its own reference to the source pattern, so ours has to be released
        // here or it would leak.
        cairo_pattern_destroy(g);
        pathEllipse(cr, cx, cy, r * 0.32, r * 0.4);
        fillFlat(cr, {0.85, 0.5, 0.2}, 0.6);
    }
    if (withPit || pitOnly)
    {
        // Inside a half the pit measures 0.24 r by 0.3 r, a little less than the 0.32 r by 0.4 r
        // hollow, so a rim of the hollow stays visible around it.
        const double pr = pitOnly ? r : r * 0.3;
        pathEllipse(cr, cx, cy, pr * 0.8, pr);
        fillShaded(p, {0.65, 0.38, 0.2});
        setRgb(cr, {0.45, 0.25, 0.12}, 0.8);
        // The width follows the pit's size but never drops below 1, so the grooves still show on
        // small pictures.
        cairo_set_line_width(cr, std::max(1.0, pr * 0.06));
        for (int k = -1; k <= 1; ++k)
        {
            cairo_move_to(cr, cx + k * pr * 0.3, cy - pr * 0.7);
            cairo_curve_to(cr, cx + k * pr * 0.45, cy, cx + k * pr * 0.45, cy, cx + k * pr * 0.3, cy + pr * 0.7);
        }
        cairo_stroke(cr);
    }
}

} // namespace

void paintFruit(const Pen& p, const Params& prm)
{
    const std::string kind = prm.str("kind", "strawberry");
    const std::string state = prm.str("state", "whole");
    const double cx = p.w / 2, cy = p.h / 2;
    // The fruits reach a little past r, so r stays below half the smaller side. The strawberry's
    // tip, for example, lies 0.05 r + 1.1 * 0.95 r = 1.095 r below the centre, about 0.46 of that
    // side.
    const double r = std::min(p.w, p.h) * 0.42;
    cairo_t* cr = p.cr;
    if (state == "shadow")
    {
        softShadow(cr, cx, cy, p.w * 0.45, p.h * 0.4, 0.45);
        return;
    }
    if (kind == "strawberry")
    {
        // Only "whole" and "dusty" keep the leaves on the berry; any state other than those and
        // "leaf" gives the bare fruit. The "leaf" cap is placed near the spot where the berry's
        // own leaves start.
        if (state == "leaf")
            stemLeaf(p, cx, cy - r * 0.72, r * 0.55);
        else
            strawberry(p, cx, cy + r * 0.05, r * 0.95, state == "whole" || state == "dusty", state == "dusty");
    }
    else if (kind == "blueberry")
    {
        if (state == "bunch")
        {
            const double br = r * 0.42;
            // Offsets in units of r, lowest berries first so the upper ones overlap them. The
            // widest reach is 0.5 r + 0.42 r = 0.92 r, which keeps the bunch within the size of a
            // single fruit.
            const double pts[][2] = {{-0.5, 0.4}, {0.5, 0.4}, {0, 0.5}, {-0.3, -0.1}, {0.3, -0.1}, {0, -0.5}};
            for (auto& pt : pts)
                blueberry(p, cx + pt[0] * r, cy + pt[1] * r, br, false);
        }
        else
            blueberry(p, cx, cy, r, state == "dusty");
    }
    else if (kind == "apricot")
    {
        // "half" shows its pit only when the pit parameter is non-zero. Any state not named here,
        // including "dusty", falls through to the whole fruit with its stem.
        if (state == "half")
            apricotHalf(p, cx, cy, r, prm.integer("pit", 0) != 0, false);
        else if (state == "pit")
            apricotHalf(p, cx, cy, r, true, true);
        else
            apricot(p, cx, cy + r * 0.08, r * 0.92, state != "nostem", state == "dusty");
    }
    else if (kind == "branch")
    {
        // A strawberry branch growing from its foot at 60 % of the width (its anchor), berries hanging off it.
        const int variant = prm.integer("i", 1);
        const double fx = p.w * 0.6, fy = p.h - p.line;
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, fx, fy);
        cairo_curve_to(cr, fx - p.w * 0.15, p.h * 0.6, fx + p.w * 0.1, p.h * 0.35, fx - p.w * 0.1, p.h * 0.1);
        setRgb(cr, {0.25, 0.5, 0.2});
        cairo_set_line_width(cr, p.w * 0.07);
        cairo_stroke(cr);
        // Each row holds the base x, y and the tip x, y of one leaf, as fractions of the picture.
        const double leaves[][4] = {{0.55, 0.7, 0.1, 0.55}, {0.5, 0.45, 0.95, 0.35}, {0.5, 0.2, 0.1, 0.12}};
        for (auto& l : leaves)
        {
            pathLeaf(cr, p.w * l[0], p.h * l[1], p.w * l[2], p.h * l[3], 0.3);
            fillShaded(p, {0.35, 0.72, 0.3});
        }
        // Two berry layouts that alternate with the variant: i = 1 and 3 take the first, i = 2 the
        // second.
        const double berries[2][3][2] = {{{0.25, 0.68}, {0.78, 0.5}, {0.3, 0.3}}, {{0.8, 0.72}, {0.22, 0.48}, {0.72, 0.22}}};
        for (auto& b : berries[(variant - 1) % 2])
            strawberry(p, p.w * b[0], p.h * b[1], p.w * 0.17, true, false);
    }
    else if (kind == "mixed")
    {
        // A heap of the three fruits, for the washing view.
        const int which = prm.integer("i", 1) % 3;
        const bool dusty = prm.has("dusty");
        if (which == 0)
            apricot(p, cx, cy, r * 0.9, true, dusty);
        else if (which == 1)
            strawberry(p, cx, cy, r * 0.95, true, dusty);
        else
            blueberry(p, cx, cy, r * 0.8, dusty);
    }
}

// Draws one plant or the pond, filling the picture. Random details are seeded from the name
// parameter, so a picture repeats its layout under the same name and differs from others; renaming
// it changes the layout.
void paintPlant(const Pen& p, const Params& prm)
{
    const std::string kind = prm.str("kind", "tree");
    cairo_t* cr = p.cr;
    const double w = p.w, h = p.h;
    const Rgb leaf = prm.color("color", {0.35, 0.72, 0.3});
    if (kind == "tree")
    {
        drawTree(p, w / 2, h - p.line, h * 0.98, leaf, prm.num("lean", 0) * w);
        if (prm.has("fruit"))
        {
            Rng rng(hashString(prm.str("name")));
            const Rgb fc = prm.color("fruit", {1.0, 0.6, 0.2});
            for (int k = 0; k < prm.integer("fruit"); ++k)
            {
                const double fx = w / 2 + rng.range(-w * 0.3, w * 0.3), fy = h * rng.range(0.2, 0.5);
                pathEllipse(cr, fx, fy, w * 0.04, w * 0.04);
                fillShaded(p, fc, 0.6);
            }
        }
    }
    else if (kind == "leaf")
    {
        // The angle is given in degrees. Cairo's y axis points down, so the default of -35 lifts
        // the tip, which lies on the right.
        const double rot = prm.num("rot", -35) * M_PI / 180;
        cairo_save(cr);
        cairo_translate(cr, w / 2, h / 2);
        cairo_rotate(cr, rot);
        // This is half the leaf's length, since the leaf runs from -l to l around the centre.
        const double l = std::max(w, h) * 0.45;
        pathLeaf(cr, -l, 0, l, 0, 0.3);
        fillShaded(p, leaf);
        setRgb(cr, darker(leaf, 0.35));
        cairo_set_line_width(cr, p.line * 0.6);
        cairo_move_to(cr, -l, 0);
        cairo_line_to(cr, l * 0.8, 0);
        for (int k = 1; k < 4; ++k)
        {
            // The side veins leave the midrib at -0.55 l, -0.1 l and 0.35 l, in mirrored pairs
            // slanting towards the tip.
            cairo_move_to(cr, -l + k * l * 0.45, 0);
            cairo_line_to(cr, -l + k * l * 0.45 + l * 0.2, -l * 0.18);
            cairo_move_to(cr, -l + k * l * 0.45, 0);
            cairo_line_to(cr, -l + k * l * 0.45 + l * 0.2, l * 0.18);
        }
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    else if (kind == "leaves")
    {
        // A cluster of leaves hanging from a corner, or from the point ax, ay (fractions of the picture)
        // when part of the picture lies off the screen.
        Rng rng(hashString(prm.str("name")));
        for (int k = 0; k < 7; ++k)
        {
            // Each leaf draws its angle, its length and later its shade from the same generator.
            // Adding, removing or moving a draw alters the leaves that follow in every such
            // picture.
            const double a = rng.range(0.2, 1.4), l = rng.range(0.4, 0.65) * std::min(w, h);
            // "left" sets the side the leaves grow towards as well as the default corner, so it
            // still matters when ax overrides the root.
            const double x0 = prm.has("ax") ? prm.num("ax") * w : prm.has("left") ? 0 : w, s = prm.has("left") ? 1 : -1;
            const double y0 = prm.has("ay") ? prm.num("ay") * h : 0;
            const double reach = prm.num("reach", 1.4);
            pathLeaf(cr, x0, y0, x0 + s * std::cos(a) * l * reach, y0 + std::sin(a) * l * reach, 0.3);
            fillShaded(p, mix(leaf, {0.1, 0.4, 0.1}, rng.next() * 0.5));
        }
    }
    else if (kind == "bush")
    {
        pathEllipse(cr, w / 2, h * 0.58, w * 0.32, h * 0.36);
        pathEllipse(cr, w * 0.28, h * 0.68, w * 0.26, h * 0.28);
        pathEllipse(cr, w * 0.72, h * 0.68, w * 0.26, h * 0.28);
        // The three ellipses form one path. The winding rule keeps their overlaps filled, where
        // even-odd would cut holes in them.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        fillShaded(p, leaf);
        gloss(cr, w * 0.4, h * 0.35, w * 0.15, h * 0.08, 0.35);
        if (prm.has("berries"))
        {
            Rng rng(hashString(prm.str("name")));
            const Rgb bc = prm.color("berries", {0.3, 0.35, 0.8});
            for (int k = 0; k < 9; ++k)
            {
                pathEllipse(cr, rng.range(w * 0.15, w * 0.85), rng.range(h * 0.35, h * 0.85), w * 0.045, w * 0.045);
                fillShaded(p, bc, 0.6);
            }
        }
    }
    else if (kind == "grass")
    {
        drawGrassTufts(cr, w, h * 0.6, h, leaf, hashString(prm.str("name")));
        for (double x = 0; x < w; x += 10)
        {
            cairo_move_to(cr, x, h);
            // The sines stand in for random numbers, varying lean and height by x alone. At x = 10
            // the tip lands near x = 4.6 at about 0.23 h; tips stay between 0.1 h and 0.3 h from
            // the top.
            cairo_curve_to(cr, x + 2, h * 0.6, x + 6, h * 0.35, x + 10 * std::sin(x), h * (0.1 + 0.2 * std::fabs(std::sin(x * 0.7))));
            cairo_line_to(cr, x + 6, h);
        }
        setRgb(cr, leaf);
        // Filling closes each blade's open outline along the bottom, and one fill colours them
        // all.
        cairo_fill(cr);
    }
    else if (kind == "flowerstem")
    {
        // A tall stem with big flowers, anchored at its bottom.
        setRgb(cr, {0.3, 0.6, 0.25});
        cairo_set_line_width(cr, w * 0.06);
        cairo_move_to(cr, w / 2, h);
        cairo_curve_to(cr, w * 0.4, h * 0.6, w * 0.6, h * 0.4, w * 0.5, h * 0.22);
        cairo_stroke(cr);
        pathLeaf(cr, w / 2, h * 0.7, w * 0.05, h * 0.55, 0.3);
        fillShaded(p, {0.35, 0.72, 0.3});
        pathLeaf(cr, w / 2, h * 0.5, w * 0.95, h * 0.4, 0.3);
        fillShaded(p, {0.35, 0.72, 0.3});
        // Drawn last so the flower hides the stem's end at 0.22 h.
        drawFlower(p, w * 0.5, h * 0.2, w * 0.38, prm.color("petal", {1, 0.5, 0.75}), {1, 0.85, 0.3}, 6);
    }
    else if (kind == "water")
    {
        // A pond whose ripples shift with the frame index.
        const int frame = prm.integer("i", 1);
        pathEllipse(cr, w / 2, h / 2, w / 2 - p.line, h / 2 - p.line);
        cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, w / 2);
        cairo_pattern_add_color_stop_rgb(g, 0, 0.55, 0.85, 1.0);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.25, 0.6, 0.95);
        cairo_set_source(cr, g);
        // The path is preserved so the same ellipse can be stroked as the pond's rim.
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        setRgb(cr, {0.2, 0.45, 0.8});
        cairo_set_line_width(cr, p.line);
        cairo_stroke(cr);
        setRgb(cr, {1, 1, 1}, 0.75);
        cairo_set_line_width(cr, 2.5);
        for (int k = 0; k < 3; ++k)
        {
            // t is the age of a ripple from 0 to 1, with the three rings a third of a cycle apart.
            // Frame 2, k = 1 gives 0.25 + 0.333 = 0.583. Frame 9 matches frame 1, so eight frames
            // make a seamless loop.
            const double t = std::fmod(frame / 8.0 + k / 3.0, 1.0);
            pathEllipse(cr, w * (0.35 + 0.15 * k), h * (0.4 + 0.1 * (k % 2)), w * 0.05 + t * w * 0.15, h * 0.03 + t * h * 0.12);
            // Opacity falls as the ring widens, reaching zero just as t wraps, which hides the
            // jump back to the small size.
            setRgb(cr, {1, 1, 1}, 0.8 * (1 - t));
            cairo_stroke(cr);
        }
        // The sparkle steps right by 0.07 w per frame and returns to 0.2 w at frame 8, in time
        // with the ripples.
        drawSparkle(cr, w * (0.2 + 0.07 * (frame % 8)), h * 0.35, 7, {1, 1, 1}, 0.9);
    }
}

} // namespace assetgen
