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

int circleSegmentCount(float radius)
{
    const float wanted = std::floor(2.0f * static_cast<float>(M_PI) * radius);
    // NaN and negative radii fall to the minimum as well.
    if (!(wanted >= 2.0f))
        return 2;
    return static_cast<int>(wanted);
}

std::vector<Vec2f> circlePoints(const Vec2f& centre, float radius, int segments)
{
    const int n = segments > 0 ? segments : circleSegmentCount(radius);
    std::vector<Vec2f> points;
    points.reserve(n);
    for (int i = 0; i < n; ++i) {
        const float angle = 2.0f * static_cast<float>(M_PI) * static_cast<float>(i) / n;
        points.emplace_back(centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle));
    }
    return points;
}

void drawSolidCircle(const Vec2f& centre, float radius, int segments)
{
    const std::vector<Vec2f> points = circlePoints(centre, radius, segments);
    glBegin(GL_TRIANGLE_FAN);
    glVertex2f(centre.x, centre.y);
    for (const Vec2f& p : points)
        glVertex2f(p.x, p.y);
    glVertex2f(points.front().x, points.front().y);
    glEnd();
}

void drawStrokedCircle(const Vec2f& centre, float radius, int segments)
{
    const std::vector<Vec2f> points = circlePoints(centre, radius, segments);
    glBegin(GL_LINE_LOOP);
    for (const Vec2f& p : points)
        glVertex2f(p.x, p.y);
    glEnd();
}

void draw(const Path2d& path, float approximationScale)
{
    for (const Polyline& contour : flatten(path, approximationScale)) {
        glBegin(contour.closed ? GL_LINE_LOOP : GL_LINE_STRIP);
        for (const Vec2f& p : contour.points)
            glVertex2f(p.x, p.y);
        glEnd();
    }
}

void drawSolid(const Path2d& path, float approximationScale)
{
    const std::vector<Vec2f> triangles = tessellateEvenOdd(flatten(path, approximationScale));
    glBegin(GL_TRIANGLES);
    for (const Vec2f& p : triangles)
        glVertex2f(p.x, p.y);
    glEnd();
}

void enableAlphaBlending()
{
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void disableAlphaBlending()
{
    glDisable(GL_BLEND);
}

void setViewport(int x, int y, int width, int height)
{
    glViewport(x, y, width, height);
}

void clear(const ColorA& c, bool clearDepth)
{
    glClearColor(c.r, c.g, c.b, c.a);
    glClear(GL_COLOR_BUFFER_BIT | (clearDepth ? GL_DEPTH_BUFFER_BIT : 0));
}

} // namespace kit
