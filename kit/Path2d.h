#pragma once
// 2-D paths of move, line and cubic-curve segments, drawn stroked or filled (Draw.h).
// Implemented: several contours per path (each moveTo starts one), explicit close, flattening of
// cubic curves at an approximation scale, even-odd (odd winding) fill through GLU's tessellator
// on the CPU. Not implemented: quadratic and arc segments, non-zero winding.

#include "kit/Vec.h"

#include <vector>

namespace kit {

class Path2d {
public:
    enum class SegmentType { Move, Line, Cubic, Close };

    void moveTo(const Vec2f& p);
    void lineTo(const Vec2f& p);                                      // starts at (0, 0) without a moveTo
    void curveTo(const Vec2f& control1, const Vec2f& control2, const Vec2f& end);
    void close();                                                    // closes the current contour
    bool empty() const { return points.empty(); }
    void clear();

    std::vector<SegmentType> segments; // in the order they were added
    std::vector<Vec2f> points;         // Move/Line add one, Cubic three, Close none
};

// A flattened contour: the points in order and whether it was closed.
struct Polyline {
    std::vector<Vec2f> points;
    bool closed = false;
};

// Number of line segments a cubic curve is split into at the given approximation scale:
// grows with the length of its control polygon (in the path's own, unscaled units), 8 to 64.
int cubicSegmentCount(const Vec2f& p0, const Vec2f& p1, const Vec2f& p2, const Vec2f& p3,
                      float approximationScale);

// Flattens a path into its contours (cubic curves split by cubicSegmentCount).
std::vector<Polyline> flatten(const Path2d& path, float approximationScale);

// Triangulates contours with the odd winding rule (GLU tessellator, no GL context needed);
// returns the triangles as consecutive point triples.
std::vector<Vec2f> tessellateEvenOdd(const std::vector<Polyline>& contours);

} // namespace kit
