#pragma once
// Small value types of the kit: 2-D and 3-D float vectors and a float rectangle.
// Only the arithmetic the drawing helpers and their callers need; no swizzles, no templates.

namespace kit {

struct Vec2f {
    float x = 0.0f;
    float y = 0.0f;
    Vec2f() = default;
    Vec2f(float x_, float y_) : x(x_), y(y_) {}
    Vec2f operator+(const Vec2f& o) const { return {x + o.x, y + o.y}; }
    Vec2f operator-(const Vec2f& o) const { return {x - o.x, y - o.y}; }
    Vec2f operator-() const { return {-x, -y}; }
    Vec2f operator*(float s) const { return {x * s, y * s}; }
    bool operator==(const Vec2f& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Vec2f& o) const { return !(*this == o); }
};

struct Vec3f {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    Vec3f() = default;
    Vec3f(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
};

// Rectangle from two opposite corners, given in any order.
struct Rectf {
    float x1 = 0.0f;
    float y1 = 0.0f;
    float x2 = 0.0f;
    float y2 = 0.0f;
    Rectf() = default;
    Rectf(float x1_, float y1_, float x2_, float y2_) : x1(x1_), y1(y1_), x2(x2_), y2(y2_) {}
    Rectf(const Vec2f& a, const Vec2f& b) : x1(a.x), y1(a.y), x2(b.x), y2(b.y) {}
    float width() const { return x2 > x1 ? x2 - x1 : x1 - x2; }
    float height() const { return y2 > y1 ? y2 - y1 : y1 - y2; }
};

} // namespace kit
