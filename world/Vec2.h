#pragma once
// A 2-D vector of 32-bit floats in aquarium units (origin at the aquarium's centre).
// Every operation is a single float expression so that the order of float operations
// in the world code stays visible at the call site.

#include <cmath>

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(const Vec2& o) const { return Vec2(x + o.x, y + o.y); }
    constexpr Vec2 operator-(const Vec2& o) const { return Vec2(x - o.x, y - o.y); }
    constexpr Vec2 operator-() const { return Vec2(-x, -y); }
    constexpr Vec2 operator*(float s) const { return Vec2(x * s, y * s); }
    constexpr Vec2 operator/(float s) const { return Vec2(x / s, y / s); }
    Vec2& operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(const Vec2& o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    Vec2& operator/=(float s) { x /= s; y /= s; return *this; }
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }

    constexpr float lengthSquared() const { return x * x + y * y; }
    float length() const { return std::sqrt(x * x + y * y); }
};

// a . b
constexpr float dot(const Vec2& a, const Vec2& b) { return a.x * b.x + a.y * b.y; }
// a x b: positive when b lies counter-clockwise of a
constexpr float cross(const Vec2& a, const Vec2& b) { return a.x * b.y - a.y * b.x; }
