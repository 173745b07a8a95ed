// The winged pony: a whole figure for the map, and its parts for the care scene.
#include "Fairy.h"
#include "Painters.h"

#include <cmath>
#include <cstdio>

namespace assetgen
{

namespace
{

const Rgb kCoat{1.0, 0.92, 0.97}, kMane{0.75, 0.5, 0.95}, kMane2{1.0, 0.55, 0.75}, kHoof{0.75, 0.55, 0.8};

void mane(const Pen& p, double x, double y, double s, double dir)
{
    for (int k = 0; k < 5; ++k)
    {
        pathEllipse(p.cr, x + dir * k * s * 0.22, y + k * s * 0.3, s * 0.38, s * 0.3);
        fillShaded(p, k % 2 ? kMane2 : kMane);
    }
}

void ponyFigure(const Pen& p, double ox, double oy, double s, bool eyesOpen, const std::string& mood, double wing, bool dusty)
{
    // s = body length; the pony faces right. (ox, oy) = middle of the body.
    cairo_t* cr = p.cr;
    const Rgb coat = dusty ? mix(kCoat, {0.6, 0.5, 0.4}, 0.35) : kCoat;
    // Tail.
    cairo_move_to(cr, ox - s * 0.45, oy - s * 0.1);
    cairo_curve_to(cr, ox - s * 0.8, oy - s * 0.2, ox - s * 0.85, oy + s * 0.3, ox - s * 0.6, oy + s * 0.5);
    cairo_curve_to(cr, ox - s * 0.6, oy + s * 0.2, ox - s * 0.55, oy + s * 0.05, ox - s * 0.42, oy + s * 0.05);
    cairo_close_path(cr);
    fillShaded(p, kMane);
    // Far wing.
    drawWing(p, ox - s * 0.05, oy - s * 0.2, s * 0.55, -1, wing, {0.85, 0.8, 1.0});
    // Legs.
    for (int k = 0; k < 4; ++k)
    {
        const double lx = ox + (k < 2 ? -s * 0.3 : s * 0.25) + (k % 2) * s * 0.1;
        pathRoundRect(cr, lx - s * 0.05, oy + s * 0.1, s * 0.1, s * 0.42, s * 0.04);
        fillShaded(p, k % 2 ? coat : darker(coat, 0.08));
        pathRoundRect(cr, lx - s * 0.06, oy + s * 0.46, s * 0.12, s * 0.08, s * 0.03);
        fillShaded(p, kHoof);
    }
    // Body.
    pathEllipse(cr, ox, oy, s * 0.5, s * 0.26);
    fillShaded(p, coat);
    // Neck and head.
    cairo_move_to(cr, ox + s * 0.25, oy - s * 0.1);
    cairo_curve_to(cr, ox + s * 0.35, oy - s * 0.45, ox + s * 0.5, oy - s * 0.55, ox + s * 0.58, oy - s * 0.55);
    cairo_line_to(cr, ox + s * 0.62, oy - s * 0.3);
    cairo_curve_to(cr, ox + s * 0.55, oy - s * 0.15, ox + s * 0.5, oy, ox + s * 0.4, oy + s * 0.05);
    cairo_close_path(cr);
    fillShaded(p, coat);
    const double hx = ox + s * 0.62, hy = oy - s * 0.58;
    pathEllipse(cr, hx, hy, s * 0.22, s * 0.19);
    fillShaded(p, coat);
    pathEllipse(cr, hx + s * 0.16, hy + s * 0.07, s * 0.12, s * 0.09);
    fillShaded(p, {1, 0.82, 0.88});
    pathEllipse(cr, hx + s * 0.2, hy + s * 0.05, s * 0.015, s * 0.012);
    fillFlat(cr, {0.5, 0.3, 0.4});
    // Ear and horn.
    cairo_move_to(cr, hx - s * 0.06, hy - s * 0.14);
    cairo_line_to(cr, hx - s * 0.02, hy - s * 0.3);
    cairo_line_to(cr, hx + s * 0.05, hy - s * 0.15);
    cairo_close_path(cr);
    fillShaded(p, coat);
    cairo_move_to(cr, hx + s * 0.04, hy - s * 0.15);
    cairo_line_to(cr, hx + s * 0.14, hy - s * 0.42);
    cairo_line_to(cr, hx + s * 0.12, hy - s * 0.13);
    cairo_close_path(cr);
    fillShaded(p, {1, 0.85, 0.35});
    mane(p, hx - s * 0.12, hy - s * 0.16, s * 0.22, -0.8);
    drawEye(p, hx + s * 0.02, hy - s * 0.02, s * 0.05, s * 0.065, {0.45, 0.3, 0.75}, eyesOpen, true);
    drawMouth(p, hx + s * 0.15, hy + s * 0.12, s * 0.07, mood);
    pathEllipse(cr, hx - s * 0.04, hy + s * 0.07, s * 0.04, s * 0.025);
    fillFlat(cr, {1, 0.55, 0.65}, 0.5);
    // Near wing.
    drawWing(p, ox + s * 0.05, oy - s * 0.15, s * 0.6, -1, wing, {0.8, 0.9, 1.0});
    if (dusty)
    {
        Rng rng(12);
        for (int k = 0; k < 14; ++k)
        {
            pathEllipse(cr, ox + rng.range(-s * 0.4, s * 0.4), oy + rng.range(-s * 0.15, s * 0.2), s * 0.05, s * 0.035);
            fillFlat(cr, {0.55, 0.42, 0.28}, 0.6);
        }
    }
}

} // namespace

void paintPony(const Pen& p, const Params& prm)
{
    const std::string part = prm.str("part", "whole");
    cairo_t* cr = p.cr;
    const double w = p.w, h = p.h;
    const Rgb tint = prm.color("color", kCoat);
    if (part == "whole")
    {
        // Small enough that the tail and the raised head stay inside the box.
        const double s = std::min(w * 0.5, h * 0.68);
        ponyFigure(p, w * 0.42, h * 0.55, s, prm.integer("open", 1) != 0, prm.str("mood", "happy"), prm.num("wing_phase", 0),
                   prm.has("dusty"));
        return;
    }
    if (part == "body")
    {
        // Body with legs and tail, facing left: the neck rises to the head picture at (nx, ny) (fractions).
        const double s = w * 0.62;
        const double ox = w * 0.56, oy = h * 0.55;
        const double nx = w * prm.num("nx", 0.23), ny = h * prm.num("ny", 0.08);
        cairo_move_to(cr, ox + s * 0.45, oy - s * 0.05);
        cairo_curve_to(cr, ox + s * 0.65, oy - s * 0.1, ox + s * 0.62, oy + s * 0.3, ox + s * 0.5, oy + s * 0.55);
        cairo_curve_to(cr, ox + s * 0.5, oy + s * 0.2, ox + s * 0.5, oy + s * 0.05, ox + s * 0.42, oy + s * 0.05);
        cairo_close_path(cr);
        fillShaded(p, kMane);
        for (int k = 0; k < 4; ++k)
        {
            const double lx = ox + (k < 2 ? s * 0.3 : -s * 0.24) - (k % 2) * s * 0.1;
            pathRoundRect(cr, lx - s * 0.05, oy + s * 0.1, s * 0.1, s * 0.42, s * 0.04);
            fillShaded(p, k % 2 ? tint : darker(tint, 0.08));
            pathRoundRect(cr, lx - s * 0.06, oy + s * 0.46, s * 0.12, s * 0.08, s * 0.03);
            fillShaded(p, kHoof);
        }
        // Neck from the chest up to the head.
        cairo_move_to(cr, ox - s * 0.42, oy + s * 0.02);
        cairo_curve_to(cr, ox - s * 0.5, oy - s * 0.2, nx - s * 0.12, ny + s * 0.35, nx - s * 0.1, ny + s * 0.1);
        cairo_line_to(cr, nx + s * 0.2, ny + s * 0.05);
        cairo_curve_to(cr, nx + s * 0.22, ny + s * 0.3, ox - s * 0.15, oy - s * 0.25, ox - s * 0.05, oy - s * 0.2);
        cairo_close_path(cr);
        fillShaded(p, tint);
        pathEllipse(cr, ox, oy, s * 0.5, s * 0.27);
        fillShaded(p, tint);
        gloss(cr, ox - s * 0.15, oy - s * 0.15, s * 0.2, s * 0.06, 0.4);
        return;
    }
    if (part == "face")
    {
        // Front view: the near eye is a hole showing the eye white and eyeball pictures behind the face;
        // the far eye is the blinking eye picture laid over it (hole=x,y,r in px).
        double ex = w * 0.33, ey = h * 0.54, er = 18;
        std::sscanf(prm.str("hole", "").c_str(), "%lf,%lf,%lf", &ex, &ey, &er);
        pathEllipse(cr, w * 0.5, h * 0.46, w * 0.45, h * 0.42);
        fillShaded(p, tint);
        pathEllipse(cr, w * 0.44, h * 0.81, w * 0.25, h * 0.155);
        fillShaded(p, {1, 0.84, 0.9}, 0.8);
        for (int s = -1; s <= 1; s += 2)
        {
            pathEllipse(cr, w * (0.44 + s * 0.09), h * 0.76, w * 0.022, h * 0.018);
            fillFlat(cr, {0.55, 0.3, 0.42});
            pathEllipse(cr, w * (0.44 + s * 0.33), h * 0.66, w * 0.07, h * 0.045);
            fillFlat(cr, {1, 0.55, 0.65}, 0.45);
        }
        mane(p, w * 0.2, h * 0.08, w * 0.24, -0.55);
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        pathEllipse(cr, ex, ey, er, er);
        cairo_fill(cr);
        cairo_restore(cr);
        // Same outline and lashes as the eye picture, so the two eyes match.
        pathEllipse(cr, ex, ey, er, er);
        setRgb(cr, {0.25, 0.12, 0.15});
        cairo_set_line_width(cr, std::max(1.2, er * 0.12));
        cairo_stroke(cr);
        setRgb(cr, {0.2, 0.1, 0.12});
        cairo_set_line_width(cr, std::max(1.5, er * 0.16));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_arc(cr, ex, ey + er * 0.15, er * 1.02, M_PI * 1.08, M_PI * 1.92);
        cairo_stroke(cr);
        return;
    }
    if (part == "eyewhite")
    {
        // Seen only through the face's eye hole: white with a soft shade under the lid.
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
        cairo_pattern_add_color_stop_rgb(g, 0, 0.86, 0.84, 0.92);
        cairo_pattern_add_color_stop_rgb(g, 0.45, 1, 1, 1);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        return;
    }
    if (part == "eyeball")
    {
        // Iris, pupil and glints round (at=x,y,r px), the eye hole's centre seen from this picture.
        double cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.5;
        std::sscanf(prm.str("at", "").c_str(), "%lf,%lf,%lf", &cx, &cy, &r);
        const Rgb iris = prm.color("eyes", {0.54, 0.35, 0.82});
        drawIris(cr, cx, cy, r, r, iris);
        return;
    }
    if (part == "ear")
    {
        cairo_move_to(cr, w * 0.15, h - p.line);
        cairo_curve_to(cr, w * 0.1, h * 0.4, w * 0.4, p.line, w * 0.5, p.line);
        cairo_curve_to(cr, w * 0.6, p.line, w * 0.9, h * 0.4, w * 0.85, h - p.line);
        cairo_close_path(cr);
        fillShaded(p, tint);
        pathEllipse(cr, w * 0.5, h * 0.6, w * 0.18, h * 0.28);
        fillFlat(cr, {1, 0.75, 0.85});
        return;
    }
    if (part == "horn")
    {
        cairo_move_to(cr, w * 0.2, h - p.line);
        cairo_line_to(cr, w * 0.5, p.line);
        cairo_line_to(cr, w * 0.8, h - p.line);
        cairo_close_path(cr);
        fillShaded(p, {1, 0.85, 0.35});
        setRgb(cr, {1, 1, 1}, 0.7);
        cairo_set_line_width(cr, p.line);
        for (int k = 1; k < 4; ++k)
        {
            cairo_move_to(cr, w * (0.2 + k * 0.06), h * (1 - k * 0.22));
            cairo_line_to(cr, w * (0.8 - k * 0.06), h * (1 - k * 0.22) - h * 0.06);
        }
        cairo_stroke(cr);
        return;
    }
    if (part == "wing")
    {
        // Wing frames: the swing grows with the frame index. Raised from its root at the bottom-left
        // corner, where the neck meets the back, so no feather runs out of the box.
        const double phase = (prm.integer("i", 1) - 1) / 2.0;
        const bool back = prm.has("back");
        cairo_save(cr);
        cairo_translate(cr, w * prm.num("rx", 0.1), h * prm.num("ry", 0.88));
        cairo_rotate(cr, -prm.num("lift", 0.6));
        drawWing(p, 0, 0, std::min(w, h) * prm.num("len", 0.8), 1, phase * 0.6, back ? Rgb{0.8, 0.75, 1.0} : Rgb{0.8, 0.9, 1.0});
        cairo_restore(cr);
        return;
    }
    if (part == "patch")
    {
        // A region of the coat (dusty, magic blue or combed shine) for the erase-to-reveal layers.
        const std::string look = prm.str("look", "coat");
        pathEllipse(cr, w / 2, h / 2, w / 2 - p.line, h / 2 - p.line);
        if (look == "magic")
        {
            cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, w / 2);
            cairo_pattern_add_color_stop_rgba(g, 0, 0.7, 0.8, 1.0, 0.8);
            cairo_pattern_add_color_stop_rgba(g, 1, 0.5, 0.6, 1.0, 0.0);
            cairo_set_source(cr, g);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
            Rng rng(hashString(prm.str("name")));
            for (int k = 0; k < 8; ++k)
                drawSparkle(cr, rng.range(w * 0.2, w * 0.8), rng.range(h * 0.2, h * 0.8), rng.range(4, 9), {1, 1, 1});
        }
        else if (look == "combed")
        {
            cairo_new_path(cr);
            setRgb(cr, kMane2, 0.9);
            cairo_set_line_width(cr, std::max(2.0, w * 0.04));
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            for (int k = 0; k < 6; ++k)
            {
                cairo_move_to(cr, w * (0.15 + k * 0.13), h * 0.15);
                cairo_curve_to(cr, w * (0.25 + k * 0.13), h * 0.45, w * (0.05 + k * 0.13), h * 0.6, w * (0.18 + k * 0.13), h * 0.9);
            }
            cairo_stroke(cr);
        }
        else if (look == "mane")
        {
            // Curly locks of the mane in its two colours.
            cairo_new_path(cr);
            for (int k = 0; k < 4; ++k)
            {
                // nape: down the right edge, so only the locks behind the back of the neck show.
                const bool nape = prm.has("nape");
                pathEllipse(cr, w * (nape ? 0.82 - 0.03 * k : 0.3 + 0.13 * k), h * (nape ? 0.2 + 0.2 * k : 0.3 + 0.14 * k),
                            w * (nape ? 0.14 : 0.22), h * (nape ? 0.16 : 0.2));
                fillShaded(p, k % 2 ? kMane2 : kMane);
            }
        }
        else if (look == "tail")
        {
            cairo_new_path(cr);
            cairo_move_to(cr, w * 0.15, h * 0.15);
            cairo_curve_to(cr, w * 0.9, h * 0.05, w * 0.95, h * 0.7, w * 0.6, h * 0.95);
            cairo_curve_to(cr, w * 0.65, h * 0.6, w * 0.5, h * 0.35, w * 0.15, h * 0.35);
            cairo_close_path(cr);
            fillShaded(p, kMane);
            cairo_move_to(cr, w * 0.2, h * 0.22);
            cairo_curve_to(cr, w * 0.7, h * 0.2, w * 0.8, h * 0.55, w * 0.62, h * 0.8);
            setRgb(cr, kMane2);
            cairo_set_line_width(cr, w * 0.06);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
        else
        {
            cairo_new_path(cr);
            pathEllipse(cr, w / 2, h / 2, w / 2 - p.line, h / 2 - p.line);
            fillShaded(p, tint, 0.0);
        }
        return;
    }
}

} // namespace assetgen
