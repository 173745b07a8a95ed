// Parts of the fairy that scenes assemble: each part fills its own box.
#include "Fairy.h"
#include "Painters.h"

#include <cmath>
#include <cstdio>

namespace assetgen
{

// Paints the one piece named by "part", with sizes taken as fractions of the pen's box. The look
// is resolved by the same function as for the whole figure, so pieces made from the same
// parameters match in colour and mood. Each branch returns when done, and an unknown name draws
// nothing. Many outlines are inset by the line width m to leave room for the stroke inside the
// box.
void paintFairyPart(const Pen& p, const Params& prm)
{
    const std::string part = prm.str("part", "face");
    const FairyLook look = fairyLookFrom(prm);
    cairo_t* cr = p.cr;
    const double w = p.w, h = p.h, m = p.line;
    if (part == "face")
    {
        // Head with ears, cheeks and nose; eyes, brows and mouth are separate pictures.
        pathEllipse(cr, w / 2, h / 2, w / 2 - m, h / 2 - m);
        fillShaded(p, look.skin);
        for (int s = -1; s <= 1; s += 2)
        {
            pathEllipse(cr, w / 2 + s * w * 0.28, h * 0.66, w * 0.09, h * 0.05);
            fillFlat(cr, {1.0, 0.5, 0.55}, 0.4);
        }
        if (!prm.has("nonose"))
        {
            pathEllipse(cr, w / 2, h * 0.6, w * 0.03, h * 0.022);
            fillFlat(cr, darker(look.skin, 0.2));
        }
        // Bakes open or closed eyes and a mouth into the face, for a single picture that needs no
        // separate pieces on top.
        if (prm.has("features"))
        {
            drawEye(p, w * 0.32, h * 0.5, w * 0.1, h * 0.12, look.eyes, look.eyesOpen, true);
            drawEye(p, w * 0.68, h * 0.5, w * 0.1, h * 0.12, look.eyes, look.eyesOpen, true);
            drawMouth(p, w / 2, h * 0.74, w * 0.14, look.mood);
        }
        return;
    }
    if (part == "eye")
    {
        // at=x,y,r (px) puts a round eye off-centre, to line up with a hole in the face under it.
        double cx = w / 2, cy = h / 2, rx = w / 2 - m * 1.5, ry = h / 2 - m * 1.5;
        // sscanf stores each number as it reads it, so values that are not given keep the
        // box-centred defaults set above. The eye becomes round, with ry equal to rx, only when
        // all three were read.
        if (std::sscanf(prm.str("at", "").c_str(), "%lf,%lf,%lf", &cx, &cy, &rx) == 3)
            ry = rx;
        drawEye(p, cx, cy, rx, ry, look.eyes, look.eyesOpen, !prm.has("nolash"));
        if (prm.str("mood", "") == "sad" && look.eyesOpen)
        {
            // A heavy lid sloping down to one side and a tear: sad at a glance, even this small.
            const double x0 = cx - rx, y0 = cy - ry, bw = 2 * rx, bh = 2 * ry;
            cairo_save(p.cr);
            pathEllipse(p.cr, cx, cy, rx, ry);
            // Clipping to the eye's ellipse trims the square upper corners of the lid shape. The
            // clip call also clears the path, so the lid starts afresh.
            cairo_clip(p.cr);
            cairo_move_to(p.cr, x0, y0);
            cairo_line_to(p.cr, x0 + bw, y0);
            cairo_line_to(p.cr, x0 + bw, y0 + bh * 0.58);
            // The lid's lower edge runs from 0.58 of the eye height on the right to 0.3 on the
            // left, which gives the slope.
            cairo_curve_to(p.cr, x0 + bw * 0.7, y0 + bh * 0.5, x0 + bw * 0.35, y0 + bh * 0.3, x0, y0 + bh * 0.3);
            cairo_close_path(p.cr);
            fillShaded(p, prm.color("lid", {1.0, 0.92, 0.97}), 0.8);
            // The clip has to end before the tear is drawn, or the tear would be cut off at the
            // eye's edge.
            cairo_restore(p.cr);
            // The limits hold the tear inside the box when the eye is off-centre. In a box 100
            // wide, an eye at x = 85 with radius 20 would put it at 96.2, and the limit moves it
            // to 95.2.
            pathDrop(p.cr, std::min(x0 + bw * 0.78, w - bw * 0.12), std::min(y0 + bh * 0.8, h - bh * 0.14), std::min(bw, bh) * 0.1);
            fillShaded(p, {0.55, 0.8, 1}, 0.6);
        }
        return;
    }
    if (part == "eyewhite")
    {
        // The outline is m wide and centred on the ellipse, so half of it falls outside; an inset
        // of m leaves another half line free.
        pathEllipse(cr, w / 2, h / 2, w / 2 - m, h / 2 - m);
        setRgb(cr, {1, 1, 1});
        cairo_fill_preserve(cr);
        setRgb(cr, {0.3, 0.15, 0.2});
        cairo_set_line_width(cr, m);
        cairo_stroke(cr);
        return;
    }
    if (part == "eyeball")
    {
        pathEllipse(cr, w / 2, h / 2, w / 2 - m * 0.5, h / 2 - m * 0.5);
        fillShaded(p, look.eyes, 0.5);
        pathEllipse(cr, w / 2, h / 2, w * 0.25, h * 0.25);
        fillFlat(cr, {0.1, 0.05, 0.12});
        // The highlight is painted last because it overlaps the upper left of the pupil.
        pathEllipse(cr, w * 0.36, h * 0.34, w * 0.14, h * 0.13);
        fillFlat(cr, {1, 1, 1});
        return;
    }
    if (part == "lid")
    {
        // Closed eyelid with lashes; covers the open eye for a blink.
        pathEllipse(cr, w / 2, h / 2, w / 2 - m, h / 2 - m);
        // The patch uses the face's skin colour so that it blends in when laid over an open eye.
        fillShaded(p, look.skin, 0.5);
        drawEye(p, w / 2, h * 0.55, w * 0.42, h * 0.35, look.eyes, false, true);
        return;
    }
    // Draws only the lash line, without any eye. The closed form curves down with lashes below it,
    // and the open form arches up with lashes above it.
    if (part == "lash")
    {
        const bool closed = prm.has("closed");
        setRgb(cr, {0.15, 0.08, 0.12});
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, std::max(2.0, h * 0.12));
        if (closed)
        {
            cairo_move_to(cr, m * 2, h * 0.35);
            cairo_curve_to(cr, w * 0.3, h * 0.8, w * 0.7, h * 0.8, w - m * 2, h * 0.35);
            cairo_stroke(cr);
            cairo_set_line_width(cr, std::max(1.5, h * 0.07));
            for (int k = 0; k < 4; ++k)
            {
                const double x = w * (0.22 + k * 0.19);
                cairo_move_to(cr, x, h * 0.65);
                // The factor runs -1.5, -0.5, 0.5, 1.5, so the tips fan outwards: the outer lashes
                // lean 0.075 of the width and the inner ones 0.025.
                cairo_line_to(cr, x + (k - 1.5) * w * 0.05, h * 0.92);
            }
            cairo_stroke(cr);
        }
        else
        {
            cairo_move_to(cr, m * 2, h * 0.75);
            cairo_curve_to(cr, w * 0.3, h * 0.2, w * 0.7, h * 0.2, w - m * 2, h * 0.75);
            cairo_stroke(cr);
            cairo_set_line_width(cr, std::max(1.5, h * 0.07));
            for (int k = 0; k < 4; ++k)
            {
                const double x = w * (0.22 + k * 0.19);
                cairo_move_to(cr, x, h * 0.38);
                cairo_line_to(cr, x + (k - 1.5) * w * 0.05, h * 0.08);
            }
            cairo_stroke(cr);
        }
        return;
    }
    if (part == "brow")
    {
        const std::string mood = look.mood;
        setRgb(cr, darker(look.hair, 0.35));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, h * 0.3);
        const double lift = mood == "sad" ? 0.25 : mood == "happy" ? -0.15 : 0;
        const bool right = prm.has("right");
        // "right" swaps the sign at both ends, so the two brows mirror each other. For "sad" the
        // left brow runs from 0.85 of the height to 0.35, the right one from 0.35 to 0.85, and
        // lower numbers are higher on the picture. Moods other than sad and happy leave both ends
        // at 0.6.
        const double yl = h * (0.6 + (right ? -lift : lift)), yr = h * (0.6 + (right ? lift : -lift));
        cairo_move_to(cr, w * 0.12, yl);
        cairo_curve_to(cr, w * 0.35, h * (0.25 + (mood == "happy" ? -0.1 : 0)), w * 0.65, h * (0.25 + (mood == "happy" ? -0.1 : 0)), w * 0.88, yr);
        cairo_stroke(cr);
        if (prm.has("pair"))
        {
            cairo_move_to(cr, w * 0.55, h * 0.6);
            cairo_stroke(cr);
        }
        return;
    }
    if (part == "browpair")
    {
        setRgb(cr, darker(look.hair, 0.35));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, h * 0.25);
        // The arch is subtracted from the control height, so "happy" pulls the middle of the brow
        // up to a control height of 0.15 and "sad" lets it drop to 0.35.
        const double arch = look.mood == "happy" ? 0.1 : look.mood == "sad" ? -0.1 : 0;
        for (int s = 0; s < 2; ++s)
        {
            // at1= / at2= move each brow's centre (fractions of the width) to sit over its eye.
            const double half = w * prm.num("bw", 0.33) / 2;
            // With the defaults the brows cover 0.05 to 0.38 and 0.62 to 0.95 of the width. The
            // width bw is shared, so moving one centre does not change its length.
            const double x0 = w * prm.num(s == 0 ? "at1" : "at2", s == 0 ? 0.215 : 0.785) - half, x1 = x0 + 2 * half;
            const double tilt = look.mood == "sad" ? (s == 0 ? h * 0.2 : -h * 0.2) : 0;
            cairo_move_to(cr, x0, h * 0.65 - (s == 0 ? -tilt : 0));
            cairo_curve_to(cr, x0 + w * 0.1, h * (0.25 - arch), x1 - w * 0.1, h * (0.25 - arch), x1, h * 0.65 + (s == 1 ? tilt : 0));
            cairo_stroke(cr);
        }
        return;
    }
    if (part == "lips")
    {
        // The mouth is sized by whichever side is tighter: a box of 100 by 50 takes the smaller of
        // 90 and 80, times 0.6, which is 48.
        drawMouth(p, w / 2, h * 0.4, std::min(w * 0.9, h * 1.6) * 0.6, look.mood);
        return;
    }
    if (part == "nose")
    {
        pathEllipse(cr, w / 2, h / 2, w * 0.35, h * 0.3);
        fillFlat(cr, darker(look.skin, 0.18));
        return;
    }
    if (part == "ear")
    {
        pathEllipse(cr, w / 2, h / 2, w / 2 - m, h / 2 - m);
        fillShaded(p, look.skin);
        pathEllipse(cr, w / 2, h / 2, w * 0.2, h * 0.25);
        fillFlat(cr, darker(look.skin, 0.1));
        return;
    }
    if (part == "hair" || part == "hairback")
    {
        // Head centre and radius are fractions of the box, and the radius depends on the width
        // alone. Using the same three values for both hair pieces makes them line up around one
        // head. "notail" has no effect here, since the style is passed on as it is.
        const double cx = w * prm.num("hx", 0.5), cy = h * prm.num("hy", 0.45), r = w * prm.num("hr", 0.38);
        if (part == "hair")
            drawHairFront(p, cx, cy, r, look.hair, look.hairStyle);
        else
            drawHairBack(p, cx, cy, r, look.hair, look.hairStyle);
        return;
    }
    if (part == "body")
    {
        // Torso with neck, arms down and legs, under a simple slip; dresses go on top.
        const double cx = w / 2;
        pathRoundRect(cr, cx - w * 0.07, 0, w * 0.14, h * 0.12, w * 0.05);
        fillShaded(p, look.skin, 0.7);
        for (int s = -1; s <= 1; s += 2)
        {
            pathRoundRect(cr, cx + s * w * 0.12 - w * 0.06, h * 0.6, w * 0.12, h * 0.38, w * 0.05);
            fillShaded(p, look.skin);
            pathEllipse(cr, cx + s * w * 0.12, h * 0.97, w * 0.1, h * 0.025);
            fillShaded(p, darker(look.dress, 0.15), 0.7);
            if (!prm.has("noarms"))
            {
                cairo_move_to(cr, cx + s * w * 0.2, h * 0.12);
                cairo_line_to(cr, cx + s * w * 0.36, h * 0.48);
                setRgb(cr, darker(look.skin, 0.45));
                cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                cairo_set_line_width(cr, w * 0.1 + m * 2);
                cairo_stroke(cr);
                // Stroking consumes the path, so the same line is laid again for the narrower skin
                // pass that leaves the dark edge showing.
                cairo_move_to(cr, cx + s * w * 0.2, h * 0.12);
                cairo_line_to(cr, cx + s * w * 0.36, h * 0.48);
                setRgb(cr, look.skin);
                cairo_set_line_width(cr, w * 0.1);
                cairo_stroke(cr);
                pathEllipse(cr, cx + s * w * 0.37, h * 0.5, w * 0.065, w * 0.065);
                fillShaded(p, look.skin);
            }
        }
        // The slip comes last because it covers the tops of the legs, which start at 0.6 of the
        // height while its hem is at 0.62, and the joint of neck and torso.
        cairo_move_to(cr, cx - w * 0.2, h * 0.1);
        cairo_line_to(cr, cx + w * 0.2, h * 0.1);
        cairo_line_to(cr, cx + w * 0.24, h * 0.62);
        cairo_line_to(cr, cx - w * 0.24, h * 0.62);
        cairo_close_path(cr);
        fillShaded(p, prm.color("slip", {1, 1, 1}));
        return;
    }
    if (part == "arm")
    {
        // An arm from the shoulder (top) to the hand (bottom), bent by `bend`.
        const double bend = prm.num("bend", 0.2) * w;
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, w / 2, w * 0.2);
        // Both control points shift by bend, so the middle of the arm moves three quarters as far:
        // the default of 0.2 gives 0.15 of the width. A negative value bends it left.
        cairo_curve_to(cr, w / 2 + bend, h * 0.45, w / 2 + bend, h * 0.6, w / 2, h - w * 0.35);
        setRgb(cr, darker(look.skin, 0.45));
        cairo_set_line_width(cr, w * 0.42 + m * 2);
        cairo_stroke(cr);
        cairo_move_to(cr, w / 2, w * 0.2);
        cairo_curve_to(cr, w / 2 + bend, h * 0.45, w / 2 + bend, h * 0.6, w / 2, h - w * 0.35);
        setRgb(cr, look.skin);
        cairo_set_line_width(cr, w * 0.42);
        cairo_stroke(cr);
        // The hand is painted over the round end of the arm and ends 0.04 of the width above the
        // bottom of the box.
        pathEllipse(cr, w / 2, h - w * 0.32, w * 0.3, w * 0.28);
        fillShaded(p, look.skin);
        if (prm.has("sleeve"))
        {
            pathEllipse(cr, w / 2, w * 0.3, w * 0.45, w * 0.3);
            fillShaded(p, look.dress);
        }
        return;
    }
    if (part == "hand")
    {
        pathEllipse(cr, w / 2, h / 2, w / 2 - m, h / 2 - m);
        fillShaded(p, look.skin);
        return;
    }
    if (part == "wing")
    {
        // Wing frames: the frame index swings the wing; dir -1 is a left wing.
        const double phase = prm.has("i") && prm.has("frames") ? (prm.integer("i") % prm.integer("frames")) / double(prm.integer("frames") - 1)
                                                               : prm.num("wing_phase", 0);
        const double dir = prm.num("dir", 1);
        // The root offset is measured from the edge the wing grows away from, so the default puts
        // it at 0.05 of the width for a right wing and 0.95 for a left one.
        const double rx = dir > 0 ? w * prm.num("rx", 0.05) : w * (1 - prm.num("rx", 0.05));
        // Halving the phase makes this flap gentler than in the "wings" part: the wing narrows to
        // 0.775 of its width at most, against 0.55 there for the same phase of 1.
        drawWing(p, rx, h * prm.num("ry", 0.7), std::min(w, h * 1.1) * 0.9, dir, phase * 0.5, prm.color("tint", {0.75, 0.85, 1.0}));
        return;
    }
    if (part == "wings")
    {
        const double phase = prm.num("wing_phase", 0);
        // Both wings share one root in the middle, so each length is held to 0.48 of the width to
        // fit its half.
        drawWing(p, w / 2, h * 0.6, std::min(w * 0.48, h * 0.9), -1, phase, prm.color("tint", {0.75, 0.85, 1.0}));
        drawWing(p, w / 2, h * 0.6, std::min(w * 0.48, h * 0.9), 1, phase, prm.color("tint", {0.75, 0.85, 1.0}));
        return;
    }
    if (part == "shadow")
    {
        softShadow(cr, w / 2, h / 2, w / 2, h / 2, 0.4);
        return;
    }
    if (part == "blush")
    {
        for (int s = -1; s <= 1; s += 2)
        {
            // The cheeks cover 0.03 to 0.37 and 0.63 to 0.97 of the width, leaving the middle
            // clear for the nose.
            pathEllipse(cr, w / 2 + s * w * 0.3, h / 2, w * 0.17, h * 0.35);
            fillFlat(cr, prm.color("color", {1, 0.45, 0.55}), 0.5);
        }
        return;
    }
    if (part == "whole")
    {
        // Hands over the raw parameters, so the placement options of paintFairy also apply here.
        paintFairy(p, prm);
        return;
    }
}

} // namespace assetgen
