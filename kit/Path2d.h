#pragma once
// 2-D paths of move, line and cubic-curve segments, drawn stroked or filled (Draw.h).
// Implemented: several contours per path (each moveTo starts one), explicit close, flattening of
// cubic curves at an approximation scale, even-odd (odd winding) fill through GLU's tessellator
// on the CPU. Not implemented: quadratic and arc segments, non-zero winding.

#include "kit/Vec.h"

#include <array>
#include <memory>
#include <vector>

class GLUtesselator;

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
// The same into `contours`, reusing the storage of the polylines it holds: flattening paths of
// no more contours and points than before allocates nothing.
void flatten(const Path2d& path, float approximationScale, std::vector<Polyline>& contours);

// Triangulates contours with the odd winding rule (GLU tessellator, no GL context needed);
// returns the triangles as consecutive point triples.
std::vector<Vec2f> tessellateEvenOdd(const std::vector<Polyline>& contours);

// One GLU tessellator kept for any number of polygons, with its vertex and output buffers: once
// they have grown to the largest polygon, tessellating allocates nothing here (GLU itself still
// mallocs and frees its mesh inside every call). The triangles are those tessellateEvenOdd gives.
class Tessellator {
public:
    Tessellator();
    ~Tessellator();
    Tessellator(const Tessellator&) = delete;
    Tessellator& operator=(const Tessellator&) = delete;

    // As tessellateEvenOdd; the result stays valid until the next call (empty on a GLU error).
    const std::vector<Vec2f>& tessellateEvenOdd(const std::vector<Polyline>& contours);

    // Everything the GLU callbacks write to.
    struct Output {
        std::vector<Vec2f> triangles;
        // Vertices GLU makes where edges cross, in blocks that never move while GLU points into them.
        std::vector<std::unique_ptr<std::array<double, 3>[]>> combined;
        size_t combinedUsed = 0;
        unsigned error = 0;
        double* combine(double x, double y, double z);
    };

private:
    GLUtesselator* tess_ = nullptr;
    std::vector<std::array<double, 3>> input_; // the contours' points, stable during a call
    Output output_;
};

} // namespace kit
