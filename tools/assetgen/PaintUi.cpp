// Buttons, panels, pop-ups, bars, flags, title pictures, the photo frame and hints.
#include "Painters.h"
#include "Text.h"

#include <cmath>
#include <string>
#include <vector>

namespace assetgen
{

// Covers the whole surface with white at the given alpha through cairo_paint, so no path or size
// is needed. A missing, zero or negative alpha fails the test below and leaves the surface
// untouched.
void paintBlank(const Pen& p, const Params& prm)
{
    // Invisible helpers (checkpoints, hit areas) still carry a trace of alpha so a bounding box exists.
    const double a = prm.num("alpha", 0.0);
    if (a > 0)
    {
        cairo_set_source_rgba(p.cr, 1, 1, 1, a);
        cairo_paint(p.cr);
    }
}

// Works in two ways. Simple kinds only build a path and fall through to the shared fillShaded and
// gloss at the end, while flower, band and butterfly colour their own parts and must return early,
// or the shared fill would run over them. An unknown kind is drawn like "circle", as an ellipse
// filling the image.
void paintShape(const Pen& p, const Params& prm)
{
    const std::string kind = prm.str("kind", "circle");
    const Rgb c = prm.color("color", {0.95, 0.5, 0.7});
    // m insets the outlines by one line width, so a stroke centred on the path does not run off
    // the edge of the image.
    const double w = p.w, h = p.h, m = p.line;
    cairo_t* cr = p.cr;
    if (kind == "circle")
        pathEllipse(cr, w / 2, h / 2, w / 2 - m, h / 2 - m);
    else if (kind == "rect")
        pathRoundRect(cr, m, m, w - 2 * m, h - 2 * m, std::min(w, h) * prm.num("round", 0.2));
    else if (kind == "star")
        pathStar(cr, w / 2, h / 2 + h * 0.04, std::min(w, h) / 2 - m, (std::min(w, h) / 2 - m) * 0.48, 5);
    else if (kind == "heart")
        pathHeart(cr, w / 2, h / 2, std::min(w, h) * 0.45);
    else if (kind == "drop")
        pathDrop(cr, w / 2, h * 0.6, std::min(w * 0.45, h * 0.3));
    else if (kind == "leaf")
        pathLeaf(cr, m, h - m, w - m, m, 0.35);
    else if (kind == "diamond")
    {
        // A cut-gem outline rather than a symmetric rhombus: the widest points sit at 40% of the
        // height, so the lower part is longer than the upper one.
        cairo_move_to(cr, w / 2, m);
        cairo_line_to(cr, w - m, h * 0.4);
        cairo_line_to(cr, w / 2, h - m);
        cairo_line_to(cr, m, h * 0.4);
        cairo_close_path(cr);
    }
    else if (kind == "flower")
    {
        drawFlower(p, w / 2, h / 2, std::min(w, h) / 2 - m, c, prm.color("centre", {1, 0.85, 0.3}),
                   prm.integer("petals", 5));
        return;
    }
    else if (kind == "band")
    {
        // A head band: an arc with gems along it.
        const Rgb gem = prm.color("gem", {1, 0.45, 0.7});
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // The circle's centre lies far below the image, so only a shallow arch shows. With h = 100
        // the centre is at y = 190 and the radius is 160, which puts the top of the arc at y = 30.
        // The angles lie evenly about 1.5 pi, which is straight up because y grows downwards. The
        // ends fall about 1.02 h to each side of the middle, so the image has to be more than
        // twice as wide as it is high.
        cairo_arc(cr, w / 2, h * 1.9, h * 1.6, M_PI * 1.28, M_PI * 1.72);
        setRgb(cr, darker(c, 0.5));
        cairo_set_line_width(cr, h * 0.3 + m * 2);
        // The same arc is stroked twice: first dark and 2 * m wider, then in the band colour. What
        // stays visible of the first stroke is a rim m wide on both sides. The path must be
        // preserved here because a plain cairo_stroke would clear it before the second pass.
        cairo_stroke_preserve(cr);
        setRgb(cr, c);
        cairo_set_line_width(cr, h * 0.3);
        cairo_stroke(cr);
        for (int k = -2; k <= 2; ++k)
        {
            // Gems sit 0.09 pi (16.2 degrees) apart on the same centre and radius as the arc
            // above, so those numbers must change together. The outermost gems are at 0.18 pi from
            // the top, inside the arc's end at 0.22 pi.
            const double a = M_PI * 1.5 + k * 0.09 * M_PI;
            const double gx = w / 2 + std::cos(a) * h * 1.6, gy = h * 1.9 + std::sin(a) * h * 1.6;
            pathEllipse(cr, gx, gy, h * 0.12, h * 0.12);
            // The middle gem has a fixed pale blue; the "gem" parameter colours only the four
            // others.
            fillShaded(p, k == 0 ? Rgb{0.6, 0.85, 1.0} : gem, 0.6);
        }
        return;
    }
    else if (kind == "butterfly")
    {
        const Rgb c2 = prm.color("color2", lighter(c));
        // s takes the values -1 and 1 and mirrors each wing pair about the vertical middle line.
        for (int s = -1; s <= 1; s += 2)
        {
            pathEllipse(cr, w / 2 + s * w * 0.22, h * 0.36, w * 0.22, h * 0.26);
            fillShaded(p, c);
            pathEllipse(cr, w / 2 + s * w * 0.18, h * 0.7, w * 0.15, h * 0.18);
            fillShaded(p, c2);
        }
        // The body comes last so that it covers the wing roots. The lower wings stop 0.03 w short
        // of the middle line, and the body's half width of 0.05 w closes that gap.
        pathEllipse(cr, w / 2, h / 2, w * 0.05, h * 0.32);
        fillShaded(p, {0.35, 0.2, 0.3});
        return;
    }
    else
        pathEllipse(cr, w / 2, h / 2, w / 2 - m, h / 2 - m);
    fillShaded(p, c);
    // A leaf gets no highlight; every other kind that reaches this point does.
    if (kind != "leaf")
        gloss(cr, w * 0.38, h * 0.3, w * 0.16, h * 0.1);
}

namespace
{

// Adds the outline of a named icon to the current path without painting it; paintButton then fills
// and strokes it. Coordinates are offsets from (cx, cy) in units of s and reach at most 0.62 s
// from the centre along either axis. Holes rely on the winding rule: a contour run in the opposite
// direction cancels the one around it. A name without a branch adds nothing.
void iconPath(cairo_t* cr, const std::string& icon, double cx, double cy, double s)
{
    if (icon == "home")
    {
        // House and door are one closed polygon. The door is a notch open at the bottom edge, so
        // it needs no separate hole.
        cairo_move_to(cr, cx, cy - s * 0.62);
        cairo_line_to(cr, cx + s * 0.62, cy - s * 0.05);
        cairo_line_to(cr, cx + s * 0.42, cy - s * 0.05);
        cairo_line_to(cr, cx + s * 0.42, cy + s * 0.55);
        cairo_line_to(cr, cx + s * 0.12, cy + s * 0.55);
        cairo_line_to(cr, cx + s * 0.12, cy + s * 0.18);
        cairo_line_to(cr, cx - s * 0.12, cy + s * 0.18);
        cairo_line_to(cr, cx - s * 0.12, cy + s * 0.55);
        cairo_line_to(cr, cx - s * 0.42, cy + s * 0.55);
        cairo_line_to(cr, cx - s * 0.42, cy - s * 0.05);
        cairo_line_to(cr, cx - s * 0.62, cy - s * 0.05);
        cairo_close_path(cr);
    }
    else if (icon == "camera")
    {
        pathRoundRect(cr, cx - s * 0.6, cy - s * 0.32, s * 1.2, s * 0.8, s * 0.15);
        pathRoundRect(cr, cx - s * 0.22, cy - s * 0.5, s * 0.44, s * 0.25, s * 0.06);
        cairo_new_sub_path(cr);
        // The lens runs in the negative direction so that, under the winding rule, it can cut a
        // hole in a body drawn the positive way. The cairo_new_sub_path before it prevents a
        // straight line from the previous shape to the start of the arc.
        cairo_arc_negative(cr, cx, cy + s * 0.08, s * 0.26, 2 * M_PI, 0);
    }
    else if (icon == "share")
    {
        // The tray is a U-shaped polygon, followed by the arrow as a second contour. The shaft
        // ends at 0.2 s and the tray floor starts at 0.38 s, so the two stay apart and their
        // outlines do not cross.
        cairo_move_to(cr, cx - s * 0.55, cy + s * 0.05);
        cairo_line_to(cr, cx - s * 0.55, cy + s * 0.55);
        cairo_line_to(cr, cx + s * 0.55, cy + s * 0.55);
        cairo_line_to(cr, cx + s * 0.55, cy + s * 0.05);
        cairo_line_to(cr, cx + s * 0.38, cy + s * 0.05);
        cairo_line_to(cr, cx + s * 0.38, cy + s * 0.38);
        cairo_line_to(cr, cx - s * 0.38, cy + s * 0.38);
        cairo_line_to(cr, cx - s * 0.38, cy + s * 0.05);
        cairo_close_path(cr);
        cairo_move_to(cr, cx, cy - s * 0.62);
        cairo_line_to(cr, cx + s * 0.32, cy - s * 0.28);
        cairo_line_to(cr, cx + s * 0.1, cy - s * 0.28);
        cairo_line_to(cr, cx + s * 0.1, cy + s * 0.2);
        cairo_line_to(cr, cx - s * 0.1, cy + s * 0.2);
        cairo_line_to(cr, cx - s * 0.1, cy - s * 0.28);
        cairo_line_to(cr, cx - s * 0.32, cy - s * 0.28);
        cairo_close_path(cr);
    }
    else if (icon == "settings")
    {
        const int teeth = 8;
        cairo_new_sub_path(cr);
        // Sixteen arcs of 22.5 degrees alternate between the radii 0.62 s (tooth) and 0.46 s
        // (gap). cairo_arc joins its start to the current point with a straight line, and these
        // lines become the flanks of the teeth. Starting a new sub-path inside the loop would
        // break the gear into loose arcs.
        for (int k = 0; k < teeth * 2; ++k)
        {
            const double a0 = k * M_PI / teeth, a1 = (k + 1) * M_PI / teeth;
            const double r = (k % 2 == 0) ? s * 0.62 : s * 0.46;
            cairo_arc(cr, cx, cy, r, a0, a1);
        }
        cairo_close_path(cr);
        cairo_new_sub_path(cr);
        // The axle hole turns against the rim, which is drawn with cairo_arc, so the winding count
        // inside it is zero and the button shows through.
        cairo_arc_negative(cr, cx, cy, s * 0.2, 2 * M_PI, 0);
    }
    else if (icon == "music" || icon == "musicoff")
    {
        // "music" and "musicoff" share this outline; the red slash of the muted one is added by
        // paintButton after the icon has been painted. The two ellipses are the note heads, and
        // the polygon forms both stems and the beam.
        pathEllipse(cr, cx - s * 0.32, cy + s * 0.4, s * 0.2, s * 0.15);
        pathEllipse(cr, cx + s * 0.32, cy + s * 0.28, s * 0.2, s * 0.15);
        cairo_move_to(cr, cx - s * 0.16, cy + s * 0.4);
        cairo_line_to(cr, cx - s * 0.16, cy - s * 0.35);
        cairo_line_to(cr, cx + s * 0.5, cy - s * 0.52);
        cairo_line_to(cr, cx + s * 0.5, cy + s * 0.28);
        cairo_line_to(cr, cx + s * 0.4, cy + s * 0.28);
        cairo_line_to(cr, cx + s * 0.4, cy - s * 0.3);
        cairo_line_to(cr, cx - s * 0.06, cy - s * 0.18);
        cairo_line_to(cr, cx - s * 0.06, cy + s * 0.4);
        cairo_close_path(cr);
    }
    else if (icon == "sound" || icon == "soundoff")
    {
        cairo_move_to(cr, cx - s * 0.55, cy - s * 0.18);
        cairo_line_to(cr, cx - s * 0.3, cy - s * 0.18);
        cairo_line_to(cr, cx + s * 0.05, cy - s * 0.5);
        cairo_line_to(cr, cx + s * 0.05, cy + s * 0.5);
        cairo_line_to(cr, cx - s * 0.3, cy + s * 0.18);
        cairo_line_to(cr, cx - s * 0.55, cy + s * 0.18);
        cairo_close_path(cr);
        // Only the audible version gets sound waves. "soundoff" keeps the bare loudspeaker, which
        // leaves room for paintButton's slash.
        if (icon == "sound")
        {
            cairo_new_sub_path(cr);
            // Each wave is a closed band: out along the larger radius from -0.8 to 0.8 radians,
            // then back along the smaller one. Both bands are 0.1 s thick, from 0.2 to 0.3 s and
            // from 0.42 to 0.52 s. They have to be closed shapes because the caller fills the
            // path.
            cairo_arc(cr, cx + s * 0.1, cy, s * 0.3, -0.8, 0.8);
            cairo_arc_negative(cr, cx + s * 0.1, cy, s * 0.2, 0.8, -0.8);
            cairo_close_path(cr);
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx + s * 0.1, cy, s * 0.52, -0.8, 0.8);
            cairo_arc_negative(cr, cx + s * 0.1, cy, s * 0.42, 0.8, -0.8);
            cairo_close_path(cr);
        }
    }
    else if (icon == "next" || icon == "prev" || icon == "right" || icon == "left")
    {
        // d mirrors the horizontal offsets, so one polygon serves both directions: with d = 1 the
        // tip is at cx + 0.55 s, with d = -1 at cx - 0.55 s.
        const double d = (icon == "next" || icon == "right") ? 1 : -1;
        cairo_move_to(cr, cx + d * s * 0.55, cy);
        cairo_line_to(cr, cx + d * s * 0.0, cy - s * 0.5);
        cairo_line_to(cr, cx + d * s * 0.0, cy - s * 0.2);
        cairo_line_to(cr, cx - d * s * 0.5, cy - s * 0.2);
        cairo_line_to(cr, cx - d * s * 0.5, cy + s * 0.2);
        cairo_line_to(cr, cx + d * s * 0.0, cy + s * 0.2);
        cairo_line_to(cr, cx + d * s * 0.0, cy + s * 0.5);
        cairo_close_path(cr);
    }
    else if (icon == "up" || icon == "down")
    {
        // y grows downwards, so d = 1 puts the tip below the centre and d = -1 above it.
        const double d = icon == "down" ? 1 : -1;
        cairo_move_to(cr, cx, cy + d * s * 0.5);
        cairo_line_to(cr, cx + s * 0.55, cy - d * s * 0.15);
        cairo_line_to(cr, cx + s * 0.25, cy - d * s * 0.15);
        cairo_line_to(cr, cx + s * 0.25, cy - d * s * 0.5);
        cairo_line_to(cr, cx - s * 0.25, cy - d * s * 0.5);
        cairo_line_to(cr, cx - s * 0.25, cy - d * s * 0.15);
        cairo_line_to(cr, cx - s * 0.55, cy - d * s * 0.15);
        cairo_close_path(cr);
    }
    else if (icon == "close")
    {
        for (int k = 0; k < 2; ++k)
        {
            // cairo_save and cairo_restore cover the transformation but not the path. Each bar is
            // therefore stored with its rotation (45 and 135 degrees) already applied and survives
            // the restore, while the rotation itself does not build up.
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_rotate(cr, M_PI / 4 + k * M_PI / 2);
            pathRoundRect(cr, -s * 0.6, -s * 0.13, s * 1.2, s * 0.26, s * 0.12);
            cairo_restore(cr);
        }
        // The two bars cross in the middle. With the winding rule the crossing stays filled;
        // even-odd would leave a hole there. The rule remains set on the context after this
        // function returns.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    }
    else if (icon == "globe")
    {
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, s * 0.58, 0, 2 * M_PI);
        cairo_new_sub_path(cr);
        // The inner circle runs against the outer one, leaving a ring 0.1 s thick for the rim of
        // the globe.
        cairo_arc_negative(cr, cx, cy, s * 0.48, 2 * M_PI, 0);
        pathEllipse(cr, cx, cy, s * 0.22, s * 0.52);
        cairo_new_sub_path(cr);
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        // Cairo has no ellipse call, so a unit circle is drawn under a non-uniform scale.
        // Restoring before the caller strokes matters: the line width is transformed when
        // stroking, and a scale still in force would make the pen uneven.
        cairo_scale(cr, s * 0.13, s * 0.44);
        cairo_arc_negative(cr, 0, 0, 1, 2 * M_PI, 0);
        cairo_restore(cr);
        // The equator and the two parallels are added as solid bars over the rings. The winding
        // rule set below keeps them filled where they cross the hollow parts.
        cairo_rectangle(cr, cx - s * 0.5, cy - s * 0.05, s, s * 0.1);
        cairo_rectangle(cr, cx - s * 0.42, cy - s * 0.3, s * 0.84, s * 0.08);
        cairo_rectangle(cr, cx - s * 0.42, cy + s * 0.22, s * 0.84, s * 0.08);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    }
    else if (icon == "photo")
    {
        pathRoundRect(cr, cx - s * 0.55, cy - s * 0.42, s * 1.1, s * 0.84, s * 0.1);
    }
}

// Default button colour for an icon, used by paintButton when no "color" parameter is given. The
// arrows, "photo" and unknown names have no entry and share the orange at the end.
Rgb iconColor(const std::string& icon)
{
    if (icon == "home")
        return {0.98, 0.55, 0.2};
    if (icon == "camera")
        return {0.25, 0.7, 0.95};
    if (icon == "share")
        return {0.35, 0.8, 0.35};
    if (icon == "settings")
        return {0.6, 0.4, 0.9};
    if (icon == "music" || icon == "musicoff")
        return {0.95, 0.35, 0.6};
    if (icon == "sound" || icon == "soundoff")
        return {0.2, 0.75, 0.75};
    if (icon == "close")
        return {0.92, 0.25, 0.3};
    if (icon == "globe")
        return {0.2, 0.55, 0.95};
    return {1.0, 0.65, 0.15};
}

} // namespace

// Draws the body, then the highlight, then either a label or an icon on top. A non-empty "text"
// wins: the function returns after the label and the icon is not drawn, although the icon name
// still decides the default colour.
void paintButton(const Pen& p, const Params& prm)
{
    const std::string icon = prm.str("icon", "next");
    const std::string text = prm.str("text");
    const Rgb c = prm.color("color", iconColor(icon));
    cairo_t* cr = p.cr;
    const double w = p.w, h = p.h, m = p.line * 1.2;
    // Anything more than 1.4 times as wide as high becomes a pill, whatever "shape" says. An image
    // of 300 x 100 is a pill, while 130 x 100 still becomes an ellipse or a rounded square.
    const bool pill = w > h * 1.4;
    if (pill)
        pathRoundRect(cr, m, m, w - 2 * m, h - 2 * m, (h - 2 * m) / 2);
    else if (prm.str("shape") == "square")
        pathRoundRect(cr, m, m, w - 2 * m, h - 2 * m, std::min(w, h) * 0.25);
    else
        pathEllipse(cr, w / 2, h / 2, w / 2 - m, h / 2 - m);
    fillShaded(p, c, 1.4);
    // Inner ring for the glossy candy look.
    if (!pill)
    {
        pathEllipse(cr, w / 2, h / 2, w / 2 - m * 3.2, h / 2 - m * 3.2);
        setRgb(cr, lighter(c, 0.55), 0.6);
        cairo_set_line_width(cr, p.line * 0.8);
        cairo_stroke(cr);
    }
    gloss(cr, w * 0.4, h * 0.26, w * 0.26, h * 0.12, 0.6);
    if (!text.empty())
    {
        // Underscores in the parameter stand for spaces, so a label of several words can be given
        // as one token: "play_again" is drawn as "play again".
        std::string t = text;
        for (char& ch : t)
            if (ch == '_')
                ch = ' ';
        drawText(cr, t, fontFor("latin"), h * 0.5, w / 2, h / 2, w * 0.8, {1, 1, 1}, darker(c, 0.5), h * 0.06);
        return;
    }
    // The icon unit is half the smaller side. On a 100 x 100 button s is 50, so the roof of
    // "home", at 0.62 s, reaches 31 above the centre.
    const double s = std::min(w, h) * 0.5;
    iconPath(cr, icon, w / 2, h / 2, s);
    cairo_set_source_rgb(cr, 1, 1, 1);
    // The path has to survive the white fill because the dark outline is stroked along the same
    // contour.
    cairo_fill_preserve(cr);
    setRgb(cr, darker(c, 0.5));
    cairo_set_line_width(cr, p.line * 0.6);
    cairo_stroke(cr);
    if (icon == "musicoff" || icon == "soundoff")
    {
        // The slash must come after the icon's fill and stroke to lie over them. It spans the
        // middle half of the button from upper left to lower right.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, w * 0.25, h * 0.25);
        cairo_line_to(cr, w * 0.75, h * 0.75);
        cairo_set_line_width(cr, std::min(w, h) * 0.1);
        cairo_set_source_rgb(cr, 0.85, 0.1, 0.15);
        cairo_stroke(cr);
    }
}

// Builds the panel from the outside in: border, face, then the optional stitch, corner flowers and
// shelves. The insets are multiples of the border width bw, so the parts keep their spacing at any
// size.
void paintPanel(const Pen& p, const Params& prm)
{
    const Rgb c = prm.color("color", {0.98, 0.8, 0.9});
    const Rgb border = prm.color("border", {0.75, 0.4, 0.75});
    const double r = std::min(p.w, p.h) * prm.num("round", 0.12);
    // At least 3 units wide, so the border of a small panel stays visible. A 400 x 300 panel gets
    // 300 * 0.035 = 10.5; for an 80 x 60 one the product is 2.1 and the minimum applies.
    const double bw = std::max(3.0, std::min(p.w, p.h) * prm.num("border_width", 0.035));
    cairo_t* cr = p.cr;
    pathRoundRect(cr, bw / 2, bw / 2, p.w - bw, p.h - bw, r);
    fillShaded(p, border, 1.0, true);
    // Drops whatever path may still be current after the border, so that the face below starts
    // from its own rectangle alone.
    cairo_new_path(cr);
    // The face starts 1.5 bw from the edge, while the border's outline lies at 0.5 bw, which
    // leaves a rim bw wide. Reducing the radius by bw keeps the corners concentric; it is held at
    // 1 or more because a thick border could otherwise turn it negative. For 400 x 300: inset
    // 15.75, radius 36 - 10.5 = 25.5.
    pathRoundRect(cr, bw * 1.5, bw * 1.5, p.w - bw * 3, p.h - bw * 3, std::max(1.0, r - bw));
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, p.h);
    const Rgb top = lighter(c, 0.4);
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, prm.num("alpha", 1.0));
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, prm.num("alpha", 1.0));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // cairo_set_source holds its own reference to the pattern, so this only gives up the reference
    // obtained at creation. The same pairing follows every gradient below.
    cairo_pattern_destroy(g);
    // Dotted stitch along the inside edge, a tailor's-box detail children like.
    if (prm.has("stitch"))
    {
        // Runs 1.1 bw inside the edge of the face. The test is for the presence of "stitch", not
        // for its value.
        pathRoundRect(cr, bw * 2.6, bw * 2.6, p.w - bw * 5.2, p.h - bw * 5.2, std::max(1.0, r - bw * 2));
        const double dash[] = {bw * 0.8, bw * 0.8};
        cairo_set_dash(cr, dash, 2, 0);
        setRgb(cr, lighter(border, 0.5));
        cairo_set_line_width(cr, bw * 0.35);
        cairo_stroke(cr);
        // The dash pattern is part of the context's state and is not covered by a save here.
        // Without this reset, later strokes on the same context would come out dashed too.
        cairo_set_dash(cr, nullptr, 0, 0);
    }
    const std::string deco = prm.str("deco");
    if (deco == "flowers")
    {
        // Radius and corner distance both follow the smaller side: with 300 the radius is 18 and
        // the centres lie 25.2 from the edges. Diagonally opposite corners share a colour.
        const double fr = std::min(p.w, p.h) * 0.06;
        drawFlower(p, fr * 1.4, fr * 1.4, fr, {1, 0.6, 0.8}, {1, 0.9, 0.3});
        drawFlower(p, p.w - fr * 1.4, fr * 1.4, fr, {0.7, 0.6, 1}, {1, 0.9, 0.3});
        drawFlower(p, fr * 1.4, p.h - fr * 1.4, fr, {0.7, 0.6, 1}, {1, 0.9, 0.3});
        drawFlower(p, p.w - fr * 1.4, p.h - fr * 1.4, fr, {1, 0.6, 0.8}, {1, 0.9, 0.3});
    }
    if (prm.has("shelves"))
    {
        const int n = prm.integer("shelves");
        for (int k = 1; k <= n; ++k)
        {
            // Divides the height into n + 1 parts and moves each shelf down by 6% of the height.
            // With n = 3 and a height of 400 the shelves start at 124, 224 and 324. The left 32%
            // of the width stays free. For zero or a negative count the loop does not run.
            const double y = p.h * k / (n + 1.0) + p.h * 0.06;
            pathRoundRect(cr, p.w * 0.32, y, p.w * 0.6, p.h * 0.018, 3);
            fillShaded(p, darker(c, 0.25), 0.5);
        }
    }
}

// Covers the whole surface with a dark veil that is slightly lighter in the middle: at the default
// alpha of 0.6 the centre gets 0.48 and the rim 0.6.
void paintDim(const Pen& p, const Params& prm)
{
    const Rgb c = prm.color("color", {0.05, 0.02, 0.12});
    // The gradient ends at 0.7 times the longer side. Gradients pad by default, so corners beyond
    // that radius keep the outer alpha instead of turning transparent.
    cairo_pattern_t* g = cairo_pattern_create_radial(p.w / 2, p.h / 2, 0, p.w / 2, p.h / 2, std::max(p.w, p.h) * 0.7);
    const double a = prm.num("alpha", 0.6);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, a * 0.8);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, a);
    cairo_set_source(p.cr, g);
    cairo_paint(p.cr);
    cairo_pattern_destroy(g);
    if (prm.has("sparkles"))
    {
        // The seed is a constant, so it does not vary with the size or the parameters.
        Rng rng(hashString("dim"));
        for (int k = 0; k < 40; ++k)
            drawSparkle(p.cr, rng.range(0, p.w), rng.range(0, p.h), rng.range(3, 9), {1, 1, 0.9}, rng.range(0.2, 0.6));
    }
}

// "progress_back" draws a sunken track and returns. Other styles fill one rounded bar with the
// colour, and "progress_fill" adds a sheen and sparkles over it. An unknown style looks like
// "plain".
void paintBar(const Pen& p, const Params& prm)
{
    const Rgb c = prm.color("color", {0.3, 0.3, 0.4});
    const std::string style = prm.str("style", "plain");
    cairo_t* cr = p.cr;
    if (style == "progress_back")
    {
        pathRoundRect(cr, p.line, p.line, p.w - 2 * p.line, p.h - 2 * p.line, p.h / 2);
        fillShaded(p, c, 1.2);
        // The second, darker shape lies two line widths inside the first, which turns the first
        // into a raised rim around a groove.
        pathRoundRect(cr, p.line * 3, p.line * 3, p.w - 6 * p.line, p.h - 6 * p.line, p.h / 2);
        fillFlat(cr, darker(c, 0.5), 0.8);
        return;
    }
    pathRoundRect(cr, 0.5, 0.5, p.w - 1, p.h - 1, std::min(p.w, p.h) / 2);
    setRgb(cr, c, prm.num("alpha", 0.85));
    // The path is kept for the sheen, which has to follow the same rounded outline. The plain
    // branch has no use for it and clears it with cairo_new_path.
    cairo_fill_preserve(cr);
    if (style == "progress_fill")
    {
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, p.h);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.55);
        // The white fades out at half height and, as gradients pad, stays fully transparent below,
        // so only the upper half of the bar shines.
        cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 1, 1, 0.0);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        Rng rng(7);
        // Sparkles stand 1.4 bar heights apart and keep clear of the ends. For a bar of 300 x 40
        // they land at x = 40, 96, 152, 208 and 264, since the loop stops before 280. A bar no
        // longer than 1.5 times its height gets none.
        for (double x = p.h; x < p.w - p.h / 2; x += p.h * 1.4)
            drawSparkle(cr, x, p.h / 2, p.h * 0.28, {1, 1, 0.85}, 0.8);
    }
    else
        cairo_new_path(cr);
}

namespace
{

struct Stripe
{
    const char* colors; // '|' vertical or '=' horizontal, then colours
};

// Fills the w x h area with bands, stacked from the top or, with vertical set, side by side from
// the left. Weights are relative and need not add up to anything particular: {2, 0.4, 1.2, 0.4, 2}
// totals 6, so a height of 60 gives bands of 20, 4, 12, 4 and 20. Without weights the bands are
// equal. A non-empty weights list must hold at least as many entries as there are colours, because
// it is indexed without a check.
void stripes(cairo_t* cr, double w, double h, bool vertical, const std::vector<Rgb>& cs, const std::vector<double>& weights = {})
{
    double total = 0;
    for (std::size_t k = 0; k < cs.size(); ++k)
        total += weights.empty() ? 1 : weights[k];
    double at = 0;
    for (std::size_t k = 0; k < cs.size(); ++k)
    {
        const double part = (weights.empty() ? 1 : weights[k]) / total;
        setRgb(cr, cs[k]);
        if (vertical)
            cairo_rectangle(cr, w * at - 0.5, 0, w * part + 1, h);
        else
            cairo_rectangle(cr, 0, h * at - 0.5, w, h * part + 1);
        cairo_fill(cr);
        at += part;
    }
}

// Draws a cross whose upright stands left of the middle, at 36% of the width. With hasInner a
// second cross of half the thickness goes on top; otherwise inner is ignored. cairo_paint ignores
// w and h and fills the whole clip region, so the clip set by paintFlag is what keeps the field
// inside the flag. The same holds for every flag that starts with cairo_paint.
void nordic(cairo_t* cr, double w, double h, Rgb bg, Rgb cross, Rgb inner, bool hasInner)
{
    setRgb(cr, bg);
    cairo_paint(cr);
    const double t = h * 0.22, cx = w * 0.36;
    setRgb(cr, cross);
    cairo_rectangle(cr, cx - t / 2, 0, t, h);
    cairo_rectangle(cr, 0, h / 2 - t / 2, w, t);
    cairo_fill(cr);
    if (hasInner)
    {
        setRgb(cr, inner);
        cairo_rectangle(cr, cx - t / 4, 0, t / 2, h);
        cairo_rectangle(cr, 0, h / 2 - t / 4, w, t / 2);
        cairo_fill(cr);
    }
}

// cairo_arc would draw a line from an existing current point, so the path should be empty on
// entry. The cairo_fill or cairo_stroke that ends each earlier shape takes care of that.
void disc(cairo_t* cr, double cx, double cy, double r, Rgb c)
{
    setRgb(cr, c);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
}

void flatStar(cairo_t* cr, double cx, double cy, double r, Rgb c, double rot = 0)
{
    setRgb(cr, c);
    pathStar(cr, cx, cy, r, r * 0.42, 5, rot);
    cairo_fill(cr);
}

// The crescent is a full disc with a smaller one painted over it, so bg must equal the field
// colour or the bite shows as a disc of its own. The bite is moved right by 0.28 r and has radius
// 0.8 r, so the horns open to the right and the left side is 0.48 r thick: about 12.5 for r = 26.
void crescent(cairo_t* cr, double cx, double cy, double r, Rgb c, Rgb bg)
{
    disc(cr, cx, cy, r, c);
    disc(cr, cx + r * 0.28, cy, r * 0.8, bg);
}

const Rgb RED{0.8, 0.1, 0.15}, WHITE{1, 1, 1}, BLUE{0.0, 0.22, 0.6}, GREEN{0.0, 0.55, 0.3}, YELLOW{1.0, 0.82, 0.0},
    BLACK{0.05, 0.05, 0.05}, SKY{0.35, 0.6, 0.9}, SAFFRON{1.0, 0.6, 0.2}, NAVY{0.0, 0.15, 0.45};

// The wheel is stroked in two passes because the rim and the spokes differ in line width. The
// twelve spokes, 30 degrees apart, are collected in one path and share a single stroke.
void india(cairo_t* cr, double w, double h)
{
    stripes(cr, w, h, false, {SAFFRON, WHITE, {0.07, 0.53, 0.03}});
    setRgb(cr, NAVY);
    cairo_set_line_width(cr, h * 0.03);
    cairo_arc(cr, w / 2, h / 2, h * 0.12, 0, 2 * M_PI);
    cairo_stroke(cr);
    for (int k = 0; k < 12; ++k)
    {
        const double a = k * M_PI / 6;
        cairo_move_to(cr, w / 2, h / 2);
        cairo_line_to(cr, w / 2 + std::cos(a) * h * 0.12, h / 2 + std::sin(a) * h * 0.12);
    }
    cairo_set_line_width(cr, h * 0.012);
    cairo_stroke(cr);
}

// The order of the layers makes the picture: blue field, white diagonals, narrower red diagonals,
// then the white and the red upright cross. Each layer hides the middle of the one below and
// leaves its edges visible. The upright cross, 0.34 h wide in white and 0.2 h in red, keeps white
// edges of 0.07 h.
void unionJack(cairo_t* cr, double w, double h)
{
    setRgb(cr, {0.0, 0.14, 0.49});
    cairo_paint(cr);
    cairo_set_line_width(cr, h * 0.2);
    setRgb(cr, WHITE);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, w, h);
    cairo_move_to(cr, w, 0);
    cairo_line_to(cr, 0, h);
    cairo_stroke(cr);
    cairo_set_line_width(cr, h * 0.07);
    setRgb(cr, RED);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, w, h);
    cairo_move_to(cr, w, 0);
    cairo_line_to(cr, 0, h);
    cairo_stroke(cr);
    setRgb(cr, WHITE);
    cairo_rectangle(cr, w / 2 - h * 0.17, 0, h * 0.34, h);
    cairo_rectangle(cr, 0, h / 2 - h * 0.17, w, h * 0.34);
    cairo_fill(cr);
    setRgb(cr, RED);
    cairo_rectangle(cr, w / 2 - h * 0.1, 0, h * 0.2, h);
    cairo_rectangle(cr, 0, h / 2 - h * 0.1, w, h * 0.2);
    cairo_fill(cr);
}

// Flag of the language with this id, simplified to stripes, crosses and discs in the real colours.
void drawFlagFor(cairo_t* cr, int id, double w, double h)
{
    // Ids 0 to 54 each have a case. The painters use coordinates from (0, 0) to (w, h), and some
    // shapes run beyond that range, so the caller must set the origin and the clip first, as
    // paintFlag does.
    switch (id)
    {
    case 0:                                                                                       // ad
    {
        // Adyghe: Adygea's green field, twelve gold stars (nine on an arch, three in a row) over three
        // crossed arrows.
        setRgb(cr, {0.0, 0.6, 0.32});
        cairo_paint(cr);
        const double cx = w / 2, cy = h * 0.5, arch = h * 0.36;
        for (int k = 0; k < 9; ++k)
        {
            // The angle runs from 1.12 pi to 1.88 pi, which is the upper half because y grows
            // downwards; k = 4 gives 1.5 pi, the top. With h = 100 that star is at y = 50 - 36 =
            // 14, and the two end stars are at about y = 36.7. The factor 1.25 widens the arch
            // into a flat ellipse.
            const double a = M_PI * (1.12 + 0.76 * k / 8.0);
            flatStar(cr, cx + arch * 1.25 * std::cos(a), cy + arch * std::sin(a), h * 0.05, YELLOW);
        }
        for (int k = -1; k <= 1; ++k)
            flatStar(cr, cx + k * h * 0.16, h * 0.4, h * 0.05, YELLOW);
        setRgb(cr, YELLOW);
        cairo_set_line_width(cr, std::max(1.0, h * 0.04));
        for (int k = -1; k <= 1; ++k)
        {
            // Each shaft runs from cx - dx at the bottom to cx + dx at the top, so the outer two
            // cross and the middle one stands upright.
            const double dx = k * h * 0.22;
            cairo_move_to(cr, cx - dx, h * 0.93);
            cairo_line_to(cr, cx + dx, h * 0.58);
        }
        cairo_stroke(cr);
        for (int k = -1; k <= 1; ++k)
        {
            // The arrowheads sit on the upper ends of the shafts; 0.22 h and 0.58 h repeat the
            // values used there and must change with them. The heads stay upright instead of
            // following the slant.
            const double tx = cx + k * h * 0.22, ty = h * 0.58;
            cairo_move_to(cr, tx, ty - h * 0.07);
            cairo_line_to(cr, tx - h * 0.05, ty + h * 0.02);
            cairo_line_to(cr, tx + h * 0.05, ty + h * 0.02);
            cairo_close_path(cr);
        }
        cairo_fill(cr);
        break;
    }
    case 1:                                                                                       // af
        stripes(cr, w, h, false, {RED, WHITE, GREEN, WHITE, BLUE}, {2, 0.4, 1.2, 0.4, 2});
        setRgb(cr, BLACK);
        // The triangle is left open on purpose: cairo_fill closes sub-paths by itself, here along
        // the left edge of the flag.
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, w * 0.38, h / 2);
        cairo_line_to(cr, 0, h);
        cairo_fill(cr);
        break;
    case 2:                                                                                       // ar
        setRgb(cr, {0.0, 0.42, 0.22});
        cairo_paint(cr);
        setRgb(cr, WHITE);
        cairo_rectangle(cr, w * 0.25, h * 0.62, w * 0.5, h * 0.05);
        cairo_fill(cr);
        cairo_set_line_width(cr, h * 0.04);
        for (int k = 0; k < 5; ++k)
        {
            // Five copies of one wavy stroke, 0.1 w apart, are gathered in a single path above the
            // white bar and stroked together.
            cairo_move_to(cr, w * (0.28 + k * 0.1), h * 0.5);
            cairo_curve_to(cr, w * (0.3 + k * 0.1), h * 0.3, w * (0.33 + k * 0.1), h * 0.45, w * (0.35 + k * 0.1), h * 0.3);
        }
        cairo_stroke(cr);
        break;
    case 3:                                                                                       // be
        stripes(cr, w, h, false, {{0.78, 0.16, 0.19}, {0.0, 0.6, 0.3}}, {2, 1});
        setRgb(cr, WHITE);
        cairo_rectangle(cr, 0, 0, w * 0.12, h);
        cairo_fill(cr);
        setRgb(cr, RED);
        for (int k = 0; k < 6; ++k)
        {
            // Each diamond fills the middle 80% of its sixth of the height, which leaves a gap
            // between neighbours. All of them are centred at 0.06 w, the middle of the white strip
            // 0.12 w wide.
            cairo_move_to(cr, w * 0.06, h * (k + 0.1) / 6);
            cairo_line_to(cr, w * 0.1, h * (k + 0.5) / 6);
            cairo_line_to(cr, w * 0.06, h * (k + 0.9) / 6);
            cairo_line_to(cr, w * 0.02, h * (k + 0.5) / 6);
            cairo_close_path(cr);
        }
        cairo_fill(cr);
        break;
    case 4: stripes(cr, w, h, false, {WHITE, {0.0, 0.59, 0.43}, {0.84, 0.15, 0.07}}); break;     // bg
    case 5:                                                                                       // bn
        setRgb(cr, {0.0, 0.42, 0.31});
        cairo_paint(cr);
        disc(cr, w * 0.45, h / 2, h * 0.3, {0.96, 0.16, 0.25});
        break;
    case 6:                                                                                       // bs
        setRgb(cr, {0.0, 0.14, 0.58});
        cairo_paint(cr);
        setRgb(cr, {1.0, 0.8, 0.0});
        cairo_move_to(cr, w * 0.28, 0);
        cairo_line_to(cr, w * 0.78, 0);
        cairo_line_to(cr, w * 0.78, h);
        cairo_close_path(cr);
        cairo_fill(cr);
        for (int k = 0; k < 7; ++k)
            flatStar(cr, w * (0.2 + k * 0.075), h * (0.05 + k * 0.14), h * 0.06, WHITE);
        break;
    case 7: stripes(cr, w, h, false, {YELLOW, RED, YELLOW, RED, YELLOW, RED, YELLOW, RED, YELLOW}); break; // ca
    case 8:                                                                                       // cs
        stripes(cr, w, h, false, {WHITE, {0.84, 0.08, 0.18}});
        setRgb(cr, {0.07, 0.27, 0.49});
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, w / 2, h / 2);
        cairo_line_to(cr, 0, h);
        cairo_fill(cr);
        break;
    case 9: nordic(cr, w, h, {0.78, 0.06, 0.18}, WHITE, WHITE, false); break;                    // da
    case 10: stripes(cr, w, h, false, {BLACK, {0.87, 0.0, 0.0}, {1.0, 0.8, 0.0}}); break;        // de
    case 11:                                                                                      // el
    {
        const Rgb gb{0.05, 0.37, 0.69};
        stripes(cr, w, h, false, {gb, WHITE, gb, WHITE, gb, WHITE, gb, WHITE, gb});
        setRgb(cr, gb);
        // The canton is a square five stripes high. The arms of its white cross are one stripe (h
        // / 9) thick and start two stripes in, so the cross is centred and its horizontal arm
        // lines up with the third stripe.
        cairo_rectangle(cr, 0, 0, h * 5 / 9.0, h * 5 / 9.0);
        cairo_fill(cr);
        setRgb(cr, WHITE);
        cairo_rectangle(cr, h * 2 / 9.0, 0, h / 9.0, h * 5 / 9.0);
        cairo_rectangle(cr, 0, h * 2 / 9.0, h * 5 / 9.0, h / 9.0);
        cairo_fill(cr);
        break;
    }
    case 12:                                                                                      // em
        // Mexican Spanish: Mexico's green, white and red with the eagle's brown and green emblem.
        stripes(cr, w, h, true, {{0.0, 0.41, 0.28}, WHITE, {0.81, 0.07, 0.19}});
        // The brown disc is smaller and sits 0.02 h higher than the green one, so the green shows
        // as a ring about twice as thick below (0.08 h) as above (0.04 h).
        disc(cr, w / 2, h / 2, h * 0.17, {0.45, 0.68, 0.3});
        disc(cr, w / 2, h / 2 - h * 0.02, h * 0.11, {0.55, 0.33, 0.12});
        break;
    case 13: unionJack(cr, w, h); break;                                                          // en
    case 14:                                                                                      // eo
        setRgb(cr, {0.0, 0.6, 0.0});
        cairo_paint(cr);
        setRgb(cr, WHITE);
        cairo_rectangle(cr, 0, 0, w * 0.33, h / 2);
        cairo_fill(cr);
        flatStar(cr, w * 0.165, h / 4, h * 0.18, {0.0, 0.6, 0.0});
        break;
    case 15:                                                                                      // es
        stripes(cr, w, h, false, {{0.67, 0.08, 0.11}, {0.98, 0.74, 0.0}, {0.67, 0.08, 0.11}}, {1, 2, 1});
        break;
    case 16: stripes(cr, w, h, false, {{0.0, 0.45, 0.81}, BLACK, WHITE}); break;                 // et
    case 17:                                                                                      // fa
        stripes(cr, w, h, false, {{0.14, 0.62, 0.25}, WHITE, {0.85, 0.0, 0.0}});
        setRgb(cr, {0.85, 0.0, 0.0});
        cairo_set_line_width(cr, h * 0.04);
        cairo_arc(cr, w / 2, h / 2, h * 0.1, 0, 2 * M_PI);
        cairo_stroke(cr);
        break;
    case 18: nordic(cr, w, h, WHITE, {0.0, 0.21, 0.5}, WHITE, false); break;                    // fi
    case 19: stripes(cr, w, h, true, {{0.0, 0.14, 0.58}, WHITE, {0.93, 0.16, 0.22}}); break;     // fr
    case 20:                                                                                      // he
    {
        const Rgb b{0.0, 0.22, 0.72};
        // The three white bands in the middle merge into one field of weight 4.5. The weights
        // total 8.5, so a height of 85 gives 10, 10, 45, 10 and 10.
        stripes(cr, w, h, false, {WHITE, b, WHITE, WHITE, WHITE, b, WHITE}, {1, 1, 1.5, 1.5, 1.5, 1, 1});
        setRgb(cr, b);
        cairo_set_line_width(cr, h * 0.04);
        for (int k = 0; k < 2; ++k)
        {
            // Two triangles make the star: a0 = 0 starts at the top vertex and a0 = pi at the
            // bottom one, with the other vertices 120 degrees apart. Both are closed before the
            // single stroke, so their corners are joined.
            const double r = h * 0.17, a0 = k * M_PI;
            for (int v = 0; v < 3; ++v)
            {
                const double a = a0 - M_PI / 2 + v * 2 * M_PI / 3;
                if (v == 0)
                    cairo_move_to(cr, w / 2 + r * std::cos(a), h / 2 + r * std::sin(a));
                else
                    cairo_line_to(cr, w / 2 + r * std::cos(a), h / 2 + r * std::sin(a));
            }
            cairo_close_path(cr);
        }
        cairo_stroke(cr);
        break;
    }
    // Languages that share one flag are grouped on a single case.
    case 21: case 28: case 33: case 36: case 47: case 48: india(cr, w, h); break;                 // hi kn mr pa ta te
    case 22:                                                                                      // hr
        stripes(cr, w, h, false, {{1.0, 0.0, 0.0}, WHITE, {0.09, 0.09, 0.59}});
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
            {
                // A cell is red when row plus column is even, which gives five red and four white
                // cells with red in the corners. Each cell is filled at once because the colour
                // changes from one to the next.
                setRgb(cr, (r + c) % 2 == 0 ? Rgb{1, 0, 0} : WHITE);
                cairo_rectangle(cr, w / 2 - h * 0.15 + c * h * 0.1, h * 0.3 + r * h * 0.1, h * 0.1, h * 0.1);
                cairo_fill(cr);
            }
        break;
    case 23: stripes(cr, w, h, false, {{0.8, 0.16, 0.22}, WHITE, {0.28, 0.53, 0.31}}); break;    // hu
    case 24: stripes(cr, w, h, false, {{0.8, 0.0, 0.0}, WHITE}); break;                         // id
    case 25: stripes(cr, w, h, true, {{0.0, 0.57, 0.27}, WHITE, {0.81, 0.17, 0.22}}); break;    // it
    case 26:                                                                                      // ja
        setRgb(cr, WHITE);
        cairo_paint(cr);
        disc(cr, w / 2, h / 2, h * 0.3, {0.74, 0.0, 0.18});
        break;
    case 27:                                                                                      // ka
        setRgb(cr, WHITE);
        cairo_paint(cr);
        setRgb(cr, {1.0, 0.0, 0.0});
        cairo_rectangle(cr, w / 2 - h * 0.1, 0, h * 0.2, h);
        cairo_rectangle(cr, 0, h * 0.4, w, h * 0.2);
        cairo_fill(cr);
        for (int k = 0; k < 4; ++k)
        {
            // The parity of k selects left or right, and k < 2 selects top or bottom, so the four
            // values reach each quarter once.
            const double cx = (k % 2 == 0) ? w * 0.22 : w * 0.78, cy = (k < 2) ? h * 0.2 : h * 0.8;
            cairo_rectangle(cr, cx - h * 0.03, cy - h * 0.09, h * 0.06, h * 0.18);
            cairo_rectangle(cr, cx - h * 0.09, cy - h * 0.03, h * 0.18, h * 0.06);
        }
        cairo_fill(cr);
        break;
    case 29:                                                                                      // ko
        setRgb(cr, WHITE);
        cairo_paint(cr);
        disc(cr, w / 2, h / 2, h * 0.25, {0.0, 0.2, 0.63});
        setRgb(cr, {0.8, 0.05, 0.18});
        // From pi to 2 pi is the upper half in cairo's downward y, and the fill closes it along
        // the diameter. The two discs of half the radius then bend that straight border into a
        // wave: red bulges down on the left and blue up on the right, so they must come last.
        cairo_arc(cr, w / 2, h / 2, h * 0.25, M_PI, 2 * M_PI);
        cairo_fill(cr);
        disc(cr, w / 2 - h * 0.125, h / 2, h * 0.125, {0.8, 0.05, 0.18});
        disc(cr, w / 2 + h * 0.125, h / 2, h * 0.125, {0.0, 0.2, 0.63});
        setRgb(cr, BLACK);
        for (int k = 0; k < 4; ++k)
        {
            const double cx = (k % 2 == 0) ? w * 0.2 : w * 0.8, cy = (k < 2) ? h * 0.22 : h * 0.78;
            for (int b = 0; b < 3; ++b)
                cairo_rectangle(cr, cx - h * 0.08, cy - h * 0.09 + b * h * 0.065, h * 0.16, h * 0.04);
        }
        cairo_fill(cr);
        break;
    case 30: stripes(cr, w, h, false, {{0.99, 0.73, 0.07}, {0.0, 0.42, 0.27}, {0.76, 0.15, 0.18}}); break; // lt
    case 31: stripes(cr, w, h, false, {{0.62, 0.19, 0.24}, WHITE, {0.62, 0.19, 0.24}}, {2, 1, 2}); break; // lv
    case 32:                                                                                      // mk
        setRgb(cr, {0.82, 0.06, 0.2});
        cairo_paint(cr);
        setRgb(cr, {1.0, 0.9, 0.0});
        for (int k = 0; k < 8; ++k)
        {
            const double a = k * M_PI / 4;
            cairo_move_to(cr, w / 2, h / 2);
            // Each ray is a wedge 0.24 radians wide that starts in the centre. Its length of w
            // reaches past the flag's border, and the clip trims it there. The disc drawn
            // afterwards covers the point where the eight tips meet.
            cairo_line_to(cr, w / 2 + std::cos(a - 0.12) * w, h / 2 + std::sin(a - 0.12) * w);
            cairo_line_to(cr, w / 2 + std::cos(a + 0.12) * w, h / 2 + std::sin(a + 0.12) * w);
            cairo_close_path(cr);
        }
        cairo_fill(cr);
        disc(cr, w / 2, h / 2, h * 0.16, {1.0, 0.9, 0.0});
        break;
    case 34: stripes(cr, w, h, false, {{0.68, 0.11, 0.16}, WHITE, {0.13, 0.28, 0.55}}); break;   // nl
    case 35: nordic(cr, w, h, {0.73, 0.05, 0.18}, WHITE, {0.0, 0.13, 0.36}, true); break;      // no
    case 37: stripes(cr, w, h, false, {WHITE, {0.86, 0.08, 0.24}}); break;                      // pl
    case 38:                                                                                      // pt
        stripes(cr, w, h, true, {{0.0, 0.4, 0.0}, {1.0, 0.0, 0.0}}, {2, 3});
        // Weights of 2 to 3 put the border between the two stripes at 0.4 w, so the emblem's
        // centre sits exactly on it. Changing the weights means moving both discs.
        disc(cr, w * 0.4, h / 2, h * 0.2, {1.0, 0.85, 0.0});
        disc(cr, w * 0.4, h / 2, h * 0.11, {0.85, 0.0, 0.0});
        break;
    case 39:                                                                                      // px: Brazil
        setRgb(cr, {0.0, 0.61, 0.23});
        cairo_paint(cr);
        setRgb(cr, {1.0, 0.87, 0.0});
        cairo_move_to(cr, w / 2, h * 0.1);
        cairo_line_to(cr, w * 0.92, h / 2);
        cairo_line_to(cr, w / 2, h * 0.9);
        cairo_line_to(cr, w * 0.08, h / 2);
        cairo_close_path(cr);
        cairo_fill(cr);
        disc(cr, w / 2, h / 2, h * 0.22, {0.0, 0.15, 0.46});
        break;
    case 40: stripes(cr, w, h, true, {{0.0, 0.17, 0.5}, {0.99, 0.82, 0.09}, {0.81, 0.07, 0.15}}); break; // ro
    case 41: stripes(cr, w, h, false, {WHITE, {0.0, 0.22, 0.65}, {0.84, 0.17, 0.12}}); break;   // ru
    case 42: case 43:                                                                             // sk sl
        stripes(cr, w, h, false, {WHITE, {0.04, 0.3, 0.62}, {0.93, 0.11, 0.14}});
        // Both flags use the same stripes and shield position; only the colour of the shield
        // depends on the id, red for 42 and blue for 43.
        setRgb(cr, id == 42 ? Rgb{0.93, 0.11, 0.14} : Rgb{0.04, 0.3, 0.62});
        pathRoundRect(cr, w * 0.22, h * 0.2, h * 0.36, h * 0.5, h * 0.12);
        cairo_fill(cr);
        setRgb(cr, WHITE);
        // Both bars of the cross are centred 0.18 h from the shield's left edge, half of its width
        // of 0.36 h.
        cairo_rectangle(cr, w * 0.22 + h * 0.15, h * 0.26, h * 0.06, h * 0.34);
        cairo_rectangle(cr, w * 0.22 + h * 0.07, h * 0.34, h * 0.22, h * 0.05);
        cairo_fill(cr);
        break;
    case 44:                                                                                      // sq
        setRgb(cr, {0.89, 0.0, 0.06});
        cairo_paint(cr);
        setRgb(cr, BLACK);
        pathEllipse(cr, w / 2, h / 2, h * 0.1, h * 0.26);
        pathLeaf(cr, w / 2, h * 0.45, w * 0.25, h * 0.25, 0.3);
        pathLeaf(cr, w / 2, h * 0.45, w * 0.75, h * 0.25, 0.3);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        cairo_fill(cr);
        break;
    case 45: stripes(cr, w, h, false, {{0.78, 0.21, 0.24}, {0.05, 0.25, 0.48}, WHITE}); break;  // sr
    case 46: nordic(cr, w, h, {0.0, 0.42, 0.66}, {1.0, 0.8, 0.0}, WHITE, false); break;         // sv
    case 49:                                                                                      // th
        stripes(cr, w, h, false, {{0.65, 0.1, 0.19}, WHITE, {0.18, 0.16, 0.38}, WHITE, {0.65, 0.1, 0.19}}, {1, 1, 2, 1, 1});
        break;
    case 50:                                                                                      // tr
        setRgb(cr, {0.89, 0.04, 0.09});
        cairo_paint(cr);
        // The last argument repeats the field colour set above, because crescent paints its bite
        // with it.
        crescent(cr, w * 0.38, h / 2, h * 0.26, WHITE, {0.89, 0.04, 0.09});
        flatStar(cr, w * 0.58, h / 2, h * 0.12, WHITE, -M_PI / 2);
        break;
    case 51: stripes(cr, w, h, false, {{0.0, 0.36, 0.73}, {1.0, 0.84, 0.0}}); break;            // uk
    case 52:                                                                                      // ur
        setRgb(cr, {0.0, 0.25, 0.1});
        cairo_paint(cr);
        setRgb(cr, WHITE);
        cairo_rectangle(cr, 0, 0, w * 0.25, h);
        cairo_fill(cr);
        crescent(cr, w * 0.62, h / 2, h * 0.26, WHITE, {0.0, 0.25, 0.1});
        flatStar(cr, w * 0.72, h * 0.38, h * 0.08, WHITE);
        break;
    case 53:                                                                                      // vi
        setRgb(cr, {0.85, 0.15, 0.11});
        cairo_paint(cr);
        flatStar(cr, w / 2, h * 0.53, h * 0.3, {1.0, 1.0, 0.0});
        break;
    case 54:                                                                                      // zh
        setRgb(cr, {0.93, 0.11, 0.14});
        cairo_paint(cr);
        flatStar(cr, w * 0.17, h * 0.3, h * 0.15, {1.0, 1.0, 0.0});
        // The parity of k shifts every other star by 0.04 w, so the four small stars form a zigzag
        // column beside the large one.
        for (int k = 0; k < 4; ++k)
            flatStar(cr, w * (0.33 + (k % 2) * 0.04), h * (0.12 + k * 0.1), h * 0.05, {1.0, 1.0, 0.0}, 0.3);
        break;
    default:
        // An id without a case, including -1 from a flag number of 0, gives a plain light grey
        // field instead of an error.
        setRgb(cr, {0.8, 0.8, 0.85});
        cairo_paint(cr);
        break;
    }
}

} // namespace

// Draws the flag inside a rounded clip and then, with the clip lifted, adds the sheen and the rim.
// The number 14 therefore gives id 13. paintTitle reads the same parameter "i" without subtracting
// one, so the two must not be fed the same number for one language.
void paintFlag(const Pen& p, const Params& prm)
{
    // FlagNo_n belongs to language id n - 1.
    const int id = prm.integer("i", 1) - 1;
    cairo_t* cr = p.cr;
    const double m = p.line, r = p.h * 0.12;
    // The save limits the clip and the translation to the flag's field. If they stayed in force,
    // the rim would lose its outer half and be shifted by m.
    cairo_save(cr);
    pathRoundRect(cr, m, m, p.w - 2 * m, p.h - 2 * m, r);
    cairo_clip(cr);
    // Moves the origin to the field's corner, since drawFlagFor works from (0, 0). A 120 x 80
    // image with m = 3 gets a field of 114 x 74.
    cairo_translate(cr, m, m);
    drawFlagFor(cr, id, p.w - 2 * m, p.h - 2 * m);
    cairo_restore(cr);
    // A soft sheen and a dark rim make even white flags readable on the blue cells.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, p.h);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.35);
    cairo_pattern_add_color_stop_rgba(g, 0.45, 1, 1, 1, 0.0);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0.12);
    // cairo_clip consumed the first outline, so it is built again here. It is then preserved
    // through the sheen so that the rim can be stroked along it.
    pathRoundRect(cr, m, m, p.w - 2 * m, p.h - 2 * m, r);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.25);
    // The stroke is m wide and centred on the clip edge, so it covers the border where the field
    // was cut off.
    cairo_set_line_width(cr, m);
    cairo_stroke(cr);
}

namespace
{
// One row per title language: the text of the three lines together with the key that fontFor uses
// to choose a font for them.
struct TitleText
{
    // Uses the same numbering as the cases in drawFlagFor, for example 13 for en and 54 for zh.
    int id;
    // Chooses a font and does not describe the alphabet strictly: the row with id 41 holds
    // Cyrillic text under "latin".
    const char* script;
    const char* lines[3];
};

// The three sisters' names written in the title languages.
const TitleText kTitles[] = {
    {2, "arabic", {"أوسترا", "ميليندرا", "باندريسك"}},
    {10, "latin", {"Ostra", "Melindra", "Pandrisk"}},
    {13, "latin", {"Ostra", "Melindra", "Pandrisk"}},
    {15, "latin", {"Ostra", "Melindra", "Pandrisk"}},
    {19, "latin", {"Ostra", "Mélindra", "Pandrisk"}},
    {21, "devanagari", {"ओस्ट्रा", "मेलिंड्रा", "पैंड्रिस्क"}},
    {26, "cjk", {"オストラ", "メリンドラ", "パンドリスク"}},
    {29, "cjk", {"오스트라", "멜린드라", "판드리스크"}},
    {34, "latin", {"Ostra", "Melindra", "Pandrisk"}},
    {41, "latin", {"Остра", "Мелиндра", "Пандриск"}},
    {54, "cjk", {"奥斯特拉", "梅琳德拉", "潘德里斯克"}},
};
} // namespace

// Scatters sparkles first and writes the three names over them, one below the other, each in its
// own colour. Languages without a row in kTitles get the English one.
void paintTitle(const Pen& p, const Params& prm)
{
    const int id = prm.integer("i", 13);
    // Index 2 is the row with id 13. It is addressed by position, so inserting or moving rows
    // above it changes the fallback.
    const TitleText* t = &kTitles[2];
    for (const auto& entry : kTitles)
        if (entry.id == id)
            t = &entry;
    cairo_t* cr = p.cr;
    // Each line gets h / 3.2, and the centres lie 1.05 lines apart. With h = 320 a line is 100,
    // the centres are at 65, 170 and 275, and the sizes are 85, 95 and 85: the middle name is
    // slightly larger.
    const double lh = p.h / 3.2;
    const Rgb fills[3] = {{1.0, 0.85, 0.1}, {1.0, 0.55, 0.8}, {0.6, 0.85, 1.0}};
    // The id goes into the seed so that the languages do not all start from the same seed.
    Rng rng(static_cast<unsigned>(id) + 3);
    for (int k = 0; k < 24; ++k)
        drawSparkle(cr, rng.range(0, p.w), rng.range(0, p.h), rng.range(4, 12), {1, 1, 0.85}, rng.range(0.4, 0.9));
    for (int k = 0; k < 3; ++k)
    {
        const double cy = lh * (0.65 + k * 1.05);
        const double size = lh * (k == 1 ? 0.95 : 0.85);
        drawText(cr, t->lines[k], fontFor(t->script), size, p.w / 2, cy, p.w * 0.92, fills[k], {0.35, 0.08, 0.4},
                 lh * 0.12);
    }
}

// Draws one of two matching pieces: "frame", which lies under the photo, and for any other value
// of "part" the overlay that lies over it. Both take the photo's size from the same parameters, so
// these must agree for the pieces to line up.
void paintPhotoFrame(const Pen& p, const Params& prm)
{
    cairo_t* cr = p.cr;
    const std::string part = prm.str("part", "frame");
    const double w = p.w, h = p.h;
    if (part == "frame")
    {
        // The photo (614 x 461 at scale 0.6) sits centred, so the border is what is left around it.
        const double pw = prm.num("photo_w", 614), ph = prm.num("photo_h", 461);
        pathRoundRect(cr, p.line, p.line, w - 2 * p.line, h - 2 * p.line, 28);
        fillShaded(p, prm.color("color", {1.0, 0.72, 0.85}), 1.5);
        // The white area is 6 larger than the photo on each side, 626 x 473 for the default size,
        // so a narrow white edge shows around the photo.
        pathRoundRect(cr, (w - pw) / 2 - 6, (h - ph) / 2 - 6, pw + 12, ph + 12, 8);
        fillFlat(cr, {1, 1, 1});
        Rng rng(5);
        for (int k = 0; k < 30; ++k)
        {
            // Hearts go only into the strips above and below the photo, chosen with equal chance.
            // With h = 561 and ph = 461 these are y = 3 to 42 and 519 to 558. The image must be
            // more than 22 higher than the photo, or the limits of the ranges change places.
            const double x = rng.range(6, w - 6), y = rng.next() < 0.5 ? rng.range(3, (h - ph) / 2 - 8)
                                                                        : rng.range((h + ph) / 2 + 8, h - 3);
            pathHeart(cr, x, y, 5);
            fillFlat(cr, {1, 1, 1}, 0.7);
        }
        return;
    }
    // Overlay, drawn over the photo at scale y 1.1: a border round the photo's window, thick enough at
    // the top and bottom to read as a frame, with flowers on the corners and a ribbon at the top.
    const double sy = prm.num("scale_y", 1.1), pw = prm.num("photo_w", 614), ph = prm.num("photo_h", 461);
    // The overlay is stretched vertically by sy when shown, so the window is drawn at ph / sy: 461
    // / 1.1 is about 419, which becomes 461 again on screen. Taking 1 off each margin makes the
    // window 1 larger than the photo on every side. sy must not be zero.
    const double hx = (w - pw) / 2 - 1, hy = (h - ph / sy) / 2 - 1;
    const Rgb frame = prm.color("color", {1.0, 0.72, 0.85});
    // With even-odd, two nested outlines in one path fill only the area between them, which leaves
    // the window open for the photo below.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    pathRoundRect(cr, p.line, p.line, w - 2 * p.line, h - 2 * p.line, 28);
    pathRoundRect(cr, hx, hy, w - 2 * hx, h - 2 * hy, 6);
    fillShaded(p, frame, 1.5);
    // The fill rule stays on the context, so it is put back before other shapes are drawn; with
    // even-odd, overlapping parts of one path would turn into holes.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // A thin white mat round the window, like the one on the frame below.
    pathRoundRect(cr, hx - 4, hy - 4, w - 2 * hx + 8, h - 2 * hy + 8, 8);
    setRgb(cr, {1, 1, 1});
    // The mat's path runs 4 outside the window, and the line is 5 wide. It thus covers from 1.5 to
    // 6.5 outside the window and does not reach into the opening.
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    // Shapes are drawn squashed so the stretch makes them round again.
    cairo_save(cr);
    cairo_scale(cr, 1, 1 / sy);
    // Under this scale the image is h * sy units high, and one unit is the same length in both
    // directions once the overlay has been stretched. Everything until the restore uses H for the
    // height and multiplies hy by sy.
    const double H = h * sy;
    Rng rng(7);
    for (int k = 0; k < 26; ++k)
    {
        const bool top = k % 2 == 0;
        // Hearts alternate between the top and bottom borders and stay between 35% and 75% of the
        // border's depth. Horizontally they keep 12% away from the sides, where the corner flowers
        // go.
        const double x = rng.range(w * 0.12, w * 0.88), y = top ? rng.range(hy * 0.35, hy * 0.75) * sy : H - rng.range(hy * 0.35, hy * 0.75) * sy;
        pathHeart(cr, x, y, 6);
        fillFlat(cr, {1, 1, 1}, 0.75);
    }
    const double fr = std::min(w, H) * 0.075;
    drawFlower(p, fr + 4, fr + 4, fr, {1, 0.45, 0.65}, {1, 0.9, 0.3}, 6);
    drawFlower(p, w - fr - 4, fr + 4, fr, {0.65, 0.5, 1}, {1, 0.9, 0.3}, 6);
    drawFlower(p, fr + 4, H - fr - 4, fr, {0.65, 0.5, 1}, {1, 0.9, 0.3}, 6);
    drawFlower(p, w - fr - 4, H - fr - 4, fr, {1, 0.45, 0.65}, {1, 0.9, 0.3}, 6);
    // The ribbon takes the middle fifth of the width and leaves 4 units free above and below
    // within the top border. Its middle is therefore at hy * sy / 2, which is where the star is
    // placed.
    pathRoundRect(cr, w * 0.4, 4, w * 0.2, hy * sy - 8, fr * 0.3);
    fillShaded(p, {0.95, 0.3, 0.5});
    drawStar(p, w / 2, hy * sy / 2, hy * sy * 0.32, {1, 0.85, 0.2});
    cairo_restore(cr);
}

// Each kind paints itself and returns; an unknown kind draws nothing.
void paintHint(const Pen& p, const Params& prm)
{
    const std::string kind = prm.str("kind", "hand");
    cairo_t* cr = p.cr;
    const double w = p.w, h = p.h;
    if (kind == "hand")
    {
        // A pointing hand, fingertip at the top-left so it can rest on what it shows.
        const Rgb skin{1.0, 0.82, 0.68};
        cairo_save(cr);
        // Puts the origin at the base of the index finger and turns by -0.45 radians, which leans
        // the hand to the left. The fingertip, at (0, -0.5 h) before the turn, ends up near (30,
        // 10) in a 100 x 100 image. Whoever moves these numbers also moves the spot the hand
        // points at.
        cairo_translate(cr, w * 0.52, h * 0.55);
        cairo_rotate(cr, -0.45);
        pathRoundRect(cr, -w * 0.09, -h * 0.5, w * 0.18, h * 0.5, w * 0.09);
        fillShaded(p, skin);
        // The palm is drawn after the finger and overlaps its lower 0.12 h, which hides the
        // finger's rounded base.
        pathRoundRect(cr, -w * 0.24, -h * 0.12, w * 0.5, h * 0.5, w * 0.18);
        fillShaded(p, skin);
        for (int k = 0; k < 3; ++k)
        {
            // The three folded fingers are 0.1 w wide with a pitch of 0.09 w, so they overlap
            // slightly, and the last one ends flush with the palm's right edge at 0.26 w.
            pathRoundRect(cr, -w * 0.02 + k * w * 0.09, -h * 0.2, w * 0.1, h * 0.22, w * 0.05);
            fillShaded(p, skin, 0.8);
        }
        pathRoundRect(cr, -w * 0.2, h * 0.33, w * 0.42, h * 0.14, w * 0.04);
        fillShaded(p, {0.3, 0.6, 1.0});
        pathEllipse(cr, 0, -h * 0.44, w * 0.05, h * 0.035);
        fillFlat(cr, {1, 0.95, 0.95}, 0.8);
        cairo_restore(cr);
        return;
    }
    if (kind == "arrow")
    {
        const Rgb c = prm.color("color", {1.0, 0.85, 0.1});
        // "rot" is in degrees. At 0 the arrow points right, and positive values turn it clockwise
        // because y grows downwards, so 90 points down.
        const double rot = prm.num("rot", 0) * M_PI / 180;
        cairo_save(cr);
        cairo_translate(cr, w / 2, h / 2);
        cairo_rotate(cr, rot);
        const double s = std::min(w, h) / 2 - p.line;
        cairo_move_to(cr, s, 0);
        cairo_line_to(cr, 0, -s * 0.8);
        cairo_line_to(cr, 0, -s * 0.35);
        cairo_line_to(cr, -s, -s * 0.35);
        cairo_line_to(cr, -s, s * 0.35);
        cairo_line_to(cr, 0, s * 0.35);
        cairo_line_to(cr, 0, s * 0.8);
        cairo_close_path(cr);
        fillShaded(p, c, 1.3);
        cairo_restore(cr);
        return;
    }
    if (kind == "rub")
    {
        // Circling arrows: rub here.
        const Rgb c = prm.color("color", {1, 1, 1});
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, std::min(w, h) * 0.07);
        setRgb(cr, c, 0.9);
        // Leaves the circle open by 0.9 radians on the right, from -0.6 to 0.3, so that the
        // arrowhead has room at the end of the stroke.
        cairo_arc(cr, w / 2, h / 2, std::min(w, h) * 0.36, 0.3, 2 * M_PI - 0.6);
        cairo_stroke(cr);
        // Repeats the end angle and the radius of the arc above to find its end point; a change to
        // one must be made in both. In a 100 x 100 image that point is near (79.7, 29.7), at the
        // upper right.
        const double a = 2 * M_PI - 0.6, r = std::min(w, h) * 0.36;
        const double tx = w / 2 + r * std::cos(a), ty = h / 2 + r * std::sin(a);
        // The corners of the arrowhead are fixed distances from that point, so the head keeps its
        // size while the circle and the line width scale with the image. Its colour is the source
        // already set for the stroke.
        cairo_move_to(cr, tx + 14, ty + 4);
        cairo_line_to(cr, tx - 4, ty - 12);
        cairo_line_to(cr, tx - 6, ty + 14);
        cairo_close_path(cr);
        cairo_fill(cr);
        return;
    }
}

// Draws one small sprite chosen by "kind", mostly in the colour "color", which is white by
// default. An unknown kind leaves the surface empty.
void paintParticle(const Pen& p, const Params& prm)
{
    const std::string kind = prm.str("kind", "dot");
    const Rgb c = prm.color("color", {1, 1, 1});
    cairo_t* cr = p.cr;
    const double w = p.w, h = p.h, r = std::min(w, h) / 2;
    if (kind == "dot")
    {
        cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, r);
        cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 1);
        cairo_pattern_add_color_stop_rgba(g, 0.4, c.r, c.g, c.b, 0.6);
        // The alpha reaches 0 at radius r and stays there beyond it, so painting the whole surface
        // still gives a round dot with transparent corners.
        cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
    }
    else if (kind == "star")
    {
        gloss(cr, w / 2, h / 2, r, r, 0.35);
        setRgb(cr, c);
        pathStar(cr, w / 2, h / 2 + r * 0.06, r * 0.9, r * 0.4, 5);
        cairo_fill(cr);
    }
    else if (kind == "bubble")
    {
        // The gradient starts at half the radius, and the nearly clear 0.08 is padded inwards from
        // there. The alpha peaks at 0.5 r + 0.85 * 0.45 r, about 0.88 r, then falls to 0 at 0.95
        // r, which gives a thin soft-edged skin. For r = 32 the peak is at about 28.
        cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, r * 0.5, w / 2, h / 2, r * 0.95);
        cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 0.08);
        cairo_pattern_add_color_stop_rgba(g, 0.85, c.r, c.g, c.b, 0.5);
        cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0.0);
        cairo_set_source(cr, g);
        cairo_arc(cr, w / 2, h / 2, r * 0.95, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        gloss(cr, w * 0.36, h * 0.34, r * 0.25, r * 0.16, 0.95);
    }
    else if (kind == "drop")
    {
        // The gradient runs from the top-left to the bottom-right corner of the image, so the drop
        // gets more transparent towards the lower right.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, h);
        cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 1);
        cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0.55);
        cairo_set_source(cr, g);
        pathDrop(cr, w / 2, h * 0.6, r * 0.55);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        gloss(cr, w * 0.42, h * 0.55, r * 0.12, r * 0.2, 0.9);
    }
    else if (kind == "spark")
    {
        gloss(cr, w / 2, h / 2, r * 0.5, r * 0.5, 0.6);
        drawSparkle(cr, w / 2, h / 2, r * 0.95, c);
        cairo_save(cr);
        cairo_translate(cr, w / 2, h / 2);
        // The second sparkle is half as large and turned by 45 degrees about the same centre; the
        // translation comes first so that the turn does not move it away.
        cairo_rotate(cr, M_PI / 4);
        drawSparkle(cr, 0, 0, r * 0.5, c, 0.8);
        cairo_restore(cr);
    }
    else if (kind == "glitter")
    {
        // The seed comes from a parameter, so glitter images of equal size and colour can be given
        // different patterns.
        Rng rng(hashString(prm.str("seed", "g")));
        // The positions keep 8 away from each edge, so the image has to be larger than 16 in both
        // directions for the ranges to make sense. A count of zero or less draws nothing.
        for (int k = 0; k < prm.integer("count", 30); ++k)
        {
            const Rgb col = mix(c, {1, 1, 1}, rng.next());
            drawSparkle(cr, rng.range(8, w - 8), rng.range(8, h - 8), rng.range(4, 14), col, rng.range(0.5, 1.0));
        }
    }
    else if (kind == "flash")
    {
        // A flat fill of the whole surface, corners included, without any falloff.
        cairo_set_source_rgba(cr, c.r, c.g, c.b, prm.num("alpha", 1.0));
        cairo_paint(cr);
    }
}

} // namespace assetgen
