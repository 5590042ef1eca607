#pragma once
// Colours with alpha, and colours looked up by their web (SVG) colour keyword.
// Relied on: "darkorange" is (255, 140, 0) / 255. Only a handful of common keywords are known;
// the kit leaves out the rest of the SVG list.

#include <string>

namespace kit {

struct ColorA {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f; // straight (not premultiplied) alpha
    ColorA() = default;
    ColorA(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const ColorA& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

// Looks a web colour keyword up (lower case, e.g. "darkorange"); alpha 1. False when unknown.
bool findWebColor(const std::string& name, ColorA& out);

// As findWebColor, but throws std::invalid_argument naming the keyword when it is unknown.
ColorA webColor(const std::string& name);

} // namespace kit
