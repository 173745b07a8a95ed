/*
 * Builds shapes as cairo paths and paints them, with the context's current path as the state
 * passed between the steps. The path builders add a sub-path without painting, so several calls
 * can pile up into one silhouette. fillShaded or fillFlat then paints that path and clears it,
 * unless keepPath asks for it to stay. The composite shapes chain these steps and often end with a
 * gloss, which needs the path already cleared. Offsets are mostly shares of the size passed in,
 * and y grows downwards.
 */
#include "Draw.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace assetgen
{

void setRgb(cairo_t* cr, Rgb c, double a)
{
    cairo_set_source_rgba(cr, c.r, c.g, c.b, a);
}

void pathRoundRect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    // The radius stops at half the shorter side so that the corners can't overlap: a 40 x 10 box
    // asked for radius 8 gets 5 and becomes a pill.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    // Only the corners are drawn here; cairo_arc joins each one to the end of the last with a
    // straight line, which makes the sides, so the clockwise order matters.
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void pathEllipse(cairo_t* cr, double cx, double cy, double rx, double ry)
{
    // A zero scale would put the cairo context into a lasting error state, so an ellipse without
    // area adds nothing to the path.
    if (rx <= 0 || ry <= 0)
        return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // The path keeps its stretched shape after the restore, while a later stroke gets an even line
    // width instead of one squashed by the scale.
    cairo_restore(cr);
}

void pathStar(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation)
{
    cairo_new_sub_path(cr);
    for (int k = 0; k < points * 2; ++k)
    {
        // Corners alternate between the outer and inner radius, starting straight up when rotation
        // is 0. Five points give ten corners, 36 degrees apart.
        const double a = rotation - M_PI / 2 + k * M_PI / points;
        const double r = (k % 2 == 0) ? outer : inner;
        const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (k == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void pathHeart(cairo_t* cr, double cx, double cy, double s)
{
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + s * 0.9);
    cairo_curve_to(cr, cx - s * 1.2, cy + s * 0.1, cx - s * 1.0, cy - s * 0.9, cx, cy - s * 0.35);
    cairo_curve_to(cr, cx + s * 1.0, cy - s * 0.9, cx + s * 1.2, cy + s * 0.1, cx, cy + s * 0.9);
    cairo_close_path(cr);
}

void pathLeaf(cairo_t* cr, double x0, double y0, double x1, double y1, double fat)
{
    const double dx = x1 - x0, dy = y1 - y0;
    // This is the leaf's normal scaled to fat times its length. The curves reach three quarters of
    // the way to their control points, so a leaf 100 long with fat 0.4 is 30 wide on each side of
    // its middle line.
    const double nx = -dy * fat, ny = dx * fat;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, x0 + dx * 0.25 + nx, y0 + dy * 0.25 + ny, x0 + dx * 0.75 + nx, y0 + dy * 0.75 + ny, x1, y1);
    cairo_curve_to(cr, x0 + dx * 0.75 - nx, y0 + dy * 0.75 - ny, x0 + dx * 0.25 - nx, y0 + dy * 0.25 - ny, x0, y0);
    cairo_close_path(cr);
}

void pathDrop(cairo_t* cr, double cx, double cy, double r)
{
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy - r * 1.6);
    cairo_curve_to(cr, cx + r * 0.4, cy - r * 0.9, cx + r, cy - r * 0.4, cx + r, cy + r * 0.1);
    // With y down, the arc from 0 to pi runs through the bottom, making the round belly; both
    // curves meet it at its ends, level with its centre.
    cairo_arc(cr, cx, cy + r * 0.1, r, 0, M_PI);
    cairo_curve_to(cr, cx - r, cy - r * 0.4, cx - r * 0.4, cy - r * 0.9, cx, cy - r * 1.6);
    cairo_close_path(cr);
}

void fillShaded(const Pen& p, Rgb base, double outlineScale, bool keepPath)
{
    double x0, y0, x1, y1;
    // The gradient spans everything in the current path, so shapes gathered into one path share
    // one light. The extents are in user space: under a rotated context the light turns too.
    cairo_path_extents(p.cr, &x0, &y0, &x1, &y1);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    const Rgb top = lighter(base, 0.35), bottom = darker(base, 0.18);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 0.55, base.r, base.g, base.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(p.cr, g);
    cairo_fill_preserve(p.cr);
    cairo_pattern_destroy(g);
    if (outlineScale > 0)
    {
        setRgb(p.cr, darker(base, 0.6));
        cairo_set_line_width(p.cr, p.line * outlineScale);
        cairo_set_line_join(p.cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(p.cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke_preserve(p.cr);
    }
    // The fill and stroke above both preserve the path; left in place, it would be painted again
    // with the next shape.
    if (!keepPath)
        cairo_new_path(p.cr);
}

void fillFlat(cairo_t* cr, Rgb c, double a, bool keepPath)
{
    setRgb(cr, c, a);
    if (keepPath)
        cairo_fill_preserve(cr);
    else
        cairo_fill(cr);
}

namespace {

struct GlowStop {
    double offset, r, g, b, a;
};

// An ellipse filled with a radial fade from its centre; both glosses and shadows are one.
void fillRadialEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, std::initializer_list<GlowStop> stops)
{
    if (rx <= 0 || ry <= 0)
        return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Scaling the context stretches the round unit gradient together with the circle, so the fade
    // reaches its last stop exactly at the ellipse's edge.
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    for (const GlowStop& s : stops)
        cairo_pattern_add_color_stop_rgba(g, s.offset, s.r, s.g, s.b, s.a);
    cairo_set_source(cr, g);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

} // namespace

void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha)
{
    fillRadialEllipse(cr, cx, cy, rx, ry, {{0, 1, 1, 1, alpha}, {1, 1, 1, 1, 0}});
}

void softShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha)
{
    // The middle stop keeps the shadow dense before it drops off: alpha 0.35 is still 0.21 at 60%
    // of the way out, where a straight fade would leave 0.14.
    fillRadialEllipse(cr, cx, cy, rx, ry,
                      {{0, 0.1, 0.05, 0.15, alpha}, {0.6, 0.1, 0.05, 0.15, alpha * 0.6}, {1, 0.1, 0.05, 0.15, 0}});
}

void drawFlower(const Pen& p, double cx, double cy, double r, Rgb petal, Rgb centre, int petals)
{
    for (int k = 0; k < petals; ++k)
    {
        const double a = -M_PI / 2 + k * 2 * M_PI / petals;
        cairo_save(p.cr);
        cairo_translate(p.cr, cx + std::cos(a) * r * 0.52, cy + std::sin(a) * r * 0.52);
        // The quarter turn points the ellipse's long axis outwards. Each petal then runs from 0.02
        // r to 1.02 r, its inner end hidden by the centre disc painted last.
        cairo_rotate(p.cr, a + M_PI / 2);
        pathEllipse(p.cr, 0, 0, r * 0.36, r * 0.5);
        // Restored before filling, so every petal is lit from the top of the picture and not along
        // its own axis.
        cairo_restore(p.cr);
        fillShaded(p, petal, 0.8);
    }
    pathEllipse(p.cr, cx, cy, r * 0.3, r * 0.3);
    fillShaded(p, centre, 0.8);
    gloss(p.cr, cx - r * 0.08, cy - r * 0.1, r * 0.12, r * 0.09, 0.7);
}

void drawStar(const Pen& p, double cx, double cy, double r, Rgb c)
{
    pathStar(p.cr, cx, cy, r, r * 0.48, 5);
    cairo_set_line_join(p.cr, CAIRO_LINE_JOIN_ROUND);
    fillShaded(p, c);
    gloss(p.cr, cx - r * 0.2, cy - r * 0.25, r * 0.25, r * 0.15);
}

void drawHeart(const Pen& p, double cx, double cy, double r, Rgb c)
{
    pathHeart(p.cr, cx, cy, r);
    fillShaded(p, c);
    gloss(p.cr, cx - r * 0.45, cy - r * 0.35, r * 0.2, r * 0.14);
}

void drawCloud(cairo_t* cr, double cx, double cy, double s, double alpha)
{
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    // One fill for all four puffs keeps the overlaps even: painted separately at alpha 0.9, they
    // would show as denser patches of 0.99.
    pathEllipse(cr, cx, cy, s, s * 0.45);
    pathEllipse(cr, cx - s * 0.45, cy + s * 0.05, s * 0.45, s * 0.35);
    pathEllipse(cr, cx + s * 0.1, cy - s * 0.3, s * 0.5, s * 0.45);
    pathEllipse(cr, cx + s * 0.55, cy, s * 0.4, s * 0.32);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr);
}

void drawTree(const Pen& p, double baseX, double baseY, double height, Rgb leaf, double lean)
{
    const double trunkW = height * 0.12;
    cairo_t* cr = p.cr;
    cairo_move_to(cr, baseX - trunkW, baseY);
    cairo_curve_to(cr, baseX - trunkW * 0.6, baseY - height * 0.3, baseX - trunkW * 0.5 + lean, baseY - height * 0.5,
                   baseX - trunkW * 0.4 + lean, baseY - height * 0.6);
    cairo_line_to(cr, baseX + trunkW * 0.4 + lean, baseY - height * 0.6);
    cairo_curve_to(cr, baseX + trunkW * 0.5 + lean, baseY - height * 0.5, baseX + trunkW * 0.6, baseY - height * 0.3,
                   baseX + trunkW, baseY);
    cairo_close_path(cr);
    fillShaded(p, {0.55, 0.36, 0.2});
    // For a height of 100 the crown's centre is 68 above the base and r is 32, so the leaves cover
    // the trunk's top at 60 and end near 105. Lean is in pixels and moves the top only, leaving
    // the foot in place.
    const double cx = baseX + lean, cy = baseY - height * 0.68, r = height * 0.32;
    pathEllipse(cr, cx, cy, r * 1.05, r * 0.95);
    pathEllipse(cr, cx - r * 0.7, cy + r * 0.25, r * 0.6, r * 0.55);
    pathEllipse(cr, cx + r * 0.7, cy + r * 0.25, r * 0.6, r * 0.55);
    pathEllipse(cr, cx, cy - r * 0.6, r * 0.65, r * 0.55);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    fillShaded(p, leaf);
    gloss(cr, cx - r * 0.4, cy - r * 0.5, r * 0.4, r * 0.25, 0.35);
}

void drawGrassTufts(cairo_t* cr, double w, double y0, double y1, Rgb c, unsigned seed)
{
    Rng rng(seed);
    // One tuft for each full 18 units of width: 900 gives 50, and less than 18 gives none.
    const int n = static_cast<int>(w / 18);
    for (int k = 0; k < n; ++k)
    {
        // The order of these draws, with the shade drawn after them, fixes the picture for a seed;
        // changing it moves every tuft.
        const double x = rng.range(0, w), y = rng.range(y0, y1), s = rng.range(6, 14);
        setRgb(cr, darker(c, rng.range(0.05, 0.25)), 0.8);
        cairo_move_to(cr, x - s * 0.5, y);
        cairo_curve_to(cr, x - s * 0.4, y - s * 0.6, x - s * 0.7, y - s, x - s * 0.8, y - s * 1.2);
        cairo_curve_to(cr, x - s * 0.2, y - s * 0.8, x, y - s * 0.6, x + s * 0.05, y - s * 0.2);
        cairo_curve_to(cr, x + s * 0.2, y - s * 0.9, x + s * 0.5, y - s, x + s * 0.8, y - s * 1.1);
        cairo_curve_to(cr, x + s * 0.5, y - s * 0.6, x + s * 0.5, y - s * 0.3, x + s * 0.5, y);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
}

void drawSparkle(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha)
{
    cairo_save(cr);
    setRgb(cr, c, alpha);
    cairo_move_to(cr, cx, cy - r);
    // Both control points sit at the same spot near the centre, which pulls each side inwards and
    // leaves four thin points.
    cairo_curve_to(cr, cx + r * 0.12, cy - r * 0.12, cx + r * 0.12, cy - r * 0.12, cx + r, cy);
    cairo_curve_to(cr, cx + r * 0.12, cy + r * 0.12, cx + r * 0.12, cy + r * 0.12, cx, cy + r);
    cairo_curve_to(cr, cx - r * 0.12, cy + r * 0.12, cx - r * 0.12, cy + r * 0.12, cx - r, cy);
    cairo_curve_to(cr, cx - r * 0.12, cy - r * 0.12, cx - r * 0.12, cy - r * 0.12, cx, cy - r);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

void drawIris(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb iris)
{
    pathEllipse(cr, cx, cy + ry * 0.1, rx * 0.7, ry * 0.78);
    // The light runs opposite to fillShaded, dark above and bright below. It spans the whole eye
    // box, so the smaller iris shows neither end colour in full.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, cy - ry, 0, cy + ry);
    const Rgb top = darker(iris, 0.3), bot = lighter(iris, 0.3);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bot.r, bot.g, bot.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    pathEllipse(cr, cx, cy + ry * 0.1, rx * 0.36, ry * 0.42);
    fillFlat(cr, {0.1, 0.05, 0.12});
    pathEllipse(cr, cx - rx * 0.25, cy - ry * 0.28, rx * 0.22, ry * 0.2);
    fillFlat(cr, {1, 1, 1});
    pathEllipse(cr, cx + rx * 0.25, cy + ry * 0.35, rx * 0.1, ry * 0.09);
    fillFlat(cr, {1, 1, 1}, 0.9);
}

// FNV-1a over the bytes, wrapping on overflow, so a given text gives the same number on each run,
// which std::hash does not promise. Reading the bytes as unsigned keeps those above 127 from being
// sign-extended.
unsigned hashString(const std::string& s)
{
    unsigned h = 2166136261u;
    for (unsigned char ch : s)
        h = (h ^ ch) * 16777619u;
    return h;
}

} // namespace assetgen
