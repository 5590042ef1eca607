#pragma once
// Drawing of the aquarium and its animats (World::draw, Prey::draw, Predator::draw,
// Prey::drawTargetMarker, Carcass::draw are defined in WorldDrawing.cpp). The pure parts below
// (colour choices, carcass fading, the body outline, the target triangle) need no window.

#include "kit/Color.h"
#include "kit/Path2d.h"
#include "world/Vec2.h"

#include <array>
#include <cstdint>
#include <vector>

// colorScale index of a risk: the number of bin edges passed before the first edge that is
// greater than or equal to it, so a risk on an edge takes that edge's index and NaN gives 6.
int riskColorIndex(float risk);

// groupColors index of a group number: groups beyond the ninth share the last colour.
int groupColorIndex(int32_t group);

// Colour of a prey body (alpha 1) by its colour coding; hasNeighbours is whether this step's
// neighbour list is non-empty. Unknown codings colour as COLOR_NONE does.
kit::ColorA preyColor(int32_t colorCoding, float risk, bool hasNeighbours, int32_t group, int32_t state);

// Colour of a group's centroid marker under COLOR_GROUP.
kit::ColorA groupColor(int32_t group);

// Carcass cross: red with alpha energy / 60, at most 1; six units for a killed prey, two for a
// starved one.
float carcassAlpha(float energy);
float carcassScale(bool killed);

// Body outline of an animat from the four newest trail points (trail oldest first, at least 4
// points): s scales the half widths (1 prey, Predator::size predators), k is the nose control
// factor (1/3 prey, 0.4714 predators). One closed contour, in trail units before the 2.25 body scale.
kit::Path2d bodyOutline(const std::vector<Vec2>& trail, float s, float k);
// The same into `path`, which is cleared first; reusing one path allocates nothing once it has
// held an outline.
void bodyOutline(const std::vector<Vec2>& trail, float s, float k, kit::Path2d& path);
// The outline is filled unless the fourth newest point equals the second newest exactly, when
// the degenerate shape is only stroked.
bool bodyOutlineFilled(const std::vector<Vec2>& trail);

// Triangle target marker in units of the marker size, tip pointing away from the predator;
// a point when the two positions coincide.
std::array<kit::Vec2f, 3> targetTriangle(const Vec2& preyPosition, const Vec2& predatorPosition);
