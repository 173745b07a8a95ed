// Full-screen backgrounds: outdoor meadows and gardens, forest, rooms, tables, the sky tiles and the splash.
#include "Painters.h"
#include "Text.h"

#include <cmath>

namespace assetgen
{

namespace
{

// Fills the rectangle from the canvas origin to (w, h), not one at a chosen place, so a caller
// that wants the gradient elsewhere clips first and passes its far corner. The path is consumed by
// the fill, and the pattern can be released here because cairo holds its own reference while it is
// the source.
void skyGradient(cairo_t* cr, double w, double h, Rgb top, Rgb bottom)
{
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// A band of rolling hills whose outline repeats every `period` pixels, so tiles join without a seam.
void hills(const Pen& p, double baseY, double amp, double period, double phase, Rgb c, bool outline)
{
    cairo_t* cr = p.cr;
    cairo_move_to(cr, 0, p.h);
    for (double x = 0; x <= p.w + 1; x += 4)
    {
        const double t = 2 * M_PI * (x / period) + phase;
        // The weights 0.6 and 0.4 add up to 1, so the outline stays within amp of baseY and the
        // gradient can start at baseY - amp. The second wave runs at exactly twice the first, so
        // both come back to the same height after one period; a factor that is not whole would
        // break the seam.
        const double y = baseY - amp * (0.6 * std::sin(t) + 0.4 * std::sin(2 * t + 1.3));
        cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, p.w, p.h);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, baseY - amp, 0, p.h);
    const Rgb top = lighter(c, 0.2), bot = darker(c, 0.15);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bot.r, bot.g, bot.b);
    cairo_set_source(cr, g);
    // The path is kept for the optional outline. Without an outline nothing else consumes it,
    // which is why the path is cleared at the end; otherwise the next shape would be joined to the
    // hills.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    if (outline)
    {
        setRgb(cr, darker(c, 0.35), 0.8);
        cairo_set_line_width(cr, p.line * 0.7);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
}

// Layers a soft halo, twelve rays 30 degrees apart and the disc, in that order. Each ray is a
// triangle with its base at 1.15 r and its point at 1.6 r, so a thin gap shows between disc and
// rays.
void sun(const Pen& p, double cx, double cy, double r)
{
    cairo_t* cr = p.cr;
    gloss(cr, cx, cy, r * 2.2, r * 2.2, 0.45);
    setRgb(cr, {1.0, 0.9, 0.35});
    for (int k = 0; k < 12; ++k)
    {
        const double a = k * M_PI / 6;
        cairo_move_to(cr, cx + std::cos(a - 0.12) * r * 1.15, cy + std::sin(a - 0.12) * r * 1.15);
        cairo_line_to(cr, cx + std::cos(a) * r * 1.6, cy + std::sin(a) * r * 1.6);
        cairo_line_to(cr, cx + std::cos(a + 0.12) * r * 1.15, cy + std::sin(a + 0.12) * r * 1.15);
    }
    cairo_fill(cr);
    pathEllipse(cr, cx, cy, r, r);
    fillShaded(p, {1.0, 0.84, 0.2});
}

void meadowFlowers(const Pen& p, double y0, double y1, unsigned seed, int count)
{
    Rng rng(seed);
    const Rgb colours[] = {{1, 0.5, 0.7}, {1, 0.95, 0.4}, {0.75, 0.55, 1}, {1, 1, 1}, {1, 0.55, 0.35}};
    for (int k = 0; k < count; ++k)
    {
        const double y = rng.range(y0, y1);
        // Flowers grow from size 5 at y0 to 14 at y1, so lower ones look nearer; halfway down
        // gives 9.5. The max keeps the division defined when the band has no height.
        const double s = 5 + 9 * (y - y0) / std::max(1.0, y1 - y0);
        drawFlower(p, rng.range(0, p.w), y, s, colours[k % 5], {1, 0.8, 0.2});
    }
}

// x, y, w, h describe the glass; the frame, curtains and rod all reach outside it, so a caller
// must leave room: 36 above, 20 below and 40 at either side.
void window(const Pen& p, double x, double y, double w, double h, Rgb frame, Rgb curtain)
{
    cairo_t* cr = p.cr;
    pathRoundRect(cr, x - 10, y - 10, w + 20, h + 20, 18);
    fillShaded(p, frame);
    cairo_save(cr);
    pathRoundRect(cr, x, y, w, h, 12);
    cairo_clip(cr);
    // The far corner is passed because skyGradient paints from the canvas origin; the clip cuts
    // this down to the glass. The clip has to be undone before the curtains, which hang partly
    // outside the glass.
    skyGradient(cr, x + w, y + h, {0.45, 0.75, 1.0}, {0.85, 0.95, 1.0});
    drawCloud(cr, x + w * 0.3, y + h * 0.3, w * 0.15);
    drawCloud(cr, x + w * 0.75, y + h * 0.5, w * 0.1);
    setRgb(cr, {0.55, 0.85, 0.45});
    pathEllipse(cr, x + w * 0.3, y + h * 1.05, w * 0.5, h * 0.3);
    pathEllipse(cr, x + w * 0.85, y + h * 1.1, w * 0.45, h * 0.35);
    cairo_fill(cr);
    cairo_restore(cr);
    setRgb(cr, frame);
    cairo_rectangle(cr, x + w / 2 - 5, y, 10, h);
    cairo_rectangle(cr, x, y + h / 2 - 5, w, 10);
    cairo_fill(cr);
    // Curtains tied at the sides.
    for (int s = 0; s < 2; ++s)
    {
        // d mirrors one curtain outline for both sides: the left one is anchored at x - 14 and
        // grows rightwards, the right one at x + w + 14 and grows leftwards. The rod is drawn
        // afterwards to cover their top edges at y - 26.
        const double cx = s == 0 ? x - 14 : x + w + 14, d = s == 0 ? 1 : -1;
        cairo_move_to(cr, cx - d * 10, y - 26);
        cairo_line_to(cr, cx + d * w * 0.3, y - 26);
        cairo_curve_to(cr, cx + d * w * 0.18, y + h * 0.3, cx + d * 10, y + h * 0.5, cx + d * w * 0.12, y + h + 20);
        cairo_line_to(cr, cx - d * 10, y + h + 20);
        cairo_close_path(cr);
        fillShaded(p, curtain);
    }
    pathRoundRect(cr, x - 40, y - 36, w + 80, 18, 9);
    fillShaded(p, darker(frame, 0.2));
}

// Covers only the top h pixels. Any pattern name other than stripes or hearts ends up as sparkles,
// so a misspelt one still paints something.
void wallpaper(const Pen& p, double h, Rgb wall, const std::string& pattern)
{
    cairo_t* cr = p.cr;
    skyGradient(cr, p.w, h, lighter(wall, 0.15), wall);
    if (pattern == "stripes")
    {
        setRgb(cr, lighter(wall, 0.3), 0.5);
        for (double x = 0; x < p.w; x += 64)
        {
            cairo_rectangle(cr, x, 0, 26, h);
            cairo_fill(cr);
        }
    }
    else if (pattern == "hearts")
    {
        // Odd rows are shifted by half the spacing: y = 40 is row 0 and starts at x = 30, y = 130
        // is row 1 and starts at x = 75. The sparkles below use the same scheme with a spacing of
        // 70.
        for (double y = 40; y < h; y += 90)
            for (double x = (int(y / 90) % 2) * 45 + 30; x < p.w; x += 90)
            {
                pathHeart(cr, x, y, 12);
                fillFlat(cr, lighter(wall, 0.35), 0.7);
            }
    }
    else
    {
        for (double y = 30; y < h; y += 70)
            for (double x = (int(y / 70) % 2) * 35 + 20; x < p.w; x += 70)
                drawSparkle(cr, x, y, 9, lighter(wall, 0.45), 0.8);
    }
}

void floorBoards(const Pen& p, double y0, Rgb floor)
{
    cairo_t* cr = p.cr;
    cairo_save(cr);
    cairo_rectangle(cr, 0, y0, p.w, p.h - y0);
    cairo_clip(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, p.h);
    const Rgb a = lighter(floor, 0.1), b = darker(floor, 0.15);
    cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    setRgb(cr, darker(floor, 0.35), 0.6);
    cairo_set_line_width(cr, 2);
    // The step widens with the distance from y0, so boards look broader towards the viewer: the
    // gaps are 40, then 46, then about 53.
    for (double y = y0; y < p.h; y += 40 + (y - y0) * 0.15)
    {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, p.w, y);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    // The skirting starts 8 pixels above y0, so it must come after the restore or the floor's clip
    // would cut off its upper part.
    setRgb(cr, darker(floor, 0.45));
    cairo_rectangle(cr, 0, y0 - 8, p.w, 12);
    cairo_fill(cr);
}

void forestTrees(const Pen& p, double groundY, unsigned seed, int n, Rgb leaf)
{
    Rng rng(seed);
    for (int k = 0; k < n; ++k)
    {
        // Each tree gets an equal slot and is moved up to 40 pixels from its middle, which keeps
        // the row filled while looking irregular. With p.w = 1200 and n = 6 the middles are 100,
        // 300 and so on to 1100.
        const double x = (k + 0.5) * p.w / n + rng.range(-40, 40);
        drawTree(p, x, groundY + rng.range(-10, 25), rng.range(p.h * 0.45, p.h * 0.8), mix(leaf, {0, 0.2, 0}, rng.next() * 0.4),
                 rng.range(-20, 20));
    }
}

} // namespace

// The indoor, table and splash styles paint everything they need and return early. Any other
// style, including an unknown one, falls through to the outdoor code, where only "forest" is told
// apart. Later shapes cover earlier ones, so the order of the blocks is the depth order.
void paintScene(const Pen& p, const Params& prm)
{
    cairo_t* cr = p.cr;
    const std::string style = prm.str("style", "meadow");
    const double w = p.w, h = p.h;
    const double horizon = h * prm.num("horizon", 0.55);
    const unsigned seed = hashString(prm.str("name"));

    if (style == "room" || style == "kitchen")
    {
        wallpaper(p, horizon, prm.color("wall", {0.98, 0.78, 0.86}), prm.str("pattern", "sparkles"));
        floorBoards(p, horizon, prm.color("floor", {0.85, 0.6, 0.4}));
        if (prm.has("window"))
            window(p, w * prm.num("window_x", 0.62), h * 0.1, w * 0.26, horizon * 0.55, {1, 1, 1},
                   prm.color("curtain", {0.95, 0.45, 0.65}));
        if (style == "kitchen")
        {
            // Tiles behind a long counter.
            setRgb(cr, {1, 1, 1}, 0.5);
            cairo_set_line_width(cr, 2);
            // Both sets of lines go into one path with a single stroke, so the half-transparent
            // white does not get stronger where they cross.
            for (double y = horizon * 0.55; y < horizon; y += 32)
            {
                cairo_move_to(cr, 0, y);
                cairo_line_to(cr, w, y);
            }
            for (double x = 0; x < w; x += 32)
            {
                cairo_move_to(cr, x, horizon * 0.55);
                cairo_line_to(cr, x, horizon);
            }
            cairo_stroke(cr);
        }
        if (prm.has("shelf"))
        {
            pathRoundRect(cr, w * 0.06, horizon * 0.35, w * 0.3, 16, 6);
            fillShaded(p, {0.7, 0.45, 0.3});
            for (int k = 0; k < 4; ++k)
            {
                // The extra 12 pixels of the odd items are taken off the top and added to the
                // height, so every item stands on the shelf: k = 1 starts 52 above it and is 52
                // tall.
                pathRoundRect(cr, w * (0.08 + k * 0.07), horizon * 0.35 - 40 - k % 2 * 12, 36, 40 + k % 2 * 12, 8);
                fillShaded(p, k % 2 ? Rgb{0.6, 0.8, 1} : Rgb{1, 0.7, 0.85});
            }
        }
        if (prm.has("rug"))
        {
            pathEllipse(cr, w / 2, horizon + (h - horizon) * 0.55, w * 0.36, (h - horizon) * 0.32);
            // The same key switches the rug on and gives its colour; the cloth of the table style
            // works this way too.
            fillShaded(p, prm.color("rug", {0.65, 0.5, 0.95}));
            pathEllipse(cr, w / 2, horizon + (h - horizon) * 0.55, w * 0.3, (h - horizon) * 0.25);
            setRgb(cr, {1, 1, 1}, 0.6);
            const double dash[] = {10, 10};
            cairo_set_dash(cr, dash, 2, 0);
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
            // The dash pattern stays in the cairo context until changed, so without this reset
            // later strokes would be dashed as well.
            cairo_set_dash(cr, nullptr, 0, 0);
        }
        if (prm.has("lights"))
        {
            cairo_set_line_width(cr, 3);
            setRgb(cr, {0.3, 0.5, 0.3});
            cairo_move_to(cr, 0, 30);
            cairo_curve_to(cr, w * 0.25, 110, w * 0.75, 110, w, 30);
            cairo_stroke(cr);
            const Rgb bulbs[] = {{1, 0.4, 0.5}, {1, 0.9, 0.3}, {0.4, 0.8, 1}, {0.6, 1, 0.5}};
            for (int k = 1; k < 16; ++k)
            {
                const double t = k / 16.0, x = w * t;
                // Follows the height of the cord's curve, which is 30 + 240 t (1 - t), plus 14 so
                // the bulb hangs below it. For k = 8 the cord is at 90 and the bulb at 104. If the
                // curve's control points change, this must change with them.
                const double y = 30 + 4 * 80 * t * (1 - t) * 0.75 + 14;
                gloss(cr, x, y, 20, 20, 0.5);
                pathEllipse(cr, x, y, 7, 10);
                fillShaded(p, bulbs[k % 4], 0.5);
            }
        }
        return;
    }

    if (style == "table")
    {
        // Seen from above: a wooden table top with a cloth, and the wall strip behind.
        const Rgb wall = prm.color("wall", {0.6, 0.85, 0.7});
        skyGradient(cr, w, h, lighter(wall, 0.2), wall);
        const double top = h * prm.num("table_top", 0.3);
        const Rgb wood = prm.color("floor", {0.82, 0.58, 0.38});
        cairo_rectangle(cr, 0, top, w, h - top);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, h);
        const Rgb a = lighter(wood, 0.15), b = darker(wood, 0.1);
        cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
        cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        setRgb(cr, darker(wood, 0.3), 0.35);
        cairo_set_line_width(cr, 2);
        // Grain lines: adding y inside the sine gives each line a different phase, so the waves do
        // not run in step down the table.
        for (double y = top + 50; y < h; y += 70)
        {
            cairo_move_to(cr, 0, y);
            for (double x = 0; x <= w; x += 16)
                cairo_line_to(cr, x, y + 4 * std::sin(x / 90 + y));
        }
        cairo_stroke(cr);
        setRgb(cr, darker(wood, 0.4));
        cairo_rectangle(cr, 0, top - 6, w, 10);
        cairo_fill(cr);
        if (prm.has("cloth"))
        {
            const Rgb cl = prm.color("cloth", {1, 0.7, 0.8});
            cairo_save(cr);
            cairo_rectangle(cr, w * 0.1, top + 20, w * 0.8, h - top - 40);
            cairo_clip(cr);
            // The squares advance in whole steps of 40 and may overrun the cloth, so the clip
            // trims them to its edge. A square takes the full colour when column plus row is odd,
            // making the top left one pale.
            for (double y = top + 20; y < h; y += 40)
                for (double x = w * 0.1; x < w * 0.9; x += 40)
                {
                    const bool on = (int((x - w * 0.1) / 40) + int((y - top) / 40)) % 2;
                    setRgb(cr, on ? cl : lighter(cl, 0.6), 0.85);
                    cairo_rectangle(cr, x, y, 40, 40);
                    cairo_fill(cr);
                }
            cairo_restore(cr);
        }
        if (prm.has("window"))
            window(p, w * 0.4, h * 0.02, w * 0.2, top * 0.7, {1, 1, 1}, {0.95, 0.45, 0.65});
        return;
    }

    if (style == "splash")
    {
        skyGradient(cr, w, h, {0.55, 0.35, 0.85}, {1.0, 0.6, 0.8});
        // Rainbow arcs over a castle on a hill.
        const Rgb bands[] = {{1, 0.3, 0.3}, {1, 0.6, 0.2}, {1, 0.9, 0.3}, {0.4, 0.85, 0.4}, {0.3, 0.6, 1}, {0.6, 0.4, 0.9}};
        cairo_set_line_width(cr, 22);
        for (int k = 0; k < 6; ++k)
        {
            setRgb(cr, bands[k], 0.75);
            // Angles from pi to 2 pi run over the top, as y points down. Each radius is smaller by
            // 22, the line width, so the bands touch without gaps. At h = 720 the arcs end at 612
            // while the hill's outline lies no lower than 606, so the hill hides their feet.
            cairo_arc(cr, w / 2, h * 0.85, w * 0.42 - k * 22, M_PI, 2 * M_PI);
            cairo_stroke(cr);
        }
        hills(p, h * 0.8, 30, w, 0.5, {0.45, 0.8, 0.4}, true);
        const Rgb stone{0.98, 0.85, 0.95};
        for (int k = -2; k <= 2; ++k)
        {
            // The middle tower is tallest: heights are 270 for k = 0, 210 for its neighbours and
            // 150 for the outer pair, all standing at h * 0.8.
            const double tx = w / 2 + k * 70, th = 150 + (2 - std::abs(k)) * 60;
            pathRoundRect(cr, tx - 28, h * 0.8 - th, 56, th, 6);
            fillShaded(p, stone);
            cairo_move_to(cr, tx - 38, h * 0.8 - th);
            cairo_line_to(cr, tx, h * 0.8 - th - 70);
            cairo_line_to(cr, tx + 38, h * 0.8 - th);
            cairo_close_path(cr);
            fillShaded(p, {0.95, 0.4, 0.65});
            pathRoundRect(cr, tx - 10, h * 0.8 - th + 30, 20, 30, 10);
            fillShaded(p, {0.55, 0.4, 0.85});
        }
        // The fixed seed makes this scatter independent of the scene's name. The title is drawn
        // after it so no sparkle lands on the letters.
        Rng rng(11);
        for (int k = 0; k < 70; ++k)
            drawSparkle(cr, rng.range(0, w), rng.range(0, h * 0.7), rng.range(3, 12), {1, 1, 0.85}, rng.range(0.4, 1));
        drawText(cr, "Velmora", fontFor("latin"), 130, w / 2, h * 0.18, w * 0.8, {1.0, 0.85, 0.2}, {0.45, 0.1, 0.45}, 14);
        return;
    }

    // Outdoor scenes.
    const bool night = prm.has("night");
    // The sky reaches 40 pixels below the horizon because the far hills dip under it, by up to
    // 0.01 h; at h = 720 that is about 7 pixels.
    skyGradient(cr, w, horizon + 40, prm.color("sky", night ? Rgb{0.1, 0.1, 0.35} : Rgb{0.4, 0.72, 1.0}),
                prm.color("sky2", night ? Rgb{0.4, 0.25, 0.6} : Rgb{0.85, 0.95, 1.0}));
    if (!prm.has("nosun") && !night)
        sun(p, w * prm.num("sun_x", 0.85), h * 0.12, h * 0.06);
    if (night)
    {
        Rng rng(seed);
        for (int k = 0; k < 60; ++k)
            drawSparkle(cr, rng.range(0, w), rng.range(0, horizon * 0.8), rng.range(2, 6), {1, 1, 0.8}, rng.range(0.5, 1));
    }
    if (!prm.has("noclouds"))
    {
        // Every scattered layer makes its own generator from the seed and an offset, so switching
        // one layer on or off leaves the positions in the others unchanged. Give a new layer an
        // offset of its own.
        Rng rng(seed + 1);
        // The fmod folds the position so cloud centres stay at least 60 pixels from both sides: at
        // w = 1280 a draw of 1200 becomes 40, then 100. It relies on w being greater than 120.
        for (int k = 0; k < 4; ++k)
            drawCloud(cr, std::fmod(rng.range(0, w), w - 120) + 60, rng.range(h * 0.06, horizon * 0.5), rng.range(40, 80), 0.85);
    }
    const Rgb ground = prm.color("ground", {0.5, 0.82, 0.35});
    // For a tile the period equals the width, so outlines leave the right edge at the height they
    // enter on the left; the middle hills use half of it and still fit, twice. Otherwise 0.8 w
    // gives 1.25 waves across.
    const double period = prm.has("tile") ? w : w * 0.8;
    // Painted from far to near: a bluish ridge without outline, then the forest, then two nearer
    // hills. The trees go in between so that the nearer hills cover the parts of the trunks below
    // their outline.
    hills(p, horizon - h * 0.04, h * 0.05, period, 0.3, mix(ground, {0.5, 0.7, 1.0}, 0.4), false);
    if (style == "forest")
        forestTrees(p, horizon + h * 0.02, seed, 6, prm.color("leaf", {0.25, 0.6, 0.3}));
    hills(p, horizon + h * 0.02, h * 0.03, period / 2, 1.1, lighter(ground, 0.1), true);
    hills(p, horizon + h * 0.18, h * 0.02, period, 2.0, ground, true);
    drawGrassTufts(cr, w, horizon + h * 0.05, h, ground, seed + 2);
    if (prm.has("path"))
    {
        // Up the left edge, across the far end and down the right edge. The path narrows from 0.23
        // w at the bottom to 0.04 w near the horizon, which gives it depth.
        cairo_move_to(cr, w * 0.42, h);
        cairo_curve_to(cr, w * 0.45, h * 0.8, w * 0.6, horizon + 60, w * 0.52, horizon + 10);
        cairo_line_to(cr, w * 0.56, horizon + 10);
        cairo_curve_to(cr, w * 0.68, horizon + 60, w * 0.6, h * 0.8, w * 0.65, h);
        cairo_close_path(cr);
        fillShaded(p, {0.93, 0.8, 0.6}, 0.6);
    }
    if (prm.has("fence"))
    {
        const double fy = horizon + h * 0.08;
        for (double x = 10; x < w; x += 60)
        {
            pathRoundRect(cr, x, fy - 50, 18, 70, 6);
            fillShaded(p, {1, 0.95, 0.9}, 0.7);
        }
        // The rails come after the posts and run in front of them.
        pathRoundRect(cr, 0, fy - 35, w, 12, 4);
        fillShaded(p, {1, 0.95, 0.9}, 0.7);
        pathRoundRect(cr, 0, fy - 8, w, 12, 4);
        fillShaded(p, {1, 0.95, 0.9}, 0.7);
    }
    if (prm.has("bushes"))
    {
        Rng rng(seed + 3);
        for (int k = 0; k < 5; ++k)
        {
            const double x = rng.range(0, w), y = horizon + rng.range(0, h * 0.08), r = rng.range(40, 70);
            pathEllipse(cr, x, y, r, r * 0.7);
            pathEllipse(cr, x - r * 0.6, y + r * 0.2, r * 0.6, r * 0.5);
            pathEllipse(cr, x + r * 0.6, y + r * 0.2, r * 0.6, r * 0.5);
            // With the winding rule the three overlapping ellipses fill as one bush; an even-odd
            // rule would leave holes where they overlap.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            fillShaded(p, darker(ground, 0.2));
        }
    }
    if (!prm.has("noflowers"))
        meadowFlowers(p, horizon + h * 0.1, h - 10, seed + 4, prm.integer("flowers", 26));
    // Comes last so the glows lie over the ground, fence, bushes and flowers.
    if (prm.has("fireflies"))
    {
        Rng rng(seed + 5);
        for (int k = 0; k < 30; ++k)
            gloss(cr, rng.range(0, w), rng.range(h * 0.1, h * 0.9), 6, 6, 0.8);
    }
}

} // namespace assetgen
