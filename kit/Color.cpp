/*
 * Looks colour keywords up in a small fixed table, comparing names exactly, so "Gray" is not
 * found.
 */
#include "kit/Color.h"

#include <stdexcept>

namespace kit {

namespace {

// Components stay as bytes here and become floats only when a name is looked up.
struct NamedColor {
    const char* name;
    unsigned char r, g, b;
};

// SVG colour keywords, 8-bit components.
const NamedColor webColors[] = {
    {"black", 0, 0, 0},         {"white", 255, 255, 255},   {"red", 255, 0, 0},
    {"lime", 0, 255, 0},        {"green", 0, 128, 0},       {"blue", 0, 0, 255},
    {"yellow", 255, 255, 0},    {"cyan", 0, 255, 255},      {"magenta", 255, 0, 255},
    {"gray", 128, 128, 128},    {"grey", 128, 128, 128},    {"orange", 255, 165, 0},
    {"darkorange", 255, 140, 0}, {"orangered", 255, 69, 0}, {"gold", 255, 215, 0},
    {"silver", 192, 192, 192},  {"darkgray", 169, 169, 169}, {"darkgrey", 169, 169, 169},
    {"lightgray", 211, 211, 211}, {"lightgrey", 211, 211, 211},
};

} // namespace

// Scans the table from the start and leaves out untouched when nothing matches. Dividing by 255
// maps 255 to exactly 1; the 140 of "darkorange" becomes about 0.549.
bool findWebColor(const std::string& name, ColorA& out)
{
    for (const NamedColor& c : webColors) {
        if (name == c.name) {
            out = ColorA(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f);
            return true;
        }
    }
    return false;
}

ColorA webColor(const std::string& name)
{
    ColorA c;
    if (!findWebColor(name, c))
        throw std::invalid_argument("unknown web colour name \"" + name + "\"");
    return c;
}

} // namespace kit
