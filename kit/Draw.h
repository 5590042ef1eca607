#pragma once
// Fixed-function OpenGL drawing helpers; all need a current GL context (compatibility profile).
// Implemented: colour and line width (also settable straight with glColor4f / glLineWidth),
// matrix stack, translate / scale / rotate on the model-view matrix, lines, rectangles,
// triangles, circles with an automatic segment count, stroked and even-odd filled paths,
// straight-alpha blending, viewport, clear. Every helper leaves the matrix mode at model-view.
// Circles allocate nothing; a PathDrawer draws paths again and again without allocating.
// The pure parts (circleSegmentCount, circlePoint(s), PathDrawer::triangles) need no context.

#include "kit/Color.h"
#include "kit/Path2d.h"
#include "kit/Vec.h"

#include <vector>

namespace kit {

// Current drawing colour (glColor4f); stays in force until set again.
void color(float r, float g, float b, float a = 1.0f);
void color(const ColorA& c);
// Current line width in pixels (glLineWidth).
void lineWidth(float width);

// Save / restore both the projection and the model-view matrix.
void pushMatrices();
void popMatrices();
// Save / restore the model-view matrix only.
void pushModelView();
void popModelView();

// Applied to the model-view matrix.
void translate(const Vec2f& offset);
void scale(float sx, float sy, float sz = 1.0f);
void rotate(const Vec3f& eulerDegrees); // about x, then y, then z

void drawLine(const Vec2f& a, const Vec2f& b);
void drawStrokedRect(const Rectf& r); // outline of the four edges
void drawSolidRect(const Rectf& r);   // corners in any order
void drawStrokedTriangle(const Vec2f& a, const Vec2f& b, const Vec2f& c); // closed outline
// segments 0 chooses circleSegmentCount(radius).
void drawSolidCircle(const Vec2f& centre, float radius, int segments = 0);
void drawStrokedCircle(const Vec2f& centre, float radius, int segments = 0);

// Stroked: every contour as connected line segments (closed contours loop back).
void draw(const Path2d& path, float approximationScale = 1.0f);
// Filled with the odd winding rule.
void drawSolid(const Path2d& path, float approximationScale = 1.0f);

// Draws paths as draw and drawSolid do, keeping one tessellator and the flattened contours and
// triangles between calls: once they have grown to the largest path, a call allocates nothing
// in the kit (GLU builds its mesh with malloc inside every tessellation).
class PathDrawer {
public:
    void draw(const Path2d& path, float approximationScale = 1.0f);
    void drawSolid(const Path2d& path, float approximationScale = 1.0f);
    // The triangles drawSolid draws (consecutive point triples), valid until the next call.
    const std::vector<Vec2f>& triangles(const Path2d& path, float approximationScale = 1.0f);

private:
    std::vector<Polyline> contours_;
    Tessellator tessellator_;
};

// Straight alpha: colour = source x source alpha + destination x (1 - source alpha).
void enableAlphaBlending();
void disableAlphaBlending();

// Viewport in window pixels (x, y of the lower left corner, as glViewport).
void setViewport(int x, int y, int width, int height);
// Clears the colour buffer to the colour, and the depth buffer when asked.
void clear(const ColorA& c, bool clearDepth = true);

// Automatic segment count of a circle: the integer part of 2 pi r, at least 2, for the radius
// passed (before any scaling), so a circle of radius 1 is a hexagon.
int circleSegmentCount(float radius);
// The segment count of a circle drawn with `segments`: that number when above 0, else the
// automatic count for the radius.
int circleSegmentCount(float radius, int segments);
// Outline point i of a circle of n segments, at angle 2 pi i / n counter-clockwise from angle 0.
Vec2f circlePoint(const Vec2f& centre, float radius, int i, int n);
// The outline points of a circle, counter-clockwise from angle 0 (segments 0: automatic count).
std::vector<Vec2f> circlePoints(const Vec2f& centre, float radius, int segments);

} // namespace kit
