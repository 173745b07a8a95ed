// Drawing helpers on cairo for the flat, outlined, softly shaded look of every picture.
#pragma once

#include "Params.h"

#include <cairo.h>
#include <string>

namespace assetgen
{

struct Pen
{
    cairo_t* cr;
    double w, h;
    double line; // outline width scaled to the picture
};

void setRgb(cairo_t* cr, Rgb c, double a = 1.0);

// Path builders (they only build the path).
void pathRoundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void pathEllipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void pathStar(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation = 0);
void pathHeart(cairo_t* cr, double cx, double cy, double size);
void pathLeaf(cairo_t* cr, double x0, double y0, double x1, double y1, double fat);
void pathDrop(cairo_t* cr, double cx, double cy, double r);

// Fill the current path with a top-light gradient of base, then outline it in a darker tone.
void fillShaded(const Pen& p, Rgb base, double outlineScale = 1.0, bool keepPath = false);
// Flat fill without outline.
void fillFlat(cairo_t* cr, Rgb c, double a = 1.0, bool keepPath = false);
// A cartoon iris in the eye box: shaded iris, pupil, two catch-lights.
void drawIris(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb iris);
// Small white gloss spot.
void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.55);
void softShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.35);

// Shapes used across painters, drawn in a box.
void drawFlower(const Pen& p, double cx, double cy, double r, Rgb petal, Rgb centre, int petals = 5);
void drawStar(const Pen& p, double cx, double cy, double r, Rgb c);
void drawHeart(const Pen& p, double cx, double cy, double r, Rgb c);
void drawCloud(cairo_t* cr, double cx, double cy, double s, double alpha = 0.9);
void drawTree(const Pen& p, double baseX, double baseY, double height, Rgb leaf, double lean = 0);
void drawGrassTufts(cairo_t* cr, double w, double y0, double y1, Rgb c, unsigned seed);
void drawSparkle(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha = 1.0);

// Deterministic pseudo-random numbers so every build paints the same pixels.
class Rng
{
public:
    explicit Rng(unsigned seed) : m_state(seed * 2654435761u + 12345u) {}
    double next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return (m_state & 0xFFFFFF) / double(0x1000000);
    }
    double range(double a, double b) { return a + (b - a) * next(); }

private:
    unsigned m_state;
};

unsigned hashString(const std::string& s);

} // namespace assetgen
