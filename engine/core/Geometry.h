/*
 * Supplies the value types that layout and drawing share: points, sizes, rectangles, colours and
 * affine transforms. Transforms are chained with concat, undone with inverse, and applied to a
 * point or to a rectangle, which goes corner by corner through the point version. Nothing here
 * normalises its input: a rectangle with a negative width has its max edge below its min edge.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace ve {

// Design space: 1024 x 768, origin bottom-left, y up. Rotations are degrees, positive clockwise.
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    // Compares the floats exactly, so two points that differ only by rounding are unequal.
    constexpr bool operator==(const Vec2&) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
};
using Point = Vec2;

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size&) const = default;
};

struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
    constexpr bool operator==(const Rect&) const = default;

    constexpr float minX() const { return origin.x; }
    constexpr float minY() const { return origin.y; }
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float maxY() const { return origin.y + size.height; }
    constexpr float midX() const { return origin.x + size.width / 2; }
    constexpr float midY() const { return origin.y + size.height / 2; }

    // Edges count as inside, as the game's hit tests expect.
    constexpr bool containsPoint(Vec2 p) const {
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    // Rejects only when one rectangle lies strictly beyond the other, so touching counts: Rect(0,
    // 0, 10, 10) and Rect(10, 0, 5, 5) intersect because 10 < 10 is false.
    constexpr bool intersectsRect(const Rect& r) const {
        return !(maxX() < r.minX() || r.maxX() < minX() || maxY() < r.minY() || r.maxY() < minY());
    }
};

struct Color3B {
    std::uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;
};

struct Color4B {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4B&) const = default;
};

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    // The defaults form the identity. concat and inverse fill the fields by position, so their
    // order must stay as it is.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr AffineTransform identity() { return {}; }

    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    // (this * other): apply `other` first, then this.
    constexpr AffineTransform concat(const AffineTransform& o) const {
        // Order matters. A shift by 10 concat a scale by 2 has a = 2, tx = 10 and takes x = 1 to
        // 12; the scale concat the shift has tx = 20 and takes it to 22.
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }

    AffineTransform inverse() const {
        float det = a * d - b * c;
        // A zero scale flattens the plane and cannot be undone; the caller then gets its points
        // back unchanged.
        if (det == 0)
            return identity();
        float inv = 1.0f / det;
        // With scale 2 and tx = 10, det is 4, so a becomes 0.5 and tx -5: x = 12 goes back to 1.
        return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    }

    // Axis-aligned box around the transformed rectangle.
    Rect apply(const Rect& r) const {
        // Rotation can make any corner the extreme one, so all four are mapped. A quarter turn
        // clockwise takes Rect(0, 0, 4, 2) to Rect(0, -4, 2, 4).
        Vec2 p[4] = {apply(Vec2(r.minX(), r.minY())), apply(Vec2(r.maxX(), r.minY())),
                     apply(Vec2(r.minX(), r.maxY())), apply(Vec2(r.maxX(), r.maxY()))};
        float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
        for (const Vec2& q : p) {
            x0 = std::min(x0, q.x); x1 = std::max(x1, q.x);
            y0 = std::min(y0, q.y); y1 = std::max(y1, q.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

} // namespace ve
