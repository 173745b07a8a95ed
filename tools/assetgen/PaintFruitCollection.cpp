// Fruit collection's own pictures: the pony-tailed hair and tapered arms of the view 1 and 2 sister
// (drawn in her root space like the rig's parts), strawberry branches that grow from their foot,
// and meadow plants, bushes and daisies that each differ from their neighbours.
#include "Fairy.h"
#include "Painters.h"

#include <algorithm>
#include <cmath>

namespace assetgen
{

namespace
{

const Rgb kSkin{1.0, 0.86, 0.76};
const Rgb kLeaf{0.35, 0.72, 0.3};
const Rgb kStem{0.28, 0.55, 0.22};

// The rig's root space: y up, bx/by the picture's bottom-left, k the horizontal widening.
struct Root
{
    const Pen& p;
    double bx, top, k;
    double px(double X) const { return X - bx; }
    double py(double Y) const { return top - Y; }
};

Root rootOf(const Pen& p, const Params& prm) { return {p, prm.num("bx"), prm.num("by") + p.h, prm.num("k", 1.0)}; }

// The hair behind her head and her ponytail, as the title screen's sister wears it; the tail swings
// a little with the frame so it moves with her wings.
void ponyHair(const Pen& p, const Params& prm)
{
    const Root r = rootOf(p, prm);
    cairo_t* cr = p.cr;
    const double s = prm.num("hs", 70);
    const Rgb hair = prm.color("hair", {0.9, 0.35, 0.2});
    const int frames = prm.integer("frames", 1);
    const double phase = frames > 1 ? prm.integer("frame", 0) / double(frames - 1) : 0.5;
    cairo_save(cr);
    cairo_translate(cr, r.px(prm.num("hx")), r.py(prm.num("hy")));
    cairo_scale(cr, r.k, 1);
    cairo_save(cr);
    // The tail turns about its root at the back of her head.
    cairo_translate(cr, s * 0.7, -s * 0.6);
    cairo_rotate(cr, (phase - 0.5) * 0.35);
    drawHairBack(p, -s * 0.7, s * 0.6, s, hair, "ponyonly");
    cairo_restore(cr);
    drawHairBack(p, 0, 0, s, hair, "plain");
    cairo_restore(cr);
}

// An arm from the shoulder (x1, y1) to the wrist (x2, y2), thick at the top and slim at the wrist,
// ending in a small hand with a thumb.
void taperedArm(const Pen& p, const Params& prm)
{
    const Root r = rootOf(p, prm);
    cairo_t* cr = p.cr;
    const double x1 = r.px(prm.num("x1")), y1 = r.py(prm.num("y1"));
    const double x2 = r.px(prm.num("x2")), y2 = r.py(prm.num("y2"));
    const double w1 = prm.num("width", 24) * 0.62, w2 = w1 * 0.72;
    const double dx = x2 - x1, dy = y2 - y1, len = std::max(1.0, std::hypot(dx, dy));
    const double nx = -dy / len, ny = dx / len;
    cairo_move_to(cr, x1 + nx * w1, y1 + ny * w1);
    cairo_line_to(cr, x2 + nx * w2, y2 + ny * w2);
    cairo_arc(cr, x2, y2, w2, std::atan2(ny, nx), std::atan2(ny, nx) + M_PI);
    cairo_line_to(cr, x1 - nx * w1, y1 - ny * w1);
    cairo_arc(cr, x1, y1, w1, std::atan2(-ny, -nx), std::atan2(-ny, -nx) + M_PI);
    cairo_close_path(cr);
    fillShaded(p, kSkin, 0.7);
    const double hand = prm.num("hand", 0);
    if (hand <= 0)
        return;
    // The hand carries on along the arm; the thumb sits on its inner side.
    const double ux = dx / len, uy = dy / len;
    const double hx = x2 + ux * hand * 0.6, hy = y2 + uy * hand * 0.6;
    const double side = prm.num("thumb", 1);
    cairo_save(cr);
    cairo_translate(cr, hx + nx * side * hand * 0.7 - ux * hand * 0.2, hy + ny * side * hand * 0.7 - uy * hand * 0.2);
    cairo_rotate(cr, std::atan2(uy, ux) - side * 0.7);
    pathEllipse(cr, 0, 0, hand * 0.5, hand * 0.28);
    fillShaded(p, kSkin, 0.6);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, hx, hy);
    cairo_rotate(cr, std::atan2(uy, ux));
    pathEllipse(cr, 0, 0, hand * 0.85, hand * 0.7);
    fillShaded(p, kSkin, 0.7);
    cairo_restore(cr);
}

// One strawberry drawn by the fruit painter into a small square around (cx, cy).
void berryAt(const Pen& p, double cx, double cy, double size)
{
    cairo_t* cr = p.cr;
    cairo_save(cr);
    cairo_translate(cr, cx - size / 2, cy - size / 2);
    Pen sub{cr, size, size, p.line};
    paintFruit(sub, Params("kind=strawberry"));
    cairo_restore(cr);
}

// A strawberry branch growing from its foot at 60 % of the width, bottom edge (the anchor). Stem,
// leaves and berries reach up and over to the wide side; next to the foot on the narrow side the
// picture stays empty, so a branch turned upside down at the screen's corner keeps off the buttons.
void branch(const Pen& p, const Params& prm)
{
    cairo_t* cr = p.cr;
    const double w = p.w, h = p.h;
    const int variant = prm.integer("i", 1);
    const double fx = w * 0.6, fy = h - p.line;
    const double lean = variant == 1 ? 0.0 : 0.08;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, fx, fy);
    cairo_curve_to(cr, fx - w * 0.05, h * 0.7, fx - w * (0.3 + lean), h * 0.5, fx - w * (0.25 + lean), h * 0.12);
    setRgb(cr, darker(kStem, 0.25));
    cairo_set_line_width(cr, w * 0.085);
    cairo_stroke_preserve(cr);
    setRgb(cr, kStem);
    cairo_set_line_width(cr, w * 0.06);
    cairo_stroke(cr);
    // Side shoots carry the berries.
    const double shoots[2][3][4] = {{{0.48, 0.62, 0.14, 0.56}, {0.36, 0.4, 0.75, 0.3}, {0.36, 0.2, 0.12, 0.14}},
                                    {{0.5, 0.66, 0.16, 0.62}, {0.32, 0.46, 0.7, 0.36}, {0.3, 0.22, 0.08, 0.2}}};
    const double(&s)[3][4] = shoots[(variant - 1) % 2];
    for (const auto& shoot : s)
    {
        cairo_move_to(cr, w * shoot[0], h * shoot[1]);
        cairo_line_to(cr, w * shoot[2], h * shoot[3]);
        setRgb(cr, kStem);
        cairo_set_line_width(cr, w * 0.035);
        cairo_stroke(cr);
    }
    const double leaves[2][3][4] = {{{0.5, 0.72, 0.1, 0.78}, {0.4, 0.5, 0.05, 0.42}, {0.34, 0.28, 0.72, 0.12}},
                                    {{0.52, 0.78, 0.12, 0.86}, {0.36, 0.52, 0.02, 0.5}, {0.3, 0.3, 0.62, 0.16}}};
    for (const auto& l : leaves[(variant - 1) % 2])
    {
        pathLeaf(cr, w * l[0], h * l[1], w * l[2], h * l[3], 0.32);
        fillShaded(p, kLeaf);
    }
    const double size = w * 0.36;
    for (const auto& shoot : s)
        berryAt(p, w * shoot[2], h * shoot[3] + size * 0.3, size);
}

// The plants on view 3's tiles: five kinds, one per picture, each anchored at its bottom middle.
void meadowPlant(const Pen& p, const Params& prm)
{
    cairo_t* cr = p.cr;
    const double w = p.w, h = p.h;
    const int kind = (prm.integer("i", 1) - 1) % 5;
    auto stem = [&](double topX, double topY, double bend) {
        cairo_move_to(cr, w / 2, h);
        cairo_curve_to(cr, w * (0.5 - bend), h * 0.7, topX + w * bend, topY + h * 0.25, topX, topY);
        setRgb(cr, kStem);
        cairo_set_line_width(cr, w * 0.055);
        cairo_stroke(cr);
    };
    auto leafPair = [&](double y) {
        pathLeaf(cr, w / 2, h * y, w * 0.08, h * (y - 0.12), 0.3);
        fillShaded(p, kLeaf);
        pathLeaf(cr, w / 2, h * (y - 0.08), w * 0.92, h * (y - 0.2), 0.3);
        fillShaded(p, kLeaf);
    };
    switch (kind)
    {
    case 0: // a pink daisy
        stem(w * 0.5, h * 0.22, 0.08);
        leafPair(0.75);
        drawFlower(p, w * 0.5, h * 0.2, w * 0.38, {1, 0.55, 0.78}, {1, 0.85, 0.3}, 8);
        break;
    case 1: // a red tulip
        stem(w * 0.5, h * 0.3, -0.06);
        pathLeaf(cr, w / 2, h * 0.95, w * 0.12, h * 0.4, 0.25);
        fillShaded(p, kLeaf);
        cairo_move_to(cr, w * 0.26, h * 0.12);
        cairo_line_to(cr, w * 0.38, h * 0.2);
        cairo_line_to(cr, w * 0.5, h * 0.08);
        cairo_line_to(cr, w * 0.62, h * 0.2);
        cairo_line_to(cr, w * 0.74, h * 0.12);
        cairo_curve_to(cr, w * 0.78, h * 0.3, w * 0.64, h * 0.36, w * 0.5, h * 0.36);
        cairo_curve_to(cr, w * 0.36, h * 0.36, w * 0.22, h * 0.3, w * 0.26, h * 0.12);
        cairo_close_path(cr);
        fillShaded(p, {0.92, 0.2, 0.25});
        gloss(cr, w * 0.4, h * 0.22, w * 0.06, h * 0.05, 0.4);
        break;
    case 2: // bluebells hanging from a bent stem
        stem(w * 0.72, h * 0.16, 0.12);
        leafPair(0.8);
        for (int k = 0; k < 3; ++k)
        {
            const double bx = w * (0.68 - k * 0.16), by = h * (0.22 + k * 0.12);
            cairo_move_to(cr, bx - w * 0.1, by + h * 0.07);
            cairo_curve_to(cr, bx - w * 0.1, by - h * 0.04, bx + w * 0.1, by - h * 0.04, bx + w * 0.1, by + h * 0.07);
            cairo_line_to(cr, bx + w * 0.13, by + h * 0.09);
            cairo_line_to(cr, bx - w * 0.13, by + h * 0.09);
            cairo_close_path(cr);
            fillShaded(p, {0.45, 0.5, 0.95});
        }
        break;
    case 3: // a sunflower
        stem(w * 0.5, h * 0.24, 0.04);
        leafPair(0.65);
        drawFlower(p, w * 0.5, h * 0.22, w * 0.44, {1, 0.8, 0.15}, {0.55, 0.32, 0.12}, 12);
        break;
    default: // a bush of small lilac flowers
        for (int k = -1; k <= 1; ++k)
            stem(w * (0.5 + k * 0.25), h * (0.3 + std::abs(k) * 0.08), k * 0.05);
        leafPair(0.85);
        for (int k = -1; k <= 1; ++k)
            drawFlower(p, w * (0.5 + k * 0.25), h * (0.28 + std::abs(k) * 0.08), w * 0.17, {0.75, 0.5, 0.95},
                       {1, 0.95, 0.6}, 5);
        break;
    }
}

// View 2's bushes: tall blueberry shrubs of leafy lobes from the ground up to the picture's top (their
// leaves sit up there), each bush with its own lobes and green.
void berryBush(const Pen& p, const Params& prm)
{
    cairo_t* cr = p.cr;
    const double w = p.w, h = p.h;
    const int variant = prm.integer("i", 1);
    Rng rng(static_cast<unsigned>(variant) * 7919u);
    const Rgb greens[4] = {{0.25, 0.6, 0.3}, {0.32, 0.68, 0.28}, {0.22, 0.55, 0.38}, {0.38, 0.66, 0.24}};
    const Rgb leaf = greens[(variant - 1) % 4];
    const int rows = 5;
    for (int row = 0; row < rows; ++row)
    {
        // Bottom rows first and widest; the crown narrows to a round top.
        const double t = row / double(rows - 1);
        const double cy = h * (0.86 - 0.7 * t);
        const double half = w * (0.27 - 0.1 * t * t); // every lobe stays inside the picture
        const int lobes = 3 - (row == rows - 1 ? 1 : 0) + (variant + row) % 2;
        for (int k = 0; k < lobes; ++k)
        {
            const double u = lobes == 1 ? 0.5 : k / double(lobes - 1);
            const double cx = w / 2 + (u - 0.5) * 2 * half + rng.range(-w * 0.03, w * 0.03);
            pathEllipse(cr, cx, cy + rng.range(-h * 0.02, h * 0.02), w * rng.range(0.16, 0.2), h * rng.range(0.1, 0.12));
            fillShaded(p, (row + k) % 2 ? lighter(leaf, 0.08) : leaf);
        }
    }
    gloss(cr, w * 0.4, h * 0.18, w * 0.1, h * 0.04, 0.3);
}

// View 2's meadow flowers: each its own colour, size and petal count.
void daisy(const Pen& p, const Params& prm)
{
    const int variant = (prm.integer("i", 5) - 5) % 5;
    const Rgb petals[5] = {{1, 1, 1}, {1, 0.85, 0.25}, {1, 0.6, 0.8}, {0.75, 0.6, 1}, {1, 0.6, 0.3}};
    const int counts[5] = {8, 6, 5, 10, 7};
    const double sizes[5] = {0.44, 0.36, 0.4, 0.32, 0.42};
    drawFlower(p, p.w / 2, p.h / 2, p.w * sizes[variant], petals[variant], {1, 0.85, 0.3}, counts[variant]);
}

// View 5's basket, wide and low with its rim near the top, so the apricots placed at its slots sit
// heaped in it: the back is the handle and the dark opening, the front the woven wall over them.
void heapBasket(const Pen& p, const Params& prm)
{
    cairo_t* cr = p.cr;
    const double w = p.w, h = p.h, rim = h * 0.3;
    const Rgb wood{0.8, 0.55, 0.3};
    if (prm.str("part", "back") == "back")
    {
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, w / 2, rim);
        cairo_scale(cr, w * 0.36, rim * 0.9);
        cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
        cairo_restore(cr);
        cairo_set_line_width(cr, w * 0.035);
        setRgb(cr, darker(wood, 0.25));
        cairo_stroke(cr);
        pathEllipse(cr, w / 2, rim, w * 0.46, h * 0.08);
        fillShaded(p, darker(wood, 0.45));
        return;
    }
    cairo_move_to(cr, w * 0.04, rim);
    cairo_line_to(cr, w * 0.96, rim);
    cairo_line_to(cr, w * 0.84, h * 0.96);
    cairo_line_to(cr, w * 0.16, h * 0.96);
    cairo_close_path(cr);
    fillShaded(p, wood);
    setRgb(cr, darker(wood, 0.3), 0.7);
    cairo_set_line_width(cr, 2);
    for (double y = rim + h * 0.1; y < h * 0.95; y += h * 0.11)
    {
        cairo_move_to(cr, w * 0.08, y);
        cairo_line_to(cr, w * 0.92, y);
    }
    for (double x = w * 0.14; x < w * 0.9; x += w * 0.08)
    {
        cairo_move_to(cr, x, rim);
        cairo_line_to(cr, x + (x - w / 2) * -0.12, h * 0.96);
    }
    cairo_stroke(cr);
    pathRoundRect(cr, w * 0.02, rim - h * 0.05, w * 0.96, h * 0.1, h * 0.05);
    fillShaded(p, lighter(wood, 0.2));
}

// View 4's apricot tree: a broad crown that fills the picture from edge to edge down to 70 % of its
// height, a trunk below it, and two low twigs (one drooping at the left, one off the trunk) for the
// apricots that hang under the crown.
void apricotTree(const Pen& p, const Params&)
{
    cairo_t* cr = p.cr;
    const double w = p.w, h = p.h;
    const Rgb bark{0.5, 0.33, 0.2};
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    auto twig = [&](double x0, double y0, double cx, double cy, double x1, double y1, double width) {
        cairo_move_to(cr, w * x0, h * y0);
        cairo_curve_to(cr, w * cx, h * cy, w * cx, h * cy, w * x1, h * y1);
        setRgb(cr, darker(bark, 0.3));
        cairo_set_line_width(cr, width + p.line * 2);
        cairo_stroke_preserve(cr);
        setRgb(cr, bark);
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
    };
    cairo_move_to(cr, w * 0.45, h);
    cairo_curve_to(cr, w * 0.47, h * 0.9, w * 0.47, h * 0.75, w * 0.46, h * 0.55);
    cairo_line_to(cr, w * 0.54, h * 0.55);
    cairo_curve_to(cr, w * 0.53, h * 0.75, w * 0.53, h * 0.9, w * 0.55, h);
    cairo_close_path(cr);
    fillShaded(p, bark);
    twig(0.47, 0.78, 0.44, 0.8, 0.43, 0.85, w * 0.012);
    twig(0.16, 0.62, 0.09, 0.66, 0.075, 0.8, w * 0.014);
    Rng rng(4242);
    const Rgb greens[4] = {{0.22, 0.55, 0.25}, {0.27, 0.62, 0.28}, {0.32, 0.68, 0.3}, {0.37, 0.73, 0.33}};
    const double rows[4] = {0.14, 0.3, 0.46, 0.58};
    for (int row = 0; row < 4; ++row)
    {
        const int lobes = 6 - (row == 0 ? 2 : 0);
        for (int k = 0; k < lobes; ++k)
        {
            const double t = (k + 0.5) / lobes;
            const double span = row == 0 ? 0.6 : 0.84;
            const double cx = w * (0.5 + (t - 0.5) * span) + rng.range(-w * 0.02, w * 0.02);
            const double cy = h * rows[row] + rng.range(-h * 0.02, h * 0.02);
            pathEllipse(cr, cx, cy, w * 0.1 * rng.range(0.95, 1.1), h * 0.13 * rng.range(0.9, 1.05));
            fillShaded(p, greens[row]);
        }
    }
    // Leaf tufts at the twigs' ends, where the low apricots hang.
    for (const auto& tuft : {std::pair{0.075, 0.79}, std::pair{0.43, 0.84}})
        for (int k = 0; k < 3; ++k)
        {
            const double a = -M_PI / 2 + (k - 1) * 0.9;
            pathLeaf(cr, w * tuft.first, h * tuft.second, w * tuft.first + std::cos(a) * w * 0.05,
                     h * tuft.second + std::sin(a) * h * 0.06, 0.32);
            fillShaded(p, greens[3]);
        }
    gloss(cr, w * 0.36, h * 0.14, w * 0.08, h * 0.04, 0.25);
}

} // namespace

void paintFruitCollection(const Pen& p, const Params& prm)
{
    const std::string kind = prm.str("kind");
    if (kind == "sisterhair")
    {
        // The rig's own part (its wings) first, then the hair over them, behind her head.
        paintRig(p, prm);
        ponyHair(p, prm);
    }
    else if (kind == "arm")
        taperedArm(p, prm);
    else if (kind == "branch")
        branch(p, prm);
    else if (kind == "meadowplant")
        meadowPlant(p, prm);
    else if (kind == "bush")
        berryBush(p, prm);
    else if (kind == "daisy")
        daisy(p, prm);
    else if (kind == "heapbasket")
        heapBasket(p, prm);
    else if (kind == "apricottree")
        apricotTree(p, prm);
}

} // namespace assetgen
