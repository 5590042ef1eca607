#pragma once
// Fixed-function OpenGL drawing helpers; all need a current GL context (compatibility profile).
// Implemented: colour and line width (also settable straight with glColor4f / glLineWidth),
// matrix stack, translate / scale / rotate on the model-view matrix, lines, rectangles,
// triangles, circles with an automatic segment count, stroked and even-odd filled paths,
// straight-alpha blending, viewport, clear. Every helper leaves the matrix mode at model-view.
// The pure parts (circleSegmentCount, circlePoints) need no context.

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
// The outline points of a circle, counter-clockwise from angle 0 (segments 0: automatic count).
std::vector<Vec2f> circlePoints(const Vec2f& centre, float radius, int segments);

} // namespace kit
