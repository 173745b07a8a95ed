// Dress sewing: the tools whose tip must lie where the scene's eraser lands, and the sister's body,
// drawn in her character layer's space (y up) like the rig parts. The layer is squeezed to 0.75
// horizontally, so shapes are widened by k to look round on screen.
#include "Fairy.h"
#include "Painters.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace assetgen
{

namespace
{

const Rgb kSkin{1.0, 0.86, 0.76};

// The needle: its point at (tipx, tipy) from the picture's centre (y up), its eye at the far end.
void needle(const Pen& p, const Params& prm)
{
    cairo_t* cr = p.cr;
    const double cx = p.w / 2, cy = p.h / 2;
    const double tx = cx + prm.num("tipx", -90), ty = cy - prm.num("tipy", -80);
    const double ex = p.w - (tx + 2), ey = p.h - (ty - 2); // the eye end, mirrored through the centre
    const double thick = std::min(p.w, p.h) * 0.07;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // A tapering shaft: wide at the eye, a sharp point at the tip.
    const double dx = ex - tx, dy = ey - ty, len = std::hypot(dx, dy);
    const double nx = -dy / len, ny = dx / len;
    cairo_move_to(cr, tx, ty);
    cairo_line_to(cr, ex + nx * thick * 0.5, ey + ny * thick * 0.5);
    cairo_arc(cr, ex, ey, thick * 0.5, std::atan2(ny, nx), std::atan2(ny, nx) + M_PI);
    cairo_close_path(cr);
    fillShaded(p, {0.82, 0.86, 0.9}, 0.6);
    // The eye, with a loop of thread through it.
    pathEllipse(cr, ex - dx / len * thick * 0.9, ey - dy / len * thick * 0.9, thick * 0.16, thick * 0.16);
    fillFlat(cr, {0.3, 0.3, 0.35});
    const Rgb thread = prm.color("color", {1.0, 0.44, 0.66});
    setRgb(cr, thread);
    cairo_set_line_width(cr, thick * 0.22);
    cairo_move_to(cr, ex - dx / len * thick * 0.9, ey - dy / len * thick * 0.9);
    cairo_curve_to(cr, ex + thick * 1.5, ey + thick * 2.5, ex - thick * 2.5, ey + thick * 3.5, ex - thick * 3.2, ey + thick * 1.2);
    cairo_stroke(cr);
    // A glint near the point so the sharp end reads as the working end.
    drawSparkle(cr, tx + dx * 0.08 + nx * thick, ty + dy * 0.08 + ny * thick, thick * 0.6, {1, 1, 1}, 0.8);
}

// The wand: its star's centre at (tipx, tipy) from the picture's centre (y up), the stick below it.
void wand(const Pen& p, const Params& prm)
{
    cairo_t* cr = p.cr;
    const Rgb c = prm.color("color", {0.78, 0.42, 1.0});
    const double cx = p.w / 2, cy = p.h / 2;
    const double sx = cx + prm.num("tipx", 0), sy = cy - prm.num("tipy", 70);
    const double r = prm.num("star", 0.22) * p.w;
    const double bx = cx - p.w * 0.08, by = p.h - p.w * 0.08; // the handle's end
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int pass = 0; pass < 2; ++pass)
    {
        cairo_move_to(cr, bx, by);
        cairo_line_to(cr, sx, sy + r * 0.5);
        setRgb(cr, pass == 0 ? darker(c, 0.5) : c);
        cairo_set_line_width(cr, p.w * (pass == 0 ? 0.1 : 0.065));
        cairo_stroke(cr);
    }
    // Stripes round the stick, like a sweet.
    setRgb(cr, lighter(c, 0.6));
    cairo_set_line_width(cr, p.w * 0.03);
    for (double t = 0.15; t < 0.85; t += 0.14)
    {
        const double x = bx + (sx - bx) * t, y = by + (sy + r * 0.5 - by) * t;
        cairo_move_to(cr, x - p.w * 0.03, y + p.w * 0.015);
        cairo_line_to(cr, x + p.w * 0.03, y - p.w * 0.015);
    }
    cairo_stroke(cr);
    drawStar(p, sx, sy, r, {1, 0.85, 0.2});
    drawSparkle(cr, sx + r * 1.05, sy - r * 0.85, r * 0.3, {1, 1, 0.8});
    drawSparkle(cr, sx - r * 1.1, sy - r * 0.4, r * 0.22, {1, 1, 0.8});
}

// Everything of the sister below her head that the dress does not cover: wings behind her back,
// shoulders and neck above the neckline, arms out of the sleeves with hands, legs and shoes under the hem.
struct Body
{
    const Pen& p;
    double bx, top, k;
    double px(double x) const { return x - bx; }
    double py(double y) const { return top - y; }
};

void limb(const Body& b, double x1, double y1, double x2, double y2, double width, Rgb c)
{
    cairo_t* cr = b.p.cr;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int pass = 0; pass < 2; ++pass)
    {
        cairo_move_to(cr, b.px(x1), b.py(y1));
        cairo_line_to(cr, b.px(x2), b.py(y2));
        setRgb(cr, pass == 0 ? darker(c, 0.45) : c);
        cairo_set_line_width(cr, pass == 0 ? width + b.p.line * 2 : width);
        cairo_stroke(cr);
    }
}

void blob(const Body& b, double x, double y, double rx, double ry, Rgb c)
{
    cairo_save(b.p.cr);
    cairo_translate(b.p.cr, b.px(x), b.py(y));
    cairo_scale(b.p.cr, b.k, 1);
    pathEllipse(b.p.cr, 0, 0, rx, ry);
    fillShaded(b.p, c, 0.7);
    cairo_restore(b.p.cr);
}

void body(const Pen& p, const Params& prm)
{
    cairo_t* cr = p.cr;
    const double k = prm.num("k", 1 / 0.75);
    const Body b{p, prm.num("bx"), prm.num("by") + p.h, k};
    const double x = prm.num("x", 593);                    // the body's middle
    const double ny = prm.num("ny", 412);                  // the chin
    const double sy = prm.num("sy", 372);                  // the shoulders
    const double sw = prm.num("sw", 62);                   // half the shoulders' width, on screen
    const double hy = prm.num("hy", 100);                  // the hem, where the legs come out
    const double fy = prm.num("fy", -150);                 // the shoes
    const Rgb shoes = prm.color("shoes", {0.62, 0.45, 0.95});
    const Rgb tint = prm.color("wings_tint", {0.86, 0.8, 1.0});

    // Wings from between the shoulders, swept up and out, as on the title screen.
    if (prm.has("wings"))
    {
        cairo_save(cr);
        cairo_translate(cr, b.px(x), b.py(sy - 10));
        cairo_scale(cr, k, 1);
        drawWing(p, -8, 0, prm.num("wing", 170), -1, 0.1, tint);
        drawWing(p, 8, 0, prm.num("wing", 170), 1, 0.1, tint);
        cairo_restore(cr);
    }
    // Legs with shoes under the hem.
    for (int side = -1; side <= 1; side += 2)
    {
        const double lx = x + side * 22 * k;
        limb(b, lx, hy + 30, lx + side * 3 * k, fy + 14, 17 * k, kSkin);
        cairo_save(cr);
        cairo_translate(cr, b.px(lx + side * 6 * k), b.py(fy + 6));
        cairo_scale(cr, k, 1);
        pathEllipse(cr, side * 4, 0, 15, 9);
        fillShaded(p, shoes, 0.7);
        gloss(cr, side * 2, -3, 6, 2, 0.6);
        cairo_restore(cr);
    }
    // Arms from the shoulders, out of the sleeves, bent so the hands rest beside the skirt.
    for (int side = -1; side <= 1; side += 2)
    {
        const double shx = x + side * sw * k, shy = sy - 6;
        const double elx = x + side * (sw + 34) * k, ely = sy - 78;
        const double hx = x + side * (sw + 46) * k, hy1 = sy - 146;
        limb(b, shx, shy, elx, ely, 19 * k, kSkin);
        limb(b, elx, ely, hx, hy1, 17 * k, kSkin);
        blob(b, hx, hy1 - 6, 11, 13, kSkin);
        // A thumb on the side towards the body.
        blob(b, hx - side * 9 * k, hy1 + 2, 4.5, 6, kSkin);
    }
    // Shoulders and neck above the neckline (the dress covers the rest).
    cairo_save(cr);
    cairo_translate(cr, b.px(x), b.py(sy));
    cairo_scale(cr, k, 1);
    cairo_move_to(cr, -sw - 8, 12);
    cairo_curve_to(cr, -sw, -22, -26, -26, -14, -34);
    cairo_line_to(cr, -14, -(ny - sy) - 8);
    cairo_line_to(cr, 14, -(ny - sy) - 8);
    cairo_line_to(cr, 14, -34);
    cairo_curve_to(cr, 26, -26, sw, -22, sw + 8, 12);
    cairo_close_path(cr);
    fillShaded(p, kSkin, 0.7);
    cairo_restore(cr);
}

std::vector<double> numbers(const std::string& list)
{
    std::vector<double> v;
    std::size_t at = 0;
    while (at < list.size())
    {
        const std::size_t end = std::min(list.find(',', at), list.size());
        v.push_back(std::atof(list.substr(at, end - at).c_str()));
        at = end + 1;
    }
    return v;
}

// A cut panel of the skirt between two seams (pts1 left, pts2 right, waist first), in the sewing
// table's space. out1 / out2 move the left / right edge sideways, growing from the waist to the hem,
// so the outer panels are skirt panels rather than slivers; the hem is scalloped. With `bodice`
// the panel also carries the dress's top with its puffed sleeves, so the pieces make a whole dress.
void panel(const Pen& p, const Params& prm)
{
    cairo_t* cr = p.cr;
    const double bx = prm.num("bx"), top = prm.num("by") + p.h;
    auto px = [&](double x) { return x - bx; };
    auto py = [&](double y) { return top - y; };
    std::vector<double> a = numbers(prm.str("pts1")), b = numbers(prm.str("pts2"));
    if (a.size() < 4 || b.size() < 4)
        return;
    const double out1 = prm.num("out1"), out2 = prm.num("out2");
    for (std::size_t q = 0; q + 1 < a.size(); q += 2)
        a[q] += out1 * (0.15 + 0.85 * q / (a.size() - 2));
    for (std::size_t q = 0; q + 1 < b.size(); q += 2)
        b[q] += out2 * (0.15 + 0.85 * q / (b.size() - 2));
    const Rgb color = prm.color("color", {1.0, 0.56, 0.78});
    cairo_new_path(cr);
    for (std::size_t q = 0; q + 1 < a.size(); q += 2)
        cairo_line_to(cr, px(a[q]), py(a[q + 1]));
    // The hem from the left seam's end to the right one's, in scallops.
    const double hx0 = a[a.size() - 2], hy0 = a[a.size() - 1], hx1 = b[b.size() - 2], hy1 = b[b.size() - 1];
    const int scallops = std::max(1, static_cast<int>(std::hypot(hx1 - hx0, hy1 - hy0) / 34));
    for (int i = 0; i < scallops; ++i)
    {
        const double t0 = double(i) / scallops, t1 = double(i + 1) / scallops, tm = (t0 + t1) / 2;
        const double mx = hx0 + (hx1 - hx0) * tm, my = hy0 + (hy1 - hy0) * tm - 9;
        cairo_curve_to(cr, px(hx0 + (hx1 - hx0) * t0), py(hy0 + (hy1 - hy0) * t0 - 9), px(mx), py(my - 3),
                       px(hx0 + (hx1 - hx0) * t1), py(hy0 + (hy1 - hy0) * t1));
    }
    for (std::size_t q = b.size(); q >= 2; q -= 2)
        cairo_line_to(cr, px(b[q - 2]), py(b[q - 1]));
    cairo_close_path(cr);
    if (prm.has("bodice"))
    {
        // Waist to shoulders above the middle of the two seams' tops, sleeves at the shoulders.
        const double wx = (a[0] + b[0]) / 2, wy = std::max(a[1], b[1]) - 4;
        const double hw = prm.num("waist", 34), sh = prm.num("shoulders", 52), h = prm.num("height", 78);
        cairo_new_sub_path(cr);
        cairo_move_to(cr, px(wx - hw), py(wy));
        cairo_curve_to(cr, px(wx - hw - 6), py(wy + h * 0.5), px(wx - sh), py(wy + h * 0.8), px(wx - sh), py(wy + h));
        cairo_curve_to(cr, px(wx - sh * 0.4), py(wy + h - 14), px(wx + sh * 0.4), py(wy + h - 14), px(wx + sh), py(wy + h));
        cairo_curve_to(cr, px(wx + sh), py(wy + h * 0.8), px(wx + hw + 6), py(wy + h * 0.5), px(wx + hw), py(wy));
        cairo_close_path(cr);
        for (int side = -1; side <= 1; side += 2)
        {
            cairo_new_sub_path(cr);
            pathEllipse(cr, px(wx + side * (sh + 4)), py(wy + h - 6), 20, 15);
        }
    }
    if (prm.has("outline"))
    {
        setRgb(cr, darker(color, 0.3), 0.3);
        cairo_fill_preserve(cr);
        const double dash[] = {7, 6};
        cairo_set_dash(cr, dash, 2, 0);
        setRgb(cr, {1, 1, 1}, 0.95);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
        return;
    }
    cairo_path_t* path = cairo_copy_path(cr);
    fillShaded(p, color, 1.0, true);
    cairo_save(cr);
    cairo_clip(cr);
    for (double yy = 8; yy < p.h; yy += 18)
        for (double xx = 8 + (int(yy / 18) % 2) * 9; xx < p.w; xx += 18)
        {
            pathEllipse(cr, xx, yy, 3.2, 3.2);
            fillFlat(cr, lighter(color, 0.6), 0.9);
        }
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    cairo_path_destroy(path);
    setRgb(cr, darker(color, 0.6));
    cairo_set_line_width(cr, p.line);
    cairo_stroke(cr);
}

// The six seams through the points of pts1, pts2, ... in the table's space. Still to sew: white dashes
// on a band of the fabric's colour wide enough to hide the sewn thread drawn under it; sewn: a solid
// thread with its stitches.
void seams(const Pen& p, const Params& prm)
{
    cairo_t* cr = p.cr;
    const double bx = prm.num("bx"), top = prm.num("by") + p.h;
    const bool done = prm.has("done");
    const Rgb color = prm.color("color", {0.35, 0.55, 1.0});
    const Rgb under = prm.color("under", {1.0, 0.62, 0.82});
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (int k = 1; k <= 9; ++k)
    {
        const std::vector<double> v = numbers(prm.str("pts" + std::to_string(k)));
        if (v.size() < 4)
            continue;
        cairo_new_path(cr);
        for (std::size_t q = 0; q + 1 < v.size(); q += 2)
            cairo_line_to(cr, v[q] - bx, top - v[q + 1]);
        const double dash[] = {done ? 9.0 : 6.0, done ? 4.0 : 7.0};
        if (done)
        {
            setRgb(cr, darker(color, 0.4));
            cairo_set_line_width(cr, 6);
            cairo_stroke_preserve(cr);
            setRgb(cr, color);
            cairo_set_line_width(cr, 3.5);
        }
        else
        {
            setRgb(cr, under);
            cairo_set_line_width(cr, 9);
            cairo_stroke_preserve(cr);
            setRgb(cr, color, 0.95);
            cairo_set_line_width(cr, 3.5);
        }
        cairo_set_dash(cr, dash, 2, 0);
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
    }
}

} // namespace

void paintSewing(const Pen& p, const Params& prm)
{
    const std::string kind = prm.str("kind");
    if (kind == "needle")
        needle(p, prm);
    else if (kind == "wand")
        wand(p, prm);
    else if (kind == "body")
        body(p, prm);
    else if (kind == "panel")
        panel(p, prm);
    else if (kind == "seams")
        seams(p, prm);
}

} // namespace assetgen
