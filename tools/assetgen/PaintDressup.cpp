// The dress-up sister, drawn in the coordinates of her character layer so every part lands where the
// scene puts it. The layer is squeezed to 0.75 horizontally, so shapes are drawn 4/3 wider.
#include "Fairy.h"
#include "Painters.h"

#include <cmath>

namespace assetgen
{

namespace
{

// Paints one part of the figure per call: paintDressup shifts the origin so that layer positions
// can be written as they are, then hands the pen to the painter of the named part. The head's
// painters save the context, let frameAt move to an anchor given with y up, draw around (0, 0)
// with y down, and restore. The body works mostly in layer positions and converts y through yd.
// Anchors are plain numbers repeated in several places, such as the eye openings and the whites,
// so parts that belong together have to be moved together.
constexpr double K = 1.0 / 0.75;     // undo the layer's horizontal squeeze
// The ears are 187 layer units apart, 140 after the squeeze, and atan(45 / 140) is about 0.31. The
// sign is negative because a positive cairo rotation lowers the right side when y points down.
constexpr double kTilt = -0.3;       // the head leans: the right ear sits 45 units above the left
// yd subtracts from this height, so the face anchor at y = 565 becomes 203 from the top.
constexpr double kLayerH = 768;
const Rgb kSkin{1.0, 0.86, 0.76};
const Rgb kHair{1.0, 0.8, 0.3};
const Rgb kEyes{0.25, 0.55, 0.95};

// Layer point (y up) to the picture's y-down coordinates, once the part's translation is applied.
double yd(double y) { return kLayerH - y; }

// Enters a local frame at layer point (x, y): visual units, head tilt, horizontal widening.
void frameAt(cairo_t* cr, double x, double y, double tilt)
{
    // Cairo applies these to a point in reverse order: tilt, widen, move. The widening thus runs
    // along the layer's horizontal, where the squeeze cancels it; with scale and rotate swapped,
    // tilted shapes would come out skewed. The frame stays on the context until the caller
    // restores it.
    cairo_translate(cr, x, yd(y));
    cairo_scale(cr, K, 1.0);
    cairo_rotate(cr, tilt);
}

void face(const Pen& p)
{
    cairo_t* cr = p.cr;
    cairo_save(cr);
    frameAt(cr, 629, 565, kTilt);
    cairo_move_to(cr, 0, -78);
    cairo_curve_to(cr, 48, -78, 74, -46, 74, -4);
    cairo_curve_to(cr, 74, 42, 40, 76, 0, 80);
    cairo_curve_to(cr, -40, 76, -74, 42, -74, -4);
    cairo_curve_to(cr, -74, -46, -48, -78, 0, -78);
    cairo_close_path(cr);
    // Path points are stored already transformed, so leaving the frame does not move the outline,
    // and the eye openings can join the same path from frames of their own.
    cairo_restore(cr);
    for (int s = 0; s < 2; ++s)
    {
        cairo_save(cr);
        frameAt(cr, s == 0 ? 594 : 682, s == 0 ? 558 : 581, kTilt);
        cairo_scale(cr, 15, 17);
        // Without a new sub-path the arc would be joined to the outline by a straight line. The
        // opening is 15 by 17 and eyeWhite draws 17 by 19 at the same anchors, so a white lying
        // beneath leaves no gap at the rim.
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, 0, 0, 1, 2 * M_PI, 0);
        cairo_restore(cr);
    }
    // A point in an eye opening lies inside two contours, an even number, and stays unpainted. The
    // rule sticks to the context, hence the reset after the fill.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillShaded(p, kSkin);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // Cheeks.
    for (int s = 0; s < 2; ++s)
    {
        cairo_save(cr);
        // The right cheek is placed higher to follow the tilt: 28 up over 112 layer units, or 84
        // visual ones, is about 0.32 radians.
        frameAt(cr, s == 0 ? 588 : 700, s == 0 ? 528 : 556, kTilt);
        pathEllipse(cr, 0, 0, 15, 9);
        fillFlat(cr, {1.0, 0.5, 0.55}, 0.45);
        cairo_restore(cr);
    }
}

void eyeWhite(const Pen& p, double x, double y)
{
    cairo_t* cr = p.cr;
    cairo_save(cr);
    frameAt(cr, x, y, kTilt);
    pathEllipse(cr, 0, 0, 17, 19);
    setRgb(cr, {1, 1, 1});
    cairo_fill_preserve(cr);
    setRgb(cr, {0.3, 0.15, 0.2});
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void eyeBall(const Pen& p, double x, double y)
{
    cairo_t* cr = p.cr;
    cairo_save(cr);
    frameAt(cr, x, y, kTilt);
    // The iris is 6 units smaller than the white in both radii, which is roughly the room it has
    // to move inside it.
    pathEllipse(cr, 0, 0, 11, 13);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, -13, 0, 13);
    const Rgb a = darker(kEyes, 0.3), b = lighter(kEyes, 0.3);
    cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the gradient; this releases the one from its
    // creation, which would leak otherwise.
    cairo_pattern_destroy(g);
    pathEllipse(cr, 0, 1, 5.5, 6.5);
    fillFlat(cr, {0.08, 0.04, 0.1});
    pathEllipse(cr, -4, -5, 3.6, 3.2);
    fillFlat(cr, {1, 1, 1});
    pathEllipse(cr, 4, 5, 1.6, 1.5);
    fillFlat(cr, {1, 1, 1}, 0.9);
    cairo_restore(cr);
}

void eyeLid(const Pen& p, double x, double y, bool closed, bool right)
{
    cairo_t* cr = p.cr;
    cairo_save(cr);
    frameAt(cr, x, y, kTilt);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const double s = right ? 1 : -1;
    // The closed lid, 19 by 21, has to hide the 15 by 17 opening in the face even though
    // paintDressup anchors it 4 layer units, 3 visual ones, further out. Shrinking it would bare
    // the eye at the inner corner.
    if (closed)
    {
        // Skin lid over the whole eye and a lash line along its bottom.
        pathEllipse(cr, 0, 0, 19, 21);
        fillShaded(p, kSkin, 0.0);
        setRgb(cr, {0.2, 0.1, 0.12});
        cairo_set_line_width(cr, 3.5);
        cairo_move_to(cr, -18, 2);
        cairo_curve_to(cr, -8, 12, 8, 12, 18, 2);
        cairo_stroke(cr);
        cairo_set_line_width(cr, 2.2);
        for (int k = -1; k <= 2; ++k)
        {
            cairo_move_to(cr, k * 6, 10);
            cairo_line_to(cr, k * 7 + s * 2, 16);
        }
        cairo_stroke(cr);
    }
    else
    {
        // Open: only the upper lash line and three lashes flicking outward.
        setRgb(cr, {0.2, 0.1, 0.12});
        cairo_set_line_width(cr, 4);
        // With y down, angles between pi and 2 pi are the upper half, so this arc runs over the
        // top of the eye from 198 to 342 degrees.
        cairo_arc(cr, 0, 3, 19, M_PI * 1.1, M_PI * 1.9);
        cairo_stroke(cr);
        cairo_set_line_width(cr, 2.5);
        for (int k = 0; k < 3; ++k)
        {
            // Straight up is 1.5 pi. The right eye gets 1.55, 1.67 and 1.79 pi, the left its
            // mirror image of 1.45, 1.33 and 1.21 pi. Roots at radius 19 sit on the lash line;
            // tips at 25 are pushed 4 further outward and 2 up.
            const double a = s > 0 ? (1.55 + k * 0.12) * M_PI : (1.45 - k * 0.12) * M_PI;
            cairo_move_to(cr, 19 * std::cos(a), 3 + 19 * std::sin(a));
            cairo_line_to(cr, 25 * std::cos(a) + s * 4, 3 + 25 * std::sin(a) - 2);
        }
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void eyebrows(const Pen& p, const std::string& mood)
{
    cairo_t* cr = p.cr;
    // The tint comes from the constant kHair, so the hair parameter does not change the brows.
    setRgb(cr, darker(kHair, 0.45));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 5);
    // The curve's middle lies at 1 - 0.75 * arch: -4.25 for a happy brow and -1.25 for any other
    // mood, with the ends at 4.
    const double arch = mood == "happy" ? 7 : 3;
    for (int s = 0; s < 2; ++s)
    {
        cairo_save(cr);
        frameAt(cr, s == 0 ? 590 : 684, s == 0 ? 590 : 614, kTilt);
        cairo_move_to(cr, -15, 4);
        cairo_curve_to(cr, -6, -arch, 6, -arch, 15, 4);
        // Stroking before the restore widens the pen along with the shape, so the line looks even
        // once the layer is squeezed.
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

void lips(const Pen& p, const std::string& mood)
{
    cairo_t* cr = p.cr;
    cairo_save(cr);
    frameAt(cr, 648, 519, kTilt);
    // drawMouth draws through the same context, so it lands in the tilted frame. A mood other than
    // happy or sad gets the closed lips.
    if (mood == "happy")
        drawMouth(p, 0, -3, 22, "happy");
    else if (mood == "sad")
    {
        cairo_move_to(cr, -13, 6);
        // The middle of the curve is at -1.5 and its ends at 6, which is lower on the picture, so
        // the corners hang down.
        cairo_curve_to(cr, -6, -4, 6, -4, 13, 6);
        setRgb(cr, {0.85, 0.3, 0.4});
        cairo_set_line_width(cr, 5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    else
    {
        // Closed pink lips with a soft smile.
        cairo_move_to(cr, -14, 0);
        cairo_curve_to(cr, -7, -7, -2, -4, 0, -3);
        cairo_curve_to(cr, 2, -4, 7, -7, 14, 0);
        cairo_curve_to(cr, 7, 9, -7, 9, -14, 0);
        cairo_close_path(cr);
        fillShaded(p, {0.95, 0.4, 0.5}, 0.6);
    }
    cairo_restore(cr);
}

void ear(const Pen& p, double x, double y)
{
    cairo_t* cr = p.cr;
    cairo_save(cr);
    frameAt(cr, x, y, kTilt);
    pathEllipse(cr, 0, 0, 11, 16);
    fillShaded(p, kSkin);
    pathEllipse(cr, 0, 0, 5, 9);
    fillFlat(cr, darker(kSkin, 0.1));
    cairo_restore(cr);
}

void nose(const Pen& p)
{
    cairo_t* cr = p.cr;
    cairo_save(cr);
    frameAt(cr, 646, 547, kTilt);
    cairo_move_to(cr, -4, -6);
    cairo_curve_to(cr, -8, 2, -4, 5, 2, 4);
    setRgb(cr, darker(kSkin, 0.25));
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void body(const Pen& p)
{
    // Neck under the head, slim arms with hands at the hips (outside the skirt), legs under the hem.
    cairo_t* cr = p.cr;
    // The first pass is 5 wider and darker, and the second covers all but an edge of 2.5 on both
    // sides. Using (x1, y1) for both control points bends the limb towards it without touching it.
    auto limb = [&](double x0, double y0, double x1, double y1, double x2, double y2, double width) {
        for (int pass = 0; pass < 2; ++pass)
        {
            cairo_move_to(cr, x0, yd(y0));
            cairo_curve_to(cr, x1, yd(y1), x1, yd(y1), x2, yd(y2));
            setRgb(cr, pass == 0 ? darker(kSkin, 0.45) : kSkin);
            cairo_set_line_width(cr, pass == 0 ? width + 5 : width);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
    };
    // Legs and shoes.
    for (int s = -1; s <= 1; s += 2)
    {
        limb(672 + s * 26, 250, 672 + s * 28, 200, 672 + s * 30, 150, 20);
        cairo_save(cr);
        frameAt(cr, 672 + s * 36, 144, 0);
        pathEllipse(cr, s * 4, 0, 19, 10);
        fillShaded(p, {0.95, 0.45, 0.7});
        cairo_restore(cr);
    }
    // Torso (a slip) from the shoulders to the hips.
    cairo_move_to(cr, 615, yd(500));
    cairo_curve_to(cr, 640, yd(510), 700, yd(505), 725, yd(492));
    cairo_line_to(cr, 712, yd(380));
    cairo_curve_to(cr, 700, yd(360), 650, yd(360), 636, yd(380));
    cairo_close_path(cr);
    fillShaded(p, {1, 0.95, 0.97});
    // Arms: round shoulder, elbow out, tapering to the wrist, a small hand with a thumb at the hip.
    struct Arm
    {
        // Shoulder, bend and wrist in layer positions with y up, and the side of the hand on which
        // the thumb sits.
        double sx, sy, ex, ey, wx, wy, dir;
    };
    for (const Arm& a : {Arm{612, 492, 540, 420, 585, 372, -1}, Arm{728, 480, 800, 410, 760, 365, 1}})
    {
        // A cubic curve whose two inner control points coincide, so their weights add up to 3ut.
        // For the left arm at t = 0.5, x is 0.125 * 612 + 0.75 * 540 + 0.125 * 585, about 554.6:
        // the elbow bows out less far than ex. The y returned already points down.
        auto at = [&](double t, double& x, double& y) {
            const double u = 1 - t;
            x = u * u * u * a.sx + 3 * u * t * a.ex + t * t * t * a.wx;
            y = yd(u * u * u * a.sy + 3 * u * t * a.ey + t * t * t * a.wy);
        };
        const int n = 24;
        double side[2][n + 1][2];
        for (int k = 0; k <= n; ++k)
        {
            const double t = double(k) / n;
            double x0, y0, x1, y1;
            // Direction is measured between two nearby points. Clamping t keeps them on the curve,
            // and at either end they are still 0.01 apart, so len does not become zero for these
            // arms.
            at(std::max(0.0, t - 0.01), x0, y0);
            at(std::min(1.0, t + 0.01), x1, y1);
            const double len = std::hypot(x1 - x0, y1 - y0), nx = -(y1 - y0) / len, ny = (x1 - x0) / len;
            // Half the arm's thickness: 12.5 at the shoulder, narrowing to 7 at the wrist.
            const double half = 12.5 - 5.5 * t;
            double x, y;
            at(t, x, y);
            side[0][k][0] = x + nx * half, side[0][k][1] = y + ny * half;
            side[1][k][0] = x - nx * half, side[1][k][1] = y - ny * half;
        }
        // The outline goes down one side and back up the other, so the second loop has to run in
        // reverse or the edges would cross.
        cairo_move_to(cr, side[0][0][0], side[0][0][1]);
        for (int k = 1; k <= n; ++k)
            cairo_line_to(cr, side[0][k][0], side[0][k][1]);
        for (int k = n; k >= 0; --k)
            cairo_line_to(cr, side[1][k][0], side[1][k][1]);
        cairo_close_path(cr);
        cairo_new_sub_path(cr);
        cairo_arc(cr, a.sx, yd(a.sy), 12.5, 0, 2 * M_PI);
        fillShaded(p, kSkin, 0.6);
        // Hand: a palm turned along the forearm and a thumb pointing forward.
        double px, py;
        // The last tenth of the curve gives the forearm's direction. After the rotation local x
        // points out of the wrist, so the palm at x = 8 continues the arm.
        at(0.9, px, py);
        const double ang = std::atan2(yd(a.wy) - py, a.wx - px);
        cairo_save(cr);
        cairo_translate(cr, a.wx, yd(a.wy));
        cairo_rotate(cr, ang);
        pathEllipse(cr, 8, 0, 11, 9);
        fillShaded(p, kSkin, 0.6);
        pathEllipse(cr, 5, 8 * a.dir, 5, 3.5);
        fillShaded(p, kSkin, 0.5);
        cairo_restore(cr);
    }
    // Neck.
    cairo_save(cr);
    // Half the head's tilt lets the neck pass between the upright body and the leaning head.
    frameAt(cr, 660, 505, kTilt * 0.5);
    pathRoundRect(cr, -11, -28, 22, 40, 8);
    fillShaded(p, kSkin, 0.7);
    cairo_restore(cr);
}

void hairLayer(const Pen& p, const std::string& style, Rgb c, bool back)
{
    // Hair around the head centre, tilted with it; back = the volume behind the head and shoulders.
    cairo_t* cr = p.cr;
    cairo_save(cr);
    frameAt(cr, 629, 568, kTilt);
    // Slightly more than the face's half-width of 74, so hair shows around it. The sizes below are
    // multiples of r.
    const double r = 80;
    if (back)
    {
        if (style == "long" || style == "curly" || style == "wavy")
        {
            cairo_move_to(cr, -r * 1.02, -r * 0.1);
            cairo_curve_to(cr, -r * 1.3, r * 1.0, -r * 1.25, r * 1.6, -r * 0.85, r * 1.75);
            cairo_curve_to(cr, -r * 0.3, r * 1.55, r * 0.3, r * 1.55, r * 0.85, r * 1.75);
            cairo_curve_to(cr, r * 1.25, r * 1.6, r * 1.3, r * 1.0, r * 1.02, -r * 0.1);
            // The negative direction takes the arc over the crown, from the right side back to the
            // starting point on the left.
            cairo_arc_negative(cr, 0, -r * 0.1, r * 1.02, 0, M_PI);
            cairo_close_path(cr);
            fillShaded(p, c);
            if (style == "curly")
                for (int s = -1; s <= 1; s += 2)
                    for (int k = 0; k < 4; ++k)
                    {
                        pathEllipse(cr, s * r * (1.05 + 0.05 * (k % 2)), r * (0.1 + k * 0.45), r * 0.3, r * 0.28);
                        fillShaded(p, c);
                    }
        }
        else if (style == "braid")
        {
            // Lumps are 0.4 r tall and 0.3 r apart, so they overlap while drifting right. The last
            // one ends at 2.0 r, exactly where the tie is centred.
            for (int k = 0; k < 6; ++k)
            {
                pathEllipse(cr, r * (0.85 + 0.05 * k), r * (0.3 + k * 0.3), r * 0.24, r * 0.2);
                fillShaded(p, c);
            }
            pathEllipse(cr, r * 1.15, r * 2.1 - r * 0.1, r * 0.12, r * 0.1);
            fillShaded(p, {1, 0.5, 0.7});
        }
        else if (style == "pony")
        {
            cairo_move_to(cr, r * 0.6, -r * 0.8);
            cairo_curve_to(cr, r * 1.7, -r * 1.0, r * 1.8, r * 0.6, r * 1.3, r * 1.5);
            cairo_curve_to(cr, r * 1.2, r * 0.6, r * 1.0, 0, r * 0.6, -r * 0.3);
            cairo_close_path(cr);
            fillShaded(p, c);
        }
        else if (style == "buns")
        {
            for (int s = -1; s <= 1; s += 2)
            {
                pathEllipse(cr, s * r * 0.85, -r * 0.85, r * 0.38, r * 0.36);
                fillShaded(p, c);
            }
        }
        else if (style == "bob")
        {
            cairo_move_to(cr, -r * 1.08, -r * 0.1);
            cairo_curve_to(cr, -r * 1.15, r * 0.5, -r * 1.05, r * 0.8, -r * 0.8, r * 0.85);
            cairo_line_to(cr, r * 0.8, r * 0.85);
            cairo_curve_to(cr, r * 1.05, r * 0.8, r * 1.15, r * 0.5, r * 1.08, -r * 0.1);
            cairo_arc_negative(cr, 0, -r * 0.1, r * 1.08, 0, M_PI);
            cairo_close_path(cr);
            fillShaded(p, c);
        }
        // This cap is painted for any style, known or not, and last, so it covers the inner edges
        // of tails, buns and curls.
        pathEllipse(cr, 0, -r * 0.08, r * 1.04, r * 1.02);
        fillShaded(p, c);
    }
    else
    {
        // The fringe has two forms only; styles other than curly share the long one and differ by
        // the locks or ribbon added below.
        drawHairFront(p, 0, 0, r * 0.98, c, style == "curly" ? "curly" : "long");
        if (style == "long" || style == "wavy" || style == "curly")
            for (int s = -1; s <= 1; s += 2)
            {
                // Side locks falling in front of the ears.
                cairo_move_to(cr, s * r * 0.95, -r * 0.2);
                cairo_curve_to(cr, s * r * 1.15, r * 0.4, s * r * 1.0, r * 0.9, s * r * 0.75, r * 1.1);
                cairo_curve_to(cr, s * r * 0.85, r * 0.6, s * r * 0.8, r * 0.2, s * r * 0.72, -r * 0.1);
                cairo_close_path(cr);
                fillShaded(p, c);
            }
        if (style == "buns" || style == "bob" || style == "braid" || style == "pony")
        {
            // A ribbon matching the style.
            for (int s = -1; s <= 1; s += 2)
            {
                // s mirrors the halves about the knot at 0.55 r, so the whole ribbon sits on the
                // right side of the head.
                cairo_move_to(cr, r * 0.55, -r * 0.78);
                cairo_line_to(cr, r * 0.55 + s * r * 0.28, -r * 0.98);
                cairo_line_to(cr, r * 0.55 + s * r * 0.28, -r * 0.6);
                cairo_close_path(cr);
                fillShaded(p, {1, 0.45, 0.7});
            }
        }
    }
    cairo_restore(cr);
}

void wings(const Pen& p, int frame)
{
    // Frames count from 1: frames 1, 2 and 3 give 0, 0.5 and 1, halved again in the calls below.
    const double phase = (frame - 1) / 2.0;
    cairo_t* cr = p.cr;
    cairo_save(cr);
    // Big and tinted so they show round her shoulders and hair, still inside the 560 x 340 box.
    frameAt(cr, 679, 475, 0);
    drawWing(p, -10, 0, 200, -1, phase * 0.5, {0.55, 0.75, 1.0});
    drawWing(p, 10, 0, 200, 1, phase * 0.5, {0.78, 0.6, 1.0});
    cairo_restore(cr);
}

void shadow(const Pen& p)
{
    // Cast to the right of the feet (the light comes from the window on the left).
    cairo_t* cr = p.cr;
    cairo_save(cr);
    // The centre is 88 to the right of the legs' middle at 672 and 2 below the shoes' anchor.
    cairo_translate(cr, 760, yd(142));
    softShadow(cr, 0, 0, 170, 26, 0.4);
    cairo_restore(cr);
}

} // namespace

void paintDressup(const Pen& p, const Params& prm)
{
    cairo_t* cr = p.cr;
    // Move the picture so that layer coordinates can be used: its centre is at its position (x, y).
    const double x = prm.num("x"), y = prm.num("y");
    // A 200 by 100 picture at (629, 565) is shifted by (-529, -153), so that layer point, at 203
    // from the top, lands on the picture's centre (100, 50). The x and y given must match the
    // part's place in the scene, or the drawing slides out of its box. The shift is not undone
    // here.
    cairo_translate(cr, -(x - p.w / 2), -(yd(y) - p.h / 2));
    // A part name that matches no branch below leaves the picture empty.
    const std::string part = prm.str("part");
    const Rgb hair = prm.color("hair", kHair);
    const std::string style = prm.str("style", "long");
    if (part == "wings")
        wings(p, prm.integer("frame", 1));
    else if (part == "hairback")
        hairLayer(p, style, hair, true);
    else if (part == "hair")
        hairLayer(p, style, hair, false);
    else if (part == "earL")
        ear(p, 547, 543);
    else if (part == "earR")
        ear(p, 734, 588);
    else if (part == "shadow")
        shadow(p);
    else if (part == "body")
        body(p);
    else if (part == "whiteL")
        eyeWhite(p, 594, 558);
    else if (part == "whiteR")
        eyeWhite(p, 682, 581);
    else if (part == "ballL")
        eyeBall(p, 593, 556);
    else if (part == "ballR")
        eyeBall(p, 682, 578);
    else if (part == "face")
        face(p);
    else if (part == "lidL")
        eyeLid(p, 590, 558, prm.has("closed"), false);
    else if (part == "lidR")
        eyeLid(p, 686, 583, prm.has("closed"), true);
    else if (part == "brows")
        eyebrows(p, prm.str("mood", "happy"));
    else if (part == "nose")
        nose(p);
    else if (part == "lips")
        lips(p, prm.str("mood", "normal"));
}

} // namespace assetgen
