/*
 * Paints a cartoon fairy with cairo as a stack of overlapping shapes, laid down from back to
 * front. Text parameters are first resolved into one look record, and the figure's proportions are
 * then derived from a foot line and a total height. A non-empty layer list in the look restricts
 * painting to named layers, but the stacking order is fixed by the code and not by the list. The
 * eye, mouth, wing and hair painters take their own centre and size, so they serve both the full
 * figure and single-part pictures. They change the colour, line width and cap of the shared cairo
 * context, so each step sets what it needs before it strokes.
 */
#include "Fairy.h"
#include "Painters.h"
#include "Params.h"

#include <algorithm>
#include <cmath>

namespace assetgen
{

namespace
{
// Default colours and hair style for one character. The style strings are names that drawHairBack
// branches on, so a new one needs a branch there or it gets only the plain scalp shape.
struct Sister
{
    Rgb hair, dress, eyes;
    const char* style;
};
// Ostra, Melindra, Pandrisk.
const Sister kSisters[3] = {
    {{1.0, 0.8, 0.3}, {1.0, 0.45, 0.7}, {0.25, 0.55, 0.95}, "long"},
    {{0.55, 0.32, 0.18}, {0.62, 0.45, 0.95}, {0.3, 0.65, 0.35}, "bun"},
    {{0.9, 0.35, 0.2}, {0.2, 0.78, 0.75}, {0.45, 0.35, 0.75}, "pony"},
};
} // namespace

// Resolves the parameters into a complete look. The chosen table row only supplies fallbacks, so a
// caller can pick a character and still override a single colour or the hair style.
FairyLook fairyLookFrom(const Params& prm)
{
    FairyLook look;
    // The parameter counts from 1 and the table from 0. Clamping before the subtraction keeps the
    // index in range: 0 gives row 0, 2 gives row 1 and 9 gives row 2.
    const int sister = std::clamp(prm.integer("sister", 1), 1, 3) - 1;
    look.hair = prm.color("hair", kSisters[sister].hair);
    look.dress = prm.color("dress", kSisters[sister].dress);
    look.eyes = prm.color("eyes", kSisters[sister].eyes);
    look.hairStyle = prm.str("style", kSisters[sister].style);
    // The look's own initial skin is passed as the fallback, because the table has no skin column.
    look.skin = prm.color("skin", look.skin);
    look.mood = prm.str("mood", "happy");
    look.eyesOpen = prm.integer("open", 1) != 0;
    look.wings = prm.has("wings");
    look.wingPhase = prm.num("wing_phase", 0);
    look.wingSpan = prm.num("wingspan", 1);
    look.reach = prm.num("reach", 1.5);
    look.arms = prm.str("arms", "down");
    look.only = prm.str("only");
    // drawFairy reads a width above zero as the sign that this box is in use; otherwise it places
    // the basket beside the skirt.
    look.basketBox[0] = prm.num("basket_x");
    look.basketBox[1] = prm.num("basket_y");
    look.basketBox[2] = prm.num("basket_w");
    look.basketBox[3] = prm.num("basket_h");
    look.basketPart = prm.str("basket_part", "whole");
    look.noTail = prm.has("notail");
    // Asking for a basket spells out a full layer list with the basket added, but an explicit list
    // from the caller wins and must name the basket itself. Both wings are named here because a
    // non-empty list switches off the plain wings flag in drawFairy.
    if (prm.has("basket") && look.only.empty())
        look.only = "wingL,wingR,hairback,legs,arms,dress,head,fringe,eyes,brows,mouth,basket";
    return look;
}

// Draws one eye centred on (cx, cy) with radii rx and ry. A closed eye is only a sagging line with
// optional lashes, so it hides nothing beneath it; callers that cover an open eye paint a skin
// patch first.
void drawEye(const Pen& p, double cx, double cy, double rx, double ry, Rgb iris, bool open, bool lashes)
{
    cairo_t* cr = p.cr;
    if (!open)
    {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setRgb(cr, {0.25, 0.12, 0.15});
        // The lower limit keeps small eyes visible: ry = 5 would give 1.1 and is raised to 1.5,
        // while ry = 10 gives 2.2.
        cairo_set_line_width(cr, std::max(1.5, ry * 0.22));
        cairo_move_to(cr, cx - rx, cy);
        // The control points lie 0.55 ry below the ends, so the curve itself sags three quarters
        // of that, about 0.41 ry. The lashes start at 0.38 ry to meet it.
        cairo_curve_to(cr, cx - rx * 0.4, cy + ry * 0.55, cx + rx * 0.4, cy + ry * 0.55, cx + rx, cy);
        cairo_stroke(cr);
        if (lashes)
            for (int k = -1; k <= 1; ++k)
            {
                cairo_move_to(cr, cx + k * rx * 0.55, cy + ry * 0.38);
                cairo_line_to(cr, cx + k * rx * 0.75, cy + ry * 0.75);
            }
        // The lashes are collected in one path and stroked together. Without lashes the path is
        // empty here, since the stroke above consumed it, and nothing is drawn.
        cairo_stroke(cr);
        return;
    }
    pathEllipse(cr, cx, cy, rx, ry);
    setRgb(cr, {1, 1, 1});
    // Preserving the path lets the outline below reuse the same ellipse.
    cairo_fill_preserve(cr);
    setRgb(cr, {0.25, 0.12, 0.15});
    cairo_set_line_width(cr, std::max(1.2, rx * 0.12));
    cairo_stroke(cr);
    drawIris(cr, cx, cy, rx, ry, iris);
    if (lashes)
    {
        setRgb(cr, {0.2, 0.1, 0.12});
        cairo_set_line_width(cr, std::max(1.5, rx * 0.16));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // With y pointing down, angles between pi and two pi lie above the centre, so this traces
        // the upper lash line and stops short of horizontal at both ends.
        cairo_arc(cr, cx, cy + ry * 0.15, rx * 1.02, M_PI * 1.08, M_PI * 1.92);
        cairo_stroke(cr);
    }
}

// Draws a mouth centred near (cx, cy) and scaled by s. Only "sad" and "normal" are tested, so any
// other mood string ends in the open smile.
void drawMouth(const Pen& p, double cx, double cy, double s, const std::string& mood)
{
    cairo_t* cr = p.cr;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (mood == "sad")
    {
        setRgb(cr, {0.6, 0.2, 0.3});
        cairo_set_line_width(cr, std::max(1.5, s * 0.16));
        cairo_move_to(cr, cx - s * 0.5, cy + s * 0.2);
        // The ends sit 0.2 s below the centre and the middle of the curve rises to 0.1 s above it,
        // which turns the corners down.
        cairo_curve_to(cr, cx - s * 0.2, cy - s * 0.2, cx + s * 0.2, cy - s * 0.2, cx + s * 0.5, cy + s * 0.2);
        cairo_stroke(cr);
        return;
    }
    if (mood == "normal")
    {
        setRgb(cr, {0.75, 0.25, 0.35});
        cairo_set_line_width(cr, std::max(1.5, s * 0.16));
        cairo_move_to(cr, cx - s * 0.4, cy);
        cairo_curve_to(cr, cx - s * 0.15, cy + s * 0.18, cx + s * 0.15, cy + s * 0.18, cx + s * 0.4, cy);
        cairo_stroke(cr);
        return;
    }
    // Happy or open: an open smile with a tongue.
    cairo_move_to(cr, cx - s * 0.55, cy - s * 0.1);
    cairo_curve_to(cr, cx - s * 0.3, cy + s * 0.65, cx + s * 0.3, cy + s * 0.65, cx + s * 0.55, cy - s * 0.1);
    // Returns along the upper lip to close the shape. At the middle the lower edge is about 0.46 s
    // below the centre and the upper edge about 0.01 s, which leaves room for the tongue at 0.2 s
    // to 0.4 s.
    cairo_curve_to(cr, cx + s * 0.2, cy + s * 0.05, cx - s * 0.2, cy + s * 0.05, cx - s * 0.55, cy - s * 0.1);
    cairo_close_path(cr);
    setRgb(cr, {0.7, 0.15, 0.25});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, std::max(1.0, s * 0.08));
    setRgb(cr, {0.45, 0.1, 0.15});
    cairo_stroke(cr);
    pathEllipse(cr, cx, cy + s * 0.3, s * 0.22, s * 0.1);
    fillFlat(cr, {1, 0.5, 0.55});
}

// Draws a two-bladed wing growing from its root. The shape is built once pointing right, and a dir
// of -1 mirrors it to the left; len is the length of the larger blade before scaling.
void drawWing(const Pen& p, double rootX, double rootY, double len, double dir, double phase, Rgb tint)
{
    cairo_t* cr = p.cr;
    cairo_save(cr);
    cairo_translate(cr, rootX, rootY);
    // Flapping is faked by squeezing the wing sideways: phase 0 is full width, 0.5 gives 0.775 and
    // 1 gives 0.55. The factor must not reach zero, since cairo rejects a matrix that cannot be
    // inverted. Outlines are stroked under this scale too, so they thin with the wing.
    cairo_scale(cr, dir * (1.0 - 0.45 * phase), 1.0);
    for (int k = 0; k < 2; ++k)
    {
        const double l = k == 0 ? len : len * 0.62;
        const double a = k == 0 ? -0.55 : 0.55;
        // Saved for each blade so the rotations do not add up; otherwise the second would turn by
        // -0.55 + 0.55 and lie level instead of pointing down.
        cairo_save(cr);
        cairo_rotate(cr, a);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, l * 0.3, -l * 0.45, l * 0.95, -l * 0.5, l, -l * 0.05);
        cairo_curve_to(cr, l * 1.02, l * 0.25, l * 0.5, l * 0.3, 0, 0);
        cairo_close_path(cr);
        cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, l);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.85);
        cairo_pattern_add_color_stop_rgba(g, 1, tint.r, tint.g, tint.b, 0.75);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        // The context holds its own reference to the pattern while it is the source, so ours can
        // be released here.
        cairo_pattern_destroy(g);
        setRgb(cr, darker(tint, 0.35), 0.9);
        cairo_set_line_width(cr, p.line);
        cairo_stroke(cr);
        setRgb(cr, {1, 1, 1}, 0.7);
        cairo_set_line_width(cr, p.line * 0.6);
        cairo_move_to(cr, l * 0.1, 0);
        cairo_curve_to(cr, l * 0.4, -l * 0.15, l * 0.6, -l * 0.2, l * 0.8, -l * 0.1);
        cairo_stroke(cr);
        drawSparkle(cr, l * 0.65, -l * 0.1, l * 0.08, {1, 1, 1}, 0.9);
        cairo_restore(cr);
    }
    cairo_restore(cr);
}

// Draws the hair that lies behind the head, so it has to come before the face. (cx, cy) is the
// head centre and r the head radius. A style without a branch still gets the scalp shape at the
// end.
void drawHairBack(const Pen& p, double cx, double cy, double r, Rgb c, const std::string& style)
{
    cairo_t* cr = p.cr;
    if (style == "long" || style == "curly")
    {
        cairo_move_to(cr, cx - r * 1.05, cy);
        cairo_curve_to(cr, cx - r * 1.25, cy + r * 1.2, cx - r * 1.2, cy + r * 1.9, cx - r * 0.8, cy + r * 2.2);
        cairo_line_to(cr, cx + r * 0.8, cy + r * 2.2);
        cairo_curve_to(cr, cx + r * 1.2, cy + r * 1.9, cx + r * 1.25, cy + r * 1.2, cx + r * 1.05, cy);
        // Runs from the right side over the top of the head to the left; the ordinary arc call
        // between the same angles would pass under the chin.
        cairo_arc_negative(cr, cx, cy, r * 1.05, 0, M_PI);
        cairo_close_path(cr);
        fillShaded(p, c);
    }
    else if (style == "pony" || style == "ponyonly")
    {
        cairo_move_to(cr, cx + r * 0.7, cy - r * 0.7);
        cairo_curve_to(cr, cx + r * 1.8, cy - r * 0.9, cx + r * 1.9, cy + r * 0.6, cx + r * 1.4, cy + r * 1.5);
        cairo_curve_to(cr, cx + r * 1.3, cy + r * 0.6, cx + r * 1.1, cy, cx + r * 0.7, cy - r * 0.2);
        cairo_close_path(cr);
        fillShaded(p, c);
    }
    else if (style == "bun")
    {
        // The bun reaches 1.47 r above the head centre and the scalp shape, painted over it,
        // reaches 1.10 r, so the top 0.37 r stays visible.
        pathEllipse(cr, cx, cy - r * 1.05, r * 0.5, r * 0.42);
        fillShaded(p, c);
    }
    // Stops before the scalp shape so the tail can be a layer of its own that swings while the
    // rest stays still.
    if (style == "ponyonly")
        return;
    pathEllipse(cr, cx, cy - r * 0.05, r * 1.08, r * 1.05);
    fillShaded(p, c);
}

// Draws the fringe over the forehead, using the same head centre and radius as drawHairBack so the
// two join at the sides. Only "curly" changes the result, adding three curls down each side.
void drawHairFront(const Pen& p, double cx, double cy, double r, Rgb c, const std::string& style)
{
    cairo_t* cr = p.cr;
    // Fringe: a cap over the top of the head with scalloped bangs.
    cairo_move_to(cr, cx - r * 1.05, cy + r * 0.1);
    cairo_arc(cr, cx, cy, r * 1.06, M_PI * 1.0, M_PI * 2.0);
    cairo_line_to(cr, cx + r * 1.05, cy + r * 0.1);
    cairo_curve_to(cr, cx + r * 0.9, cy - r * 0.2, cx + r * 0.7, cy - r * 0.35, cx + r * 0.5, cy - r * 0.4);
    cairo_curve_to(cr, cx + r * 0.4, cy - r * 0.2, cx + r * 0.2, cy - r * 0.25, cx + r * 0.05, cy - r * 0.45);
    cairo_curve_to(cr, cx - r * 0.1, cy - r * 0.25, cx - r * 0.35, cy - r * 0.2, cx - r * 0.45, cy - r * 0.45);
    cairo_curve_to(cr, cx - r * 0.65, cy - r * 0.3, cx - r * 0.9, cy - r * 0.2, cx - r * 1.05, cy + r * 0.1);
    cairo_close_path(cr);
    fillShaded(p, c);
    gloss(cr, cx - r * 0.35, cy - r * 0.75, r * 0.35, r * 0.14, 0.5);
    if (style == "curly")
        for (int s = -1; s <= 1; s += 2)
            for (int k = 0; k < 3; ++k)
            {
                pathEllipse(cr, cx + s * r * 1.05, cy + r * (0.3 + k * 0.55), r * 0.28, r * 0.3);
                fillShaded(p, c);
            }
}

// Paints the figure standing on footY with height H. For H = 100 and footY = 100, R is 17, the
// head centre is at 20.4, the shoulders at 41.65 and the hem at 80. Layers must keep this order,
// since later shapes hide the joins of earlier ones.
void drawFairy(const Pen& p, double cx, double footY, double H, const FairyLook& look)
{
    cairo_t* cr = p.cr;
    const double top = footY - H;
    const double R = H * 0.17;
    const double headY = top + R * 1.2;
    const double shoulderY = headY + R * 1.25;
    const double hemY = top + H * 0.8;
    const bool partial = !look.only.empty();
    if ((look.wings && !partial) || look.wants("wingL"))
        drawWing(p, cx - R * 0.45, shoulderY + R * 0.4, R * 1.9 * look.wingSpan, -1, look.wingPhase, {0.75, 0.85, 1.0});
    if ((look.wings && !partial) || look.wants("wingR"))
        drawWing(p, cx + R * 0.45, shoulderY + R * 0.4, R * 1.9 * look.wingSpan, 1, look.wingPhase, {0.75, 0.85, 1.0});
    // "none" matches no style branch, which leaves just the scalp shape. That drops long hair and
    // the bun as well as the ponytail.
    if (look.wants("hairback"))
        drawHairBack(p, cx, headY, R, look.hair, look.noTail ? "none" : look.hairStyle);
    if (look.wants("ponytail"))
    {
        // Swaying ponytail: its swing follows the wing phase (the frame).
        cairo_save(cr);
        // The origin moves to the point where the tail is tied, and the head centre is passed back
        // as the opposite offset, so with no rotation the tail lands where drawHairBack would
        // normally put it. Phase 0 turns it -0.25 radians, 0.5 not at all and 1 turns it 0.25.
        cairo_translate(cr, cx + R * 0.7, headY - R * 0.6);
        cairo_rotate(cr, (look.wingPhase - 0.5) * 0.5);
        drawHairBack(p, -R * 0.7, R * 0.6, R, look.hair, "ponyonly");
        cairo_restore(cr);
    }
    // Legs and shoes.
    for (int s = -1; s <= 1 && look.wants("legs"); s += 2)
    {
        // The leg starts 0.2 R above the hem, where the skirt covers it, and ends 0.2 R above the
        // foot line, where the shoe covers it.
        pathRoundRect(cr, cx + s * R * 0.35 - R * 0.13, hemY - R * 0.2, R * 0.26, footY - hemY, R * 0.12);
        fillShaded(p, look.skin);
        pathEllipse(cr, cx + s * R * 0.4, footY - R * 0.1, R * 0.24, R * 0.14);
        fillShaded(p, darker(look.dress, 0.15));
    }
    // Arms behind the dress for "down", raised for "up", together in front for "clap".
    auto arm = [&](int s) {
        double hx, hy;
        if (look.arms == "up")
            hx = cx + s * R * 1.4, hy = shoulderY - R * 1.2;
        else if (look.arms == "clap")
            hx = cx + s * R * 0.12, hy = shoulderY + R * 0.5;
        else if (look.arms == "side")
            hx = cx + s * R * look.reach, hy = shoulderY + R * 0.6;
        else
            hx = cx + s * R * 0.95, hy = shoulderY + R * 1.5;
        const double sx = cx + s * R * 0.55, sy = shoulderY + R * 0.15;
        cairo_move_to(cr, sx, sy);
        cairo_line_to(cr, hx, hy);
        setRgb(cr, darker(look.skin, 0.45));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // Each arm is stroked twice on the same line: a dark pass wider by two line widths, then
        // the skin, which leaves one line width of outline on each side.
        cairo_set_line_width(cr, R * 0.3 + p.line * 2);
        cairo_stroke(cr);
        cairo_move_to(cr, sx, sy);
        cairo_line_to(cr, hx, hy);
        setRgb(cr, look.skin);
        cairo_set_line_width(cr, R * 0.3);
        cairo_stroke(cr);
        pathEllipse(cr, hx, hy, R * 0.19, R * 0.19);
        fillShaded(p, look.skin);
    };
    if (look.arms != "clap" && look.wants("arms"))
    {
        arm(-1);
        arm(1);
    }
    if (look.wants("dress"))
    {
    // Dress: bodice and a flared, scalloped skirt.
    cairo_move_to(cr, cx - R * 0.5, shoulderY);
    cairo_curve_to(cr, cx - R * 0.6, shoulderY + R * 0.6, cx - R * 0.45, shoulderY + R * 0.8, cx - R * 0.5, shoulderY + R * 1.0);
    cairo_curve_to(cr, cx - R * 1.0, hemY - R * 0.6, cx - R * 1.3, hemY - R * 0.2, cx - R * 1.35, hemY);
    const int scallops = 5;
    // Five scallops of 0.54 R span the hem from -1.35 R to 1.35 R. The last one ends where the
    // right side of the skirt begins, so the outline stays continuous if the count changes.
    for (int k = 0; k < scallops; ++k)
    {
        const double x0 = cx - R * 1.35 + k * R * 2.7 / scallops, x1 = x0 + R * 2.7 / scallops;
        cairo_curve_to(cr, x0, hemY + R * 0.25, x1, hemY + R * 0.25, x1, hemY);
    }
    cairo_curve_to(cr, cx + R * 1.3, hemY - R * 0.2, cx + R * 1.0, hemY - R * 0.6, cx + R * 0.5, shoulderY + R * 1.0);
    cairo_curve_to(cr, cx + R * 0.45, shoulderY + R * 0.8, cx + R * 0.6, shoulderY + R * 0.6, cx + R * 0.5, shoulderY);
    cairo_close_path(cr);
    fillShaded(p, look.dress);
    pathRoundRect(cr, cx - R * 0.55, shoulderY + R * 0.9, R * 1.1, R * 0.18, R * 0.08);
    fillShaded(p, lighter(look.dress, 0.5), 0.6);
    drawStar(p, cx, shoulderY + R * 0.99, R * 0.16, {1, 0.85, 0.25});
    gloss(cr, cx - R * 0.5, hemY - R * 0.6, R * 0.3, R * 0.5, 0.3);
    }
    // This test excludes the earlier one, so the arms are painted at most once.
    if (look.arms == "clap" && look.wants("arms"))
    {
        arm(-1);
        arm(1);
    }
    if (look.wants("basket"))
    {
        const bool placed = look.basketBox[2] > 0;
        // The basket painter receives a size but no position, so a pen of that size shares this
        // context and the origin is moved to the basket's corner.
        Pen sub{cr, placed ? look.basketBox[2] : R * 2.2, placed ? look.basketBox[3] : R * 1.7, p.line};
        cairo_save(cr);
        if (placed)
            cairo_translate(cr, look.basketBox[0], look.basketBox[1]);
        else
            cairo_translate(cr, cx + R * 0.6, hemY - R * 1.2);
        Params bp("kind=tool tool=basket");
        bp.set("part", look.basketPart);
        paintItem(sub, bp);
        cairo_restore(cr);
    }
    if (look.wants("head"))
    {
    // Neck and head.
    pathRoundRect(cr, cx - R * 0.15, headY + R * 0.8, R * 0.3, R * 0.5, R * 0.1);
    fillShaded(p, look.skin, 0.6);
    pathEllipse(cr, cx, headY, R * 0.95, R);
    fillShaded(p, look.skin);
    // Ears peek out from the hair.
    for (int s = -1; s <= 1; s += 2)
    {
        pathEllipse(cr, cx + s * R * 0.95, headY + R * 0.15, R * 0.15, R * 0.2);
        fillShaded(p, look.skin, 0.7);
    }
    }
    if (look.wants("fringe"))
        drawHairFront(p, cx, headY, R, look.hair, look.hairStyle);
    // Face.
    const double ey = headY + R * 0.12;
    if (look.wants("eyes"))
    {
        drawEye(p, cx - R * 0.4, ey, R * 0.22, R * 0.27, look.eyes, look.eyesOpen, true);
        drawEye(p, cx + R * 0.4, ey, R * 0.22, R * 0.27, look.eyes, look.eyesOpen, true);
    }
    // A skin patch 0.04 R larger than the eye on each side hides an open eye, then a closed eye
    // goes on top.
    if (look.wants("lids"))
        for (int s = -1; s <= 1; s += 2)
        {
            pathEllipse(cr, cx + s * R * 0.4, ey, R * 0.26, R * 0.31);
            fillShaded(p, look.skin, 0.0);
            drawEye(p, cx + s * R * 0.4, ey, R * 0.22, R * 0.27, look.eyes, false, true);
        }
    if (look.wants("brows"))
    {
    setRgb(cr, darker(look.hair, 0.3));
    cairo_set_line_width(cr, R * 0.06);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int s = -1; s <= 1; s += 2)
    {
        const double lift = look.mood == "sad" ? -s * R * 0.06 : 0;
        cairo_move_to(cr, cx + s * R * 0.58, ey - R * 0.36 + lift);
        cairo_curve_to(cr, cx + s * R * 0.45, ey - R * 0.45, cx + s * R * 0.3, ey - R * 0.45, cx + s * R * 0.2, ey - R * 0.38 - lift);
        cairo_stroke(cr);
    }
    }
    // The head layer is split: cheeks and nose come after the fringe and eyes, while the skull
    // comes before them.
    if (look.wants("head"))
    {
        for (int s = -1; s <= 1; s += 2)
        {
            pathEllipse(cr, cx + s * R * 0.62, headY + R * 0.5, R * 0.17, R * 0.1);
            fillFlat(cr, {1.0, 0.5, 0.55}, 0.45);
        }
        pathEllipse(cr, cx, headY + R * 0.42, R * 0.06, R * 0.05);
        fillFlat(cr, darker(look.skin, 0.2));
    }
    if (look.wants("mouth"))
        drawMouth(p, cx, headY + R * 0.62, R * 0.36, look.mood);
    if (look.wants("fringe"))
    {
        // A little tiara.
        pathStar(cr, cx, headY - R * 0.98, R * 0.2, R * 0.1, 5);
        fillShaded(p, {1, 0.85, 0.3}, 0.8);
    }
}

// Places the figure by fractions of the pen's box. The defaults leave 0.05 of the box height free
// on top, enough for the bun, which rises about 0.04 above the nominal top.
void paintFairy(const Pen& p, const Params& prm)
{
    FairyLook look = fairyLookFrom(prm);
    const double cx = p.w * prm.num("x", 0.5);
    const double foot = p.h * prm.num("foot", 0.97);
    const double height = p.h * prm.num("height", 0.92);
    if (prm.has("shadow"))
        softShadow(p.cr, cx, foot, height * 0.22, height * 0.04, 0.3);
    drawFairy(p, cx, foot, height, look);
}

} // namespace assetgen
