// The winged unicorn pony of the care scene, drawn as one model in screen space (y up): every part
// picture knows where its centre sits on screen (cx, cy) and paints only its own piece, so the parts
// assemble into one pony facing left in three-quarter view.
#include "Painters.h"

#include <cmath>
#include <string>
#include <vector>

namespace assetgen
{

namespace
{

const Rgb kCoat{1.0, 0.94, 0.97}, kCoatShade{0.93, 0.82, 0.92}, kMuzzle{1.0, 0.86, 0.9};
const Rgb kHoof{0.66, 0.5, 0.82}, kOutline{0.45, 0.3, 0.5};
const Rgb kLilac{0.72, 0.5, 0.95}, kPink{1.0, 0.55, 0.78};
const Rgb kBlue{0.15, 0.55, 1.0}, kCyan{0.35, 0.85, 1.0};
const Rgb kGold{1.0, 0.82, 0.3};

// Screen space onto the picture: x right, y up, the picture's centre at (cx, cy).
struct Model
{
    cairo_t* cr;
    double line;
    void begin(const Pen& p, double cx, double cy) const
    {
        cairo_matrix_t m;
        cairo_matrix_init(&m, 1, 0, 0, -1, -(cx - p.w / 2), cy + p.h / 2);
        cairo_transform(p.cr, &m);
    }
};

void shade(cairo_t* cr, Rgb base, double outline, double alpha = 1.0, Rgb edge = kOutline)
{
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    // Lit from above: lighter at the top (the larger y).
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y1, 0, y0);
    const Rgb top = lighter(base, 0.35), bottom = darker(base, 0.12);
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 0.55, base.r, base.g, base.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, alpha);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    if (outline > 0)
    {
        setRgb(cr, edge, alpha);
        cairo_set_line_width(cr, outline);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    cairo_new_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double angle = 0)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

// A lock of hair: a curved leaf from (x0, y0) to (x1, y1), bulging sideways by `fat`.
void lock(cairo_t* cr, double x0, double y0, double x1, double y1, double fat, double bend)
{
    const double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
    const double nx = -dy / len, ny = dx / len;
    const double mx = (x0 + x1) / 2 + nx * bend, my = (y0 + y1) / 2 + ny * bend;
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, mx + nx * fat, my + ny * fat, mx + nx * fat, my + ny * fat, x1, y1);
    cairo_curve_to(cr, mx - nx * fat * 0.4, my - ny * fat * 0.4, mx - nx * fat * 0.4, my - ny * fat * 0.4, x0, y0);
    cairo_close_path(cr);
}

struct Lock
{
    double x0, y0, x1, y1, fat, bend;
};

// The hair pieces in screen space; the same locks make the plain, magic and combed looks.
const std::vector<Lock>& locksOf(const std::string& piece)
{
    static const std::vector<Lock> chest = {{392, 462, 330, 360, 22, -14}, {380, 452, 306, 392, 20, -10},
                                            {372, 430, 338, 322, 18, 10},  {396, 440, 352, 340, 16, 6}};
    static const std::vector<Lock> tail = {{728, 356, 770, 218, 26, -38}, {738, 350, 786, 236, 20, -30},
                                           {722, 346, 752, 212, 16, -26}};
    static const std::vector<Lock> top = {{300, 600, 352, 676, 22, -10}, {340, 622, 400, 690, 22, -8},
                                          {380, 628, 440, 676, 20, -6},  {418, 620, 452, 648, 14, -4}};
    static const std::vector<Lock> forelock = {{332, 640, 262, 560, 20, 14}, {318, 630, 250, 600, 16, 10},
                                               {340, 650, 290, 534, 16, 16}};
    static const std::vector<Lock> crest = {{430, 590, 470, 470, 26, -18}, {460, 540, 520, 430, 24, -14},
                                            {444, 570, 500, 452, 22, -16}, {410, 600, 440, 520, 20, -12}};
    if (piece == "tail")
        return tail;
    if (piece == "top")
        return top;
    if (piece == "forelock")
        return forelock;
    if (piece == "crest")
        return crest;
    return chest;
}

void drawLocks(const Model& m, const std::string& piece, const std::string& look, unsigned seed)
{
    cairo_t* cr = m.cr;
    const std::vector<Lock>& locks = locksOf(piece);
    for (std::size_t k = 0; k < locks.size(); ++k)
    {
        const Lock& l = locks[k];
        lock(cr, l.x0, l.y0, l.x1, l.y1, l.fat, l.bend);
        const bool odd = k % 2;
        if (look == "magic")
            shade(cr, odd ? kCyan : kBlue, m.line, 1.0, darker(kBlue, 0.5));
        else
            shade(cr, odd ? kPink : kLilac, m.line);
        if (look == "combed" || look == "magic")
        {
            // Shine: bright strands along each lock.
            for (int s = -1; s <= 1; ++s)
            {
                const double f = s * l.fat * 0.3;
                const double dx = l.x1 - l.x0, dy = l.y1 - l.y0, len = std::hypot(dx, dy);
                const double nx = -dy / len, ny = dx / len;
                cairo_move_to(cr, l.x0 + nx * f * 0.3, l.y0 + ny * f * 0.3);
                cairo_curve_to(cr, (l.x0 + l.x1) / 2 + nx * (l.bend + f), (l.y0 + l.y1) / 2 + ny * (l.bend + f),
                               (l.x0 + l.x1) / 2 + nx * (l.bend + f), (l.y0 + l.y1) / 2 + ny * (l.bend + f),
                               l.x1 - dx * 0.12, l.y1 - dy * 0.12);
            }
            setRgb(cr, {1, 1, 1}, look == "combed" ? 0.75 : 0.55);
            cairo_set_line_width(cr, m.line * 1.3);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
    }
    if (look == "combed" || look == "magic")
    {
        Rng rng(seed);
        for (const Lock& l : locks)
            for (int k = 0; k < 2; ++k)
            {
                const double t = rng.range(0.2, 0.8);
                drawSparkle(cr, l.x0 + (l.x1 - l.x0) * t, l.y0 + (l.y1 - l.y0) * t, rng.range(5, 9), {1, 1, 0.9});
            }
    }
}

// The body's outline pieces: barrel, neck and chest, in screen space.
void barrelPath(cairo_t* cr) { ellipse(cr, 570, 318, 172, 100); }

void neckPath(cairo_t* cr)
{
    cairo_move_to(cr, 392, 350);                                  // chest, low front
    cairo_curve_to(cr, 352, 380, 352, 440, 372, 470);             // throat up to the jaw
    cairo_curve_to(cr, 392, 500, 420, 540, 432, 590);             // behind the jaw to the poll
    cairo_curve_to(cr, 470, 560, 500, 470, 560, 410);             // crest down to the withers
    cairo_line_to(cr, 520, 330);
    cairo_close_path(cr);
}

void legPath(cairo_t* cr, double x, double top, double knee, double bend)
{
    // Slim leg from the body down to a hoof at y 96; `bend` sets the knee or hock forward or back.
    const double w = 17, kneeY = knee;
    cairo_move_to(cr, x - w, top);
    cairo_curve_to(cr, x - w + bend, kneeY + 30, x - w + bend, kneeY - 10, x - w * 0.75, 120);
    cairo_line_to(cr, x + w * 0.75, 120);
    cairo_curve_to(cr, x + w + bend, kneeY - 10, x + w + bend, kneeY + 30, x + w, top);
    cairo_close_path(cr);
}

void drawBody(const Model& m)
{
    cairo_t* cr = m.cr;
    // Far legs first, a shade darker.
    const double legs[4][3] = {{452, 250, 4}, {676, 250, -8}, {418, 250, 4}, {640, 250, -8}};
    for (int k = 0; k < 4; ++k)
    {
        const double x = legs[k][0];
        const Rgb coat = k < 2 ? kCoatShade : kCoat;
        legPath(cr, x, legs[k][1] + 30, 180, legs[k][2]);
        shade(cr, coat, m.line);
        ellipse(cr, x, 108, 21, 14);
        shade(cr, k < 2 ? darker(kHoof, 0.1) : kHoof, m.line);
    }
    neckPath(cr);
    shade(cr, kCoat, m.line);
    barrelPath(cr);
    shade(cr, kCoat, m.line);
    // The neck over the barrel without a seam: fill again inside, no outline.
    neckPath(cr);
    cairo_clip(cr);
    ellipse(cr, 570, 318, 170, 98);
    fillFlat(cr, kCoat);
    cairo_reset_clip(cr);
    // Belly shade and a gloss on the back.
    ellipse(cr, 580, 258, 120, 30);
    fillFlat(cr, kCoatShade, 0.55);
    ellipse(cr, 600, 380, 90, 18, 0.1);
    fillFlat(cr, {1, 1, 1}, 0.6);
    drawLocks(m, "crest", "hair", 3);
}

void drawFace(const Model& m)
{
    cairo_t* cr = m.cr;
    // Cranium and cheek, then the long muzzle reaching down to the left.
    cairo_move_to(cr, 300, 560);
    cairo_curve_to(cr, 300, 640, 420, 660, 470, 600);             // forehead to the poll
    cairo_curve_to(cr, 500, 560, 480, 470, 420, 445);             // back of the cheek and jaw
    cairo_curve_to(cr, 400, 425, 370, 418, 330, 420);             // under the chin
    cairo_curve_to(cr, 282, 424, 266, 470, 284, 500);             // round the muzzle's front
    cairo_curve_to(cr, 292, 520, 298, 536, 300, 560);             // up the nose line
    cairo_close_path(cr);
    shade(cr, kCoat, m.line);
    // Muzzle: paler, soft, with two small nostril slits.
    ellipse(cr, 326, 462, 50, 38, -0.2);
    fillFlat(cr, kMuzzle, 0.85);
    const double nostrils[2][3] = {{300, 476, 0.9}, {342, 480, 0.5}};
    for (const auto& n : nostrils)
    {
        cairo_new_path(cr);
        cairo_arc(cr, n[0], n[1], 7, M_PI * (0.1 + n[2] * 0.2), M_PI * (0.9 + n[2] * 0.2));
        setRgb(cr, {0.55, 0.32, 0.45});
        cairo_set_line_width(cr, m.line * 1.2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    // Cheek blush and the jaw's round line.
    ellipse(cr, 418, 498, 24, 15);
    fillFlat(cr, {1, 0.6, 0.7}, 0.4);
    cairo_new_path(cr);
    cairo_arc(cr, 420, 500, 40, M_PI * 1.15, M_PI * 1.85);
    setRgb(cr, kCoatShade);
    cairo_set_line_width(cr, m.line);
    cairo_stroke(cr);
}

void drawEye(const Model& m, double cx, double cy, double rx, double ry, const std::string& mood)
{
    cairo_t* cr = m.cr;
    if (mood == "closed")
    {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - rx, cy);
        cairo_curve_to(cr, cx - rx * 0.5, cy - ry * 0.6, cx + rx * 0.5, cy - ry * 0.6, cx + rx, cy);
        setRgb(cr, {0.25, 0.12, 0.2});
        cairo_set_line_width(cr, m.line * 1.6);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    else
    {
        ellipse(cr, cx, cy, rx, ry);
        shade(cr, {1, 1, 1}, m.line * 1.2, 1.0, {0.25, 0.12, 0.2});
        ellipse(cr, cx - rx * 0.12, cy - ry * 0.05, rx * 0.72, ry * 0.75);
        shade(cr, {0.55, 0.35, 0.85}, 0);
        ellipse(cr, cx - rx * 0.12, cy - ry * 0.08, rx * 0.36, ry * 0.4);
        fillFlat(cr, {0.15, 0.08, 0.2});
        ellipse(cr, cx + rx * 0.1, cy + ry * 0.3, rx * 0.2, ry * 0.18);
        fillFlat(cr, {1, 1, 1});
        ellipse(cr, cx - rx * 0.35, cy - ry * 0.35, rx * 0.1, ry * 0.09);
        fillFlat(cr, {1, 1, 1}, 0.8);
        if (mood == "sad")
        {
            // A heavy lid slanting down to the outside, and a tear.
            cairo_save(cr);
            ellipse(cr, cx, cy, rx + m.line, ry + m.line);
            cairo_clip(cr);
            cairo_move_to(cr, cx - rx * 1.2, cy + ry * 1.2);
            cairo_line_to(cr, cx + rx * 1.2, cy + ry * 1.2);
            cairo_line_to(cr, cx + rx * 1.2, cy + ry * 0.05);
            cairo_line_to(cr, cx - rx * 1.2, cy + ry * 0.45);
            cairo_close_path(cr);
            fillFlat(cr, kCoat);
            cairo_move_to(cr, cx - rx * 1.2, cy + ry * 0.45);
            cairo_line_to(cr, cx + rx * 1.2, cy + ry * 0.05);
            setRgb(cr, {0.25, 0.12, 0.2});
            cairo_set_line_width(cr, m.line * 1.4);
            cairo_stroke(cr);
            cairo_restore(cr);
        }
    }
    // Three lashes on the outer top edge.
    for (int k = 0; k < 3; ++k)
    {
        const double a = M_PI * (0.62 + k * 0.12);
        const double x = cx + rx * std::cos(a), y = cy + ry * (mood == "closed" ? -0.1 : std::sin(a));
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x - rx * 0.35, y + ry * 0.3);
    }
    setRgb(cr, {0.25, 0.12, 0.2});
    cairo_set_line_width(cr, m.line * 1.3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void drawEyes(const Model& m, const std::string& mood)
{
    drawEye(m, 323, 541, 13, 17, mood);
    drawEye(m, 384, 542, 18, 22, mood);
    if (mood == "sad")
    {
        // A tear, its point up.
        cairo_move_to(m.cr, 404, 526);
        cairo_curve_to(m.cr, 398, 514, 396, 508, 404, 506);
        cairo_curve_to(m.cr, 412, 508, 410, 514, 404, 526);
        fillFlat(m.cr, {0.45, 0.75, 1.0}, 0.9);
    }
}

void drawEar(const Model& m, bool front)
{
    cairo_t* cr = m.cr;
    const double bx = front ? 440 : 312, by = front ? 575 : 548, tx = front ? 462 : 282, ty = front ? 650 : 612;
    cairo_move_to(cr, bx - 22, by);
    cairo_curve_to(cr, bx - 24, by + 40, tx - 8, ty - 10, tx, ty);
    cairo_curve_to(cr, tx + 10, ty - 12, bx + 24, by + 36, bx + 20, by);
    cairo_close_path(cr);
    shade(cr, kCoat, m.line);
    cairo_move_to(cr, bx - 10, by + 8);
    cairo_curve_to(cr, bx - 10, by + 36, tx - 3, ty - 18, tx, ty - 12);
    cairo_curve_to(cr, tx + 4, ty - 20, bx + 12, by + 34, bx + 10, by + 8);
    cairo_close_path(cr);
    fillFlat(cr, {1, 0.72, 0.84});
}

void drawHorn(const Model& m)
{
    cairo_t* cr = m.cr;
    const double bx = 326, by = 606, tx = 298, ty = 708;
    const double dx = tx - bx, dy = ty - by, len = std::hypot(dx, dy), nx = -dy / len, ny = dx / len;
    cairo_move_to(cr, bx + nx * 14, by + ny * 14);
    cairo_line_to(cr, tx, ty);
    cairo_line_to(cr, bx - nx * 14, by - ny * 14);
    cairo_close_path(cr);
    shade(cr, kGold, m.line, 1.0, darker(kGold, 0.5));
    // The spiral's rings.
    for (int k = 1; k <= 4; ++k)
    {
        const double t = k * 0.19, half = 14 * (1 - t);
        const double x = bx + dx * t, y = by + dy * t;
        cairo_move_to(cr, x + nx * half, y + ny * half - 4);
        cairo_line_to(cr, x - nx * half, y - ny * half + 4);
    }
    setRgb(cr, {1, 1, 0.85}, 0.9);
    cairo_set_line_width(cr, m.line);
    cairo_stroke(cr);
}

// A feathered wing from its root: coverts on top, long primaries fanning out beneath.
void drawWingAt(const Model& m, double rx, double ry, double angle, double len, Rgb tint)
{
    cairo_t* cr = m.cr;
    cairo_save(cr);
    cairo_translate(cr, rx, ry);
    cairo_rotate(cr, angle);
    const int feathers = 5;
    for (int k = feathers - 1; k >= 0; --k)
    {
        // Primaries: broad, round-tipped, spreading from the wing's lower edge.
        const double a = -0.05 - k * 0.12, l = len * (0.5 + 0.07 * k);
        const double sx = len * (0.1 + 0.08 * k), sy = -len * 0.03 * k;
        cairo_save(cr);
        cairo_translate(cr, sx, sy);
        cairo_rotate(cr, a);
        ellipse(cr, l * 0.5, 0, l * 0.5, len * 0.11);
        cairo_restore(cr);
        shade(cr, k % 2 ? tint : lighter(tint, 0.4), m.line);
    }
    // Coverts: the rounded top of the wing.
    cairo_move_to(cr, 0, -len * 0.08);
    cairo_curve_to(cr, len * 0.2, len * 0.3, len * 0.8, len * 0.32, len * 0.98, len * 0.12);
    cairo_curve_to(cr, len * 0.7, 0, len * 0.35, -len * 0.12, 0, -len * 0.08);
    cairo_close_path(cr);
    shade(cr, lighter(tint, 0.5), m.line);
    for (int k = 1; k <= 3; ++k)
    {
        cairo_move_to(cr, len * (0.2 + k * 0.18), len * 0.2);
        cairo_curve_to(cr, len * (0.22 + k * 0.18), len * 0.12, len * (0.24 + k * 0.18), len * 0.06,
                       len * (0.2 + k * 0.18), len * 0.0);
    }
    setRgb(cr, darker(tint, 0.25), 0.8);
    cairo_set_line_width(cr, m.line * 0.8);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void drawFoam(const Model& m)
{
    cairo_t* cr = m.cr;
    // Soap over the pony's barrel and neck, kept inside their outline: the wash canvas covers only
    // the pony, so foam past its edge would show before any soaping.
    cairo_save(cr);
    barrelPath(cr);
    neckPath(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_clip_preserve(cr);
    fillFlat(cr, {1, 1, 1}, 0.7);
    Rng rng(21);
    auto bubble = [&](double x, double y, double r) {
        ellipse(cr, x, y, r, r);
        fillFlat(cr, {1, 1, 1}, 0.92);
        ellipse(cr, x, y, r, r);
        setRgb(cr, {0.62, 0.8, 0.95}, 0.9);
        cairo_set_line_width(cr, m.line * 0.8);
        cairo_stroke(cr);
        ellipse(cr, x - r * 0.35, y + r * 0.35, r * 0.25, r * 0.2);
        fillFlat(cr, {0.8, 0.92, 1.0});
    };
    for (int k = 0; k < 90; ++k)
    {
        const double a = rng.range(0, 2 * M_PI), d = std::sqrt(rng.range(0.1, 1.0));
        bubble(570 + 165 * std::cos(a) * d, 318 + 94 * std::sin(a) * d, rng.range(10, 22));
    }
    for (int k = 0; k < 30; ++k)
    {
        const double t = rng.range(0, 1);
        bubble(400 + (520 - 400) * t + rng.range(-30, 30), 540 - (540 - 360) * t + rng.range(-15, 15), rng.range(10, 20));
    }
    cairo_restore(cr);
}

// The shower, hanging from its hose: the rose at the bottom, the grip just above it.
void drawShower(const Pen& p)
{
    cairo_t* cr = p.cr;
    const double w = p.w, h = p.h;
    const Rgb blue{0.35, 0.65, 1.0};
    cairo_move_to(cr, w * 0.5, 0);
    cairo_curve_to(cr, w * 0.62, h * 0.3, w * 0.38, h * 0.55, w * 0.5, h * 0.7);
    setRgb(cr, darker(blue, 0.3));
    cairo_set_line_width(cr, w * 0.12);
    cairo_stroke(cr);
    pathRoundRect(cr, w * 0.38, h * 0.64, w * 0.24, h * 0.16, w * 0.08);
    fillShaded(p, blue);
    cairo_move_to(cr, w * 0.16, h * 0.8);
    cairo_curve_to(cr, w * 0.2, h * 0.74, w * 0.8, h * 0.74, w * 0.84, h * 0.8);
    cairo_line_to(cr, w * 0.92, h * 0.95);
    cairo_curve_to(cr, w * 0.7, h * 0.99, w * 0.3, h * 0.99, w * 0.08, h * 0.95);
    cairo_close_path(cr);
    fillShaded(p, lighter(blue, 0.2));
    for (int k = 0; k < 5; ++k)
    {
        pathEllipse(cr, w * (0.26 + k * 0.12), h * 0.93, w * 0.022, h * 0.01);
        fillFlat(cr, {0.1, 0.25, 0.5});
    }
}

} // namespace

void paintPonyCare(const Pen& p, const Params& prm)
{
    const std::string part = prm.str("part");
    if (part == "shower")
    {
        drawShower(p);
        return;
    }
    Model m{p.cr, std::max(2.0, p.line)};
    cairo_save(p.cr);
    m.begin(p, prm.num("cx", p.w / 2), prm.num("cy", p.h / 2));
    if (part == "body")
        drawBody(m);
    else if (part == "face")
        drawFace(m);
    else if (part == "eyes")
        drawEyes(m, prm.str("mood", "open"));
    else if (part == "ear")
        drawEar(m, prm.has("front"));
    else if (part == "horn")
        drawHorn(m);
    else if (part == "hair")
        drawLocks(m, prm.str("piece", "chest"), prm.str("look", "hair"), hashString(prm.str("name")));
    else if (part == "plug")
    {
        // Behind the face, never seen: a dab of coat.
        pathEllipse(p.cr, prm.num("cx", p.w / 2), prm.num("cy", p.h / 2), 4, 4);
        fillFlat(p.cr, kCoat);
    }
    else if (part == "foam")
        drawFoam(m);
    else if (part == "wing")
    {
        // Frames 1 to 3 lift, spread and lower the wing round its root.
        const int frame = prm.integer("i", 1);
        const double swing[3] = {0.0, 0.1, 0.2};
        const double s = swing[std::max(0, std::min(2, frame - 1))];
        if (prm.has("back"))
            drawWingAt(m, 450, 500, 1.32 - s, 162, {0.84, 0.8, 1.0});
        else
            drawWingAt(m, 505, 436, 0.66 - s, 180, {0.9, 0.93, 1.0});
    }
    cairo_restore(p.cr);
}

} // namespace assetgen
