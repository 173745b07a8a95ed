// The make-up phase's own pictures: tools whose tip lies where their paint lands, the outlines the
// flowers go on, the foam, the waving arm and hand, the eye overlays and painted lips, and the sister's
// hair with the pony-tail she wears on the title screen.
// Points named "from the centre" are in picture pixels from the picture's centre, y up.
#include "Fairy.h"
#include "Painters.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace assetgen
{

namespace
{

const Rgb kSkin{1.0, 0.86, 0.76};
const Rgb kGold{0.98, 0.78, 0.25};
const Rgb kInk{0.2, 0.1, 0.12};

struct Frame
{
    const Pen& p;
    double X(double x) const { return p.w / 2 + x; }
    double Y(double y) const { return p.h / 2 - y; }
};

// "x,y/x,y/..." into points (a semicolon would split the manifest row in the build's lists).
std::vector<std::pair<double, double>> points(const std::string& s)
{
    std::vector<std::pair<double, double>> out;
    std::size_t at = 0;
    while (at < s.size())
    {
        std::size_t end = s.find('/', at);
        if (end == std::string::npos)
            end = s.size();
        double x = 0, y = 0;
        if (std::sscanf(s.substr(at, end - at).c_str(), "%lf,%lf", &x, &y) == 2)
            out.push_back({x, y});
        at = end + 1;
    }
    return out;
}

bool pair(const Params& prm, const char* key, double& x, double& y)
{
    return std::sscanf(prm.str(key).c_str(), "%lf,%lf", &x, &y) == 2;
}

// A dashed ring with a pale inside: "a flower goes here".
void spotMark(const Pen& p, double cx, double cy, double r)
{
    cairo_t* cr = p.cr;
    pathEllipse(cr, cx, cy, r, r);
    setRgb(cr, {1, 1, 1}, 0.55);
    cairo_fill_preserve(cr);
    const double dash[] = {r * 0.35, r * 0.25};
    cairo_set_dash(cr, dash, 2, 0);
    setRgb(cr, darker(kGold, 0.2));
    cairo_set_line_width(cr, std::max(2.0, r * 0.12));
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
}

// The tools are drawn along the line from the far end (opposite the tip, through the centre) to the tip.
void tool(const Pen& p, const Params& prm)
{
    cairo_t* cr = p.cr;
    Frame f{p};
    double tx = 0, ty = 0;
    pair(prm, "tip", tx, ty);
    const double len = std::hypot(tx, ty) * 2;
    const double angle = std::atan2(-ty, tx); // cairo's y is down
    const std::string kind = prm.str("tool", "brush");
    const Rgb color = prm.color("color", {0.7, 0.55, 1.0});
    cairo_save(cr);
    cairo_translate(cr, f.X(tx), f.Y(ty));
    cairo_rotate(cr, angle);
    // Local frame: the tip at the origin, the tool lying along negative x.
    const double w = prm.num("width", 18);
    if (kind == "brush")
    {
        // Bristles at the tip, a metal ferrule, a long handle.
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, -len * 0.05, -w * 0.9, -len * 0.18, -w * 0.75, -len * 0.2, -w * 0.45);
        cairo_line_to(cr, -len * 0.2, w * 0.45);
        cairo_curve_to(cr, -len * 0.18, w * 0.75, -len * 0.05, w * 0.9, 0, 0);
        fillShaded(p, color);
        pathRoundRect(cr, -len * 0.3, -w * 0.45, len * 0.11, w * 0.9, 3);
        fillShaded(p, {0.8, 0.82, 0.88});
        cairo_move_to(cr, -len * 0.3, -w * 0.4);
        cairo_line_to(cr, -len * 0.97, -w * 0.25);
        cairo_arc_negative(cr, -len * 0.97, 0, w * 0.25, -M_PI / 2, M_PI / 2);
        cairo_line_to(cr, -len * 0.3, w * 0.4);
        cairo_close_path(cr);
        fillShaded(p, darker(color, 0.25));
    }
    else if (kind == "liner")
    {
        // A pencil: a dark point, the wood, a long barrel, a cap at the end.
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, -len * 0.08, -w * 0.22);
        cairo_line_to(cr, -len * 0.08, w * 0.22);
        cairo_close_path(cr);
        fillShaded(p, {0.12, 0.1, 0.2});
        cairo_move_to(cr, -len * 0.08, -w * 0.22);
        cairo_line_to(cr, -len * 0.2, -w * 0.5);
        cairo_line_to(cr, -len * 0.2, w * 0.5);
        cairo_line_to(cr, -len * 0.08, w * 0.22);
        cairo_close_path(cr);
        fillShaded(p, {0.95, 0.8, 0.6});
        pathRoundRect(cr, -len * 0.9, -w * 0.5, len * 0.7, w, w * 0.2);
        fillShaded(p, color);
        pathRoundRect(cr, -len * 0.99, -w * 0.55, len * 0.12, w * 1.1, w * 0.3);
        fillShaded(p, darker(color, 0.3));
    }
    else if (kind == "mascara")
    {
        // A bristly wand at the tip on a thin stem, then the cap that is the handle.
        for (int k = 0; k < 9; ++k)
        {
            const double x = -len * 0.02 - k * len * 0.018;
            cairo_move_to(cr, x, -w * 0.55);
            cairo_line_to(cr, x, w * 0.55);
        }
        setRgb(cr, {0.1, 0.08, 0.12});
        cairo_set_line_width(cr, std::max(2.0, w * 0.12));
        cairo_stroke(cr);
        pathRoundRect(cr, -len * 0.2, -w * 0.18, len * 0.06, w * 0.36, 2);
        fillShaded(p, {0.2, 0.2, 0.25});
        cairo_rectangle(cr, -len * 0.45, -w * 0.1, len * 0.26, w * 0.2);
        fillShaded(p, {0.75, 0.75, 0.8}, 0.5);
        pathRoundRect(cr, -len * 0.98, -w * 0.5, len * 0.53, w, w * 0.3);
        fillShaded(p, color);
        gloss(cr, -len * 0.75, -w * 0.2, len * 0.12, w * 0.12);
    }
    else if (kind == "lipstick")
    {
        // The slanted colour at the tip, a gold collar, the case.
        cairo_move_to(cr, 0, -w * 0.1);
        cairo_line_to(cr, -len * 0.25, -w * 0.5);
        cairo_line_to(cr, -len * 0.25, w * 0.5);
        cairo_line_to(cr, -len * 0.06, w * 0.5);
        cairo_close_path(cr);
        fillShaded(p, color);
        pathRoundRect(cr, -len * 0.4, -w * 0.6, len * 0.15, w * 1.2, 2);
        fillShaded(p, kGold);
        pathRoundRect(cr, -len * 0.99, -w * 0.65, len * 0.6, w * 1.3, w * 0.2);
        fillShaded(p, prm.color("case", {0.35, 0.3, 0.45}));
        gloss(cr, -len * 0.7, -w * 0.35, len * 0.15, w * 0.12);
    }
    cairo_restore(cr);
}

// The crown's outline: a leafy band through its spots, each spot marked.
void crown(const Pen& p, const Params& prm)
{
    cairo_t* cr = p.cr;
    Frame f{p};
    const auto spots = points(prm.str("spots"));
    const auto band = points(prm.str("band"));
    const Rgb leaf{0.45, 0.78, 0.45};
    if (band.size() >= 2)
    {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        for (int pass = 0; pass < 2; ++pass)
        {
            cairo_move_to(cr, f.X(band[0].first), f.Y(band[0].second));
            for (std::size_t i = 1; i < band.size(); ++i)
                cairo_line_to(cr, f.X(band[i].first), f.Y(band[i].second));
            setRgb(cr, pass == 0 ? darker(leaf, 0.4) : leaf);
            cairo_set_line_width(cr, pass == 0 ? 20 + p.line * 2 : 20);
            cairo_stroke(cr);
        }
        Rng rng(7);
        for (std::size_t i = 1; i < band.size(); ++i)
        {
            const double x0 = band[i - 1].first, y0 = band[i - 1].second;
            const double x1 = band[i].first, y1 = band[i].second;
            const double mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
            const double side = (i % 2) ? 1 : -1;
            const double nx = -(y1 - y0), ny = x1 - x0, nl = std::hypot(nx, ny) + 1e-6;
            pathLeaf(cr, f.X(mx), f.Y(my), f.X(mx + side * nx / nl * 34 + rng.range(-6, 6)),
                     f.Y(my + side * ny / nl * 34), 0.45);
            fillShaded(p, leaf, 0.7);
        }
    }
    const double r = prm.num("r", 30);
    for (const auto& s : spots)
        spotMark(p, f.X(s.first), f.Y(s.second), r);
}

// An earring's outline: a hook at the top, a fine chain through its spots, each spot marked.
void earringOutline(const Pen& p, const Params& prm)
{
    cairo_t* cr = p.cr;
    Frame f{p};
    const auto spots = points(prm.str("spots"));
    if (spots.empty())
        return;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setRgb(cr, darker(kGold, 0.15));
    cairo_set_line_width(cr, 4);
    // Highest spot first: the chain hangs from the hook.
    auto top = spots[0];
    for (const auto& s : spots)
        if (s.second > top.second)
            top = s;
    cairo_arc(cr, f.X(top.first), f.Y(top.second) - 24, 10, M_PI * 0.2, M_PI * 1.5);
    cairo_stroke(cr);
    cairo_move_to(cr, f.X(top.first), f.Y(top.second) - 14);
    std::vector<std::pair<double, double>> down = spots;
    std::sort(down.begin(), down.end(), [](auto a, auto b) { return a.second > b.second; });
    for (const auto& s : down)
        cairo_line_to(cr, f.X(s.first), f.Y(s.second));
    cairo_stroke(cr);
    for (const auto& s : spots)
        spotMark(p, f.X(s.first), f.Y(s.second), prm.num("r", 22));
}

// Soap foam over the face: a crowd of bubbles inside the face's outline ("face" = cx,cy,rx,ry in
// picture pixels, y down), thicker low on the cheeks, leaving the eyes ("holes", x,y,r each) free:
// the face above it has holes there.
void foam(const Pen& p, const Params& prm)
{
    cairo_t* cr = p.cr;
    double fx = p.w / 2, fy = p.h / 2, frx = p.w * 0.46, fry = p.h * 0.46;
    std::sscanf(prm.str("face").c_str(), "%lf,%lf,%lf,%lf", &fx, &fy, &frx, &fry);
    const std::vector<std::pair<double, double>> holes = points(prm.str("holes"));
    const double hr = prm.num("holer", 36);
    cairo_save(cr);
    pathEllipse(cr, fx, fy, frx, fry);
    cairo_clip(cr);
    Rng rng(11);
    for (int i = 0; i < 420; ++i)
    {
        const double a = rng.range(0, 2 * M_PI), d = std::sqrt(rng.next());
        const double x = fx + std::cos(a) * d * frx, y = fy + std::sin(a) * d * fry;
        const double r = rng.range(10, 24) * (1.1 - d * 0.4);
        bool onEye = false;
        for (const auto& h : holes)
            onEye |= std::hypot(x - h.first, y - h.second) < hr + r;
        if (onEye)
            continue;
        pathEllipse(cr, x, y, r, r);
        setRgb(cr, {0.97, 0.99, 1.0}, 0.82);
        cairo_fill_preserve(cr);
        setRgb(cr, {0.7, 0.85, 0.98}, 0.9);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
        if (i % 3 == 0)
            gloss(cr, x - r * 0.35, y - r * 0.35, r * 0.3, r * 0.2, 0.9);
    }
    cairo_restore(cr);
}

// The arm from the shoulder to the wrist, tapering, with a short puffed sleeve.
void arm(const Pen& p, const Params& prm)
{
    cairo_t* cr = p.cr;
    double x1, y1, x2, y2;
    pair(prm, "shoulder", x1, y1);
    pair(prm, "wrist", x2, y2);
    // These two are in picture pixels from the bottom-left, y up (the hand's place on the arm).
    const double ax = x1, ay = p.h - y1, bx = x2, by = p.h - y2;
    const double w1 = prm.num("w1", 46), w2 = prm.num("w2", 26);
    const double dx = bx - ax, dy = by - ay, l = std::hypot(dx, dy) + 1e-6;
    const double nx = -dy / l, ny = dx / l;
    cairo_move_to(cr, ax + nx * w1 / 2, ay + ny * w1 / 2);
    cairo_curve_to(cr, ax + dx * 0.5 + nx * w1 * 0.45, ay + dy * 0.5 + ny * w1 * 0.45, bx + nx * w2 / 2, by + ny * w2 / 2,
                   bx + nx * w2 / 2, by + ny * w2 / 2);
    cairo_arc(cr, bx, by, w2 / 2, std::atan2(ny, nx), std::atan2(ny, nx) + M_PI);
    cairo_curve_to(cr, bx - nx * w2 / 2, by - ny * w2 / 2, ax + dx * 0.5 - nx * w1 * 0.45, ay + dy * 0.5 - ny * w1 * 0.45,
                   ax - nx * w1 / 2, ay - ny * w1 / 2);
    cairo_close_path(cr);
    fillShaded(p, prm.color("skin", kSkin));
    pathEllipse(cr, ax + dx * 0.08, ay + dy * 0.08, w1 * 0.75, w1 * 0.6);
    fillShaded(p, prm.color("sleeve", {0.35, 0.82, 0.78}));
}

// An open hand with its wrist at the bottom middle: palm, four fingers up, thumb out.
void hand(const Pen& p, const Params& prm)
{
    cairo_t* cr = p.cr;
    const Rgb skin = prm.color("skin", kSkin);
    const double cx = p.w * 0.55, palmY = p.h * 0.58, s = p.w * 0.26;
    for (int k = 0; k < 4; ++k)
    {
        const double fx = cx - s * 0.75 + k * s * 0.5;
        pathRoundRect(cr, fx - s * 0.2, palmY - s * 1.55 + (k == 0 || k == 3 ? s * 0.25 : 0), s * 0.4, s * 1.3, s * 0.2);
        fillShaded(p, skin, 0.7);
    }
    cairo_save(cr);
    cairo_translate(cr, cx - s * 1.0, palmY + s * 0.1);
    cairo_rotate(cr, -0.7);
    pathRoundRect(cr, -s * 0.2, -s * 0.75, s * 0.4, s * 0.95, s * 0.2);
    fillShaded(p, skin, 0.7);
    cairo_restore(cr);
    pathRoundRect(cr, cx - s * 0.9, palmY - s * 0.45, s * 1.8, s * 1.3, s * 0.5);
    fillShaded(p, skin, 0.7);
    pathRoundRect(cr, cx - s * 0.55, palmY + s * 0.6, s * 1.1, p.h - palmY - s * 0.6, s * 0.3);
    fillShaded(p, skin, 0.7);
}

// The white of an eye, soft at its rim: it also is the brush every tool paints with.
void eyeWhite(const Pen& p, const Params&)
{
    cairo_t* cr = p.cr;
    const double r = std::min(p.w, p.h) / 2;
    cairo_pattern_t* g = cairo_pattern_create_radial(p.w / 2, p.h / 2, 0, p.w / 2, p.h / 2, r);
    cairo_pattern_add_color_stop_rgba(g, 0.0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.78, 0.97, 0.97, 1.0, 1);
    cairo_pattern_add_color_stop_rgba(g, 1.0, 0.9, 0.9, 0.95, 0);
    cairo_set_source(cr, g);
    pathEllipse(cr, p.w / 2, p.h / 2, r, r);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// Over an open eye (eye centre "eye" from the picture's centre, radius s): a dark liner along the
// upper lid with a small wing, or lashes on it; over a closed eye: the lid, tinted with its shadow.
void eyeOverlay(const Pen& p, const Params& prm)
{
    cairo_t* cr = p.cr;
    Frame f{p};
    double ex = 0, ey = 0;
    pair(prm, "eye", ex, ey);
    const double s = prm.num("s", 30);
    const std::string look = prm.str("look", "liner");
    const double cx = f.X(ex), cy = f.Y(ey);
    const double side = prm.num("side", 1); // 1: the wing points to screen right
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (look == "closed")
    {
        cairo_save(cr);
        pathEllipse(cr, cx, cy, s, s * 1.05);
        cairo_clip(cr);
        cairo_rectangle(cr, cx - s * 1.2, cy - s * 1.2, s * 2.4, s * 1.6);
        fillShaded(p, prm.color("skin", kSkin), 0.0);
        pathEllipse(cr, cx, cy - s * 0.3, s * 1.0, s * 0.7);
        setRgb(cr, prm.color("shadow", {0.7, 0.55, 1.0}), 0.7);
        cairo_fill(cr);
        cairo_restore(cr);
        setRgb(cr, kInk);
        cairo_set_line_width(cr, std::max(2.0, s * 0.18));
        cairo_move_to(cr, cx - s * 0.95, cy + s * 0.35);
        cairo_curve_to(cr, cx - s * 0.4, cy + s * 0.85, cx + s * 0.4, cy + s * 0.85, cx + s * 0.95, cy + s * 0.35);
        cairo_stroke(cr);
        return;
    }
    // The upper lid's line over the open eye.
    const double ly = cy - s * 0.55;
    setRgb(cr, kInk);
    cairo_set_line_width(cr, look == "liner" ? std::max(3.0, s * 0.28) : std::max(2.0, s * 0.16));
    cairo_move_to(cr, cx - s * 0.95, ly + s * 0.45);
    cairo_curve_to(cr, cx - s * 0.45, ly - s * 0.2, cx + s * 0.45, ly - s * 0.2, cx + s * 0.95, ly + s * 0.45);
    cairo_stroke(cr);
    if (look == "liner")
    {
        const double wx = cx + side * s * 0.95, wy = ly + s * 0.45;
        cairo_move_to(cr, wx, wy);
        cairo_line_to(cr, wx + side * s * 0.35, wy - s * 0.35);
        cairo_stroke(cr);
        return;
    }
    // Lashes: long curled strokes along the lid.
    cairo_set_line_width(cr, std::max(2.0, s * 0.1));
    for (int k = 0; k < 7; ++k)
    {
        const double t = (k + 0.5) / 7.0;
        const double x = cx - s * 0.9 + t * s * 1.8;
        const double y = ly + s * 0.45 - std::sin(t * M_PI) * s * 0.6;
        const double out = (t - 0.5) * 0.9;
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + out * s * 0.3, y - s * 0.35, x + out * s * 0.6, y - s * 0.45, x + out * s * 0.8, y - s * 0.55);
        cairo_stroke(cr);
    }
}

// Lips painted with lipstick, in a happy smile.
void paintedLips(const Pen& p, const Params& prm)
{
    cairo_t* cr = p.cr;
    const double cx = p.w / 2, cy = p.h / 2, s = prm.num("s", 46);
    const Rgb lip = prm.color("color", {0.9, 0.15, 0.38});
    cairo_move_to(cr, cx - s, cy - s * 0.1);
    cairo_curve_to(cr, cx - s * 0.6, cy - s * 0.45, cx - s * 0.2, cy - s * 0.35, cx, cy - s * 0.2);
    cairo_curve_to(cr, cx + s * 0.2, cy - s * 0.35, cx + s * 0.6, cy - s * 0.45, cx + s, cy - s * 0.1);
    cairo_curve_to(cr, cx + s * 0.6, cy + s * 0.75, cx - s * 0.6, cy + s * 0.75, cx - s, cy - s * 0.1);
    cairo_close_path(cr);
    fillShaded(p, lip);
    setRgb(cr, darker(lip, 0.45));
    cairo_set_line_width(cr, std::max(2.0, s * 0.06));
    cairo_move_to(cr, cx - s * 0.9, cy - s * 0.08);
    cairo_curve_to(cr, cx - s * 0.4, cy + s * 0.22, cx + s * 0.4, cy + s * 0.22, cx + s * 0.9, cy - s * 0.08);
    cairo_stroke(cr);
    gloss(cr, cx - s * 0.3, cy + s * 0.3, s * 0.22, s * 0.08, 0.7);
}

// An earring to hang from the lobe: a gold hook at the top ("hook" px from the centre, towards the
// lobe, which need not lie straight above the drop), a chain down to a drop at the bottom middle.
void earring(const Pen& p, const Params& prm)
{
    cairo_t* cr = p.cr;
    const Rgb gem = prm.color("color", {0.5, 0.78, 1.0});
    const double cx = p.w / 2, r = prm.num("drop", 19), hx = cx + prm.num("hook", 0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setRgb(cr, darker(kGold, 0.2));
    cairo_set_line_width(cr, 4);
    cairo_arc(cr, hx, p.h * 0.1, 8, M_PI * 1.0, M_PI * 2.2);
    cairo_stroke(cr);
    cairo_move_to(cr, hx, p.h * 0.1);
    cairo_line_to(cr, cx, p.h - r * 2.6);
    cairo_stroke(cr);
    pathEllipse(cr, cx, p.h - r * 2.6, r * 0.35, r * 0.35);
    fillShaded(p, kGold, 0.6);
    pathDrop(cr, cx, p.h - r * 1.15, r);
    fillShaded(p, gem);
    gloss(cr, cx - r * 0.3, p.h - r * 1.3, r * 0.25, r * 0.35);
}

// The title screen's pony-tail behind the fringe the rig draws.
void hairWithPonytail(const Pen& p, const Params& prm)
{
    double tx = 0, ty = 0;
    pair(prm, "tail", tx, ty); // the tail's head centre, in the rig's root space
    const double bx = prm.num("bx"), by = prm.num("by"), top = by + p.h;
    const Rgb hair = prm.color("hair", {1.0, 0.8, 0.3});
    drawHairBack(p, tx - bx, top - ty, prm.num("tailr", 140), hair, "ponyonly");
    double kx = 0, ky = 0;
    if (pair(prm, "tie", kx, ky))
    {
        pathEllipse(p.cr, kx - bx, top - ky, 16, 22);
        fillShaded(p, prm.color("tiecolor", {0.35, 0.82, 0.78}));
    }
    paintRig(p, prm);
}

} // namespace

void paintMakeup(const Pen& p, const Params& prm)
{
    const std::string part = prm.str("part");
    if (part == "tool")
        tool(p, prm);
    else if (part == "crown")
        crown(p, prm);
    else if (part == "earringoutline")
        earringOutline(p, prm);
    else if (part == "foam")
        foam(p, prm);
    else if (part == "arm")
        arm(p, prm);
    else if (part == "hand")
        hand(p, prm);
    else if (part == "eyewhite")
        eyeWhite(p, prm);
    else if (part == "eye")
        eyeOverlay(p, prm);
    else if (part == "lips")
        paintedLips(p, prm);
    else if (part == "earring")
        earring(p, prm);
    else if (part == "hair")
        hairWithPonytail(p, prm);

}

} // namespace assetgen
