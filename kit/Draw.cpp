/*
 * Thin helpers over fixed-function GL: state and matrix calls, immediate-mode shapes, and paths
 * drawn from vertex arrays. Colour, line width, blending and matrices are GL state that persists
 * between calls, so a shape takes whatever was set last. Paths are first flattened to polylines,
 * then drawn as outlines or tessellated into triangles. The matrix helpers all end in GL_MODELVIEW
 * mode.
 */
#include "kit/Draw.h"

#include <GL/gl.h>

#include <cmath>

namespace kit {

void color(float r, float g, float b, float a)
{
    glColor4f(r, g, b, a);
}

void color(const ColorA& c)
{
    glColor4f(c.r, c.g, c.b, c.a);
}

void lineWidth(float width)
{
    glLineWidth(width);
}

// Each matrix mode has a stack of its own, so both must be pushed, and each call needs a matching
// popMatrices. GL guarantees only two levels for the projection stack, so nesting these calls is
// not portable.
void pushMatrices()
{
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
}

void popMatrices()
{
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

void pushModelView()
{
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
}

void popModelView()
{
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

// Multiplies onto the current matrix from the right, as scale and rotate do, so the transform
// issued last acts on the vertices first.
void translate(const Vec2f& offset)
{
    glMatrixMode(GL_MODELVIEW);
    glTranslatef(offset.x, offset.y, 0.0f);
}

void scale(float sx, float sy, float sz)
{
    glMatrixMode(GL_MODELVIEW);
    glScalef(sx, sy, sz);
}

// The calls go x, y, z, so a vertex is turned about z first, then y, then x. Skipping a zero angle
// changes nothing, as that rotation is the identity.
void rotate(const Vec3f& eulerDegrees)
{
    glMatrixMode(GL_MODELVIEW);
    if (eulerDegrees.x != 0.0f)
        glRotatef(eulerDegrees.x, 1.0f, 0.0f, 0.0f);
    if (eulerDegrees.y != 0.0f)
        glRotatef(eulerDegrees.y, 0.0f, 1.0f, 0.0f);
    if (eulerDegrees.z != 0.0f)
        glRotatef(eulerDegrees.z, 0.0f, 0.0f, 1.0f);
}

void drawLine(const Vec2f& a, const Vec2f& b)
{
    glBegin(GL_LINES);
    glVertex2f(a.x, a.y);
    glVertex2f(b.x, b.y);
    glEnd();
}

namespace {

// The corners run round the rectangle, so the same order serves as a closed outline and as a quad
// that does not cross itself.
void rectCorners(GLenum mode, const Rectf& r)
{
    glBegin(mode);
    glVertex2f(r.x1, r.y1);
    glVertex2f(r.x2, r.y1);
    glVertex2f(r.x2, r.y2);
    glVertex2f(r.x1, r.y2);
    glEnd();
}

} // namespace

void drawStrokedRect(const Rectf& r)
{
    rectCorners(GL_LINE_LOOP, r);
}

void drawSolidRect(const Rectf& r)
{
    rectCorners(GL_QUADS, r);
}

void drawStrokedTriangle(const Vec2f& a, const Vec2f& b, const Vec2f& c)
{
    glBegin(GL_LINE_LOOP);
    glVertex2f(a.x, a.y);
    glVertex2f(b.x, b.y);
    glVertex2f(c.x, c.y);
    glEnd();
}

// About one segment per unit of circumference: radius 10 gives floor(62.8) = 62. The radius is
// taken as given, so a scale in the current matrix does not add segments.
int circleSegmentCount(float radius)
{
    const float wanted = std::floor(2.0f * static_cast<float>(M_PI) * radius);
    // NaN and negative radii fall to the minimum as well.
    if (!(wanted >= 2.0f))
        return 2;
    return static_cast<int>(wanted);
}

int circleSegmentCount(float radius, int segments)
{
    return segments > 0 ? segments : circleSegmentCount(radius);
}

// Point 0 lies at (centre.x + radius, centre.y) and the angle grows towards +y: with n = 4, point
// 1 is a quarter turn on, at centre.y + radius.
Vec2f circlePoint(const Vec2f& centre, float radius, int i, int n)
{
    const float angle = 2.0f * static_cast<float>(M_PI) * static_cast<float>(i) / n;
    return {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
}

// Returns n distinct points; the first is not repeated at the end, so the caller closes the
// outline.
std::vector<Vec2f> circlePoints(const Vec2f& centre, float radius, int segments)
{
    const int n = circleSegmentCount(radius, segments);
    std::vector<Vec2f> points;
    points.reserve(n);
    for (int i = 0; i < n; ++i)
        points.push_back(circlePoint(centre, radius, i, n));
    return points;
}

void drawSolidCircle(const Vec2f& centre, float radius, int segments)
{
    const int n = circleSegmentCount(radius, segments);
    const Vec2f first = circlePoint(centre, radius, 0, n);
    glBegin(GL_TRIANGLE_FAN);
    glVertex2f(centre.x, centre.y);
    glVertex2f(first.x, first.y);
    for (int i = 1; i < n; ++i) {
        const Vec2f p = circlePoint(centre, radius, i, n);
        glVertex2f(p.x, p.y);
    }
    // Repeating the stored first point closes the fan exactly; computing point n would give a
    // slightly different position through rounding.
    glVertex2f(first.x, first.y);
    glEnd();
}

void drawStrokedCircle(const Vec2f& centre, float radius, int segments)
{
    const int n = circleSegmentCount(radius, segments);
    glBegin(GL_LINE_LOOP);
    for (int i = 0; i < n; ++i) {
        const Vec2f p = circlePoint(centre, radius, i, n);
        glVertex2f(p.x, p.y);
    }
    glEnd();
}

namespace {

void drawContours(const std::vector<Polyline>& contours)
{
    glEnableClientState(GL_VERTEX_ARRAY);
    for (const Polyline& contour : contours) {
        if (contour.points.empty())
            continue;
        // GL reads the floats in place, two per Vec2f with the struct's size as stride, so y must
        // directly follow x in it. The contours must stay alive and unchanged until the draw call
        // returns.
        glVertexPointer(2, GL_FLOAT, sizeof(Vec2f), &contour.points[0].x);
        glDrawArrays(contour.closed ? GL_LINE_LOOP : GL_LINE_STRIP, 0,
                     static_cast<GLsizei>(contour.points.size()));
    }
    glDisableClientState(GL_VERTEX_ARRAY);
}

void drawTriangles(const std::vector<Vec2f>& triangles)
{
    if (triangles.empty())
        return;
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, sizeof(Vec2f), &triangles[0].x);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(triangles.size()));
    glDisableClientState(GL_VERTEX_ARRAY);
}

} // namespace

void draw(const Path2d& path, float approximationScale)
{
    drawContours(flatten(path, approximationScale));
}

void drawSolid(const Path2d& path, float approximationScale)
{
    // Contours are filled by the even-odd rule, so a contour inside another cuts a hole whichever
    // way it runs.
    drawTriangles(tessellateEvenOdd(flatten(path, approximationScale)));
}

void PathDrawer::draw(const Path2d& path, float approximationScale)
{
    flatten(path, approximationScale, contours_);
    drawContours(contours_);
}

void PathDrawer::drawSolid(const Path2d& path, float approximationScale)
{
    drawTriangles(triangles(path, approximationScale));
}

// Flattens into contours_, the buffer draw uses too, and hands the tessellator's result on by
// reference without copying it.
const std::vector<Vec2f>& PathDrawer::triangles(const Path2d& path, float approximationScale)
{
    flatten(path, approximationScale, contours_);
    return tessellator_.tessellateEvenOdd(contours_);
}

void enableAlphaBlending()
{
    glEnable(GL_BLEND);
    // The result is source * alpha + destination * (1 - alpha): at alpha 0.25 a quarter of the new
    // colour covers three quarters of the old. This suits straight alpha; premultiplied colours
    // would be multiplied by alpha twice.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void disableAlphaBlending()
{
    glDisable(GL_BLEND);
}

// In window pixels, with the origin at the lower left corner.
void setViewport(int x, int y, int width, int height)
{
    glViewport(x, y, width, height);
}

// glClear ignores the viewport, so this clears the whole window even after setViewport chose a
// part of it. With clearDepth false the old depth values stay and still count in later depth
// tests.
void clear(const ColorA& c, bool clearDepth)
{
    glClearColor(c.r, c.g, c.b, c.a);
    glClear(GL_COLOR_BUFFER_BIT | (clearDepth ? GL_DEPTH_BUFFER_BIT : 0));
}

} // namespace kit
