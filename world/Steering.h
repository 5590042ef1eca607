#pragma once
// What prey and predators share when they sense, steer and move: variable look-up that tolerates
// a knowledge base without the variable, the signed bearing, the turn from `Hc`, the capped
// motion step and the trail. Inline, so the float order stays exactly as written here.

#include <cmath>

#include "fuzzy/FuzzySystem.h"
#include "fuzzy/Variable.h"
#include "world/Animat.h"
#include "world/Vec2.h"

namespace steering {

constexpr float pi = 3.14159265358979323846f;

// A variable the knowledge base lacks is empty: it is skipped, never dereferenced.
inline Variable* findVariable(FuzzySystem& system, const char* name)
{
    auto it = system.variables.find(name);
    return it == system.variables.end() ? nullptr : &it->second;
}

inline void feed(Variable* variable, float value)
{
    if (variable != nullptr)
        variable->fuzzify(value);
}

// Signed angle from a to b, divided by pi: in [-1, 1], positive counter-clockwise.
inline float angleOver(const Vec2& a, const Vec2& b)
{
    return std::atan2(cross(a, b), dot(a, b)) / pi;
}

// The acceleration that turns heading h by hc x 90 degrees at the given speed.
inline Vec2 turnAcceleration(const Vec2& h, float speed, float hc)
{
    const float a = hc * pi * 0.5f;
    const float c = std::cos(a);
    const float s = std::sin(a);
    return Vec2((c * h.x - s * h.y) * speed - h.x * speed, (c * h.y + s * h.x) * speed - h.y * speed);
}

// Caps the acceleration, turns the heading by it and moves one step along the new heading.
inline void capAndAdvance(Animat& animat, float maxAcceleration)
{
    const float a2 = animat.acceleration.lengthSquared();
    if (a2 > maxAcceleration * maxAcceleration && a2 > 0.0f)
        animat.acceleration = animat.acceleration * maxAcceleration / std::sqrt(a2);

    const Vec2 v = animat.heading * animat.speed + animat.acceleration;
    animat.heading = v / v.length();
    animat.position += animat.heading * animat.speed;
}

// A trail point every time the timer passes 1; the oldest goes beyond four.
inline void advanceTrail(Animat& animat)
{
    animat.trailTimer += 1.0f;
    if (animat.trailTimer > 1.0f) {
        animat.trailTimer -= 1.0f;
        animat.trail.push_back(animat.position + animat.heading * 0.5f);
        if (animat.trail.size() > 4)
            animat.trail.erase(animat.trail.begin());
    }
}

} // namespace steering
