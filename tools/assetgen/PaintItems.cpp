// Tools and objects: shower, knife, needle, wand, brushes, make-up, jars, bowls, baskets, houses.
#include "Painters.h"

#include <cmath>

namespace assetgen
{

namespace
{

// Draws one of three pictures chosen by the part parameter: "cap", "label", or the glass jar for
// any other value. The first two return early, so the fill level matters only to the jar itself.
void jar(const Pen& p, const Params& prm)
{
    cairo_t* cr = p.cr;
    const double w = p.w, h = p.h, m = p.line;
    const std::string part = prm.str("part", "jar");
    const Rgb liquid = prm.color("liquid", {0.95, 0.2, 0.35});
    if (part == "cap")
    {
        // The body goes down first and the ridges and knob over it. The knob's ellipse spans 0.02
        // to 0.38 of the height and so overlaps the body's top edge at 0.25, which leaves no gap
        // between them.
        pathRoundRect(cr, m, h * 0.25, w - 2 * m, h * 0.7, h * 0.2);
        fillShaded(p, prm.color("color", {0.95, 0.4, 0.6}));
        setRgb(cr, {1, 1, 1}, 0.6);
        cairo_set_line_width(cr, m);
        // The loop only collects line segments, and the one stroke after it paints them together.
        // With these fractions it gives seven ridges, from 0.15 to 0.87 of the width.
        for (double x = w * 0.15; x < w * 0.9; x += w * 0.12)
        {
            cairo_move_to(cr, x, h * 0.35);
            cairo_line_to(cr, x, h * 0.85);
        }
        cairo_stroke(cr);
        pathEllipse(cr, w / 2, h * 0.2, w * 0.12, h * 0.18);
        fillShaded(p, {1, 0.85, 0.3});
        return;
    }
    if (part == "label")
    {
        // The heart takes the color parameter if there is one and otherwise the liquid's colour,
        // so a label given only a liquid still matches its jar.
        pathRoundRect(cr, m, m, w - 2 * m, h - 2 * m, h * 0.3);
        fillShaded(p, {1, 0.97, 0.88});
        drawHeart(p, w / 2, h / 2, std::min(w, h) * 0.28, prm.color("color", liquid));
        return;
    }
    // Glass jar with liquid at `fill` (0..1).
    const double fill = prm.num("fill", 0.0);
    const double neck = h * 0.16;
    cairo_move_to(cr, w * 0.28, m);
    cairo_line_to(cr, w * 0.72, m);
    cairo_line_to(cr, w * 0.72, neck);
    cairo_curve_to(cr, w * 0.95, neck + h * 0.05, w - m, h * 0.3, w - m, h * 0.45);
    cairo_line_to(cr, w - m, h - h * 0.12);
    cairo_curve_to(cr, w - m, h - m, w - m, h - m, w * 0.8, h - m);
    cairo_line_to(cr, w * 0.2, h - m);
    cairo_curve_to(cr, m, h - m, m, h - m, m, h - h * 0.12);
    cairo_line_to(cr, m, h * 0.45);
    cairo_curve_to(cr, m, h * 0.3, w * 0.05, neck + h * 0.05, w * 0.28, neck);
    cairo_close_path(cr);
    // Filling uses up the current path, but the same outline is needed twice more, as the clip for
    // the liquid and for the final stroke. The copy belongs to this function and must be destroyed
    // after its last use.
    cairo_path_t* outline = cairo_copy_path(cr);
    setRgb(cr, {0.85, 0.95, 1.0}, 0.45);
    cairo_fill(cr);
    // At zero or below the whole block is skipped, surface ellipse included, so an empty jar shows
    // no coloured line at its bottom.
    if (fill > 0)
    {
        cairo_save(cr);
        cairo_append_path(cr, outline);
        cairo_clip(cr);
        // The surface rises from the inner bottom in proportion to fill. With h = 200, m = 4 and
        // fill = 0.5, neck is 32 and top is 200 - 4 - 168 * 0.5 = 112. At fill = 1 it stands m
        // above the neck line.
        const double top = h - m - (h - neck) * fill;
        // The rectangle is deliberately oversized and runs past the bottom of the picture; the
        // clip trims it to the curved glass.
        cairo_rectangle(cr, 0, top, w, h);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, h);
        const Rgb a = lighter(liquid, 0.2), b = darker(liquid, 0.2);
        cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
        cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        // The context holds its own reference to the source pattern, so this only gives up the one
        // taken on creation.
        cairo_pattern_destroy(g);
        // The lighter surface is as wide as the picture and relies on the clip to end at the
        // glass, whatever height the fill puts it at.
        pathEllipse(cr, w / 2, top, w / 2, h * 0.03);
        fillFlat(cr, lighter(liquid, 0.4));
        // The clip has to go before the outline is stroked, or the outer half of the line would be
        // cut off.
        cairo_restore(cr);
    }
    // The outline is stroked after the liquid so that its inner half stays visible over the
    // colour. The line is 1.2 m wide and centred m from the edge, so its outer half of 0.6 m still
    // fits in the picture.
    cairo_append_path(cr, outline);
    setRgb(cr, {0.3, 0.45, 0.6});
    cairo_set_line_width(cr, m * 1.2);
    cairo_stroke(cr);
    cairo_path_destroy(outline);
    pathRoundRect(cr, w * 0.12, h * 0.4, w * 0.08, h * 0.4, w * 0.04);
    fillFlat(cr, {1, 1, 1}, 0.6);
}

// Draws a bowl whole or as separate back and front pictures, so that something can be placed
// between the two. "whole" runs both blocks in that order, "stripe" is a shape of its own, and any
// other part draws nothing.
void bowl(const Pen& p, const Params& prm)
{
    cairo_t* cr = p.cr;
    const double w = p.w, h = p.h, m = p.line;
    const std::string part = prm.str("part", "whole");
    const Rgb c = prm.color("color", {0.55, 0.75, 0.95});
    const Rgb content = prm.color("content", {0, 0, 0});
    // Presence is tested separately because the fallback colour, black, is also a valid content
    // colour.
    const bool hasContent = prm.has("content");
    // Back and front share the rim height of 0.35, so they line up when stacked at the same size.
    // The whole bowl has its rim at 0.3 and does not line up with them.
    const double rimY = part == "whole" ? h * 0.3 : h * 0.35;
    if (part == "back" || part == "whole")
    {
        pathEllipse(cr, w / 2, rimY, w / 2 - m, h * 0.14);
        fillShaded(p, darker(c, 0.3));
        if (hasContent)
        {
            // The content is inset by 4 m on each side and sits 0.03 of the height below the rim,
            // which leaves a ring of the dark inside showing. The picture must be wider than 8 m
            // for the radius to stay positive.
            pathEllipse(cr, w / 2, rimY + h * 0.03, w / 2 - m * 4, h * 0.1);
            fillShaded(p, content, 0.5);
        }
    }
    if (part == "front" || part == "whole")
    {
        cairo_move_to(cr, m, rimY);
        cairo_curve_to(cr, m, h * 0.85, w * 0.25, h - m, w / 2, h - m);
        cairo_curve_to(cr, w * 0.75, h - m, w - m, h * 0.85, w - m, rimY);
        // This edge is the near lip. With both control points 0.16 h below the rim, the curve sags
        // by three quarters of that, 0.12 h, so the wall covers the lowest part of the opening,
        // which reaches 0.14 h below the rim.
        cairo_curve_to(cr, w * 0.75, rimY + h * 0.16, w * 0.25, rimY + h * 0.16, m, rimY);
        cairo_close_path(cr);
        fillShaded(p, c);
        gloss(cr, w * 0.3, h * 0.55, w * 0.12, h * 0.12, 0.5);
        for (int k = 0; k < 3; ++k)
            drawHeart(p, w * (0.35 + k * 0.15), h * 0.68, w * 0.04, {1, 0.5, 0.7});
    }
    if (part == "stripe")
    {
        // A cross-section used as a pouring bowl: tilted bowl with liquid spilling.
        pathEllipse(cr, w / 2, h / 2, w / 2 - m, h / 2 - m);
        fillShaded(p, c);
        if (hasContent)
        {
            pathEllipse(cr, w / 2, h * 0.45, w * 0.38, h * 0.3);
            fillShaded(p, content, 0.5);
        }
    }
}

// Draws the object named by the tool parameter, each branch placing its shapes in fractions of the
// picture and painting from back to front. A name that matches no branch draws nothing; a missing
// one gives the brush. Several objects ignore the color parameter and use fixed colours.
void tool(const Pen& p, const Params& prm)
{
    cairo_t* cr = p.cr;
    const double w = p.w, h = p.h, m = p.line;
    const std::string kind = prm.str("tool", "brush");
    const Rgb c = prm.color("color", {0.95, 0.45, 0.7});
    if (kind == "shower")
    {
        // Watering can / shower head pointing down-left.
        pathRoundRect(cr, w * 0.35, h * 0.1, w * 0.2, h * 0.6, w * 0.08);
        fillShaded(p, c);
        pathEllipse(cr, w * 0.45, h * 0.78, w * 0.3, h * 0.14);
        fillShaded(p, lighter(c, 0.3));
        for (int k = -2; k <= 2; ++k)
        {
            // The five holes run from 0.25 to 0.65 of the width, which keeps them inside the
            // head's span of 0.15 to 0.75.
            pathEllipse(cr, w * 0.45 + k * w * 0.1, h * 0.8, w * 0.025, h * 0.02);
            fillFlat(cr, darker(c, 0.5));
        }
        pathRoundRect(cr, w * 0.5, h * 0.15, w * 0.35, h * 0.1, h * 0.05);
        fillShaded(p, c);
    }
    else if (kind == "water")
    {
        // A fixed seed puts the drops in the same places every time the picture is painted. The
        // other scattered details here work the same way, so changing a seed, or the number or
        // order of draws, rearranges the picture.
        Rng rng(17);
        for (int k = 0; k < 26; ++k)
        {
            // Scaling the sideways offset by a second random factor makes the drops denser towards
            // the middle than an even spread would be.
            const double x = w / 2 + rng.range(-w * 0.4, w * 0.4) * (0.3 + rng.next()), y = rng.range(h * 0.05, h * 0.95);
            // The drop size is in pixels, so drops do not grow with the picture.
            pathDrop(cr, x, y, rng.range(3, 6));
            fillFlat(cr, {0.5, 0.8, 1.0}, 0.8);
        }
    }
    else if (kind == "knife")
    {
        cairo_move_to(cr, w * 0.1, h * 0.6);
        cairo_curve_to(cr, w * 0.3, h * 0.3, w * 0.55, h * 0.35, w * 0.62, h * 0.45);
        cairo_line_to(cr, w * 0.62, h * 0.62);
        cairo_close_path(cr);
        fillShaded(p, {0.85, 0.88, 0.92});
        // The handle starts at 0.6 of the width while the blade ends at 0.62, and it is painted
        // second to hide the blade's square end.
        pathRoundRect(cr, w * 0.6, h * 0.44, w * 0.36, h * 0.2, h * 0.09);
        fillShaded(p, c);
        gloss(cr, w * 0.35, h * 0.48, w * 0.12, h * 0.04, 0.8);
    }
    else if (kind == "needle")
    {
        // The needle is the same line stroked twice, dark and wide and then light and narrower.
        // The widths of 0.08 and 0.05 leave a dark edge of 0.015 of the shorter side all round,
        // 1.5 px on a 100 px picture.
        cairo_move_to(cr, w * 0.05, h * 0.95);
        cairo_line_to(cr, w * 0.85, h * 0.12);
        setRgb(cr, {0.45, 0.5, 0.55});
        cairo_set_line_width(cr, std::min(w, h) * 0.08);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        // The first stroke consumed the path, so the line is built again; both copies must keep
        // the same end points or the edge becomes uneven. The round cap set above still applies.
        cairo_move_to(cr, w * 0.05, h * 0.95);
        cairo_line_to(cr, w * 0.85, h * 0.12);
        setRgb(cr, {0.85, 0.88, 0.92});
        cairo_set_line_width(cr, std::min(w, h) * 0.05);
        cairo_stroke(cr);
        // The eye's centre lies on the needle's line: at 0.8 of the width the line is about 0.17
        // of the height down. Moving the line means moving the eye too.
        pathEllipse(cr, w * 0.8, h * 0.17, w * 0.04, h * 0.06);
        fillFlat(cr, {0.3, 0.3, 0.35});
        pathEllipse(cr, w * 0.9, h * 0.09, w * 0.08, h * 0.08);
        fillShaded(p, c);
    }
    else if (kind == "thread")
    {
        pathRoundRect(cr, w * 0.2, h * 0.1, w * 0.6, h * 0.8, w * 0.1);
        fillShaded(p, {0.9, 0.75, 0.55});
        pathRoundRect(cr, w * 0.25, h * 0.2, w * 0.5, h * 0.6, w * 0.05);
        fillShaded(p, c);
        setRgb(cr, lighter(c, 0.4));
        cairo_set_line_width(cr, 1.5);
        // The windings are 5 px apart and drop 2 px from left to right, so a taller picture gets
        // more of them rather than wider gaps.
        for (double y = h * 0.24; y < h * 0.78; y += 5)
        {
            cairo_move_to(cr, w * 0.26, y);
            cairo_line_to(cr, w * 0.74, y + 2);
        }
        cairo_stroke(cr);
    }
    else if (kind == "wand")
    {
        // Edge and core are two strokes of one line, as for the needle. The star is painted
        // afterwards on the extension of that line, and the stick ends well within the star's
        // radius.
        cairo_move_to(cr, w * 0.1, h * 0.9);
        cairo_line_to(cr, w * 0.62, h * 0.38);
        setRgb(cr, darker(c, 0.5));
        cairo_set_line_width(cr, std::min(w, h) * 0.09);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        cairo_move_to(cr, w * 0.1, h * 0.9);
        cairo_line_to(cr, w * 0.62, h * 0.38);
        setRgb(cr, c);
        cairo_set_line_width(cr, std::min(w, h) * 0.06);
        cairo_stroke(cr);
        drawStar(p, w * 0.7, h * 0.3, std::min(w, h) * 0.26, {1, 0.85, 0.2});
        drawSparkle(cr, w * 0.9, h * 0.1, w * 0.07, {1, 1, 0.8});
    }
    else if (kind == "brush" || kind == "comb" || kind == "soap" || kind == "spoon" || kind == "sponge")
    {
        if (kind == "comb")
        {
            pathRoundRect(cr, w * 0.05, h * 0.3, w * 0.9, h * 0.2, h * 0.08);
            fillShaded(p, c);
            // The teeth start at 0.45 of the height, inside the back that ends at 0.5, so they
            // look attached. The last starts at 0.87 of the width and ends at 0.905, still under
            // the back.
            for (double x = w * 0.1; x < w * 0.9; x += w * 0.07)
            {
                pathRoundRect(cr, x, h * 0.45, w * 0.035, h * 0.35, w * 0.015);
                fillShaded(p, c, 0.6);
            }
        }
        else if (kind == "soap")
        {
            pathRoundRect(cr, w * 0.1, h * 0.3, w * 0.8, h * 0.5, h * 0.2);
            fillShaded(p, c);
            for (int k = 0; k < 5; ++k)
            {
                // Both radii come from the width, so the bubbles stay round in a picture of any
                // proportions. Odd ones sit 0.08 of the height higher to break up the row.
                pathEllipse(cr, w * (0.2 + k * 0.15), h * (0.25 - (k % 2) * 0.08), w * 0.07, w * 0.07);
                setRgb(cr, {1, 1, 1}, 0.8);
                cairo_fill_preserve(cr);
                setRgb(cr, {0.6, 0.8, 1});
                cairo_set_line_width(cr, 1.5);
                cairo_stroke(cr);
            }
        }
        else if (kind == "spoon")
        {
            pathEllipse(cr, w * 0.5, h * 0.2, w * 0.25, h * 0.16);
            fillShaded(p, c);
            pathRoundRect(cr, w * 0.45, h * 0.3, w * 0.1, h * 0.65, w * 0.05);
            fillShaded(p, c);
        }
        else if (kind == "sponge")
        {
            pathRoundRect(cr, w * 0.1, h * 0.2, w * 0.8, h * 0.6, h * 0.15);
            fillShaded(p, c);
            Rng rng(4);
            for (int k = 0; k < 14; ++k)
            {
                pathEllipse(cr, rng.range(w * 0.18, w * 0.82), rng.range(h * 0.28, h * 0.72), w * 0.03, w * 0.03);
                fillFlat(cr, darker(c, 0.2), 0.7);
            }
        }
        else
        {
            // Make-up brush: handle, ferrule and a soft tip in the tool's colour.
            pathRoundRect(cr, w * 0.4, h * 0.45, w * 0.2, h * 0.52, w * 0.09);
            fillShaded(p, {0.55, 0.35, 0.7});
            pathRoundRect(cr, w * 0.38, h * 0.32, w * 0.24, h * 0.16, w * 0.04);
            fillShaded(p, {0.85, 0.85, 0.9});
            // The tip comes last and begins at 0.33 of the height, just inside the metal sleeve
            // that starts at 0.32, so the two meet without a gap.
            cairo_move_to(cr, w * 0.38, h * 0.33);
            cairo_curve_to(cr, w * 0.25, h * 0.15, w * 0.45, h * 0.02, w * 0.5, h * 0.02);
            cairo_curve_to(cr, w * 0.55, h * 0.02, w * 0.75, h * 0.15, w * 0.62, h * 0.33);
            cairo_close_path(cr);
            fillShaded(p, c);
        }
    }
    else if (kind == "lipstick")
    {
        // Case, sleeve and stick each overlap the piece before. The stick's top runs from 0.12 of
        // the height on the left to 0.04 on the right, which gives the slanted end.
        pathRoundRect(cr, w * 0.3, h * 0.5, w * 0.4, h * 0.45, w * 0.06);
        fillShaded(p, {1, 0.8, 0.3});
        pathRoundRect(cr, w * 0.34, h * 0.32, w * 0.32, h * 0.2, w * 0.04);
        fillShaded(p, {0.9, 0.9, 0.95});
        cairo_move_to(cr, w * 0.37, h * 0.33);
        cairo_line_to(cr, w * 0.37, h * 0.12);
        cairo_line_to(cr, w * 0.63, h * 0.04);
        cairo_line_to(cr, w * 0.63, h * 0.33);
        cairo_close_path(cr);
        fillShaded(p, c);
    }
    else if (kind == "liner" || kind == "mascara")
    {
        cairo_save(cr);
        // Moving the origin to the centre before turning lets both tools be laid out along a level
        // axis. The negative angle lifts the right-hand end, where the tip is, as y points down.
        cairo_translate(cr, w / 2, h / 2);
        cairo_rotate(cr, -0.6);
        // These are half the length and half the thickness. On a 100 by 100 picture l is 45 and t
        // is 12, so the handle runs from -45 to 18 and the tip from 18 to 45.
        const double l = std::max(w, h) * 0.45, t = std::min(w, h) * 0.12;
        pathRoundRect(cr, -l, -t, l * 1.4, t * 2, t);
        fillShaded(p, kind == "liner" ? Rgb{0.3, 0.3, 0.45} : Rgb{0.9, 0.4, 0.7});
        if (kind == "liner")
        {
            cairo_move_to(cr, l * 0.4, -t);
            cairo_line_to(cr, l, 0);
            cairo_line_to(cr, l * 0.4, t);
            cairo_close_path(cr);
            fillShaded(p, {0.15, 0.12, 0.2});
        }
        else
        {
            pathRoundRect(cr, l * 0.4, -t * 0.6, l * 0.6, t * 1.2, t * 0.5);
            fillShaded(p, {0.1, 0.08, 0.12});
        }
        cairo_restore(cr);
    }
    else if (kind == "spray")
    {
        pathRoundRect(cr, w * 0.2, h * 0.35, w * 0.6, h * 0.6, w * 0.2);
        fillShaded(p, c);
        pathRoundRect(cr, w * 0.4, h * 0.18, w * 0.2, h * 0.2, w * 0.05);
        fillShaded(p, {0.9, 0.85, 0.95});
        pathRoundRect(cr, w * 0.35, h * 0.05, w * 0.3, h * 0.15, w * 0.06);
        fillShaded(p, {1, 0.8, 0.3});
        drawHeart(p, w / 2, h * 0.63, w * 0.14, {1, 1, 1});
        // Only the presence of mist counts, not its value. The puffs are centred in the left fifth
        // of the picture, beside the nozzle, and have a fixed size of 6 px.
        if (prm.has("mist"))
        {
            Rng rng(9);
            for (int k = 0; k < 12; ++k)
                gloss(cr, w * 0.2 - rng.range(0, w * 0.2), h * 0.12 + rng.range(-h * 0.08, h * 0.08), 6, 6, 0.8);
        }
    }
    else if (kind == "bottle")
    {
        pathRoundRect(cr, w * 0.2, h * 0.3, w * 0.6, h * 0.65, w * 0.18);
        fillShaded(p, c);
        pathRoundRect(cr, w * 0.38, h * 0.08, w * 0.24, h * 0.25, w * 0.06);
        fillShaded(p, lighter(c, 0.4));
        gloss(cr, w * 0.35, h * 0.5, w * 0.08, h * 0.15);
    }
    else if (kind == "sugarjar")
    {
        // A glass shaker full of white grains under a holed metal cap: sugar, not a plain bottle.
        pathRoundRect(cr, w * 0.16, h * 0.3, w * 0.68, h * 0.64, w * 0.16);
        // The final argument has to leave the path in place, because the stroke that follows
        // outlines the same shape without building it again.
        fillFlat(cr, {0.85, 0.93, 1.0}, 0.6, true);
        setRgb(cr, {0.45, 0.55, 0.7});
        cairo_set_line_width(cr, p.line);
        cairo_stroke(cr);
        cairo_save(cr);
        // The clip is inset by a full line width, so the sugar stays off the jar's outline, whose
        // inner half is only half a line wide.
        pathRoundRect(cr, w * 0.16 + p.line, h * 0.3 + p.line, w * 0.68 - 2 * p.line, h * 0.64 - 2 * p.line, w * 0.14);
        cairo_clip(cr);
        // The heap's top edge is a shallow wave between about 0.44 and 0.54 of the height. The
        // shape then runs out to the picture's sides and bottom and leaves the trimming to the
        // clip.
        cairo_move_to(cr, 0, h * 0.5);
        cairo_curve_to(cr, w * 0.3, h * 0.44, w * 0.7, h * 0.54, w, h * 0.47);
        cairo_line_to(cr, w, h);
        cairo_line_to(cr, 0, h);
        cairo_close_path(cr);
        fillFlat(cr, {1, 1, 1});
        Rng rng(33);
        for (int k = 0; k < 70; ++k)
        {
            pathEllipse(cr, rng.range(w * 0.18, w * 0.82), rng.range(h * 0.52, h * 0.92), 2.2, 2.2);
            fillFlat(cr, {0.66, 0.73, 0.88});
        }
        cairo_restore(cr);
        // Pink label with a sugar cube on it.
        pathRoundRect(cr, w * 0.3, h * 0.66, w * 0.4, h * 0.17, w * 0.05);
        fillShaded(p, c, 0.7);
        // Height and width both use w so the cube stays square.
        pathRoundRect(cr, w * 0.43, h * 0.68, w * 0.14, w * 0.14, 2);
        fillShaded(p, {1, 1, 1}, 0.5);
        gloss(cr, w * 0.3, h * 0.42, w * 0.05, h * 0.1, 0.7);
        // Cap with pour holes.
        pathRoundRect(cr, w * 0.2, h * 0.2, w * 0.6, h * 0.13, w * 0.05);
        fillShaded(p, {0.8, 0.82, 0.88});
        cairo_move_to(cr, w * 0.24, h * 0.21);
        cairo_curve_to(cr, w * 0.28, h * 0.04, w * 0.72, h * 0.04, w * 0.76, h * 0.21);
        cairo_close_path(cr);
        fillShaded(p, {0.86, 0.88, 0.93});
        for (int k = -1; k <= 1; ++k)
        {
            // The outer two holes sit 0.02 of the height lower than the middle one, following the
            // curve of the dome.
            pathEllipse(cr, w * (0.5 + k * 0.12), h * (0.15 + std::abs(k) * 0.02), w * 0.025, w * 0.025);
            fillFlat(cr, {0.35, 0.38, 0.45});
        }
    }
    else if (kind == "stone")
    {
        pathEllipse(cr, w / 2, h * 0.55, w * 0.45, h * 0.38);
        fillShaded(p, {0.6, 0.6, 0.66});
    }
    else if (kind == "sugar")
    {
        // The heap parameter is a flag by presence. It triples the grains from 20 to 60 and keeps
        // them out of the top 0.3 of the picture; without it they scatter over nearly the full
        // height.
        const bool heap = prm.has("heap");
        Rng rng(21);
        for (int k = 0; k < (heap ? 60 : 20); ++k)
        {
            const double x = rng.range(w * 0.15, w * 0.85), y = heap ? rng.range(h * 0.3, h * 0.85) : rng.range(h * 0.1, h * 0.9);
            pathRoundRect(cr, x, y, 6, 6, 1.5);
            setRgb(cr, {1, 1, 1});
            cairo_fill_preserve(cr);
            setRgb(cr, {0.7, 0.75, 0.85});
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
    }
    else if (kind == "basket")
    {
        // Both tests below exclude a value rather than ask for one, so "back" and "front" give a
        // single layer and anything else gives both, back first.
        const std::string part = prm.str("part", "whole");
        const Rgb wood{0.8, 0.55, 0.3};
        if (part != "front")
        {
            cairo_set_line_width(cr, std::min(w, h) * 0.06);
            setRgb(cr, darker(wood, 0.2));
            // With y pointing down, the angles from pi to 2 pi trace the upper half of the circle.
            // The radius depends on the width alone, so the handle rises 0.38 w above the rim and
            // the picture must be tall enough for it.
            cairo_arc(cr, w / 2, h * 0.5, w * 0.38, M_PI, 2 * M_PI);
            cairo_stroke(cr);
            pathEllipse(cr, w / 2, h * 0.5, w * 0.45, h * 0.08);
            fillShaded(p, darker(wood, 0.35));
        }
        if (part != "back")
        {
            cairo_move_to(cr, w * 0.05, h * 0.5);
            cairo_line_to(cr, w * 0.95, h * 0.5);
            cairo_line_to(cr, w * 0.85, h * 0.95);
            cairo_line_to(cr, w * 0.15, h * 0.95);
            cairo_close_path(cr);
            fillShaded(p, wood);
            setRgb(cr, darker(wood, 0.3), 0.7);
            cairo_set_line_width(cr, 2);
            // Both sets of weave lines go into one path with one stroke. The colour is partly
            // transparent, and separate strokes would darken each crossing.
            for (double y = h * 0.58; y < h * 0.95; y += h * 0.09)
            {
                cairo_move_to(cr, w * 0.08, y);
                cairo_line_to(cr, w * 0.92, y);
            }
            for (double x = w * 0.15; x < w * 0.9; x += w * 0.1)
            {
                cairo_move_to(cr, x, h * 0.5);
                cairo_line_to(cr, x + w * 0.02, h * 0.95);
            }
            cairo_stroke(cr);
            // The rim is painted last to cover the wall's top edge and the upper ends of the
            // upright weave lines.
            pathRoundRect(cr, w * 0.03, h * 0.46, w * 0.94, h * 0.08, h * 0.04);
            fillShaded(p, lighter(wood, 0.2));
        }
    }
    else if (kind == "fire")
    {
        // Flames that change shape with the frame index.
        const int frame = prm.integer("i", 0);
        // Three flames are nested from red outside to pale yellow inside, each painted over the
        // last. The scale s is 1, 0.72 and 0.44, and it shrinks both width and height about the
        // bottom middle.
        for (int layer = 0; layer < 3; ++layer)
        {
            const Rgb col = layer == 0 ? Rgb{1.0, 0.35, 0.1} : layer == 1 ? Rgb{1.0, 0.65, 0.1} : Rgb{1.0, 0.95, 0.5};
            const double s = 1.0 - layer * 0.28;
            cairo_move_to(cr, w * (0.5 - 0.42 * s), h);
            for (int k = 0; k <= 4; ++k)
            {
                const double tx = w * (0.5 - 0.42 * s + 0.84 * s * (k + 0.5) / 5.0);
                // The sine term varies each tongue's height with frame, position and layer,
                // between 0.55 and 0.9 of the picture times s. For frame 0, tongue 0 and layer 0
                // the sine is 0, so the tip is at 0.45 h.
                const double th = h * (1 - s * (0.55 + 0.35 * std::fabs(std::sin(frame * 1.7 + k * 2.1 + layer))));
                cairo_line_to(cr, tx, th);
                // After each tip the outline falls to a notch a quarter of the height, times s,
                // above the ground. The fifth notch lands on the flame's right edge, from where
                // the outline drops to the bottom.
                cairo_line_to(cr, w * (0.5 - 0.42 * s + 0.84 * s * (k + 1) / 5.0), h - h * 0.25 * s);
            }
            cairo_line_to(cr, w * (0.5 + 0.42 * s), h);
            cairo_close_path(cr);
            setRgb(cr, col, 0.95);
            cairo_fill(cr);
        }
    }
    else if (kind == "dust")
    {
        // The seed comes from the name, so clouds with different names get different shapes while
        // each keeps its own from run to run.
        Rng rng(hashString(prm.str("name")));
        for (int k = 0; k < 18; ++k)
        {
            // The blobs are partly transparent and overlap, which makes the cloud thicker wherever
            // several meet.
            pathEllipse(cr, rng.range(w * 0.15, w * 0.85), rng.range(h * 0.15, h * 0.85), rng.range(w * 0.06, w * 0.16),
                        rng.range(h * 0.05, h * 0.12));
            fillFlat(cr, prm.color("color", {0.55, 0.42, 0.28}), 0.55);
        }
    }
    else if (kind == "dustbin")
    {
        const bool lid = prm.str("part") == "lid";
        if (lid)
        {
            pathRoundRect(cr, m, h * 0.4, w - 2 * m, h * 0.5, h * 0.2);
            fillShaded(p, c);
            pathRoundRect(cr, w * 0.4, h * 0.1, w * 0.2, h * 0.35, h * 0.1);
            fillShaded(p, c);
        }
        else
        {
            cairo_move_to(cr, w * 0.08, m);
            cairo_line_to(cr, w * 0.92, m);
            cairo_line_to(cr, w * 0.8, h - m);
            cairo_line_to(cr, w * 0.2, h - m);
            cairo_close_path(cr);
            fillShaded(p, c);
            setRgb(cr, darker(c, 0.3));
            cairo_set_line_width(cr, m);
            for (int k = 1; k < 4; ++k)
            {
                // The three ribs lean with the tapering sides: the left one goes from 0.325 to
                // 0.35 of the width, the middle one stays at 0.5, and the right one goes from
                // 0.675 to 0.65.
                cairo_move_to(cr, w * (0.15 + k * 0.175), h * 0.15);
                cairo_line_to(cr, w * (0.2 + k * 0.15), h * 0.85);
            }
            cairo_stroke(cr);
        }
    }
    else if (kind == "house")
    {
        // A small cottage for the map.
        const Rgb wall = prm.color("wall", {1, 0.92, 0.8}), roof = prm.color("roof", {0.9, 0.35, 0.45});
        // left=F: the cottage keeps to the right of F, leaving room for a figure standing beside it
        // (drawn behind it); fence adds a low garden fence there instead.
        const double x0 = w * prm.num("left", 0.0), bw = w - x0;
        // Maps a fraction of the cottage's own width to a picture position. With w = 200 and left
        // = 0.4, x0 is 80 and bw is 120, so X(0.5) is 140. Heights are not squeezed, so a larger
        // left makes a narrower house of the same height.
        auto X = [&](double f) { return x0 + bw * f; };
        pathRoundRect(cr, X(0.15), h * 0.42, bw * 0.7, h * 0.55, 6);
        fillShaded(p, wall);
        cairo_move_to(cr, X(0.05), h * 0.46);
        cairo_line_to(cr, X(0.5), h * 0.05);
        cairo_line_to(cr, X(0.95), h * 0.46);
        cairo_close_path(cr);
        fillShaded(p, roof);
        pathRoundRect(cr, X(0.42), h * 0.65, bw * 0.16, h * 0.32, bw * 0.08);
        fillShaded(p, {0.6, 0.4, 0.25});
        pathRoundRect(cr, X(0.22), h * 0.55, bw * 0.14, h * 0.14, 4);
        fillShaded(p, {0.6, 0.85, 1});
        pathRoundRect(cr, X(0.64), h * 0.55, bw * 0.14, h * 0.14, 4);
        fillShaded(p, {0.6, 0.85, 1});
        // With no space kept free on the left there is nowhere to put a fence, so the parameter is
        // then ignored.
        if (prm.has("fence") && x0 > 0)
        {
            const double top = h * 0.74, bottom = h * 0.95;
            // The rail reaches X(0.16), slightly past the wall's edge at X(0.15), so fence and
            // house join.
            pathRoundRect(cr, w * 0.04, top + (bottom - top) * 0.3, X(0.16) - w * 0.04, (bottom - top) * 0.2, 2);
            fillShaded(p, {1, 0.97, 0.9}, 0.7);
            // A picket is drawn only if its full width ends before the wall. With left = 0.4 the
            // wall starts at 0.49 w, so pickets start at 0.05, 0.13, 0.21, 0.29 and 0.37, and one
            // at 0.45 would reach too far.
            for (double x = w * 0.05; x + w * 0.05 < X(0.15); x += w * 0.08)
            {
                cairo_move_to(cr, x, bottom);
                cairo_line_to(cr, x, top + w * 0.02);
                cairo_line_to(cr, x + w * 0.025, top);
                cairo_line_to(cr, x + w * 0.05, top + w * 0.02);
                cairo_line_to(cr, x + w * 0.05, bottom);
                cairo_close_path(cr);
                fillShaded(p, {1, 0.97, 0.9}, 0.7);
            }
        }
    }
    else if (kind == "mirror")
    {
        pathEllipse(cr, w / 2, h * 0.45, w * 0.42, h * 0.42);
        fillShaded(p, {1, 0.8, 0.35});
        pathEllipse(cr, w / 2, h * 0.45, w * 0.34, h * 0.34);
        fillShaded(p, {0.75, 0.9, 1}, 0.6);
        gloss(cr, w * 0.4, h * 0.35, w * 0.1, h * 0.16, 0.8);
    }
    else if (kind == "ornament")
    {
        // Hangs from its top edge on a string (anchor at the top).
        setRgb(cr, {0.6, 0.5, 0.4});
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, w / 2, 0);
        cairo_line_to(cr, w / 2, h * 0.45);
        cairo_stroke(cr);
        const std::string shape = prm.str("shape", "star");
        // An unrecognised shape gives the star. Heart and star are sized from the smaller of the
        // width and half the height, as the string takes up the upper part.
        if (shape == "heart")
            drawHeart(p, w / 2, h * 0.7, std::min(w, h * 0.5) * 0.45, c);
        else if (shape == "scissors")
        {
            for (int s = -1; s <= 1; s += 2)
            {
                pathEllipse(cr, w / 2 + s * w * 0.18, h * 0.85, w * 0.14, h * 0.08);
                fillShaded(p, c);
            }
            // The blades start on opposite sides and cross on the way up, the second lying over
            // the first.
            pathLeaf(cr, w * 0.35, h * 0.78, w * 0.6, h * 0.45, 0.12);
            fillShaded(p, {0.85, 0.88, 0.92});
            pathLeaf(cr, w * 0.65, h * 0.78, w * 0.4, h * 0.45, 0.12);
            fillShaded(p, {0.85, 0.88, 0.92});
        }
        else
            drawStar(p, w / 2, h * 0.7, std::min(w, h * 0.5) * 0.45, c);
    }
    else if (kind == "spool")
    {
        pathRoundRect(cr, w * 0.15, m, w * 0.7, h * 0.14, 4);
        fillShaded(p, {0.9, 0.75, 0.55});
        pathRoundRect(cr, w * 0.15, h * 0.86 - m, w * 0.7, h * 0.14, 4);
        fillShaded(p, {0.9, 0.75, 0.55});
        // The thread is painted after both end discs and runs slightly over their inner edges, so
        // no gap shows between them.
        pathRoundRect(cr, w * 0.22, h * 0.13, w * 0.56, h * 0.74, 4);
        fillShaded(p, c);
    }
}

} // namespace

// Entry point for the objects above. Any kind other than "jar" or "bowl" goes to tool(), which
// picks the object from its own tool parameter, so unknown kinds are not rejected here.
void paintItem(const Pen& p, const Params& prm)
{
    const std::string kind = prm.str("kind", "tool");
    if (kind == "jar")
        jar(p, prm);
    else if (kind == "bowl")
        bowl(p, prm);
    else
        tool(p, prm);
}

// Paints the map in layers, each covering the last: grass, river, paths, yard, plaza, flowers.
// Many positions are fixed pixels, and (512, h - 384) is the middle only of a 1024 by 768 picture,
// so another size would need those numbers changed.
void paintMap(const Pen& p, const Params& prm)
{
    // The level map: meadow, a river with a pond, paths joining six zones.
    cairo_t* cr = p.cr;
    const double w = p.w, h = p.h;
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.55, 0.85, 0.45);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.4, 0.75, 0.35);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    drawGrassTufts(cr, w, 0, h, {0.45, 0.78, 0.35}, 99);
    // River from the top right to the pond at (450, 344) (y up), drawn in picture space (y down).
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setRgb(cr, {0.3, 0.6, 0.9});
    cairo_set_line_width(cr, 54);
    // The river begins and ends 20 px outside the picture so that its rounded ends do not show.
    cairo_move_to(cr, w * 0.75, -20);
    cairo_curve_to(cr, w * 0.7, h * 0.2, w * 0.5, h * 0.3, 450, h - 344);
    cairo_curve_to(cr, 380, h * 0.7, 200, h * 0.8, -20, h * 0.95);
    // The path is kept for a second, narrower stroke. Widths of 54 and 40 leave a darker bank of 7
    // px on either side.
    cairo_stroke_preserve(cr);
    setRgb(cr, {0.5, 0.8, 1.0});
    cairo_set_line_width(cr, 40);
    cairo_stroke(cr);
    // Sandy paths joining the zone centres.
    const double zones[][2] = {{84, 634}, {898, 569}, {284, 472}, {502, 619}, {705, 197}, {91, 289}};
    setRgb(cr, {0.95, 0.85, 0.62});
    cairo_set_line_width(cr, 26);
    cairo_move_to(cr, 512, h - 384);
    // Zone centres are stored with y up, hence h - z[1]. For {84, 634} and h = 768 the path leaves
    // (512, 384) level, with control points (338, 384) and (298, 134), and ends at (84, 134).
    for (auto& z : zones)
    {
        cairo_move_to(cr, 512, h - 384);
        cairo_curve_to(cr, (512 + z[0]) / 2 + 40, h - 384, (512 + z[0]) / 2, h - z[1], z[0], h - z[1]);
    }
    cairo_stroke(cr);
    setRgb(cr, {1, 1, 1}, 0.5);
    // The round caps set for the river still apply and add 2 px to each end of a dash at this line
    // width, so the dashes look 12 px long with gaps of 14.
    const double dash[] = {8, 18};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, 4);
    // These curves must match the sandy ones exactly, or the dashes would wander off the middle of
    // the paths.
    for (auto& z : zones)
    {
        cairo_move_to(cr, 512, h - 384);
        cairo_curve_to(cr, (512 + z[0]) / 2 + 40, h - 384, (512 + z[0]) / 2, h - z[1], z[0], h - z[1]);
    }
    cairo_stroke(cr);
    // Dashing stays on in the context until it is switched off, and would otherwise break up the
    // lines drawn after this.
    cairo_set_dash(cr, nullptr, 0, 0);
    // The workshop's plank yard, under the workshop, its spools and scissors in zone 2's tap area
    // (x 808..988, y 132..267 here).
    pathRoundRect(cr, 810, 186, 176, 78, 12);
    // The last argument keeps the rounded rectangle as the current path, which the clip below then
    // uses to hold the plank lines inside the corners.
    fillShaded(p, {0.86, 0.66, 0.42}, 0.8, true);
    cairo_save(cr);
    cairo_clip(cr);
    setRgb(cr, {0.62, 0.42, 0.24}, 0.6);
    cairo_set_line_width(cr, 2);
    for (double y = 198; y < 264; y += 14)
    {
        cairo_move_to(cr, 810, y);
        cairo_line_to(cr, 986, y);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    // Restoring the context brings back the clip and line settings but not the path, so the path
    // is cleared before the next shape starts.
    cairo_new_path(cr);
    // A round plaza in the middle and flowers scattered around.
    pathEllipse(cr, 512, h - 384, 60, 40);
    fillShaded(p, {0.95, 0.85, 0.62}, 0.6);
    Rng rng(5);
    const Rgb cs[] = {{1, 0.5, 0.7}, {1, 0.95, 0.4}, {0.75, 0.55, 1}, {1, 1, 1}};
    // Colours are taken in turn, 15 flowers of each. Positions cover the whole picture and are not
    // checked against river, paths or yard, so changing the seed can put flowers on any of them.
    for (int k = 0; k < 60; ++k)
        drawFlower(p, rng.range(0, w), rng.range(0, h), rng.range(4, 8), cs[k % 4], {1, 0.8, 0.2});
    (void)prm;
}

} // namespace assetgen
