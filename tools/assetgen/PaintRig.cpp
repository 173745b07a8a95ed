// Parts of a character drawn in its root sprite's pixel space (y up), so pictures placed by the scene's
// part tables join into one figure. bx, by: this picture's bottom-left in that space; k: horizontal widening
// for characters whose layer or body is squeezed. Every other coordinate is in the root space.
#include "Fairy.h"
#include "Painters.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include <algorithm>

namespace assetgen
{

namespace
{

// Carries the picture's pen and parameters together with the mapping from root space to picture
// pixels. It holds references, so both must outlive it; paintRig builds one on its stack for a
// single call. The conversion happens only here: points go through px and py, shapes with their
// own frame go through at.
struct Rig
{
    const Pen& p;
    const Params& prm;
    double bx, by, top, k;

    // px and py give picture pixels from the top left, with y flipped. With by 100 and a picture
    // 50 high, top is 150, so root Y 150 lands on row 0 and root Y 100 on row 50. They do not
    // apply k.
    double px(double X) const { return X - bx; }
    double py(double Y) const { return top - Y; }
    // Enter a local visual frame at root point (X, Y), y down.
    void at(double X, double Y, double rot = 0) const
    {
        // Cairo applies the last transform to the points first, so a shape is rotated, then
        // widened by k along the picture's horizontal, then moved into place. The position itself
        // is not widened. The matrix stays changed afterwards, so callers wrap this in cairo_save
        // and cairo_restore.
        cairo_translate(p.cr, px(X), py(Y));
        cairo_scale(p.cr, k, 1);
        cairo_rotate(p.cr, rot);
    }
    double n(const char* key, double def = 0) const { return prm.num(key, def); }
    // "x,y" or "x,y,r" values.
    bool triple(const char* key, double& x, double& y, double& r) const
    {
        const std::string s = prm.str(key);
        // Two conversions are enough, so r is optional and keeps what the caller put in it:
        // "120,80" with r preset to 10 gives a radius of 10. Callers must therefore set r
        // beforehand, and must not use x and y when this returns false.
        return !s.empty() && std::sscanf(s.c_str(), "%lf,%lf,%lf", &x, &y, &r) >= 2;
    }
};

const Rgb kSkin{1.0, 0.86, 0.76};

// Draws a round-ended bar between two root-space points by stroking the same line twice, dark and
// wide first, then the plain colour on top. It works through px and py alone, so k does not change
// the thickness.
void limb(const Rig& r, double x1, double y1, double x2, double y2, double width, Rgb c)
{
    cairo_t* cr = r.p.cr;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int pass = 0; pass < 2; ++pass)
    {
        cairo_move_to(cr, r.px(x1), r.py(y1));
        cairo_line_to(cr, r.px(x2), r.py(y2));
        setRgb(cr, pass == 0 ? darker(c, 0.45) : c);
        cairo_set_line_width(cr, pass == 0 ? width + r.p.line * 2 : width);
        cairo_stroke(cr);
    }
}

} // namespace

void paintRig(const Pen& p, const Params& prm)
{
    const double k = prm.num("k", 1.0);
    // The values follow the field order of Rig. The fifth is top, the root-space height of the
    // picture's upper edge, found by adding the picture's height to by.
    Rig r{p, prm, prm.num("bx"), prm.num("by"), prm.num("by") + p.h, k};
    cairo_t* cr = p.cr;
    const std::string role = prm.str("role");
    const Rgb skin = prm.color("skin", kSkin);
    const Rgb hair = prm.color("hair", {1.0, 0.8, 0.3});
    const Rgb color = prm.color("color", {1.0, 0.5, 0.75});
    const Rgb eyes = prm.color("eyes", {0.25, 0.55, 0.95});
    const std::string mood = prm.str("mood", "normal");
    // Shared by the roles below, which read x and y as the part's centre or root and s as its
    // size. rot arrives in degrees and is turned into radians for Cairo; in the y-down frame a
    // positive angle turns clockwise.
    const double x = r.n("x"), y = r.n("y"), s = r.n("s", 20), rot = r.n("rot", 0) * M_PI / 180;

    // From here each role paints its part and returns, so a role that matches none of the blocks
    // leaves the picture untouched.
    if (role == "limb")
    {
        limb(r, r.n("x1"), r.n("y1"), r.n("x2"), r.n("y2"), r.n("width", 18), prm.has("sleeve") ? color : skin);
        // The hand key is both the switch and the radius. The hand is painted after the limb so
        // that it covers the limb's rounded end at (x2, y2).
        if (prm.has("hand"))
        {
            cairo_save(cr);
            r.at(r.n("x2"), r.n("y2"));
            pathEllipse(cr, 0, 0, r.n("hand"), r.n("hand") * 1.05);
            fillShaded(p, skin, 0.7);
            cairo_restore(cr);
        }
        return;
    }
    if (role == "hand" || role == "ear")
    {
        cairo_save(cr);
        r.at(x, y, rot);
        pathEllipse(cr, 0, 0, s * (role == "ear" ? 0.7 : 1.0), s);
        fillShaded(p, skin, 0.7);
        if (role == "ear")
        {
            pathEllipse(cr, 0, 0, s * 0.32, s * 0.55);
            fillFlat(cr, darker(skin, 0.1));
        }
        cairo_restore(cr);
        return;
    }
    if (role == "head")
    {
        // Head ellipse with holes where the eyes drawn behind it show through.
        cairo_save(cr);
        r.at(x, y, rot);
        pathEllipse(cr, 0, 0, r.n("rx", 60), r.n("ry", 66));
        // Restoring the matrix does not drop the path, because Cairo keeps the path outside the
        // saved state. The head outline and the holes added next thus build up into one path for a
        // single fill.
        cairo_restore(cr);
        for (const char* key : {"hole1", "hole2"})
        {
            // The radius starts again at 10 for each hole. Hole centres are root-space points, so
            // rot tilts each hole but does not swing it round the head; a turned head needs its
            // hole centres already moved.
            double hx, hy, hr = 10;
            if (r.triple(key, hx, hy, hr))
            {
                cairo_save(cr);
                r.at(hx, hy, rot);
                cairo_scale(cr, hr * 0.9, hr);
                // Starts a separate contour; without it the arc would be joined to the head
                // outline by a straight line.
                cairo_new_sub_path(cr);
                cairo_arc_negative(cr, 0, 0, 1, 2 * M_PI, 0);
                cairo_restore(cr);
            }
        }
        // Even-odd filling leaves out points enclosed twice, by the head and by one hole. Holes
        // must not overlap, since a point inside both is enclosed three times and would be
        // painted. The rule is set back to winding afterwards because later fills share this
        // context.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        fillShaded(p, skin);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        // Declared outside the loop, so a cheek2 given without a radius takes over the one read
        // for cheek1; 10 applies only until a radius has been read.
        double cx1, cy1, cr1 = 10;
        for (const char* key : {"cheek1", "cheek2"})
            if (r.triple(key, cx1, cy1, cr1))
            {
                cairo_save(cr);
                r.at(cx1, cy1, rot);
                pathEllipse(cr, 0, 0, cr1, cr1 * 0.6);
                fillFlat(cr, {1.0, 0.5, 0.55}, 0.45);
                cairo_restore(cr);
            }
        return;
    }
    if (role == "eyewhite")
    {
        cairo_save(cr);
        r.at(x, y, rot);
        // The same 0.9 to 1 proportions as the head's holes, so a hole whose radius equals s lines
        // up with this ellipse. The outline straddles the edge: for s 20 it is 2.4 wide, with 1.2
        // falling inside the hole.
        pathEllipse(cr, 0, 0, s * 0.9, s);
        setRgb(cr, {1, 1, 1});
        cairo_fill_preserve(cr);
        setRgb(cr, {0.3, 0.15, 0.2});
        cairo_set_line_width(cr, std::max(1.5, s * 0.12));
        cairo_stroke(cr);
        cairo_restore(cr);
        return;
    }
    if (role == "pupil")
    {
        cairo_save(cr);
        r.at(x, y, rot);
        pathEllipse(cr, 0, 0, s * 0.85, s);
        fillShaded(p, eyes, 0.4);
        pathEllipse(cr, 0, s * 0.05, s * 0.45, s * 0.52);
        fillFlat(cr, {0.08, 0.04, 0.1});
        // Negative y is up in this frame, so the highlight sits at the upper left, over both the
        // iris and the dark centre.
        pathEllipse(cr, -s * 0.32, -s * 0.38, s * 0.3, s * 0.26);
        fillFlat(cr, {1, 1, 1});
        cairo_restore(cr);
        return;
    }
    if (role == "eye")
    {
        // A whole eye (white, iris, lashes), open or closed.
        cairo_save(cr);
        r.at(x, y, rot);
        drawEye(p, 0, 0, s * 0.85, s, eyes, mood != "closed", true);
        cairo_restore(cr);
        return;
    }
    if (role == "lid")
    {
        // Blink frames: 0 open (lash line only), 1 half closed, 2 closed.
        const int frame = prm.integer("frame", 0);
        cairo_save(cr);
        r.at(x, y, rot);
        if (frame > 0)
        {
            // A nested save keeps the clip to the skin cover alone. The lash line below reaches
            // 0.95 of s to each side and its round ends would be trimmed if the clip were still
            // active.
            cairo_save(cr);
            pathEllipse(cr, 0, 0, s * 1.0, s * 1.1);
            cairo_clip(cr);
            // edge is the cover's lower border, measured from the eye's centre. For s 20 the
            // rectangle starts at -24; frame 1 ends it at 0, covering the upper half, and frame 2
            // ends it at 24, past the clip's lowest point at 22.
            const double edge = frame == 1 ? 0.0 : s * 1.2;
            cairo_rectangle(cr, -s * 1.2, -s * 1.2, s * 2.4, edge + s * 1.2);
            fillShaded(p, skin, 0.0);
            cairo_restore(cr);
        }
        setRgb(cr, {0.2, 0.1, 0.12});
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, std::max(2.0, s * 0.2));
        // ly is the base height of the lash line, y down. For s 20, frame 0 has its ends at -10
        // and bows upwards, frame 1 lies almost flat along the cover's edge, and frame 2 has its
        // ends at 7 and sags to about 14.5.
        const double ly = frame == 0 ? -s * 0.95 : frame == 1 ? 0.0 : s * 0.35;
        cairo_move_to(cr, -s * 0.95, ly + (frame == 0 ? s * 0.45 : 0));
        cairo_curve_to(cr, -s * 0.4, ly + (frame == 2 ? s * 0.5 : -s * 0.1), s * 0.4, ly + (frame == 2 ? s * 0.5 : -s * 0.1),
                       s * 0.95, ly + (frame == 0 ? s * 0.45 : 0));
        cairo_stroke(cr);
        cairo_restore(cr);
        return;
    }
    if (role == "brows")
    {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setRgb(cr, darker(hair, 0.45));
        for (int b = 0; b < 2; ++b)
        {
            const double bxp = b == 0 ? r.n("x1") : r.n("x2"), byp = b == 0 ? r.n("y1") : r.n("y2");
            const double side = b == 0 ? -1 : 1;
            double tilt = 0, arch = s * 0.25, lift = 0;
            if (mood == "sad")
                tilt = side * -0.35;
            else if (mood == "happy")
                arch = s * 0.45, lift = s * 0.15;
            else if (mood == "tired")
                tilt = side * 0.15, lift = -s * 0.2;
            else if (mood == "weird")
                lift = b == 0 ? s * 0.35 : -s * 0.1, tilt = b == 0 ? 0 : side * 0.3;
            cairo_save(cr);
            // lift is added in root space, where up is positive, while arch is negated in the
            // curve because the local frame has y down.
            r.at(bxp, byp + lift, rot + tilt);
            cairo_set_line_width(cr, s * 0.22);
            cairo_move_to(cr, -s * 0.6, 0);
            cairo_curve_to(cr, -s * 0.2, -arch, s * 0.2, -arch, s * 0.6, 0);
            cairo_restore(cr);
            cairo_stroke(cr);
        }
        if (mood == "tired")
        {
            // Heavy lids over both eyes.
            for (int b = 0; b < 2; ++b)
            {
                cairo_save(cr);
                // The lids are placed from the brow points, not from the eyes: 0.9 of s lower in
                // root space, so a brow at 300 with s 20 puts the lid's centre at 282.
                r.at(b == 0 ? r.n("x1") : r.n("x2"), (b == 0 ? r.n("y1") : r.n("y2")) - s * 0.9, rot);
                pathEllipse(cr, 0, 0, s * 0.75, s * 0.35);
                fillShaded(p, skin, 0.6);
                cairo_restore(cr);
            }
        }
        return;
    }
    if (role == "mouth")
    {
        cairo_save(cr);
        r.at(x, y, rot);
        // Only the tired and weird mouths are shaped here; other moods go on to drawMouth, which
        // receives the mood's name.
        if (mood == "tired")
        {
            pathEllipse(cr, 0, 0, s * 0.25, s * 0.3);
            fillShaded(p, {0.7, 0.2, 0.3}, 0.6);
        }
        else if (mood == "weird")
        {
            cairo_move_to(cr, -s * 0.5, 0);
            cairo_curve_to(cr, -s * 0.25, -s * 0.25, 0, s * 0.25, s * 0.25, 0);
            cairo_curve_to(cr, s * 0.35, -s * 0.1, s * 0.45, -s * 0.1, s * 0.5, 0);
            setRgb(cr, {0.6, 0.2, 0.3});
            cairo_set_line_width(cr, s * 0.14);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
        else
            drawMouth(p, 0, 0, s, mood);
        cairo_restore(cr);
        return;
    }
    if (role == "nose")
    {
        cairo_save(cr);
        r.at(x, y, rot);
        pathEllipse(cr, 0, 0, s * 0.3, s * 0.22);
        fillFlat(cr, darker(skin, 0.2));
        cairo_restore(cr);
        // The nose picture can carry the blush as well, with the same keys and shape as the head.
        // Give the cheeks to one of the two, or the translucent colour builds up where they
        // overlap.
        double cx1, cy1, cr1 = 10;
        for (const char* key : {"cheek1", "cheek2"})
            if (r.triple(key, cx1, cy1, cr1))
            {
                cairo_save(cr);
                r.at(cx1, cy1, rot);
                pathEllipse(cr, 0, 0, cr1, cr1 * 0.6);
                fillFlat(cr, {1.0, 0.5, 0.55}, 0.45);
                cairo_restore(cr);
            }
        return;
    }
    if (role == "tint")
    {
        // Soft make-up colour (eye shadow, glow) in spots spot1.. given as x,y,r.
        for (const char* key : {"spot1", "spot2", "spot3"})
        {
            double sx1, sy1, sr = 20;
            // Spots are independent: a missing one is skipped and the later ones are still read.
            if (!r.triple(key, sx1, sy1, sr))
                continue;
            cairo_save(cr);
            r.at(sx1, sy1, rot);
            // Shrinks the work to a unit circle, so the gradient and the arc both use radius 1.
            // With sr 20 and the default squash the spot reaches 20 sideways, before k, and 11 up
            // and down. The scale must precede cairo_set_source, which fixes the pattern to the
            // matrix in force at that moment.
            cairo_scale(cr, sr, sr * r.n("squash", 0.55));
            cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
            cairo_pattern_add_color_stop_rgba(g, 0, color.r, color.g, color.b, r.n("alpha", 0.75));
            cairo_pattern_add_color_stop_rgba(g, 0.6, color.r, color.g, color.b, r.n("alpha", 0.75) * 0.6);
            cairo_pattern_add_color_stop_rgba(g, 1, color.r, color.g, color.b, 0);
            cairo_set_source(cr, g);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
            cairo_restore(cr);
            // The frame is already restored, so the sparkle is placed in picture pixels and is
            // neither squashed nor widened: for sr 20 it sits 6 right of and 4 above the spot's
            // centre.
            if (prm.has("sparkle"))
                drawSparkle(cr, r.px(sx1 + sr * 0.3), r.py(sy1 + sr * 0.2), sr * 0.25, {1, 1, 1}, 0.9);
        }
        return;
    }
    if (role == "fringe" || role == "hairback")
    {
        const std::string style = prm.str("style", "long");
        cairo_save(cr);
        r.at(x, y, rot);
        if (role == "fringe")
            drawHairFront(p, 0, 0, s, hair, style);
        else
            drawHairBack(p, 0, 0, s, hair, style);
        if (role == "fringe" && prm.has("tiara"))
        {
            pathStar(cr, 0, -s * 1.02, s * 0.2, s * 0.09, 5);
            fillShaded(p, {1, 0.85, 0.3}, 0.7);
        }
        cairo_restore(cr);
        return;
    }
    if (role == "torso")
    {
        // Neck (nx, ny) down to the hem (x, hy) with a skirt hw wide; legs and shoes down to fy.
        const double nx = r.n("nx"), ny = r.n("ny"), hy = r.n("hy"), hw = r.n("hw", 80), fy = r.n("fy", hy - 40);
        // sw is the half-width at the shoulders and wy the waist height. By default the waist is
        // the middle between neck and hem, raised by 15% of that distance: neck 200 and hem 100
        // give 165.
        const double sw = r.n("sw", 40), wy = r.n("wy", (ny + hy) / 2 + (ny - hy) * 0.15);
        // Painting order does the hiding: legs, arms and neck come first and the dress covers
        // their inner ends. The legs therefore start 10 above the hem. hw is measured from x to
        // each side, so the skirt spans twice hw.
        for (int side = -1; side <= 1; side += 2)
            if (!prm.has("nolegs"))
            {
                limb(r, x + side * hw * 0.22, hy + 10, x + side * hw * 0.25, fy + 6, r.n("leg", 14), skin);
                cairo_save(cr);
                r.at(x + side * hw * 0.27, fy);
                pathEllipse(cr, side * 3, 0, r.n("leg", 14) * 0.9, r.n("leg", 14) * 0.5);
                fillShaded(p, darker(color, 0.1), 0.7);
                cairo_restore(cr);
            }
        if (prm.has("arms"))
            for (int side = -1; side <= 1; side += 2)
            {
                // Arms hang from the shoulders and bend out a little at the elbows.
                const double sx0 = nx + side * sw * 0.85, sy0 = ny - sw * 0.45;
                // The wrist hangs a little below the waist and the elbow halfway between shoulder
                // and wrist in height. With sw 40 the shoulder, elbow and wrist lie 34, 54 and 60
                // from nx. The two limbs share the elbow point, where their round caps close the
                // joint.
                const double hx1 = nx + side * sw * 1.5, hy1 = wy - sw * 0.3;
                limb(r, sx0, sy0, nx + side * sw * 1.35, (sy0 + hy1) / 2, r.n("arm", 14), skin);
                limb(r, nx + side * sw * 1.35, (sy0 + hy1) / 2, hx1, hy1, r.n("arm", 14), skin);
                cairo_save(cr);
                r.at(hx1, hy1);
                pathEllipse(cr, 0, 0, r.n("arm", 14) * 0.75, r.n("arm", 14) * 0.8);
                fillShaded(p, skin, 0.7);
                cairo_restore(cr);
            }
        cairo_save(cr);
        r.at(nx, ny);
        pathRoundRect(cr, -sw * 0.2, -4, sw * 0.4, sw * 0.5, sw * 0.15);
        fillShaded(p, skin, 0.7);
        cairo_restore(cr);
        cairo_t* c = cr;
        // The waist is centred halfway between neck and hem, so the dress leans smoothly when nx
        // and x differ.
        const double wx = (nx + x) / 2;
        // The outline runs from the left shoulder across the neckline, down the right side,
        // leftwards along the hem and up the left side. Each curve starts where the last one
        // ended, so moving an end point means moving the next curve's shape too.
        cairo_move_to(c, r.px(nx - sw), r.py(ny - sw * 0.35));
        cairo_curve_to(c, r.px(nx - sw * 0.3), r.py(ny), r.px(nx + sw * 0.3), r.py(ny), r.px(nx + sw), r.py(ny - sw * 0.35));
        cairo_curve_to(c, r.px(wx + sw * 0.9), r.py(wy + (ny - wy) * 0.4), r.px(wx + sw * 0.6), r.py(wy + 8), r.px(wx + sw * 0.6), r.py(wy));
        cairo_curve_to(c, r.px(x + hw * 0.7), r.py(wy - (wy - hy) * 0.4), r.px(x + hw), r.py(hy + (wy - hy) * 0.3), r.px(x + hw), r.py(hy));
        const int sc = 5;
        for (int q = 0; q < sc; ++q)
        {
            // The hem is split into equal scallops from right to left: hw 80 gives five of 32, the
            // last ending at x - 80, where the left side begins. The control points lie 12 below
            // the hem, so a scallop hangs 9 at its deepest.
            const double x0 = x + hw - q * 2 * hw / sc, x1 = x0 - 2 * hw / sc;
            cairo_curve_to(c, r.px(x0), r.py(hy - 12), r.px(x1), r.py(hy - 12), r.px(x1), r.py(hy));
        }
        cairo_curve_to(c, r.px(x - hw), r.py(hy + (wy - hy) * 0.3), r.px(x - hw * 0.7), r.py(wy - (wy - hy) * 0.4), r.px(wx - sw * 0.6), r.py(wy));
        cairo_curve_to(c, r.px(wx - sw * 0.6), r.py(wy + 8), r.px(wx - sw * 0.9), r.py(wy + (ny - wy) * 0.4), r.px(nx - sw), r.py(ny - sw * 0.35));
        cairo_close_path(c);
        fillShaded(p, color);
        cairo_save(cr);
        r.at(wx, wy);
        // The belt reaches 0.7 of sw to each side against the waist's 0.6, so it covers the join
        // between bodice and skirt.
        pathRoundRect(cr, -sw * 0.7, -5, sw * 1.4, 10, 5);
        fillShaded(p, lighter(color, 0.5), 0.6);
        drawStar(p, 0, 0, 9, {1, 0.85, 0.3});
        cairo_restore(cr);
        return;
    }
    if (role == "wings")
    {
        const int frames = prm.integer("frames", 1);
        // Runs from 0 on the first frame to 1 on the last: four frames give 0, 1/3, 2/3 and 1. A
        // single frame stays at 0, which also avoids dividing by zero.
        const double phase = frames > 1 ? prm.integer("frame", 0) / double(frames - 1) : 0;
        const double len = r.n("len", 120);
        // dip: the wings flap by dipping round their roots instead of folding in, for a sister whose
        // head or hair would hide folded wings.
        const bool dip = prm.has("dip");
        for (int dir = -1; dir <= 1; dir += 2)
        {
            cairo_save(cr);
            r.at(x, y);
            // Multiplying by dir mirrors the turn, so both tips go down together, by 0.3 radians
            // at the last frame. The fold passed to drawWing is then held to 0.2 instead of 0.9.
            if (dip)
                cairo_rotate(cr, dir * 0.3 * phase);
            // A given tint colours both wings; otherwise the left and right get different pastel
            // shades.
            const Rgb tint = prm.color("tint", dir < 0 ? Rgb{0.75, 0.85, 1.0} : Rgb{0.85, 0.75, 1.0});
            drawWing(p, dir * 6, 0, len, dir, phase * (dip ? 0.2 : 0.9), tint);
            cairo_restore(cr);
        }
        return;
    }
    if (role == "shadow")
    {
        // No local frame is entered here, so k is applied to the horizontal radius by hand.
        softShadow(cr, r.px(x), r.py(y), r.n("rx", 80) * k, r.n("ry", 16), 0.4);
        return;
    }
    if (role == "basket")
    {
        cairo_save(cr);
        r.at(x, y);
        // Lends the item painter a smaller pen on the same context, 2s by 1.6s. The shift by half
        // that size centres it on (x, y): for s 20 the area is 40 by 32, moved by -20 and -16.
        Pen sub{cr, s * 2, s * 1.6, p.line};
        cairo_translate(cr, -s, -s * 0.8);
        Params bp("kind=tool tool=basket");
        paintItem(sub, bp);
        cairo_restore(cr);
        return;
    }
}

} // namespace assetgen
