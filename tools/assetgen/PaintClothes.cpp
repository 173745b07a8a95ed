// Dresses in colours and patterns, hair styles, and the pieces of a dress for sewing.
#include "Fairy.h"
#include "Painters.h"

#include <cmath>

namespace assetgen
{

namespace
{

// Paints one clothing, hair or sewing picture into the pen's box; paintClothes picks the branch by
// the kind parameter, and an unknown kind draws nothing. Cloth follows one path: build an outline,
// fill it, clip to it, then let dressPattern run over the box so that the pattern shows on the
// shape alone. Because cairo_clip uses up the path, the gown and the cut piece copy their outline
// beforehand for a later stroke. Hair relies on paint order, since later fills cover earlier ones.
// Dashes stay set on the context, so branches using them clear them before returning.
void dressPattern(const Pen& p, const std::string& pattern, Rgb base)
{
    cairo_t* cr = p.cr;
    const Rgb light = lighter(base, 0.6), deep = darker(base, 0.3);
    // Motif size follows the shorter side but is at least 8: a 300 by 400 box gives 21, while a
    // 100 by 100 box would give 7 and is raised to 8.
    const double s = std::max(8.0, std::min(p.w, p.h) * 0.07);
    if (pattern == "dots")
    {
        // The parity of int(y / s) shifts a row by half the column spacing of 1.6 s: the first
        // row, at y = s, gives 1 and starts at 1.8 s; the second, at 2.6 s, gives 2 and starts at
        // s.
        for (double y = s; y < p.h; y += s * 1.6)
            for (double x = s + (int(y / s) % 2) * s * 0.8; x < p.w; x += s * 1.6)
            {
                pathEllipse(cr, x, y, s * 0.28, s * 0.28);
                fillFlat(cr, light, 0.9);
            }
    }
    else if (pattern == "stripes")
    {
        setRgb(cr, light, 0.7);
        // Stripes lean right by 0.4 of the height on their way up, so one starting at x = 0 misses
        // the top left corner. Starting at -p.h covers it.
        for (double x = -p.h; x < p.w; x += s * 1.6)
        {
            cairo_move_to(cr, x, p.h);
            cairo_line_to(cr, x + p.h * 0.4, 0);
            cairo_line_to(cr, x + p.h * 0.4 + s * 0.6, 0);
            cairo_line_to(cr, x + s * 0.6, p.h);
            cairo_close_path(cr);
        }
        cairo_fill(cr);
    }
    else if (pattern == "stars" || pattern == "hearts" || pattern == "flowers")
    {
        for (double y = s * 1.3; y < p.h; y += s * 2.2)
            for (double x = s + (int(y / s) % 2) * s; x < p.w; x += s * 2.2)
            {
                if (pattern == "stars")
                {
                    pathStar(cr, x, y, s * 0.5, s * 0.22, 5);
                    fillFlat(cr, {1, 0.92, 0.5});
                }
                else if (pattern == "hearts")
                {
                    pathHeart(cr, x, y, s * 0.45);
                    fillFlat(cr, light);
                }
                else
                {
                    for (int k = 0; k < 5; ++k)
                    {
                        const double a = k * 2 * M_PI / 5;
                        pathEllipse(cr, x + std::cos(a) * s * 0.28, y + std::sin(a) * s * 0.28, s * 0.2, s * 0.2);
                    }
                    fillFlat(cr, light);
                    pathEllipse(cr, x, y, s * 0.15, s * 0.15);
                    fillFlat(cr, {1, 0.85, 0.3});
                }
            }
    }
    else if (pattern == "lace")
    {
        setRgb(cr, deep, 0.4);
        cairo_set_line_width(cr, 2);
        for (double y = s; y < p.h; y += s * 1.2)
        {
            // A scallop is s wide with both control points 0.4 s above the row, so it rises three
            // quarters of that, 0.3 s. The last one may pass the right edge; the caller's clip
            // cuts it.
            cairo_move_to(cr, 0, y);
            for (double x = 0; x < p.w; x += s)
                cairo_curve_to(cr, x + s * 0.25, y - s * 0.4, x + s * 0.75, y - s * 0.4, x + s, y);
        }
        cairo_stroke(cr);
    }
}

// A ball gown filling the box: bodice at the top, wide skirt below. waist = fraction of height.
void gown(const Pen& p, Rgb c, const std::string& pattern, double waist, bool sleeves)
{
    cairo_t* cr = p.cr;
    const double w = p.w, h = p.h, m = p.line;
    const double topW = w * 0.26, waistY = h * waist, waistW = w * 0.2;
    cairo_new_path(cr);
    cairo_move_to(cr, w / 2 - topW / 2, m * 2);
    // The neckline starts and ends at 2 m with control points at 6 m, so its lowest point is at 5
    // m.
    cairo_curve_to(cr, w / 2 - topW * 0.2, m * 6, w / 2 + topW * 0.2, m * 6, w / 2 + topW / 2, m * 2);
    cairo_curve_to(cr, w / 2 + topW * 0.55, waistY * 0.5, w / 2 + waistW * 0.5, waistY * 0.8, w / 2 + waistW / 2, waistY);
    cairo_curve_to(cr, w * 0.75, waistY + h * 0.2, w - m, h * 0.8, w - m, h - m * 6);
    const int sc = 6;
    // The hem runs from right to left: with w = 400 and m = 4 a scallop is 392 / 6, about 65 wide.
    // Its lowest point is h - 2.25 m, so the outline stroke, reaching m / 2 further, stays in the
    // box. The last x1 equals m, where the left side of the skirt begins.
    for (int k = 0; k < sc; ++k)
    {
        const double x0 = (w - m) - k * (w - 2 * m) / sc, x1 = x0 - (w - 2 * m) / sc;
        cairo_curve_to(cr, x0, h - m, x1, h - m, x1, h - m * 6);
    }
    cairo_curve_to(cr, m, h * 0.8, w * 0.25, waistY + h * 0.2, w / 2 - waistW / 2, waistY);
    cairo_curve_to(cr, w / 2 - waistW * 0.5, waistY * 0.8, w / 2 - topW * 0.55, waistY * 0.5, w / 2 - topW / 2, m * 2);
    cairo_close_path(cr);
    cairo_path_t* outline = cairo_copy_path(cr);
    // The path has to survive this fill, because cairo_clip reads it next.
    fillShaded(p, c, 1.0, true);
    cairo_save(cr);
    cairo_clip(cr);
    dressPattern(p, pattern, c);
    // Folds in the skirt.
    setRgb(cr, darker(c, 0.25), 0.35);
    cairo_set_line_width(cr, m * 1.2);
    // k - 2.5 gives -1.5, -0.5, 0.5 and 1.5, so the folds fan out evenly about the middle: the
    // outer ones go from 0.3 waistW off centre at the waist to 0.285 w at the hem.
    for (int k = 1; k < 5; ++k)
    {
        cairo_move_to(cr, w / 2 + (k - 2.5) * waistW * 0.2, waistY + m * 4);
        cairo_curve_to(cr, w / 2 + (k - 2.5) * w * 0.08, h * 0.7, w / 2 + (k - 2.5) * w * 0.15, h * 0.85,
                       w / 2 + (k - 2.5) * w * 0.19, h - m * 5);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    // The stroke comes after the restore because the clip would cut away the outer half of the
    // line. Cairo does not save the path with the state, so it is rebuilt from the copy.
    cairo_new_path(cr);
    cairo_append_path(cr, outline);
    setRgb(cr, darker(c, 0.6));
    cairo_set_line_width(cr, m);
    cairo_stroke(cr);
    cairo_path_destroy(outline);
    // Sash and bow at the waist.
    pathRoundRect(cr, w / 2 - waistW * 0.65, waistY - h * 0.025, waistW * 1.3, h * 0.05, h * 0.02);
    fillShaded(p, lighter(c, 0.45), 0.7);
    for (int s = -1; s <= 1; s += 2)
    {
        pathEllipse(cr, w / 2 + s * waistW * 0.28, waistY, waistW * 0.25, h * 0.035);
        fillShaded(p, lighter(c, 0.3), 0.7);
    }
    pathEllipse(cr, w / 2, waistY, waistW * 0.1, h * 0.03);
    fillShaded(p, {1, 0.85, 0.3}, 0.7);
    if (sleeves)
        for (int s = -1; s <= 1; s += 2)
        {
            pathEllipse(cr, w / 2 + s * topW * 0.62, m * 2 + h * 0.05, topW * 0.28, h * 0.05);
            fillShaded(p, lighter(c, 0.25));
        }
    gloss(cr, w * 0.35, h * 0.6, w * 0.08, h * 0.15, 0.3);
}

} // namespace

void paintClothes(const Pen& p, const Params& prm)
{
    const std::string kind = prm.str("kind", "dress");
    cairo_t* cr = p.cr;
    const Rgb c = prm.color("color", {1, 0.5, 0.75});
    if (kind == "dress")
    {
        gown(p, c, prm.str("pattern", "plain"), prm.num("waist", 0.33), prm.has("sleeves"));
        return;
    }
    // Both layers place the head from the same three fractions, so they line up when given equal
    // boxes and values. The radius depends on the width alone: a 200 by 300 box with the defaults
    // has its head at (100, 120) with r = 60.
    if (kind == "hair" || kind == "hairback")
    {
        // Hair drawn around a head whose centre and radius are given in the box (fractions).
        const double cx = p.w * prm.num("hx", 0.5), cy = p.h * prm.num("hy", 0.4), r = p.w * prm.num("hr", 0.3);
        const std::string style = prm.str("style", "long");
        if (kind == "hairback")
        {
            drawHairBack(p, cx, cy, r, c, style);
            // Lumps are 0.56 r tall but 0.45 r apart, so they overlap into one plait. The last
            // centre lies 2.4 r below the head centre, and the box has to reach past it.
            if (style == "braid")
                for (int k = 0; k < 5; ++k)
                {
                    pathEllipse(cr, cx + r * 0.9, cy + r * (0.6 + k * 0.45), r * 0.25, r * 0.28);
                    fillShaded(p, c);
                }
            if (style == "curly")
                for (int s = -1; s <= 1; s += 2)
                    for (int k = 0; k < 4; ++k)
                    {
                        pathEllipse(cr, cx + s * r * 1.1, cy + r * (0.4 + k * 0.5), r * 0.32, r * 0.3);
                        fillShaded(p, c);
                    }
        }
        else
        {
            // Cut out the face opening so the face below stays visible.
            drawHairFront(p, cx, cy, r, c, style);
            if (style == "bun" || style == "buns")
            {
                pathEllipse(cr, cx, cy - r * 1.15, r * 0.45, r * 0.38);
                fillShaded(p, c);
            }
            if (style == "buns")
                for (int s = -1; s <= 1; s += 2)
                {
                    pathEllipse(cr, cx + s * r * 0.95, cy - r * 0.75, r * 0.35, r * 0.35);
                    fillShaded(p, c);
                }
            const Rgb acc = prm.color("accessory", {1, 0.55, 0.75});
            if (prm.has("bow"))
            {
                // The triangles are mirrored about the knot at cx + 0.6 r, not about the head, so
                // the whole bow sits on the right.
                for (int s = -1; s <= 1; s += 2)
                {
                    cairo_move_to(cr, cx + r * 0.6, cy - r * 0.85);
                    cairo_line_to(cr, cx + r * 0.6 + s * r * 0.4, cy - r * 1.1);
                    cairo_line_to(cr, cx + r * 0.6 + s * r * 0.4, cy - r * 0.6);
                    cairo_close_path(cr);
                    fillShaded(p, acc);
                }
            }
            if (prm.has("tiara"))
            {
                pathStar(cr, cx, cy - r * 1.05, r * 0.22, r * 0.1, 5);
                fillShaded(p, {1, 0.85, 0.3}, 0.7);
            }
        }
        return;
    }
    if (kind == "hairthumb")
    {
        // Panel thumbnail of a hair style: the style on a small face.
        const std::string style = prm.str("style", "long");
        // Sized so long hair (down to 2.2 r) and a ponytail (out to 1.9 r) stay inside the box.
        const double cx = p.w / 2, cy = p.h * 0.37, r = std::min(p.w, p.h) * 0.25;
        // The same outline as the worn style: buns and a bob have no tail at the side.
        if (style == "bob")
        {
            cairo_move_to(cr, cx - r * 1.08, cy - r * 0.1);
            cairo_curve_to(cr, cx - r * 1.15, cy + r * 0.5, cx - r * 1.05, cy + r * 0.8, cx - r * 0.8, cy + r * 0.85);
            cairo_line_to(cr, cx + r * 0.8, cy + r * 0.85);
            cairo_curve_to(cr, cx + r * 1.05, cy + r * 0.8, cx + r * 1.15, cy + r * 0.5, cx + r * 1.08, cy - r * 0.1);
            // With y pointing down, the negative direction from 0 to pi passes over the crown;
            // cairo_arc would pass under the chin instead.
            cairo_arc_negative(cr, cx, cy - r * 0.1, r * 1.08, 0, M_PI);
            cairo_close_path(cr);
            fillShaded(p, c);
        }
        const bool tail = style == "braid";
        drawHairBack(p, cx, cy, r, c, tail ? "pony" : style == "buns" || style == "bob" ? "round" : style);
        if (style == "buns")
            for (int s = -1; s <= 1; s += 2)
            {
                pathEllipse(cr, cx + s * r * 0.85, cy - r * 0.85, r * 0.36, r * 0.34);
                fillShaded(p, c);
            }
        if (style == "braid")
            for (int k = 0; k < 4; ++k)
            {
                pathEllipse(cr, cx + r * (0.9 + 0.05 * k), cy + r * (0.4 + k * 0.35), r * 0.22, r * 0.2);
                fillShaded(p, c);
            }
        // The face hides the back hair behind it; drawn any later it would cover the fringe, eyes
        // or mouth.
        pathEllipse(cr, cx, cy + r * 0.05, r * 0.8, r * 0.85);
        fillShaded(p, {1.0, 0.86, 0.76});
        drawHairFront(p, cx, cy, r * 0.85, c, style == "curly" ? "curly" : "long");
        drawEye(p, cx - r * 0.3, cy + r * 0.2, r * 0.12, r * 0.15, {0.25, 0.55, 0.95}, true, true);
        drawEye(p, cx + r * 0.3, cy + r * 0.2, r * 0.12, r * 0.15, {0.25, 0.55, 0.95}, true, true);
        drawMouth(p, cx, cy + r * 0.55, r * 0.22, "happy");
        return;
    }
    if (kind == "piece")
    {
        // A cut piece of cloth: the pattern's outline with stitch marks; outline=1 draws only the dashed outline.
        const std::string shape = prm.str("shape", "skirt");
        const double w = p.w, h = p.h, m = p.line * 1.5;
        // The branches only leave a path for the shared code below to close and paint. A shape
        // name not listed here becomes the skirt, 0.4 w wide at the top and w - 2 m at the bottom.
        if (shape == "bodice")
        {
            cairo_move_to(cr, w * 0.2, m);
            cairo_line_to(cr, w * 0.8, m);
            cairo_line_to(cr, w * 0.7, h - m);
            cairo_line_to(cr, w * 0.3, h - m);
        }
        else if (shape == "sleeve")
        {
            cairo_move_to(cr, m, h * 0.3);
            cairo_curve_to(cr, w * 0.3, m, w * 0.7, m, w - m, h * 0.3);
            cairo_line_to(cr, w * 0.8, h - m);
            cairo_line_to(cr, w * 0.2, h - m);
        }
        else if (shape == "petal")
        {
            pathLeaf(cr, w / 2, h - m, w / 2, m, 0.4);
        }
        else
        {
            cairo_move_to(cr, w * 0.3, m);
            cairo_line_to(cr, w * 0.7, m);
            cairo_line_to(cr, w - m, h - m);
            cairo_line_to(cr, m, h - m);
        }
        cairo_close_path(cr);
        if (prm.has("outline"))
        {
            const double dash[] = {m * 2.5, m * 2};
            cairo_set_dash(cr, dash, 2, 0);
            setRgb(cr, {1, 1, 1}, 0.9);
            cairo_set_line_width(cr, m);
            // The path is preserved because the faint fill below needs the same outline.
            cairo_stroke_preserve(cr);
            setRgb(cr, darker(c, 0.4), 0.3);
            cairo_fill(cr);
            cairo_set_dash(cr, nullptr, 0, 0);
            return;
        }
        cairo_path_t* path = cairo_copy_path(cr);
        fillShaded(p, c, 1.0, true);
        cairo_save(cr);
        cairo_clip(cr);
        dressPattern(p, prm.str("pattern", "plain"), c);
        cairo_restore(cr);
        cairo_new_path(cr);
        cairo_append_path(cr, path);
        cairo_path_destroy(path);
        const double dash[] = {m * 1.5, m * 1.5};
        cairo_set_dash(cr, dash, 2, 0);
        setRgb(cr, lighter(c, 0.7));
        cairo_set_line_width(cr, m * 0.6);
        cairo_save(cr);
        cairo_translate(cr, w / 2, h / 2);
        cairo_scale(cr, 0.88, 0.88);
        cairo_translate(cr, -w / 2, -h / 2);
        cairo_stroke(cr);
        cairo_restore(cr);
        cairo_new_path(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
        return;
    }
    if (kind == "seam")
    {
        // A line of stitches, dashed for "to sew" and solid thread for "sewn".
        const bool done = prm.has("done");
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setRgb(cr, c);
        cairo_set_line_width(cr, std::min(p.w, p.h) * 0.3);
        // Round caps lengthen a dash by half the line width at both ends. In a 400 by 20 box the
        // width is 6, the dash 20 and the gap 16, of which 10 stays visible. The gaps show only if
        // the long side exceeds 7.5 times the short one.
        const double dash[] = {std::max(p.w, p.h) * 0.05, std::max(p.w, p.h) * 0.04};
        if (!done)
            cairo_set_dash(cr, dash, 2, 0);
        // The stitches follow the longer side. Their ends are inset by 0.3 of the short side,
        // twice the cap radius, so the round caps stay inside the box.
        if (p.w >= p.h)
        {
            cairo_move_to(cr, p.h * 0.3, p.h / 2);
            cairo_line_to(cr, p.w - p.h * 0.3, p.h / 2);
        }
        else
        {
            cairo_move_to(cr, p.w / 2, p.w * 0.3);
            cairo_line_to(cr, p.w / 2, p.h - p.w * 0.3);
        }
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
        return;
    }
    if (kind == "belt")
    {
        pathRoundRect(cr, p.line, p.h * 0.3, p.w - 2 * p.line, p.h * 0.4, p.h * 0.2);
        fillShaded(p, c, 1.0, true);
        // The pattern stays on the strap, not on the transparent box around it.
        cairo_save(cr);
        cairo_clip(cr);
        dressPattern(p, prm.str("pattern", "plain"), c);
        // The clip has to go before the buckle is drawn: the buckle is 0.7 of the height and the
        // strap 0.4, so it would be cut off above and below.
        cairo_restore(cr);
        cairo_new_path(cr);
        pathRoundRect(cr, p.w * 0.4, p.h * 0.15, p.w * 0.2, p.h * 0.7, p.h * 0.15);
        fillShaded(p, {1, 0.85, 0.3});
        return;
    }
}

} // namespace assetgen
